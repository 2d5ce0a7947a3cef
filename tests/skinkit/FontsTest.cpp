#include <skin/Pictures.h>

#include <platform/Fonts.h>
#include <ui/skin/SkinKit.h>

#include <gtest/gtest.h>
#include <support/FontFolder.h>
#include <support/Printers.h>

namespace
{
namespace fontstest
{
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

namespace
{
// The face of an installed font file alone, as the framework makes it,
// without the layer's stand-ins.
juce::Typeface::Ptr bareFace (const char* path)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (juce::File (path).loadFileAsData (bytes)) << path;
    return juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());
}

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

TEST (FontsStandIns, LettersTheFaceHasDrawAsTheFaceAloneDrawsThem)
{
    struct Case
    {
        const char* family;
        const char* style;
        const char* file;
    };

    const Case cases[] = {
        { "Futura", "Medium", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Medium.otf" },
        { "Avenir Next", "Demi Bold", "/usr/share/fonts/truetype/lato/Lato-Semibold.ttf" },
        { "Menlo", "Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const auto served = ui::skinkit::font (c.family, 21.0f, c.style);
        const auto bare = juce::Font (bareFace (c.file)).withHeight (21.0f);
        ASSERT_EQ (served.getTypefacePtr()->getName(), bare.getTypefacePtr()->getName());

        // The renderer keeps glyphs by name, style and height, which the two
        // share: each is drawn from a fresh glyph cache.
        for (const auto* text : { "Kick Dusty Tape 04 -12.3 dB", "AV Ta To WA" })
        {
            juce::Typeface::clearTypefaceCache();
            const auto mine = drawCentred (served, text).image;
            juce::Typeface::clearTypefaceCache();
            EXPECT_TRUE (pictures::same (mine, drawCentred (bare, text).image)) << text;
            EXPECT_FLOAT_EQ (served.getStringWidthFloat (text), bare.getStringWidthFloat (text)) << text;
            EXPECT_FLOAT_EQ (served.getAscent(), bare.getAscent());
            EXPECT_FLOAT_EQ (served.getDescent(), bare.getDescent());
        }
    }
}

TEST (FontsStandIns, ANameWithStandInsMeasuresWhatItDraws)
{
    // Latin, Greek, Cyrillic and kana in one line, in each embedded face.
    const auto name = utf8 ("Kick \xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 \xd0\x91\xd0\xbe\xd1\x87\xd0\xba\xd0\xb0 \xe3\x82\xad\xe3\x83\x83\xe3\x82\xaf 4");

    for (const auto& r : requests)
    {
        SCOPED_TRACE (nameOf (r));
        const auto f = ui::skinkit::font (r.family, 24.0f, r.style);

        // One glyph per character, their places rising, the last at the width.
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        f.getGlyphPositions (name, glyphs, offsets);
        ASSERT_EQ (glyphs.size(), name.length());
        ASSERT_EQ (offsets.size(), name.length() + 1);

        for (int i = 1; i < offsets.size(); ++i)
            EXPECT_GT (offsets[i], offsets[i - 1]) << i;

        EXPECT_NEAR (offsets.getLast(), f.getStringWidthFloat (name), 0.01f);

        // No text: no glyph and no width.
        glyphs.clear();
        offsets.clear();
        f.getGlyphPositions ({}, glyphs, offsets);
        EXPECT_TRUE (glyphs.isEmpty());
        EXPECT_EQ (offsets, juce::Array<float> { 0.0f });
        EXPECT_EQ (f.getStringWidthFloat ({}), 0.0f);

        // The ink spans the measured width, give or take the side bearings.
        const auto drawn = drawCentred (f, name);
        const auto ink = pictures::inkBounds (drawn.image);
        EXPECT_TRUE (drawn.box.contains (ink)) << ink.toString();
        EXPECT_NEAR ((float) ink.getWidth(), ui::skinkit::textWidth (f, name), 6.0f);
        EXPECT_NEAR ((float) ink.getWidth(), f.getStringWidthFloat (name), 6.0f);
    }
}

namespace
{
// Draws a popup-menu section header the way the framework does: in the menu
// font, boldened.
struct MenuLook : juce::LookAndFeel_V4
{
    juce::Font menuFont;
    juce::Font getPopupMenuFont() override { return menuFont; }
};

juce::Image drawn (const std::function<void (juce::Graphics&)>& draw)
{
    return pictures::paint (300, 24, [&] (juce::Graphics& g)
                            {
                                g.setColour (juce::Colours::black);
                                draw (g); });
}
} // namespace

TEST (FontsWithoutFontPackages, DerivedFontsKeepTheEmbeddedFaceAndLaterTextItsShapes)
{
    // Runs in a process of its own that sees the DejaVu fonts only, as on a
    // machine without the packages the embedded faces come from.
    if (! fixtures::seesOneFontFolderOnly())
    {
        fixtures::runAgainWithFontsOf (fixtures::dejaVuFolder);
        return;
    }

    for (const auto& family : juce::Font::findAllTypefaceNames())
        ASSERT_TRUE (family.startsWith ("DejaVu")) << family << ": the test needs a font list of DejaVu only";

    std::vector<juce::Typeface::Ptr> embedded;

    for (const auto& r : requests)
        embedded.push_back (platform::substituteTypeface (r.family, r.style));

    // Boldening a face whose style is not "Bold" drops the face: the framework
    // looks the family up by name and must find the embedded bold face.
    for (const auto& r : requests)
    {
        SCOPED_TRACE (nameOf (r));
        const auto f = ui::skinkit::font (r.family, 14.0f, r.style);
        const auto bold = f.boldened().getTypefacePtr();
        EXPECT_NE (std::find (embedded.begin(), embedded.end(), bold), embedded.end()) << bold->getName() << " " << bold->getStyle();
        EXPECT_EQ (bold->getName(), f.getTypefacePtr()->getName());
    }

    // The renderer keeps glyphs by family, style and height: a header drawn in
    // "Roboto Condensed" "Bold" 14 through the name must not leave other
    // glyph shapes under the key of the card titles' embedded face. (The
    // header fits its box, so the framework does not squeeze it, which would
    // make it another key.)
    const auto title = ui::skinkit::font ("Avenir Next Condensed", 14.0f, "Bold");
    const auto drawTitle = [&] (juce::Graphics& g)
    {
        g.setFont (title);
        g.drawText ("STARTER KIT 24 SOUNDS", 4, 2, 290, 20, juce::Justification::centredLeft, false);
    };

    const auto before = drawn (drawTitle);
    juce::Typeface::clearTypefaceCache(); // as when the glyph cache has moved on

    MenuLook look;
    look.menuFont = ui::skinkit::font ("Avenir Next Condensed", 14.0f, "Demi Bold");
    drawn ([&] (juce::Graphics& g)
           { look.drawPopupMenuSectionHeader (g, { 0, 0, 300, 24 }, "STARTER KIT 24 SOUNDS"); });

    EXPECT_TRUE (pictures::same (drawn (drawTitle), before)) << "the card title changed its shapes";

    // With DejaVu only, the Greek the embedded face lacks comes from DejaVu,
    // and kana, which no face has, stay the face's own blank, as a character
    // no face has at all.
    const auto futura = ui::skinkit::font ("Futura", 20.0f, "Medium");
    const auto draw = [&] (const juce::String& text)
    {
        return drawn ([&] (juce::Graphics& g)
                      {
                          g.setFont (futura);
                          g.drawText (text, 4, 2, 290, 20, juce::Justification::centredLeft, false); });
    };
    const auto nowhere = draw ("A" + juce::String::charToString (0x10fffd) + "B");
    EXPECT_FALSE (pictures::same (draw (juce::String::fromUTF8 ("A\xce\xa9"
                                                                "B")),
                                  nowhere));
    EXPECT_TRUE (pictures::same (draw (juce::String::fromUTF8 ("A\xe3\x82\xad"
                                                               "B")),
                                 nowhere));
}
} // namespace fontstest
} // namespace
