#include <skin/Pictures.h>

#include <platform/Fonts.h>
#include <ui/skin/SkinKit.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

namespace
{
// Every family and style the pack skins ask for, and the face expected here.
struct Request
{
    const char* family;
    const char* style;
    const char* face;
};

const Request requests[] = {
    { "Futura", "Bold", "League Spartan" },
    { "Futura", "Medium", "League Spartan" },
    { "Futura", "Condensed ExtraBold", "Bebas Neue" },
    { "Avenir Next", "Heavy", "Lato" },
    { "Avenir Next", "Bold", "Lato" },
    { "Avenir Next", "Demi Bold", "Lato" },
    { "Avenir Next", "Medium", "Lato" },
    { "Avenir Next Condensed", "Demi Bold", "Roboto Condensed" },
    { "Avenir Next Condensed", "Bold", "Roboto Condensed" },
    { "Arial Rounded MT Bold", "Regular", "Quicksand" },
    { "Menlo", "Bold", "DejaVu Sans Mono" },
};

juce::String nameOf (const Request& r)
{
    return juce::String (r.family) + " " + r.style;
}

// Text drawn centred in a box the way the skins draw it; the box is what a
// label of that font height is given.
struct Drawn
{
    juce::Rectangle<int> box;
    juce::Image image;
};

Drawn drawCentred (const juce::Font& f, const juce::String& text)
{
    const juce::Rectangle<int> box (10, 20, 460, 60);
    auto image = pictures::paint (480, 100, [&] (juce::Graphics& g)
                                  {
                                      g.setColour (juce::Colours::black);
                                      g.setFont (f);
                                      g.drawText (text, box, juce::Justification::centredLeft, false); });
    return { box, image };
}
} // namespace

TEST (Fonts, EveryRequestedFaceIsEmbeddedAndNamed)
{
    for (const auto& r : requests)
    {
        SCOPED_TRACE (nameOf (r));
        const auto face = platform::substituteTypeface (r.family, r.style);
        ASSERT_NE (face, nullptr);
        EXPECT_TRUE (face->getName().startsWith (r.face)) << face->getName();

        const auto f = ui::skinkit::font (r.family, 23.0f, r.style);
        EXPECT_EQ (f.getTypefacePtr(), face);
        EXPECT_FLOAT_EQ (f.getHeight(), 23.0f);
    }
}

TEST (Fonts, TableListsEachRequestOnce)
{
    const auto& table = platform::fontSubstitutes();
    ASSERT_EQ (table.size(), std::size (requests));

    for (const auto& r : requests)
    {
        const auto count = std::count_if (table.begin(), table.end(), [&] (const auto& row)
                                          { return row.family == r.family && row.style == r.style; });
        EXPECT_EQ (count, 1) << nameOf (r);
    }
}

// Text must be visible and stand in its box: a face whose metrics are off
// draws its capitals sunk below the centre or outside the box.
TEST (Fonts, TextHasInkInItsBoxAtTheBaseline)
{
    constexpr float height = 40.0f;

    for (const auto& r : requests)
    {
        SCOPED_TRACE (nameOf (r));
        const auto f = ui::skinkit::font (r.family, height, r.style);
        const auto drawn = drawCentred (f, "HHHH");
        const auto ink = pictures::inkBounds (drawn.image);

        ASSERT_FALSE (ink.isEmpty());
        EXPECT_TRUE (drawn.box.contains (ink)) << ink.toString();
        EXPECT_GT (ink.getWidth(), 40);

        // Capitals sit on the baseline the font's metrics give...
        const auto baseline = (float) drawn.box.getCentreY() - f.getHeight() / 2.0f + f.getAscent();
        EXPECT_NEAR ((float) ink.getBottom(), baseline, 1.5f);

        // ...are of a sensible size, and are centred in the box.
        EXPECT_GT ((float) ink.getHeight(), 0.45f * height);
        EXPECT_LT ((float) ink.getHeight(), 0.85f * height);
        EXPECT_NEAR ((float) ink.getCentreY(), (float) drawn.box.getCentreY(), 0.2f * height);
    }
}

TEST (Fonts, LowerCaseAndDigitsHaveInk)
{
    for (const auto& r : requests)
    {
        SCOPED_TRACE (nameOf (r));
        const auto drawn = drawCentred (ui::skinkit::font (r.family, 30.0f, r.style), "abc 0123 dB");
        const auto ink = pictures::inkBounds (drawn.image);
        EXPECT_TRUE (drawn.box.contains (ink)) << ink.toString();
        EXPECT_GT (ink.getWidth(), 80);
    }
}

TEST (Fonts, UnknownAndEmptyFamiliesGetTheDefaultFace)
{
    const auto defaultName = juce::Font (10.0f).getTypefacePtr()->getName();

    for (const auto* family : { "", "Helvetica Neue", "futura", "Menlo " })
    {
        SCOPED_TRACE (family);
        EXPECT_EQ (platform::substituteTypeface (family, "Bold"), nullptr);

        const auto f = ui::skinkit::font (family, 18.0f, "Regular");
        EXPECT_EQ (f.getTypefacePtr()->getName(), defaultName);
        EXPECT_FLOAT_EQ (f.getHeight(), 18.0f);

        const auto drawn = drawCentred (f, "HHHH");
        EXPECT_FALSE (pictures::inkBounds (drawn.image).isEmpty());
    }
}

TEST (Fonts, AStyleTheTableLacksGetsTheFamilysFirstFace)
{
    EXPECT_EQ (platform::substituteTypeface ("Futura", "Regular"), platform::substituteTypeface ("Futura", "Bold"));
    EXPECT_EQ (platform::substituteTypeface ("Menlo", "Regular"), platform::substituteTypeface ("Menlo", "Bold"));
    EXPECT_NE (platform::substituteTypeface ("Futura", "Medium"), platform::substituteTypeface ("Futura", "Bold"));
}
