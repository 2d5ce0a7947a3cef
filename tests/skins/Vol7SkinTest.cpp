#include "SkinContract.h"

#include <ui/skin/SkinArt.h>
#include <ui/skins/Vol7Vines.h>

namespace
{
namespace vol7skintest
{
using contract::at;
using contract::meanColour;
using contract::near;
using contract::pixelsNear;

namespace
{
const juce::Colour deepOlive { 0xff3d4a28 };
const juce::Colour label { 0xff7b8562 };
const juce::Colour paper { 0xffdfd6c3 };
const juce::Colour vineGreen { 0xff3e481e };
const juce::Colour lightLeaf { 0xff4b5826 };
const juce::Colour card { 0xffe8e0cf };
const juce::Colour shadow { 0xffcabea5 };
const juce::Colour screenOlive { 0xff3c4a27 };
const juce::Colour olive { 0xff56693a };
const juce::Colour lightOlive { 0xff73884b };
const juce::Colour fadedOlive { 0xffa0a484 };
const juce::Colour sand { 0xffdbd1bb };
const juce::Colour darkSand { 0xffcdc6ad };
const juce::Colour cream { 0xffe9e1cf };
const juce::Colour transparent;

// Film grain moves the mean of a patch by a few steps at most.
constexpr int grainTolerance = 6;

juce::Font bold (float size) { return ui::skinkit::font ("Avenir Next", size, "Bold"); }
juce::Font caps (float size) { return ui::skinkit::font ("Avenir Next", 0.85f * size, "Demi Bold").withExtraKerningFactor (0.14f); }

struct Vol7SkinTest : ::testing::Test
{
    std::unique_ptr<ui::Skin> owned = contract::makePackSkin ("vol7");
    ui::Skin& skin = *owned;

    // The editor's pad (0, 0, 65, 62): its face is (1, 1, 63, 58) at rest.
    juce::Image pad (const ui::PadLook& look, int scale = 2)
    {
        const auto area = contract::padArea();
        return pictures::paint (
            area.getWidth() + 5,
            area.getHeight() + 4,
            [&] (juce::Graphics& g)
            { skin.drawPad (g, area, look); },
            scale);
    }

    juce::Image screen (const ui::ScreenInfo& info, int scale = 2)
    {
        return pictures::paint (
            214,
            104,
            [&] (juce::Graphics& g)
            { skin.drawScreen (g, { 0, 0, 214, 104 }, info); },
            scale);
    }

    juce::Image packCard (const ui::PackCardLook& look)
    {
        return pictures::paint (
            170,
            60,
            [&] (juce::Graphics& g)
            { skin.drawPackCard (g, { 0, 0, 160, 56 }, look); },
            2);
    }
};

ui::PadLook padWith (bool selected, bool lit, bool silenced, bool empty)
{
    auto look = contract::padLook();
    look.selected = selected;
    look.lit = lit;
    look.silenced = silenced;
    look.emptyOrMissing = empty;
    return look;
}

ui::ScreenInfo named (const juce::String& name, const juce::String& caption = {})
{
    ui::ScreenInfo info;
    info.name = name;
    info.caption = caption;
    info.overview = { 0.2f, 1.0f, 0.6f, 0.3f };
    return info;
}
} // namespace

TEST_F (Vol7SkinTest, LightAreasForGivenScreensAndPads)
{
    struct Case
    {
        juce::Rectangle<int> area, firstLight;
        int step;
    };

    const Case screens[] = {
        { { 100, 50, 200, 60 }, { 118, 89, 10, 10 }, 12 },
        { { 19, 84, 214, 104 }, { 37, 167, 10, 10 }, 12 },
        { { 0, 0, 30, 15 }, { 18, -1, 10, 10 }, 12 },
    };

    for (const auto& c : screens)
        for (const auto light : ui::allLights)
            EXPECT_EQ (skin.getScreenLightArea (c.area, light), c.firstLight.translated (c.step * (int) light, 0)) << c.area.toString();

    const Case pads[] = {
        { { 0, 0, 60, 50 }, { 24, 35, 8, 9 }, 9 },
        { contract::padArea(), { 29, 47, 8, 9 }, 9 },
        { { 10, 20, 0, 0 }, { -26, 5, 8, 9 }, 9 },
    };

    for (const auto& c : pads)
        for (const auto light : ui::allLights)
            EXPECT_EQ (skin.getPadLightArea (c.area, light), c.firstLight.translated (c.step * (int) light, 0)) << c.area.toString();
}

TEST_F (Vol7SkinTest, PadFaceAndNumberFollowLitThenFadedThenRest)
{
    struct Case
    {
        bool lit, silenced, empty;
        juce::Colour face;
        bool opaqueNumber;
    };

    // Lit wins over the faded look of a silenced or empty pad.
    const Case cases[] = {
        { false, false, false, olive, true },
        { true, false, false, lightOlive, true },
        { true, true, true, lightOlive, true },
        { false, true, false, fadedOlive, false },
        { false, false, true, fadedOlive, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.lit) + juce::String ((int) c.silenced) + juce::String ((int) c.empty));
        const auto picture = pad (padWith (false, c.lit, c.silenced, c.empty));

        // Right of the number, above the lights.
        EXPECT_TRUE (near (meanColour (picture, { 40, 10, 14, 14 }, 2), c.face, grainTolerance));
        // The number "05" near the top left: opaque cream, or cream at 0x73.
        const juce::Rectangle<int> number (9, 8, 24, 16);
        EXPECT_EQ (pixelsNear (picture, number, 2, cream, 8) > 20, c.opaqueNumber);

        if (! c.opaqueNumber)
        {
            EXPECT_GT (pixelsNear (picture, number, 2, c.face.overlaidWith (cream.withAlpha ((juce::uint8) 0x73)), 8), 20);
        }
    }
}

TEST_F (Vol7SkinTest, AHitPadSinksOntoItsShadow)
{
    const auto rest = pad (padWith (false, false, false, false), 4);
    const auto lit = pad (padWith (false, true, false, false), 4);

    // Face (1, 1, 63, 58) at rest and (1, 2.5, 63, 58) lit; the shadow stays
    // at (1, 3, 63, 58).
    EXPECT_TRUE (near (at (rest, 32.0f, 1.8f, 4), olive, grainTolerance * 4));
    EXPECT_EQ (at (lit, 32.0f, 1.8f, 4), transparent);
    EXPECT_EQ (at (rest, 32.0f, 60.0f, 4), shadow);
    EXPECT_TRUE (near (at (lit, 32.0f, 60.0f, 4), lightOlive, grainTolerance * 4));
    EXPECT_EQ (at (rest, 32.0f, 60.8f, 4), shadow);
    EXPECT_EQ (at (lit, 32.0f, 60.8f, 4), shadow);
    EXPECT_EQ (at (rest, 32.0f, 61.2f, 4), transparent);
    EXPECT_EQ (at (lit, 32.0f, 61.2f, 4), transparent);
}

TEST_F (Vol7SkinTest, SelectedPadIsCrochetCutByTheCornersWithADarkBandRingAndDarkLetters)
{
    auto look = padWith (true, false, false, false);
    look.locked = true;
    const auto selected = pad (look);

    // The crochet covers the face (63 x 58) and is cut by its rounded corners.
    const auto crochet = ui::skinkit::Picture::fromMemory (SkinArt::vol7crochet_png, SkinArt::vol7crochet_pngSize);
    const auto covering = pictures::paint (
        70,
        66,
        [&] (juce::Graphics& g)
        { crochet.drawCovering (g, { 1, 1, 63, 58 }); },
        2);
    const juce::Rectangle<int> aboveTheBand (40, 10, 14, 14);
    EXPECT_TRUE (near (meanColour (selected, aboveTheBand, 2), meanColour (covering, aboveTheBand, 2), 2));
    EXPECT_EQ (at (selected, 1.3f, 1.3f, 2), transparent) << "the corner is cut";

    // The band along the bottom 17 of the face: the crochet under deep olive at 0.85.
    const juce::Rectangle<int> band (42, 43, 14, 3);
    EXPECT_TRUE (near (meanColour (selected, band, 2), meanColour (covering, band, 2).overlaidWith (deepOlive.withAlpha ((juce::uint8) 0xd9)), 3));

    // The opaque ring 2.5 inside the face, 1.2 wide.
    EXPECT_EQ (at (selected, 3.5f, 30.0f, 2), cream);
    EXPECT_EQ (at (selected, 61.5f, 30.0f, 2), cream);

    // The lock light: a cream tab with a deep olive letter.
    EXPECT_EQ (at (selected, 30.0f, 51.5f, 2), cream);
    EXPECT_GT (pixelsNear (pad (look, 4), { 30, 48, 6, 7 }, 4, deepOlive, 30), 10);

    // A pad whose crochet is shown has neither the olive face nor the grain's look.
    EXPECT_FALSE (near (meanColour (selected, aboveTheBand, 2), olive, 20));

    // Hovering a selected pad changes nothing; hovering alone gives a thin
    // half-clear ring.
    auto hovered = look;
    hovered.hovered = true;
    EXPECT_TRUE (pictures::same (pad (hovered), selected));

    const auto rest = pad (padWith (false, false, false, false), 4);
    auto onlyHovered = padWith (false, false, false, false);
    onlyHovered.hovered = true;
    const auto ringed = pad (onlyHovered, 4);
    EXPECT_TRUE (near (at (ringed, 3.5f, 30.0f, 4), at (rest, 3.5f, 30.0f, 4).overlaidWith (cream.withAlpha ((juce::uint8) 0x80)), 2));
    EXPECT_TRUE (near (at (ringed, 5.0f, 30.0f, 4), at (rest, 5.0f, 30.0f, 4), 0));
}

// The selected pad's number reads on the busy crochet: against what lies
// under it, as text should (4.5) at full strength, and still plainly (2.5;
// its shadow's edge counts among its pixels) dimmed on a silenced or empty
// pad.
TEST_F (Vol7SkinTest, TheSelectedPadsNumberReadsOnTheCrochet)
{
    struct Case
    {
        bool lit, silenced, empty;
        double least;
    };

    const Case cases[] = {
        { false, false, false, 4.5 },
        { true, false, false, 4.5 },
        { false, true, false, 2.5 },
        { false, false, true, 2.5 },
        { true, true, true, 4.5 },
    };

    for (const auto& c : cases)
        EXPECT_GE (contract::numberContrast (skin, padWith (true, c.lit, c.silenced, c.empty)), c.least) << "lit " << c.lit << ", silenced " << c.silenced << ", empty " << c.empty;
}

TEST_F (Vol7SkinTest, PadLightsAreTabsWhenOnAndFaintLettersWhenOff)
{
    for (const auto& [lit, face] : { std::pair { false, olive }, std::pair { true, lightOlive } })
    {
        auto look = padWith (false, lit, false, false);
        look.muted = true;
        const auto picture = pad (look, 4);

        // Mute at (38, 47, 8, 9): a cream tab inset by 0.5, its letter in the face colour.
        EXPECT_EQ (at (picture, 39.0f, 51.5f, 4), cream);
        EXPECT_GT (pixelsNear (picture, { 39, 49, 6, 6 }, 4, face, 30), 10);
        // Lock is off: no tab, a letter in cream at 0x8c.
        EXPECT_TRUE (near (at (picture, 30.0f, 51.5f, 4), face, grainTolerance * 4));
        EXPECT_GT (pixelsNear (picture, { 30, 49, 6, 6 }, 4, face.overlaidWith (cream.withAlpha ((juce::uint8) 0x8c)), 20), 10);
    }
}

TEST_F (Vol7SkinTest, ScreenModes)
{
    const auto panel = [] (const juce::Image& picture, juce::Rectangle<int> area)
    { return pixelsNear (picture, area, 2, screenOlive, 0) == area.getWidth() * area.getHeight() * 4; };

    // Panel (8, 14, 198, 84); text column x 18 to 196 from y 20; name area
    // 72 high; the waveform (18, 41, 178, 37); lights and caption level at y 83.
    const juce::Rectangle<int> wave (18, 45, 178, 30), lights (18, 83, 34, 10), caption (120, 83, 76, 10), name (18, 20, 178, 16);

    // A message: the panel and the upper-cased lines only, whatever the flags.
    ui::ScreenInfo message, shouted;
    message.lines = { "Pack not found", "Click to find it" };
    shouted.lines = { "PACK NOT FOUND", "CLICK TO FIND IT" };
    shouted.locked = shouted.missing = true;
    shouted.name = "Kick";
    shouted.caption = "PREVIEW";
    shouted.overview = { 0.5f, 1.0f };
    EXPECT_TRUE (pictures::same (screen (message), screen (shouted)));
    EXPECT_TRUE (panel (screen (shouted), lights));
    EXPECT_TRUE (panel (screen (shouted), wave));

    // A sound: its name in opaque cream, the waveform, the caption upper-cased.
    const auto kick = screen (named ("Kick Hard", "preview 05 e1"));
    EXPECT_GT (pixelsNear (kick, name, 2, cream, 8), 40);
    EXPECT_FALSE (panel (kick, wave));
    EXPECT_FALSE (panel (kick, caption));
    EXPECT_TRUE (pictures::same (kick, screen (named ("Kick Hard", "PREVIEW 05 E1"))));
    EXPECT_TRUE (panel (screen (named ("Kick Hard")), caption)) << "no caption";

    // No name: "No sound" or "File missing" at 0x99, no waveform, lights still there.
    auto none = named ("");
    none.locked = true;
    const auto noSound = screen (none);
    EXPECT_EQ (pixelsNear (noSound, name, 2, cream, 8), 0);
    EXPECT_GT (pixelsNear (noSound, name, 2, screenOlive.overlaidWith (cream.withAlpha ((juce::uint8) 0x99)), 8), 40);
    EXPECT_TRUE (panel (noSound, wave));
    EXPECT_EQ (at (noSound, 19.2f, 88.0f, 2), cream) << "the lock's tab";

    auto missing = none;
    missing.missing = true;
    EXPECT_FALSE (pictures::same (screen (missing), noSound));

    // A missing file reads "FILE MISSING" as its caption whatever the caption
    // holds, also under a name.
    auto missingKick = named ("Kick Hard", "PREVIEW 05 E1");
    missingKick.missing = true;
    auto missingOther = missingKick;
    missingOther.caption = "SOMETHING ELSE";
    EXPECT_TRUE (pictures::same (screen (missingKick), screen (missingOther)));
    EXPECT_FALSE (pictures::same (screen (missingKick), kick));
}

TEST_F (Vol7SkinTest, LitScreenLightsAreCreamTabsWithScreenOliveLetters)
{
    auto info = named ("Kick");
    info.soloed = true;
    const auto picture = screen (info, 4);

    // Solo at (42, 83, 10, 10); mute at (30, 83) is off.
    EXPECT_EQ (at (picture, 43.2f, 88.0f, 4), cream);
    EXPECT_GT (pixelsNear (picture, { 44, 85, 6, 6 }, 4, screenOlive, 20), 10);
    EXPECT_EQ (at (picture, 31.2f, 88.0f, 4), screenOlive);
}

TEST_F (Vol7SkinTest, LabelsAreValuesInBoldOrCaptionsInSpacedCapitals)
{
    const auto dim = [] (juce::Colour c)
    { return c.withAlpha ((juce::uint8) 0x8c); };

    contract::expectLabels (skin, bold (8.0f), {
                                                   { "OFF", false, false, "off", deepOlive },
                                                   { "-12.3 DB", false, true, "-12.3 dB", deepOlive },
                                                   { "-INF DB", false, false, "-INF dB", deepOlive },
                                                   { "C1-D#2", true, true, "C1-D#2", dim (deepOlive) },
                                                   { "0.0 dB", true, false, "0.0 dB", dim (deepOlive) },
                                               });

    contract::expectLabels (skin, caps (8.0f), {
                                                   { "DRIVE", false, false, "DRIVE", label },
                                                   { "LEVEL", true, true, "LEVEL", dim (label) },
                                                   { "Off", false, false, "Off", label },
                                                   { "DB", false, false, "DB", label },
                                               });
}

TEST_F (Vol7SkinTest, WindowsLookTheSameLightOrDarkWithDottedTitles)
{
    contract::expectWindowContents (skin,
                                    {
                                        { { 10, 20, 100, 50 }, { 11, 34, 98, 35 } },
                                        { { 18, 72, 216, 176 }, { 19, 86, 214, 161 } },
                                        { { 0, 0, 10, 10 }, { 1, 14, 8, 0 } },
                                        { { 0, 0, 0, 0 }, { 1, 14, 0, 0 } },
                                    });

    const auto window = [&] (const juce::String& title, bool dark)
    {
        return pictures::paint (120, 80, [&] (juce::Graphics& g)
                                { skin.drawWindow (g, { 10, 10, 100, 60 }, title, dark); });
    };

    const auto titled = [&] (const juce::String& shown)
    {
        return pictures::paint (120, 80, [&] (juce::Graphics& g)
                                {
                                    skin.drawWindow (g, { 10, 10, 100, 60 }, "", false);
                                    ui::skinkit::drawText (g, shown, caps (7.0f), label, { 22, 13, 76, 10 }, juce::Justification::centredLeft); });
    };

    const auto dot = juce::String::charToString ((juce::juce_wchar) 0xb7);
    EXPECT_TRUE (pictures::same (window ("PAD 03   KICK   D1", false), titled ("PAD 03  " + dot + "  KICK  " + dot + "  D1")));
    EXPECT_TRUE (pictures::same (window ("pads", true), titled ("PADS")));
    EXPECT_TRUE (pictures::same (window ("KIT", true), window ("KIT", false)));

    // A card body on a shadow 1.5 lower.
    const auto plain = window ("", false);
    EXPECT_EQ (at (plain, 60.0f, 40.0f, 1), card);
    EXPECT_EQ (at (plain, 60.0f, 70.8f, 1), shadow);
}

TEST_F (Vol7SkinTest, PackCardsReadTheirStateAndDimWhenNotInstalled)
{
    ui::PackCardLook look;
    look.id = "vol7";
    look.title = "Vol. 7";
    look.installed = true;

    auto withCount = [&] (int sounds, bool installed)
    {
        auto l = look;
        l.soundCount = sounds;
        l.installed = installed;
        return packCard (l);
    };

    // 0 sounds: "NOT FOUND: CLICK"; a count otherwise; "GET THIS PACK"
    // whatever the count of a pack that is not installed.
    EXPECT_TRUE (pictures::same (withCount (0, true), withCount (-3, true)));
    EXPECT_FALSE (pictures::same (withCount (0, true), withCount (12, true)));
    EXPECT_FALSE (pictures::same (withCount (12, true), withCount (13, true)));
    EXPECT_TRUE (pictures::same (withCount (12, false), withCount (0, false)));

    // The title: opaque deep olive when installed, at 0x99 when not.
    const juce::Rectangle<int> title (56, 9, 60, 12);
    EXPECT_GT (pixelsNear (withCount (12, true), title, 2, deepOlive, 10), 20);
    EXPECT_EQ (pixelsNear (withCount (12, false), title, 2, deepOlive, 10), 0);
    EXPECT_GT (pixelsNear (withCount (12, false), title, 2, sand.overlaidWith (deepOlive.withAlpha ((juce::uint8) 0x99)), 10), 20);

    // The current card is olive with cream texts and a third line.
    auto current = look;
    current.soundCount = 12;
    current.current = true;
    const auto playing = packCard (current);
    EXPECT_EQ (at (playing, 150.0f, 50.0f, 2), olive);
    EXPECT_GT (pixelsNear (playing, title, 2, cream, 10), 20);
    EXPECT_GT (pixelsNear (playing, { 56, 37, 40, 8 }, 2, cream, 40), 4) << "PLAYING";
    EXPECT_EQ (pixelsNear (withCount (12, true), { 56, 37, 40, 8 }, 2, deepOlive, 60), 0);

    auto hovered = look;
    hovered.hovered = true;
    EXPECT_EQ (at (packCard (hovered), 150.0f, 50.0f, 2), darkSand);
    EXPECT_EQ (at (withCount (12, true), 150.0f, 50.0f, 2), sand);
}

TEST_F (Vol7SkinTest, LogoNameAndVinesWhateverTheirArguments)
{
    const auto canvas = [&] (const std::function<void (juce::Graphics&)>& draw, int scale = 1)
    { return pictures::paint (ui::layout::canvasWidth, ui::layout::canvasHeight, draw, scale); };

    // The logo fills the height of its fixed box (10, 6, 64, 50).
    const auto logo = canvas ([&] (juce::Graphics& g)
                              { skin.drawLogo (g, ui::layout::logoArea); });
    EXPECT_TRUE (pictures::same (logo, canvas ([&] (juce::Graphics& g)
                                               { skin.drawLogo (g, { 200, 200, 5, 5 }); })));
    const auto logoInk = pictures::inkBounds (logo);
    EXPECT_TRUE (juce::Rectangle<int> (10, 6, 64, 50).contains (logoInk)) << logoInk.toString();
    EXPECT_GE (logoInk.getHeight(), 48);

    // The tag, the title picture and the name vine, whatever the name.
    const auto nameAt = [&] (juce::Point<int> at, const juce::String& name)
    { return canvas ([&] (juce::Graphics& g)
                     { skin.drawName (g, at, name); }); };
    EXPECT_TRUE (pictures::same (nameAt ({ 74, 20 }, "VOL. 7"), nameAt ({ 74, 20 }, "anything")));
    const auto nameInk = pictures::inkBounds (nameAt ({ 74, 20 }, "VOL. 7"));
    EXPECT_TRUE (juce::Rectangle<int> (74, 10, 180, 60).contains (nameInk)) << nameInk.toString();
    const auto movedInk = pictures::inkBounds (nameAt ({ 174, 120 }, "VOL. 7")).translated (-100, -100);
    EXPECT_LE (std::abs (movedInk.getX() - nameInk.getX()) + std::abs (movedInk.getRight() - nameInk.getRight()), 1);
    EXPECT_LE (std::abs (movedInk.getY() - nameInk.getY()) + std::abs (movedInk.getBottom() - nameInk.getBottom()), 1);

    // The four vines, whatever the area.
    const auto decorations = canvas ([&] (juce::Graphics& g)
                                     { skin.drawDecorations (g, ui::layout::canvasArea); });
    EXPECT_TRUE (pictures::same (decorations, canvas ([&] (juce::Graphics& g)
                                                      { skin.drawDecorations (g, {}); })));
}

TEST_F (Vol7SkinTest, VinesAreDrawnWhereTheirGeometryPutsThem)
{
    const auto decorations = pictures::paint (
        ui::layout::canvasWidth,
        ui::layout::canvasHeight,
        [&] (juce::Graphics& g)
        { skin.drawDecorations (g, ui::layout::canvasArea); },
        4);

    // The mean of the 4 x 4 device pixels round a point.
    const auto around = [&] (juce::Point<float> point)
    { return meanColour (decorations, juce::Rectangle<int> (4, 4).withCentre (point.roundToInt()), 1); };
    const auto direction = [] (float angle)
    { return juce::Point<float> (std::cos (angle), std::sin (angle)); };

    // Each leaf's middle on the canvas in its colour, beside the pale rib on
    // its axis, under a light grain; every third leaf is the lighter green.
    int greens[2] = {}, counts[2] = {};

    for (const auto& vine : ui::vines::borderVines())
        for (const auto& leaf : ui::vines::grow (vine).leaves)
        {
            const auto middle = leaf.at + direction (leaf.angle) * (0.45f * leaf.length) + direction (leaf.angle + juce::MathConstants<float>::halfPi) * (0.12f * leaf.length);

            if (! ui::layout::canvasArea.toFloat().reduced (1.0f).contains (middle))
                continue;

            const auto colour = around (middle * 4.0f);
            EXPECT_TRUE (near (colour, leaf.light ? lightLeaf : vineGreen, 16)) << middle.toString();
            greens[leaf.light ? 1 : 0] += colour.getGreen();
            ++counts[leaf.light ? 1 : 0];
        }

    ASSERT_GT (counts[0], 10);
    ASSERT_GT (counts[1], 4);
    EXPECT_NEAR (greens[1] / counts[1] - greens[0] / counts[0], lightLeaf.getGreen() - vineGreen.getGreen(), 4);

    // The stem, midway along the bottom left vine.
    const auto bottomLeft = ui::vines::borderVines()[3];
    EXPECT_TRUE (near (around (bottomLeft.path.getPointAlongPath (bottomLeft.path.getLength() / 2.0f) * 4.0f), vineGreen, 8));
}

TEST_F (Vol7SkinTest, VinesAndCrochetKeptForOneScaleAreDrawnTheSameAfterAnother)
{
    const auto draw = [] (ui::Skin& s, int scale)
    {
        return pictures::paint (
            ui::layout::canvasWidth,
            ui::layout::canvasHeight,
            [&] (juce::Graphics& g)
            {
                s.drawName (g, ui::layout::namePoint, "VOL. 7");
                s.drawPad (g, { 300, 200, 65, 62 }, padWith (true, false, false, false));
                s.drawDecorations (g, ui::layout::canvasArea);
            },
            scale);
    };

    const auto first = draw (skin, 2);
    EXPECT_TRUE (pictures::same (draw (skin, 2), first));
    draw (skin, 3);
    draw (skin, 1);
    EXPECT_TRUE (pictures::same (draw (skin, 2), first));

    // A fresh skin that has only ever drawn at 3 draws what this one does.
    const auto fresh = contract::makePackSkin ("vol7");
    EXPECT_TRUE (pictures::same (draw (*fresh, 3), draw (skin, 3)));

    // Selected pads of two sizes, each kept, drawn again after the other.
    const auto selectedPad = [&] (juce::Rectangle<int> area)
    {
        return pictures::paint (
            80,
            80,
            [&] (juce::Graphics& g)
            { skin.drawPad (g, area, padWith (true, false, false, false)); },
            2);
    };
    const auto small = selectedPad ({ 0, 0, 50, 40 });
    const auto large = selectedPad ({ 0, 0, 70, 70 });
    EXPECT_TRUE (pictures::same (selectedPad ({ 0, 0, 50, 40 }), small));
    EXPECT_TRUE (pictures::same (selectedPad ({ 0, 0, 70, 70 }), large));
}

TEST_F (Vol7SkinTest, BackgroundActivityLightAndGrainOffsets)
{
    const auto background = pictures::paint (
        64,
        64,
        [&] (juce::Graphics& g)
        { skin.drawBackground (g, { 0, 0, 64, 64 }); },
        2);
    EXPECT_TRUE (near (meanColour (background, { 0, 0, 64, 64 }, 2), paper, grainTolerance));
    EXPECT_FALSE (pictures::same (background, pictures::paint (
                                                  64,
                                                  64,
                                                  [] (juce::Graphics&) {},
                                                  2,
                                                  paper)))
        << "grain";

    for (const auto& [on, fill] : { std::pair { true, olive }, std::pair { false, sand } })
    {
        const auto light = pictures::paint (
            20,
            20,
            [&] (juce::Graphics& g)
            { skin.drawActivityLight (g, { 0, 0, 20, 20 }, on); },
            4);
        EXPECT_EQ (at (light, 10.0f, 10.0f, 4), fill);
        EXPECT_EQ (at (light, 10.0f, 0.2f, 4).withAlpha ((juce::uint8) 0xff), olive) << "the outline";
    }

    // Pads of different numbers show different stretches of the grain; pads
    // 64 numbers apart show the same.
    const auto face = [&] (int number)
    {
        auto look = padWith (false, false, false, false);
        look.number = number;
        look.noteName = {};
        return pictures::paint (
            40,
            40,
            [&] (juce::Graphics& g)
            {
                g.reduceClipRegion (juce::Rectangle<int> (10, 30, 20, 6));
                skin.drawPad (g, contract::padArea(), look);
            },
            2);
    };
    EXPECT_FALSE (pictures::same (face (1), face (3)));
    EXPECT_TRUE (pictures::same (face (1), face (65)));
    EXPECT_TRUE (pictures::same (face (-63), face (1)));
}
} // namespace vol7skintest
} // namespace
