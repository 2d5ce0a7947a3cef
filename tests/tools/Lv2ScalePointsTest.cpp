#include "support/Fixtures.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
namespace lv2scalepointstest
{
namespace
{
// A parameter statement as JUCE's LV2 generator writes it: the range in real
// values, the named points at i / (n - 1).
juce::String parameter (const juce::String& id, double minimum, double maximum, const juce::StringArray& pointValues)
{
    juce::String text;
    text << "plug:" << id << "\n\ta lv2:Parameter ;\n\trdfs:label \"" << id << "\" ;\n\trdfs:range atom:Float ;\n"
         << "\tlv2:default " << minimum << " ;\n\tlv2:minimum " << minimum << " ;\n\tlv2:maximum " << maximum;

    if (! pointValues.isEmpty())
    {
        text << "\t ;\n\tlv2:portProperty lv2:enumeration ;\n\tlv2:scalePoint ";

        for (int i = 0; i < pointValues.size(); ++i)
            text << (i != 0 ? ", " : "") << "[\n\t\trdfs:label \"Name " << i << "\" ;\n\t\trdf:value " << pointValues[i] << " ;\n\t]";
    }

    return text + " .\n\n";
}

int runTool (const juce::File& turtle)
{
    juce::ChildProcess tool;

    if (! tool.start (juce::StringArray { ZVR_LV2_SCALE_POINTS, turtle.getFullPathName() }))
        return -1;

    tool.readAllProcessOutput();
    return tool.waitForProcessToFinish (60 * 1000) ? (int) tool.getExitCode() : -1;
}
} // namespace

TEST (Lv2ScalePoints, PutsEveryNamedPointAtItsRealValueAndASecondRunChangesNothing)
{
    // Named points' labels are kept; only their values move. A statement
    // that is not a parameter keeps its rdf:value, and so do parameters with
    // no range or a single point.
    const juce::String other = "plug:preset\n\ta pset:Preset ;\n\trdf:value 0.5 .\n\n";
    const juce::String head = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n\n";

    const auto generated = head + parameter ("soft_level", 0, 3, { "0", "0.333333", "0.666667", "1" })
                           + parameter ("pad01_mute", 0, 1, { "0", "1" }) + parameter ("offset", -2, 2, { "0", "0.25", "0.5", "0.75", "1" })
                           + parameter ("drive", 0, 100, {}) + other + parameter ("single", 0, 4, { "0.5" });

    const auto expected = head + parameter ("soft_level", 0, 3, { "0", "1", "2", "3" }) + parameter ("pad01_mute", 0, 1, { "0", "1" })
                          + parameter ("offset", -2, 2, { "-2", "-1", "0", "1", "2" }) + parameter ("drive", 0, 100, {}) + other
                          + parameter ("single", 0, 4, { "0.5" });

    fixtures::TempFolder folder;
    const auto turtle = folder["dsp.ttl"];
    ASSERT_TRUE (turtle.replaceWithText (generated, false, false, "\n"));

    ASSERT_EQ (runTool (turtle), 0);
    EXPECT_EQ (turtle.loadFileAsString(), expected);

    // The build runs it after every link; a file already right is left as
    // it is, not even touched.
    const auto past = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    ASSERT_TRUE (turtle.setLastModificationTime (past));
    ASSERT_EQ (runTool (turtle), 0);
    EXPECT_EQ (turtle.loadFileAsString(), expected);
    EXPECT_EQ (turtle.getLastModificationTime().toMilliseconds() / 1000, past.toMilliseconds() / 1000);

    EXPECT_EQ (runTool (folder["missing.ttl"]), 1);
    EXPECT_FALSE (folder["missing.ttl"].exists());
}
TEST (Lv2ScalePoints, QuotedTextCommentsAndAddressesAreNotReadAsValues)
{
    // Labels are the parameters' and their choices' own names: whatever they
    // say, in any of Turtle's string forms, is kept as written, and so is a
    // comment's text and a '#' inside an address. A blank line inside a long
    // string does not end the statement.
    const juce::String generated = R"ttl(@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .

plug:mode
    a lv2:Parameter ;
    rdfs:label "Mode rdf:value 9 lv2:minimum 7" ;
    rdfs:comment """A "quoted" \""" lv2:maximum 8,

a blank line, rdf:value 8 """" ;
    # lv2:maximum 100 ; rdf:value 5 " '
    rdfs:range atom:Float ;
    lv2:default 0 ;
    lv2:minimum 0 ;
    lv2:maximum 3	 ;
    lv2:portProperty lv2:enumeration ;
    lv2:scalePoint [
        rdfs:label 'Off rdf:value 6' ;
        rdf:value %0 ;
    ], [
        rdfs:label '''it's rdf:value 4

still it''' ;
        rdf:value %1 ;
    ], [
        rdfs:label "Say \"rdf:value 2\"" ;
        rdf:value %2 ;
    ], [
        rdfs:label "Heavy" ;
        rdf:value %3 ;
    ] .

)ttl";

    const auto withValues = [&generated] (const juce::StringArray& values)
    {
        auto text = generated;

        for (int i = 0; i < values.size(); ++i)
            text = text.replace ("%" + juce::String (i), values[i]);

        return text;
    };

    fixtures::TempFolder folder;
    const auto turtle = folder["dsp.ttl"];
    ASSERT_TRUE (turtle.replaceWithText (withValues ({ "0", "0.333333", "0.666667", "1" }), false, false, "\n"));

    ASSERT_EQ (runTool (turtle), 0);
    EXPECT_EQ (turtle.loadFileAsString(), withValues ({ "0", "1", "2", "3" }));
}
} // namespace lv2scalepointstest
} // namespace
