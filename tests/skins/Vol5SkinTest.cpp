#include "SkinContract.h"

#include <ui/skin/SkinArt.h>

namespace
{
namespace vol5skintest
{
using contract::at;
using contract::near;

namespace
{
const juce::Colour cream { 0xfff6ecda };
const juce::Colour paleCream { 0xfff8f0e2 };
const juce::Colour amber { 0xfff2ad55 };
const juce::Colour brown { 0xff4a4038 };
const juce::Colour grey { 0xff8f8b85 };
const juce::Colour ochre { 0xffc9853a };
const juce::Colour faintBrown { 0x594a4038 };

juce::Font chunky (float size) { return ui::skinkit::font ("Arial Rounded MT Bold", size, "Regular"); }

// An embedded picture, decoded and drawn as the skin draws pictures.
struct Art
{
    const char* data;
    int size;

    ui::skinkit::Picture picture() const { return ui::skinkit::Picture::fromMemory (data, size); }
};

const Art orangeRest { SkinArt::vol53dpadorangerest_png, SkinArt::vol53dpadorangerest_pngSize };
const Art orangeLit { SkinArt::vol53dpadorangelit_png, SkinArt::vol53dpadorangelit_pngSize };
const Art blueRest { SkinArt::vol53dpadbluerest_png, SkinArt::vol53dpadbluerest_pngSize };
const Art blueLit { SkinArt::vol53dpadbluelit_png, SkinArt::vol53dpadbluelit_pngSize };
const Art mintRest { SkinArt::vol53dpadmintrest_png, SkinArt::vol53dpadmintrest_pngSize };
const Art mintFaded { SkinArt::vol53dpadmintfaded_png, SkinArt::vol53dpadmintfaded_pngSize };
const Art limeRest { SkinArt::vol53dpadlimerest_png, SkinArt::vol53dpadlimerest_pngSize };
const Art limeFaded { SkinArt::vol53dpadlimefaded_png, SkinArt::vol53dpadlimefaded_pngSize };
const Art blank { SkinArt::vol53dpadblank_png, SkinArt::vol53dpadblank_pngSize };

// Where a 234 x 212 pad picture goes so that its face, the part inside the
// shadow margins (6 left, 4 top, 10 right, 16 bottom), covers `face`.
juce::Rectangle<float> insetBox (juce::Rectangle<float> face, float width, float height)
{
    const auto sx = face.getWidth() / (width - 16.0f);
    const auto sy = face.getHeight() / (height - 20.0f);
    return { face.getX() - 6.0f * sx, face.getY() - 4.0f * sy, width * sx, height * sy };
}

// A face made smaller about the middle of its whole picture (iw x ih), then
// moved, so that the picture lies inside `bounds` with the face anywhere from
// `lowest` to `highest` below where it rests.
juce::Rectangle<float> fittedFace (juce::Rectangle<float> face, float iw, float ih, juce::Rectangle<float> bounds, float lowest, float highest)
{
    const auto whole = insetBox (face, iw, ih);
    const auto k = juce::jmin (1.0f, bounds.getWidth() / whole.getWidth(), bounds.getHeight() / (whole.getHeight() + highest - lowest));
    const auto centre = whole.getCentre();
    const auto smaller = [&] (juce::Rectangle<float> r)
    { return juce::Rectangle<float> (centre.x + (r.getX() - centre.x) * k, centre.y + (r.getY() - centre.y) * k, r.getWidth() * k, r.getHeight() * k); };
    const auto fitted = smaller (whole);
    const auto dx = juce::jmax (bounds.getX() - fitted.getX(), juce::jmin (bounds.getRight() - fitted.getRight(), 0.0f));
    const auto dy = juce::jmax (bounds.getY() - fitted.getY() - lowest, juce::jmin (bounds.getBottom() - fitted.getBottom() - highest, 0.0f));
    return smaller (face).translated (dx, dy);
}

// The face of a pad (the editor's is 65 x 62 as the view passes it, in a
// 67 x 64 view) moved by dy: shrunk from the area less 0.5 around, 1 more on
// the right and 2 below, so that the picture's shadow stays in the view,
// lifted or pressed.
juce::Rectangle<float> padFace (float dy, juce::Rectangle<int> area = contract::padArea())
{
    const auto a = area.toFloat();
    return fittedFace ({ a.getX() + 0.5f, a.getY() + 0.5f, a.getWidth() - 2.0f, a.getHeight() - 3.0f }, 234.0f, 212.0f, a.withSize (a.getWidth() + 2.0f, a.getHeight() + 2.0f), -0.6f, 0.8f)
        .translated (0.0f, dy);
}

// The face of a 60 x 60 knob, shrunk from (2, 2, 56, 56) to keep its picture
// inside the knob.
juce::Rectangle<float> knobFace()
{
    return fittedFace ({ 2.0f, 2.0f, 56.0f, 56.0f }, 116.0f, 121.0f, { 0.0f, 0.0f, 60.0f, 60.0f }, 0.0f, 0.0f);
}

struct Vol5SkinTest : ::testing::Test
{
    std::unique_ptr<ui::Skin> skin = contract::makePackSkin ("vol5");
    juce::LookAndFeel& lookAndFeel = skin->getLookAndFeel();

    void SetUp() override { ASSERT_NE (skin, nullptr); }

    juce::Image pad (const ui::PadLook& look, int scale = 4)
    {
        return pictures::paint (
            70,
            68,
            [&] (juce::Graphics& g)
            { skin->drawPad (g, contract::padArea(), look); },
            scale);
    }

    juce::Image screen (const ui::ScreenInfo& info, int scale = 2)
    {
        return pictures::paint (
            214,
            110,
            [&] (juce::Graphics& g)
            { skin->drawScreen (g, contract::screenArea(), info); },
            scale);
    }

    juce::Image knob (float position, float startAngle = 0.0f, float endAngle = 1.0f)
    {
        juce::Slider slider;
        return pictures::paint (
            60,
            66,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawRotarySlider (g, 0, 0, 60, 60, position, startAngle, endAngle, slider); },
            4);
    }
};
} // namespace

// The first line that holds decides the picture and how far the face moves
// down; the row of four pads decides the colour.
TEST_F (Vol5SkinTest, PadPictureAndPressByRowAndState)
{
    struct Case
    {
        int number;
        bool lit, silenced, empty, selected, hovered;
        const Art& picture;
        float dy;
    };

    const Case cases[] = {
        { 1, false, false, false, false, false, orangeRest, 0.0f },
        { 4, true, false, false, false, false, orangeLit, 0.8f },
        { 5, false, false, false, false, true, blueRest, -0.6f },
        { 7, false, false, false, true, true, blueRest, 0.0f },
        { 8, true, true, false, false, false, blueLit, 0.8f },
        { 9, false, false, false, true, false, mintRest, 0.0f },
        { 12, false, true, false, false, false, mintFaded, 0.0f },
        { 13, false, false, false, false, false, limeRest, 0.0f },
        { 14, false, true, false, false, true, limeFaded, -0.6f },
        { 2, false, false, true, false, true, blank, -0.6f },
        { 3, true, true, true, false, false, blank, 0.8f },
        { 16, false, true, true, true, true, blank, 0.0f },
    };

    for (const auto& c : cases)
    {
        auto look = contract::padLook (c.number);
        look.lit = c.lit;
        look.silenced = c.silenced;
        look.emptyOrMissing = c.empty;
        look.selected = c.selected;
        look.hovered = c.hovered;
        SCOPED_TRACE ("pad " + juce::String (c.number) + " lit " + juce::String ((int) c.lit) + " silenced " + juce::String ((int) c.silenced)
                      + " empty " + juce::String ((int) c.empty) + " selected " + juce::String ((int) c.selected) + " hovered " + juce::String ((int) c.hovered));

        const auto expected = pictures::paint (
            70,
            68,
            [&] (juce::Graphics& g)
            { c.picture.picture().drawStretched (g, insetBox (padFace (c.dy), 234.0f, 212.0f)); },
            4);

        // The top right of the face, where only the picture is drawn.
        EXPECT_EQ (pictures::differencesIn (pad (look), expected, juce::Rectangle<int> (40, 2, 20, 16) * 4), 0);
    }
}

// The face of each picture lies exactly on its rectangle: opaque just inside
// each edge, only the soft shadow just outside.
TEST_F (Vol5SkinTest, PictureFacesLieOnTheirRectangles)
{
    const auto expectFace = [] (const juce::Image& picture, juce::Rectangle<float> face, int scale)
    {
        const auto alpha = [&] (float x, float y)
        { return at (picture, x, y, scale).getAlpha(); };
        const auto middle = face.getCentre();

        EXPECT_EQ (alpha (face.getX() + 0.5f, middle.y), 255);
        EXPECT_EQ (alpha (face.getRight() - 0.5f, middle.y), 255);
        EXPECT_EQ (alpha (middle.x, face.getY() + 0.5f), 255);
        EXPECT_EQ (alpha (middle.x, face.getBottom() - 0.5f), 255);
        EXPECT_LT (alpha (face.getX() - 0.75f, middle.y), 170);
        EXPECT_LT (alpha (face.getRight() + 0.75f, middle.y), 170);
        EXPECT_LT (alpha (middle.x, face.getY() - 0.75f), 170);
        EXPECT_LT (alpha (middle.x, face.getBottom() + 0.75f), 170);
    };

    for (const auto scale : { 2, 4 })
    {
        SCOPED_TRACE ("scale " + juce::String (scale));
        auto look = contract::padLook();
        look.overview.clear();
        expectFace (pad (look, scale), padFace (0.0f), scale);

        ui::ScreenInfo info;
        info.lines = { " " };
        expectFace (screen (info, scale), { 8.0f, 14.0f, 198.0f, 84.0f }, scale);
    }

    // The knob's face is round: only its middle is checked, and that
    // nothing of it shows outside the knob's square.
    const auto picture = knob (0.5f);
    const auto face = knobFace();
    EXPECT_EQ (at (picture, face.getCentreX(), face.getCentreY() + 10.0f, 4).getAlpha(), 255);
    EXPECT_LT (at (picture, face.getX() - 1.0f, face.getCentreY(), 4).getAlpha(), 170);
    EXPECT_LT (at (picture, face.getRight() + 1.0f, face.getCentreY(), 4).getAlpha(), 170);
}

TEST_F (Vol5SkinTest, LightAreasOnTheFacesAndHalvesRoundedToEven)
{
    contract::expectLightAreas (*skin,
                                {
                                    { { 19, 84, 214, 104 }, { 37, 159, 11, 11 } },
                                    { { 0, 0, 214, 104 }, { 18, 75, 11, 11 } },
                                    { { 5, 7, 30, 12 }, { 23, -2, 11, 11 } },
                                },
                                {
                                    { { 263, 277, 67, 64 }, { 293, 321, 9, 9 } },
                                    { { 0, 0, 65, 62 }, { 27, 41, 9, 9 } },
                                    { { 1, 1, 67, 64 }, { 31, 45, 9, 9 } }, // the face starts at 1.5 and 2 is even
                                    { { 2, 2, 67, 64 }, { 31, 45, 9, 9 } }, // 2.5 goes to 2 as well
                                },
                                13,
                                10);

    // Every light on the face its picture shows.
    for (const auto& pad : { juce::Rectangle<int> (263, 277, 67, 64), contract::padArea() })
        for (const auto light : ui::allLights)
        {
            const auto face = padFace (0.0f, pad);
            EXPECT_TRUE (face.contains (skin->getPadLightArea (pad, light).toFloat())) << pad.toString();
        }

    for (const auto light : ui::allLights)
        EXPECT_TRUE (juce::Rectangle<int> (27, 98, 198, 84).contains (skin->getScreenLightArea ({ 19, 84, 214, 104 }, light)));
}

// The screen's lights sit on its amber glass, clear of the glass's rounded
// corners and off the grey rim round it. In the 734 x 294 screen picture,
// whose face (6, 4, 718, 274) covers the panel, the glass is (22, 20, 686,
// 226) with corners of 30.
TEST_F (Vol5SkinTest, ScreenLightsSitInsideTheGlass)
{
    const auto area = contract::screenArea();
    const juce::Rectangle<float> panel ((float) area.getX() + 8.0f, (float) area.getY() + 14.0f, (float) area.getWidth() - 16.0f, (float) area.getHeight() - 20.0f);
    const auto sx = panel.getWidth() / 718.0f;
    const auto sy = panel.getHeight() / 274.0f;

    juce::Path glass;
    glass.addRoundedRectangle (panel.getX() + 16.0f * sx, panel.getY() + 16.0f * sy, 686.0f * sx, 226.0f * sy, 30.0f * sx, 30.0f * sy);

    for (const auto light : ui::allLights)
    {
        const auto lamp = skin->getScreenLightArea (area, light).toFloat();

        for (const auto& corner : { lamp.getTopLeft(), lamp.getTopRight(), lamp.getBottomLeft(), lamp.getBottomRight() })
            EXPECT_TRUE (glass.contains (corner)) << "light " << (int) light << " at " << lamp.toString() << ": " << corner.toString() << " is off the glass";
    }
}

// Lit pad lights are cream pills, unlit ones only a faint letter; the
// screen's lights always stand on a pill, amber when on.
TEST_F (Vol5SkinTest, LightsOnPadsAndScreen)
{
    auto look = contract::padLook();
    look.overview.clear();
    const auto unlit = pad (look);
    look.muted = true;
    const auto lit = pad (look);

    // The pill's middle row, left of the letter.
    EXPECT_TRUE (near (at (lit, 38.0f, 45.5f, 4), cream, 16));
    EXPECT_FALSE (near (at (unlit, 38.0f, 45.5f, 4), cream, 16));

    ui::ScreenInfo info;
    info.name = "Kick";
    info.soloed = true;
    const auto drawn = screen (info, 4);
    EXPECT_TRUE (near (at (drawn, 19.5f, 80.5f, 4), cream, 16)) << "lock off";
    EXPECT_TRUE (near (at (drawn, 45.5f, 80.5f, 4), amber, 16)) << "solo on";
}

TEST_F (Vol5SkinTest, KnobPointerTurnsAboutThePivotWhateverTheSlidersAngles)
{
    // A 60 x 60 knob: the dot 5 inside the face's radius from the pivot, the
    // middle of the face's top nine tenths.
    struct Case
    {
        float position;
        juce::Point<float> dot;
    };

    const auto face = knobFace();
    const auto radius = face.getWidth() / 2.0f;
    const juce::Point<float> pivot (face.getCentreX(), face.getY() + 0.9f * radius);
    const auto dotAt = [&] (float position)
    { return Case { position, pivot.getPointOnCircumference (radius - 5.0f, position * 4.8f - 2.4f) }; };
    const Case cases[] = { dotAt (0.0f), dotAt (0.5f), dotAt (1.0f) };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto& other = cases[(i + 1) % std::size (cases)];
        SCOPED_TRACE ("position " + juce::String (c.position));

        // What changes between two positions is the two dots (and the
        // shadow 0.6 below each), and nothing else.
        const auto before = knob (c.position);
        const auto after = knob (other.position);
        int elsewhere = 0;

        for (const auto& p : pictures::differences (before, after))
            elsewhere += (p.toFloat() / 4.0f).getDistanceFrom (c.dot) < 5.0f || (p.toFloat() / 4.0f).getDistanceFrom (other.dot) < 5.0f ? 0 : 1;

        EXPECT_EQ (elsewhere, 0);

        const auto here = contract::changesAround (before, after, 4, c.dot, 5.0f);
        ASSERT_FALSE (here.isEmpty());
        EXPECT_NEAR (here.getCentreX(), c.dot.x, 0.4f);
        EXPECT_NEAR (here.getCentreY(), c.dot.y + 0.3f, 0.4f);
        EXPECT_TRUE (pictures::same (knob (c.position), knob (c.position, 2.0f, 3.0f)));
    }
}

TEST_F (Vol5SkinTest, ColourTableInItsOrder)
{
    contract::expectLookAndFeelColours (lookAndFeel,
                                        {
                                            juce::Colour (0xfff6ecda), // menu background
                                            juce::Colour (0xff4a4038), // menu text
                                            juce::Colour (0xffc9853a), // menu header
                                            juce::Colour (0xfff2ad55), // menu highlight
                                            juce::Colour (0xff4a4038), // menu highlighted text
                                            juce::Colour (0xfff6ecda), // alert background
                                            juce::Colour (0xff4a4038), // alert text
                                            juce::Colour (0xffc9853a), // alert outline
                                            juce::Colour (0xfff6ecda), // button
                                            juce::Colour (0xff4a4038), // button text
                                            juce::Colour (0xffffffff), // editor background
                                            juce::Colour (0xff4a4038), // editor text
                                            juce::Colour (0xffc9853a), // editor outline
                                            juce::Colour (0xfff2ad55), // editor focused outline
                                            juce::Colour (0x66f2ad55), // editor highlight
                                            juce::Colour (0xff4a4038), // caret
                                            juce::Colour (0xfff6ecda), // tooltip background
                                            juce::Colour (0xff4a4038), // tooltip text
                                            juce::Colour (0xffc9853a), // tooltip outline
                                        });

    const auto font = dynamic_cast<juce::LookAndFeel_V4&> (lookAndFeel).getPopupMenuFont();
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
    EXPECT_EQ (font.getTypefacePtr(), chunky (14.0f).getTypefacePtr());
}

// Toggled on wins over the highlight; pressing or toggling sets the pill low
// on its shadow, and pressing moves it 1 down.
TEST_F (Vol5SkinTest, ButtonPillsByToggleHighlightAndPress)
{
    struct Case
    {
        bool on, highlighted, down;
        juce::Colour colour;
        bool deepShadow;
    };

    const Case cases[] = {
        { false, false, false, cream, true },
        { false, true, false, paleCream, true },
        { false, false, true, cream, false },
        { false, true, true, paleCream, false },
        { true, false, false, amber, false },
        { true, true, false, amber, false },
        { true, true, true, amber, false },
    };

    juce::TextButton button;
    button.setSize (80, 20);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.on) + juce::String ((int) c.highlighted) + juce::String ((int) c.down));
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto drawn = pictures::paint (
            84,
            24,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down); },
            4);

        // Lit from above: brighter at the top, a little darker at the bottom.
        const auto top = c.down ? 2.0f : 1.0f;
        const auto middle = c.colour.brighter (0.2f).interpolatedWith (c.colour.darker (0.06f), 0.5f);
        EXPECT_TRUE (near (at (drawn, 40.0f, top + 8.25f, 4), middle, 3));
        EXPECT_EQ (at (drawn, 40.0f, 1.5f, 4).getAlpha(), c.down ? 0 : 255);

        // The shadow reaches 1.5 below the body when raised, 0.6 when low.
        const auto belowBody = at (drawn, 40.0f, top + 16.5f + 0.9f, 4);
        EXPECT_EQ (belowBody.getAlpha(), c.deepShadow ? 0x40 : 0);
    }
}

TEST_F (Vol5SkinTest, DropdownChevronStaysWhileItsTextSinks)
{
    juce::TextButton button ("A preset with a long name");
    button.setSize (80, 20);
    const auto background = [&] (bool down)
    {
        return pictures::paint (
            84,
            24,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawButtonBackground (g, button, {}, false, down); },
            4);
    };
    const auto text = [&] (bool down)
    {
        return pictures::inkBounds (pictures::paint (
            84,
            24,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawButtonText (g, button, false, down); },
            4));
    };

    const auto plainText = text (false);

    // The chevron from (67, 7.75) through (70, 10.75) to (73, 7.75), 1.3 thick,
    // where the body's right end is at rest.
    for (const auto down : { false, true })
    {
        SCOPED_TRACE (down ? "pressed" : "at rest");
        button.getProperties().set ("dropdown", false);
        const auto without = background (down);
        button.getProperties().set ("dropdown", true);
        juce::Rectangle<int> chevron;

        for (const auto& p : pictures::differences (background (down), without))
            chevron = chevron.isEmpty() ? juce::Rectangle<int> (p.x, p.y, 1, 1) : chevron.getUnion ({ p.x, p.y, 1, 1 });

        EXPECT_NEAR ((float) chevron.getX() / 4.0f, 66.35f, 0.5f);
        EXPECT_NEAR ((float) chevron.getRight() / 4.0f, 73.65f, 0.5f);
        EXPECT_NEAR ((float) chevron.getY() / 4.0f, 7.1f, 0.5f);
        EXPECT_NEAR ((float) chevron.getBottom() / 4.0f, 11.4f, 0.5f);
    }

    // The text box (10, 1, 54, 16.5), cut with an ellipsis; 1 lower when pressed.
    const auto atRest = text (false);
    EXPECT_GE (atRest.getX(), 10 * 4);
    EXPECT_LE (atRest.getRight(), 64 * 4);
    EXPECT_EQ (text (true).getY(), atRest.getY() + 4);
    EXPECT_GT (plainText.getWidth(), atRest.getWidth()) << "a plain button shows the whole text";
}

TEST_F (Vol5SkinTest, ButtonTextBrownOrFaintWhenAnyParentIsDisabled)
{
    contract::expectButtonText (lookAndFeel, chunky (7.5f), brown, faintBrown);
}

TEST_F (Vol5SkinTest, ScreenStates)
{
    // The caption's right end, clear of the lights at the left.
    const juce::Rectangle<int> captionBox { 100, 75, 96, 9 };
    const juce::Rectangle<int> waveBox { 18, 40, 178, 29 };

    ui::ScreenInfo named;
    named.name = "Kick Hard";
    named.overview = { 0.2f, 1.0f, 0.6f, 0.3f };
    named.locked = true;

    // Message lines alone: no lights, not even for a locked pad.
    ui::ScreenInfo message = named;
    message.lines = { "PACK NOT FOUND", "CLICK TO FIND IT" };
    auto unlocked = message;
    unlocked.locked = false;
    EXPECT_TRUE (pictures::same (screen (message), screen (unlocked)));
    ui::ScreenInfo onlyPicture;
    onlyPicture.lines = { " " };
    EXPECT_EQ (pictures::differencesIn (screen (message), screen (onlyPicture), juce::Rectangle<int> (18, 78, 40, 16) * 2), 0);

    // No name: "NO SOUND" and no waveform, whatever the overview.
    ui::ScreenInfo empty, emptyWithPeaks;
    emptyWithPeaks.overview = named.overview;
    EXPECT_TRUE (pictures::same (screen (empty), screen (emptyWithPeaks)));

    // A missing file says so in place of the caption, with or without a name.
    auto captioned = named;
    captioned.caption = "PREVIEW";
    auto missing = captioned;
    missing.missing = true;
    EXPECT_GT (pictures::differencesIn (screen (captioned), screen (missing), captionBox * 2), 0);
    EXPECT_EQ (pictures::differencesIn (screen (captioned), screen (missing), waveBox * 2), 0);

    auto emptyMissing = empty;
    emptyMissing.missing = true;
    EXPECT_EQ (pictures::differencesIn (screen (empty), screen (onlyPicture), captionBox * 2), 0);
    EXPECT_GT (pictures::differencesIn (screen (emptyMissing), screen (onlyPicture), captionBox * 2), 0);
}

TEST_F (Vol5SkinTest, WindowsAlikeWithTheTitleAsGiven)
{
    contract::expectWindowContents (*skin,
                                    {
                                        { { 18, 72, 216, 176 }, { 19, 87, 214, 160 } },
                                        { { 252, 14, 310, 332 }, { 253, 29, 308, 316 } },
                                        { { 0, 0, 1, 10 }, { 1, 15, 0, 0 } },
                                        { { 0, 0, 0, 0 }, { 1, 15, 0, 0 } },
                                    });

    const auto window = [&] (const juce::String& title, bool dark)
    {
        return pictures::paint (160, 130, [&] (juce::Graphics& g)
                                { skin->drawWindow (g, { 30, 20, 100, 70 }, title, dark); });
    };

    EXPECT_TRUE (pictures::same (window ("PADS", true), window ("PADS", false)));

    const auto titled = pictures::paint (160, 130, [&] (juce::Graphics& g)
                                         {
                                             skin->drawWindow (g, { 30, 20, 100, 70 }, "", false);
                                             ui::skinkit::drawText (g, "Pad 01   kick", chunky (8.5f), ochre, { 42, 23, 76, 11 }, juce::Justification::centredLeft); });
    EXPECT_TRUE (pictures::same (window ("Pad 01   kick", false), titled));

    // The shadow falls 6 down: more of it below the window than above.
    const auto shadowed = window ("", false);
    EXPECT_GT (shadowed.getPixelAt (80, 97).getAlpha(), shadowed.getPixelAt (80, 13).getAlpha());
}

TEST_F (Vol5SkinTest, NameLogoBackgroundAndLabels)
{
    const auto name = [&] (const juce::String& text)
    {
        return pictures::paint (200, 60, [&] (juce::Graphics& g)
                                { skin->drawName (g, { 74, 20 }, text); });
    };
    const auto expected = pictures::paint (200, 60, [&] (juce::Graphics& g)
                                           {
                                               ui::skinkit::drawText (g, "ZVR-1", chunky (7.0f), grey, { 79, 8, 80, 9 }, juce::Justification::centredLeft);
                                               Art { SkinArt::vol5title_png, SkinArt::vol5title_pngSize }.picture().drawFitted (g, { 78, 19, 104, 14 });
                                               ui::skinkit::drawText (g, "VOLUME 5", chunky (9.5f), amber, { 79, 36, 110, 11 }, juce::Justification::centredLeft); });
    EXPECT_TRUE (contract::nearlySame (name ("VOL. 5"), expected, 3));
    EXPECT_TRUE (pictures::same (name ("Anything at all"), name ("VOL. 5")));

    // The logo as large as fits (4, 0, 74, 64): the editor's logo area grown
    // by 14 across and 12 up and down.
    const auto logo = [&] (juce::Rectangle<int> area)
    {
        return pictures::paint (90, 70, [&] (juce::Graphics& g)
                                { skin->drawLogo (g, area); });
    };
    const auto fitted = pictures::paint (90, 70, [] (juce::Graphics& g)
                                         { Art { SkinArt::vol53dlogo_png, SkinArt::vol53dlogo_pngSize }.picture().drawFitted (g, { 4, 0, 74, 64 }); });
    EXPECT_TRUE (contract::nearlySame (logo (ui::layout::logoArea), fitted, 3));
    EXPECT_TRUE (pictures::inkBounds (logo ({ 30, 30, -40, -40 })).isEmpty());

    const auto background = pictures::paint (30, 100, [&] (juce::Graphics& g)
                                             { skin->drawBackground (g, { 0, 0, 30, 100 }); });
    EXPECT_TRUE (near (background.getPixelAt (10, 0), juce::Colour (0xfff2e7d2), 1));
    EXPECT_TRUE (near (background.getPixelAt (10, 99), juce::Colour (0xffefe2c8), 1));

    contract::expectLabels (*skin, chunky (7.5f), {
                                                      { "LEVEL", false, false, "LEVEL", brown },
                                                      { "-INF DB", false, true, "-INF dB", brown },
                                                      { "-12 db", false, false, "-12 db", brown },
                                                      { "C1-D#2", true, true, "C1-D#2", grey },
                                                      { "DRIVE", true, false, "DRIVE", grey },
                                                  });
}

TEST_F (Vol5SkinTest, PackCardStatusLines)
{
    // A 200 x 60 card: the cover takes (6, 6, 48, 48), the text starts at 64.
    const juce::Rectangle<int> status { 64, 26, 130, 10 };
    const juce::Rectangle<int> playing { 64, 36, 130, 10 };
    const auto card = [&] (int sounds, bool installed, bool current)
    {
        ui::PackCardLook look;
        look.id = "vol5";
        look.title = "Vol. 5";
        look.soundCount = sounds;
        look.installed = installed;
        look.current = current;
        return pictures::paint (210, 70, [&] (juce::Graphics& g)
                                { skin->drawPackCard (g, { 0, 0, 200, 60 }, look); });
    };

    // Only the status line tells "1 SOUNDS", "12 SOUNDS" and "NOT FOUND: CLICK" apart.
    const auto one = card (1, true, false);
    for (const auto& other : { card (12, true, false), card (0, true, false) })
    {
        EXPECT_GT (pictures::differencesIn (one, other, status), 0);
        EXPECT_EQ (pictures::differences (one, other).size(), (size_t) pictures::differencesIn (one, other, status));
    }

    // Not installed: the cover dims and the line changes.
    const auto absent = card (12, false, false);
    EXPECT_GT (pictures::differencesIn (one, absent, { 6, 6, 48, 48 }), 0);
    EXPECT_GT (pictures::differencesIn (one, absent, status), 0);

    // "PLAYING" only on the playing card: along a row the card is one colour
    // but where there is text.
    const auto textIn = [] (const juce::Image& picture, juce::Rectangle<int> box)
    {
        int inked = 0;

        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                inked += picture.getPixelAt (x, y) != picture.getPixelAt (box.getRight() + 2, y) ? 1 : 0;

        return inked;
    };

    EXPECT_GT (textIn (card (12, true, true), playing), 20);
    EXPECT_EQ (textIn (one, playing), 0);
    EXPECT_GT (textIn (one, status), 20);
}

// The pad and knob pictures keep their rendered shadows inside the component
// that paints them: a pad view is its area and 2 more right and below, in
// every state that lifts or presses the face; a knob is its slider.
TEST_F (Vol5SkinTest, PicturesAndShadowsStayInsideTheirComponents)
{
    const auto area = contract::padArea().translated (4, 4);
    const juce::Rectangle<int> view (area.getX(), area.getY(), area.getWidth() + 2, area.getHeight() + 2);

    for (auto look : contract::padStates())
        for (const auto number : { 1, 16 })
        {
            look.number = number;
            const auto picture = pictures::paint (
                view.getRight() + 4,
                view.getBottom() + 4,
                [&] (juce::Graphics& g)
                { skin->drawPad (g, area, look); },
                4);
            EXPECT_EQ (contract::inkOutside (picture, view * 4).size(), 0u)
                << "lit " << look.lit << " hovered " << look.hovered << " selected " << look.selected << " empty " << look.emptyOrMissing;
        }

    juce::Slider slider;

    for (const auto& knob : { juce::Rectangle<int> (4, 4, 28, 28), juce::Rectangle<int> (4, 4, 60, 60), juce::Rectangle<int> (4, 4, 40, 28) })
        for (const auto position : { 0.0f, 0.5f, 1.0f })
        {
            const auto picture = pictures::paint (
                knob.getRight() + 4,
                knob.getBottom() + 4,
                [&] (juce::Graphics& g)
                { lookAndFeel.drawRotarySlider (g, knob.getX(), knob.getY(), knob.getWidth(), knob.getHeight(), position, 0.0f, 1.0f, slider); },
                4);
            EXPECT_EQ (contract::inkOutside (picture, knob * 4).size(), 0u) << knob.toString() << " at " << position;
        }
}
} // namespace vol5skintest
} // namespace
