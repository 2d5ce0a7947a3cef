/*
 * Tests presets::apply, packIdOf and PresetFolder::fileFor, along with the storage XML guards
 * xmlDepthWithinLimit, xmlSafeToParse and parseBoundedXml. apply runs against a KitModel built
 * through ModelRig and a parameter tree owned by ParameterHost. ParameterHost logs every gesture
 * begin and end, so tests can check that each parameter change reaches the host as one begin
 * followed at once by its end. The generation read from the model before apply decides whether the
 * preset is taken at all. The XML and file-name tests are table-driven, each row paired with its
 * expected result.
 */
#include <presets/KitPreset.h>
#include <processor/Parameters.h>
#include <storage/BoundedXml.h>

#include <support/Fixtures.h>
#include <support/ParameterHost.h>
#include <support/Printers.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
namespace kitpresettest
{
using namespace presets;

namespace
{
// The plug-in's parameters, recording the gestures hosts would see.
struct ParameterHost : fixtures::ParameterHost
    , juce::AudioProcessorListener
{
    // Registers itself so gesture callbacks land in events; the destructor removes it again before
    // the base parameter host is destroyed.
    ParameterHost() { addListener (this); }
    ~ParameterHost() override { removeListener (this); }

    // Value and structural changes are ignored; only gesture boundaries matter to these tests.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
    // Each entry pairs the parameter index with 'b' for begin or 'e' for end.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ index, 'b' }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ index, 'e' }); }

    // Maps the parameter's normalised 0..1 value back to its own range, so checks compare the same
    // units the preset uses.
    float value (const juce::String& id) { return tree.getParameter (id)->convertFrom0to1 (tree.getParameter (id)->getValue()); }

    std::vector<std::pair<int, char>> events;
};

// Members are built in declaration order, so pack and mailbox exist before loader is handed them,
// and loader before model; reordering the fields would pass unconstructed objects to these
// constructors.
struct ModelRig
{
    library::Pack pack;
    SoundMailbox mailbox;
    kit::KitLoader loader { pack, mailbox };
    kit::KitModel model { pack, loader };
};
} // namespace

TEST (KitPreset, ApplySetsKitLocksNameAndEveryParameterAsOneGestureEach)
{
    ModelRig rig;
    ParameterHost host;
    // Solo 4 is set before apply and the log cleared afterwards, so the gesture count covers only
    // apply and the final solo check shows apply leaves solos alone.
    host.tree.getParameter (params::soloId (4))->setValueNotifyingHost (1.0f);
    host.events.clear();

    KitPreset preset;
    preset.name = "Late Night";
    preset.kit.sounds[0] = "Kicks/Kick.wav";
    preset.kit.locked[2] = true;
    preset.drive = 40.0f;
    preset.softLevel = 2;

    // Distinct values per pad catch index mix-ups: pad 0 gets 0 and pad 5 gets -5, while pads 0,
    // 3, 6 and so on are muted.
    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        preset.levels[(size_t) pad] = -1.0f * (float) pad;
        preset.muted[(size_t) pad] = pad % 3 == 0;
    }

    // The generation is read just before apply, so it matches and the preset is taken in full.
    apply (preset, rig.model.getGeneration(), rig.model, host.tree);

    const auto current = rig.model.currentKit();
    EXPECT_EQ (current.sounds[0], "Kicks/Kick.wav");
    EXPECT_TRUE (current.locked[2]);
    EXPECT_EQ (rig.model.getPresetName(), "Late Night");
    // Undo is available because the sounds differ from the model's starting kit; in the next test,
    // where they match, it is not.
    EXPECT_TRUE (rig.model.canUndo());

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        EXPECT_NEAR (host.value (params::levelId (pad)), -1.0f * (float) pad, 0.01f) << pad;
        EXPECT_EQ (host.value (params::muteId (pad)), pad % 3 == 0 ? 1.0f : 0.0f) << pad;
    }

    EXPECT_NEAR (host.value (params::driveId), 40.0f, 0.01f);
    EXPECT_EQ (host.value (params::softLevelId), 2.0f);
    EXPECT_EQ (host.value (params::soloId (4)), 1.0f) << "solos are not touched";

    // 66 gestures, each a begin directly followed by its end.
    ASSERT_EQ (host.events.size(), 2u * 66u);

    // Steps over pairs: each begin must be followed at once by the end for the same index, so no
    // two gestures overlap.
    for (size_t i = 0; i < host.events.size(); i += 2)
    {
        EXPECT_EQ (host.events[i].second, 'b');
        EXPECT_EQ (host.events[i + 1].second, 'e');
        EXPECT_EQ (host.events[i].first, host.events[i + 1].first);
    }
}

TEST (KitPreset, ApplyWithTheSameSoundsStillTakesLocksAndName)
{
    ModelRig rig;
    ParameterHost host;
    int messages = 0;

    // Counts the model's change broadcasts, so the test can tell one message from several.
    struct Counter : juce::ChangeListener
    {
        int& count;
        explicit Counter (int& c)
            : count (c) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    } counter { messages };

    rig.model.addChangeListener (&counter);

    auto preset = KitPreset {};
    // Starting from the current kit keeps the sounds equal, so within the kit only the lock on pad
    // 5 differs.
    preset.kit = rig.model.currentKit();
    preset.kit.locked[5] = true;
    preset.levels[0] = std::numeric_limits<float>::quiet_NaN();

    apply (preset, rig.model.getGeneration(), rig.model, host.tree);
    // Change broadcasts are delivered asynchronously; dispatching here makes the count final
    // before it is checked.
    rig.model.dispatchPendingMessages();

    // Equal sounds add no undo step, yet the lock is still taken and exactly one change message is
    // sent.
    EXPECT_FALSE (rig.model.canUndo());
    EXPECT_TRUE (rig.model.currentKit().locked[5]);
    EXPECT_EQ (messages, 1);
    EXPECT_EQ (host.value (params::levelId (0)), -60.0f) << "a non-finite level is silence";

    rig.model.removeChangeListener (&counter);
}

// A preset built for a kit that a host state or a pack switch has replaced
// since (the model's generation moved on) is not applied: kit, name and
// parameters stay the project's, and the host sees no gesture.
TEST (KitPreset, APresetBuiltForAReplacedKitChangesNothing)
{
    ModelRig rig;
    ParameterHost host;
    // Captured before restore replaces the kit and moves the generation on, so this value is stale
    // by the time apply runs.
    const auto generation = rig.model.getGeneration();

    kit::Kit project;
    project.sounds[0] = "HiHats/Project.wav";
    rig.model.restore (project);
    rig.model.setPresetName ("Project");
    // Clearing after restore and setPresetName leaves only what apply itself might report.
    host.events.clear();

    KitPreset preset;
    preset.name = "Late Night";
    preset.kit.sounds[0] = "Kicks/Kick.wav";
    preset.drive = 40.0f;
    preset.levels.fill (-6.0f);

    // apply reports the stale generation by returning false.
    EXPECT_FALSE (apply (preset, generation, rig.model, host.tree));
    EXPECT_EQ (rig.model.currentKit().sounds, project.sounds);
    EXPECT_EQ (rig.model.getPresetName(), "Project");
    EXPECT_TRUE (host.events.empty());
    // Drive and level 0 still read 0 although the preset carries 40 and -6.
    EXPECT_EQ (host.value (params::driveId), 0.0f);
    EXPECT_EQ (host.value (params::levelId (0)), 0.0f);
}

TEST (KitPreset, ANonFiniteLevelIsSilenceAndANonFiniteDriveIsZero)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    // Each non-finite kind gets a fresh rig and host, so one run cannot affect the next.
    for (const auto value : { nan, inf, -inf })
    {
        SCOPED_TRACE (value);
        ModelRig rig;
        ParameterHost host;

        // Values a preset would not leave alone.
        for (int pad = 0; pad < kit::numPads; ++pad)
            host.tree.getParameter (params::levelId (pad))->setValueNotifyingHost (0.5f);

        host.tree.getParameter (params::driveId)->setValueNotifyingHost (0.5f);
        host.events.clear();

        KitPreset preset;
        preset.levels.fill (value);
        // One finite level among the rest, so the expected silent count is numPads - 1, with pad 3
        // at -6.
        preset.levels[3] = -6.0f;
        preset.drive = value;

        apply (preset, rig.model.getGeneration(), rig.model, host.tree);

        int silentPads = 0;

        for (int pad = 0; pad < kit::numPads; ++pad)
            silentPads += host.value (params::levelId (pad)) == -60.0f ? 1 : 0;

        EXPECT_EQ (silentPads, kit::numPads - 1);
        EXPECT_NEAR (host.value (params::levelId (3)), -6.0f, 0.01f);

        EXPECT_EQ (host.value (params::driveId), 0.0f);
        // Replaced values still go through one gesture each, so the count equals that of a normal
        // apply.
        EXPECT_EQ (host.events.size(), 2u * 66u) << "each still one gesture";
    }
}

TEST (KitPreset, PackIdOfAPresetFile)
{
    struct Case
    {
        const char* text; // nullptr: no file
        const char* packId;
    };

    // Tag names match regardless of case and the first Kit element wins over later ones. A missing
    // pack attribute, a wrong root, text that is not XML, an empty file or no file all give vol8.
    const Case cases[] = {
        { "<DorvanixPreset version=\"1\"><Kit pack=\"vol3\"/></DorvanixPreset>", "vol3" },
        { "<dorvanixpreset><kit pack=\"starter\"/></dorvanixpreset>", "starter" },
        { "<DorvanixPreset><Other/><Kit pack=\"vol5\"/><Kit pack=\"vol6\"/></DorvanixPreset>", "vol5" },
        { "<DorvanixPreset><Kit/></DorvanixPreset>", "vol8" },
        { "<DorvanixPreset/>", "vol8" },
        { "<SomethingElse><Kit pack=\"vol3\"/></SomethingElse>", "vol8" },
        { "not xml at all", "vol8" },
        { "", "vol8" },
        { nullptr, "vol8" },
    };

    fixtures::TempFolder temp;

    for (const auto& c : cases)
    {
        const auto file = temp["preset.dorvkit"];
        // The same path is reused for every row, so it is deleted first; for a nullptr row it then
        // simply does not exist.
        file.deleteFile();

        if (c.text != nullptr)
            file.replaceWithText (c.text);

        EXPECT_EQ (packIdOf (file), c.packId) << (c.text != nullptr ? c.text : "(no file)");
    }

    // A folder at the path gives the same result as a file that cannot be read.
    EXPECT_EQ (packIdOf (temp.root()), "vol8") << "a folder";
}

TEST (KitPreset, OversizedDeepOrSpecialFilesAreRefusedUnread)
{
    fixtures::TempFolder temp;

    // 100000 nested elements inside Kit go far past the nesting limit, so the valid pack attribute
    // before them is never returned.
    const auto deep = juce::String::repeatedString ("<a>", 100000);
    temp["deep.dorvkit"].replaceWithText ("<DorvanixPreset><Kit pack=\"vol3\">" + deep + "</Kit></DorvanixPreset>");
    EXPECT_EQ (packIdOf (temp["deep.dorvkit"]), "vol8");

    juce::String big = "<DorvanixPreset><Kit pack=\"vol3\"/><!--";
    // The comment alone is maxXmlBytes long, so the file exceeds the size cap although it is
    // well-formed.
    big << juce::String::repeatedString ("x", (int) storage::maxXmlBytes) << "--></DorvanixPreset>";
    temp["big.dorvkit"].replaceWithText (big);
    EXPECT_EQ (packIdOf (temp["big.dorvkit"]), "vol8");

    // A FIFO is not a regular file and a read would wait for a writer, so this call only returns
    // if the FIFO is refused rather than read.
    ASSERT_EQ (mkfifo (temp["fifo.dorvkit"].getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (packIdOf (temp["fifo.dorvkit"]), "vol8");
}

TEST (BoundedXml, CountsNestingOutsideCommentsAndQuotedValues)
{
    const auto nested = [] (int depth)
    {
        juce::String text;
        // Each open tag carries a quoted > that must not end the tag for the counter; depth 64
        // passes and 65 fails, for both the check and the parser.
        for (int i = 0; i < depth; ++i)
            text << "<e a=\"x>y\">";
        for (int i = 0; i < depth; ++i)
            text << "</e>";
        return text;
    };

    EXPECT_TRUE (storage::xmlDepthWithinLimit (nested (64)));
    EXPECT_FALSE (storage::xmlDepthWithinLimit (nested (65)));
    EXPECT_NE (storage::parseBoundedXml (nested (64)), nullptr);
    EXPECT_EQ (storage::parseBoundedXml (nested (65)), nullptr);

    // The declaration, DOCTYPE, comments and CDATA all contain < but open no element, so 200
    // repetitions never nest deeper than the p children of r.
    juce::String flat = "<?xml version=\"1.0\"?><!DOCTYPE r><r>";
    for (int i = 0; i < 200; ++i)
        flat << "<p/><!-- <q> --><![CDATA[<s>]]>";
    flat << "</r>";
    EXPECT_TRUE (storage::xmlDepthWithinLimit (flat));
    EXPECT_NE (storage::parseBoundedXml (flat), nullptr);
}

TEST (BoundedXml, RefusesWhatMakesTheParserLoopOrRecurseWithoutEnd)
{
    const auto repeated = [] (const char* piece, int times)
    { return juce::String::repeatedString (piece, times); };

    struct Case
    {
        const char* description;
        juce::String text;
    };

    // Every text here must fail both xmlSafeToParse and parseBoundedXml; each description names
    // the construct that would make the parser misbehave or the depth count go wrong.
    const Case refused[] = {
        { "instruction before text in an element (the parser never returns)", "<r><?p?>text</r>" },
        { "instruction between elements", "<r><a/><?p?><b/></r>" },
        { "second instruction before the root", "<?xml version=\"1.0\"?><?p?><r/>" },
        { "entity that refers to itself", "<!DOCTYPE r [<!ENTITY a \"x&a;\">]><r>&a;</r>" },
        { "entity that nests elements", "<!DOCTYPE r [<!ENTITY a \"<b>&a;</b>\">]><r>&a;</r>" },
        { "unknown entity hiding closing tags from the count",
          "<r><e a=\"&x\" " + repeated ("</q>", 100) + ";\">" + repeated ("<n>", 100) + repeated ("</n>", 100) + "</e></r>" },
        { "comment in a tag hiding a quote",
          "<r><e <!-- \" -->>" + repeated ("<n>", 100) + "\"" + repeated ("</n>", 100) + "</e></r>" },
        { "character reference swallowing a quote", "<r a=\"&#1\" b=\"2;\"/>" },
        { "character reference too long", "<r>&#x123456789;</r>" },
        { "unknown entity", "<r>&nbsp;</r>" },
        { "bare ampersand", "<r a=\"x & y\"/>" },
        { "tag inside a tag", "<r><e <n>/></r>" },
    };

    for (const auto& c : refused)
    {
        EXPECT_FALSE (storage::xmlSafeToParse (c.text)) << c.description;
        EXPECT_EQ (storage::parseBoundedXml (c.text), nullptr) << c.description;
    }

    // What the framework writes, with every character it escapes.
    juce::XmlElement written ("r");
    // Attribute text mixes characters the writer escapes with a tab, a newline and multi-byte
    // UTF-8, so whatever escapes the writer produces must pass the check.
    written.setAttribute ("a", juce::String::fromUTF8 ("<b> & \"c\" 'd' \t\n \xc3\xa9 \xe2\x99\xaa"));
    written.addTextElement ("x & y < z > w");
    written.createNewChildElement ("c")->setAttribute ("n", 1.5);

    // Inputs that must pass: the framework's output in both formats, a header with DOCTYPE, an
    // instruction hidden in CDATA, and predefined entities, including &AMP;, next to decimal and
    // hex character references.
    const juce::String accepted[] = {
        written.toString(),
        written.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
        "<?xml version=\"1.0\"?><!DOCTYPE r><r/>",
        "<!-- a comment --><r><![CDATA[<?p?> <n>]]></r>",
        "<r a=\"&#65;&#x42;&AMP;&lt;&gt;&quot;&apos;\"/>",
    };

    for (const auto& text : accepted)
    {
        EXPECT_TRUE (storage::xmlSafeToParse (text)) << text;
        EXPECT_NE (storage::parseBoundedXml (text), nullptr) << text;
    }

    // Parsing the written text back must yield an element equivalent to the one written.
    const auto back = storage::parseBoundedXml (written.toString());
    ASSERT_NE (back, nullptr);
    EXPECT_TRUE (back->isEquivalentTo (&written, false));

    // Stray closing tags first do not make room for deeper nesting.
    const auto deep = repeated ("</a>", 10) + "<r>" + repeated ("<n>", 64) + repeated ("</n>", 64) + "</r>";
    // r plus 64 n elements is depth 65; if the ten stray closes pulled the count to -10 first, it
    // would peak at 55 and wrongly pass.
    EXPECT_FALSE (storage::xmlDepthWithinLimit (deep));
}

TEST (PresetFolder, FileNamesComeFromTheTrimmedLegalName)
{
    // The folder is never created here; these cases compare paths only.
    const PresetFolder presets { juce::File ("/presets") };

    // Slashes and colons are dropped, so ../../etc/passwd stays inside the preset folder as a
    // single name. A leading tilde is kept, and a name left empty becomes Untitled.
    const std::pair<const char*, const char*> cases[] = {
        { "Night Kit", "/presets/Night Kit.dorvkit" },
        { "  Night Kit  ", "/presets/Night Kit.dorvkit" },
        { "", "/presets/Untitled.dorvkit" },
        { "   ", "/presets/Untitled.dorvkit" },
        { "a/b:c", "/presets/abc.dorvkit" },
        { "../../etc/passwd", "/presets/....etcpasswd.dorvkit" },
        { "~", "/presets/~.dorvkit" },
        { "~Lofi Beat", "/presets/~Lofi Beat.dorvkit" },
        { "  ~ Late Night  ", "/presets/~ Late Night.dorvkit" },
        { "~/Night", "/presets/~Night.dorvkit" },
        // What a file name cannot hold goes, and no blank or dot is left at
        // its end, nor a blank at its start.
        { "Beat #1", "/presets/Beat 1.dorvkit" },
        { "Beat #", "/presets/Beat.dorvkit" },
        { "# Beat", "/presets/Beat.dorvkit" },
        { "Beat...", "/presets/Beat.dorvkit" },
        { "Beat. ?", "/presets/Beat.dorvkit" },
        { ".hidden", "/presets/.hidden.dorvkit" },
        { "#?*", "/presets/Untitled.dorvkit" },
        { " . ", "/presets/Untitled.dorvkit" },
        { "...", "/presets/Untitled.dorvkit" },
    };

    for (const auto& [name, path] : cases)
        EXPECT_EQ (presets.fileFor (name), juce::File (path)) << name;
}

TEST (PresetFolder, LongNamesAreCutToWholeCharactersWithinTheFileNameLimit)
{
    // Linux takes 255 bytes of UTF-8 per file name. The file is written
    // through a temporary sibling ("_temp" and up to 8 hex digits more), so
    // 234 bytes are left for the name before ".dorvkit".
    const auto repeated = [] (juce::juce_wchar c, int times)
    { return juce::String::repeatedString (juce::String::charToString (c), times); };

    const auto eAcute = juce::juce_wchar (0xe9); // 2 bytes
    const auto euro = juce::juce_wchar (0x20ac); // 3 bytes
    const auto drum = juce::juce_wchar (0x1f941); // 4 bytes

    struct Case
    {
        juce::String name;
        juce::String expected;
    };

    // Traced against the 234-byte budget: aaa plus 116 e-acute is 235 bytes, so one e-acute goes,
    // leaving 233. ab plus 77 euro signs is 233 bytes where 78 would be 236. 58 four-byte
    // characters are 232 bytes where 59 would be 236. 117 e-acute is exactly 234.
    const Case cases[] = {
        { "aa" + repeated (eAcute, 116), "aa" + repeated (eAcute, 116) }, // 234 bytes: kept
        { "aaa" + repeated (eAcute, 116), "aaa" + repeated (eAcute, 115) },
        { "ab" + repeated (euro, 100), "ab" + repeated (euro, 77) },
        { repeated (drum, 100), repeated (drum, 58) },
        { repeated (eAcute, 200), repeated (eAcute, 117) },
        { repeated ('x', 200), repeated ('x', 128) }, // ASCII keeps the 128-character cap
        // A cut that ends on a blank or a dot leaves neither.
        { repeated ('x', 127) + " yz", repeated ('x', 127) },
        { repeated ('x', 127) + "." + repeated ('y', 20), repeated ('x', 127) },
        { repeated ('x', 126) + ". " + repeated ('y', 20), repeated ('x', 126) },
        { "a" + repeated (eAcute, 116) + " bbb", "a" + repeated (eAcute, 116) },
    };

    fixtures::TempFolder temp;
    const PresetFolder presets { temp.root() };

    for (const auto& c : cases)
    {
        const auto file = presets.fileFor (c.name);
        SCOPED_TRACE (file.getFileName());

        EXPECT_EQ (file, temp[c.expected + fileExtension]);
        // Actually writing the file, temporary sibling included, shows the cut name fits the file
        // system's limit.
        EXPECT_TRUE (juce::XmlElement (rootTag).writeTo (file));
        EXPECT_TRUE (file.existsAsFile());
    }
}
} // namespace kitpresettest
} // namespace
