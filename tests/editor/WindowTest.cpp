/*
 * Checks the editor window's size, layout and drawing through an EditorRig, which builds a
 * processor and editor against a logged display, with EditorProbe reaching into the editor's inner
 * parts. The size cases follow one path: a stored "windowSize" name picks a wanted
 * points-per-art-pixel scale, fitPointsPerArtPixel shrinks it to the display, and windowSizeFor
 * turns it into points over the 580 x 360 art grid. Tests built on SettingsFileTest share the
 * settings file on disk, so it is deleted before and after each one. Later tests change the model,
 * bank, lights and hover, then compare the window's pixels with the skin's palette or with a full
 * redraw.
 */
#include "EditorRig.h"

#include <skin/Pictures.h>
#include <support/MemoryPack.h>
#include <ui/editor/Layout.h>
#include <ui/editor/WindowScale.h>
#include <ui/skin/PixelFont.h>
#include <ui/skin/PixelSkin.h>

#include <set>

namespace
{
namespace windowtest
{
using namespace editortest;

namespace
{
// The display's usable area starts at the origin and is given in points, with the device pixels
// per point as its scale.
ui::DisplayInfo display (double scale, double width, double height)
{
    return { scale, { 0.0, 0.0, width, height } };
}

// Deleting the file on both sides keeps one test's stored size from reaching the next.
struct SettingsFileTest : testing::Test
{
    void SetUp() override { settingsFile().deleteFile(); }
    void TearDown() override { settingsFile().deleteFile(); }

    // Writes the XML properties file the editor reads its size from, creating its folder first so
    // the file has somewhere to go.
    static void storeWindowSize (const juce::String& value)
    {
        settingsFile().getParentDirectory().createDirectory();
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile file (settingsFile(), options);
        file.setValue ("windowSize", value);
        ASSERT_TRUE (file.save());
    }
};

// Counts the look-and-feel changes that reach the window's children.
struct LookAndFeelCounter : juce::Component
{
    // Only counts; used to show that no new look and feel reached the children.
    void lookAndFeelChanged() override { ++changes; }
    int changes = 0;
};
} // namespace

// Expected values assume a 580 x 360 art grid and 60 points of height held back. With a display
// 1280 x 800 at scale 1, the fit is min(1280 / 580, 740 / 360) = 2.056 below the wanted 2.5, and 2
// lies within 10 % of it, so 2 is kept. With a display 986 x 672, the fit is 1.7, and no whole
// number lies within 10 % of 1.7. A scale that is zero, negative, NaN or infinite, or no display
// at all, leaves the wanted value unchanged.
TEST (WindowScale, FitsTheDisplayAndSnapsToWholeDevicePixels)
{
    const struct Case
    {
        const char* what;
        float wanted;
        std::optional<ui::DisplayInfo> display;
        float expected;
    } cases[] = {
        { "MEDIUM on scale 2 with room: 4 device pixels", 2.0f, display (2.0, 1160.0, 780.0), 2.0f },
        { "SMALL on scale 1 with room: 2 is more than 10 % away", 1.5f, display (1.0, 1920.0, 1080.0), 1.5f },
        { "LARGE on a 1280 x 800 display: fit 2.056 snaps to 2", 2.5f, display (1.0, 1280.0, 800.0), 2.0f },
        { "LARGE with room stays", 2.5f, display (1.0, 3000.0, 2000.0), 2.5f },
        { "LARGE on scale 2 with room: 5 device pixels", 2.5f, display (2.0, 3000.0, 2000.0), 2.5f },
        { "too small a display: one device pixel at least", 2.5f, display (1.0, 300.0, 200.0), 1.0f },
        { "too small on scale 2: one device pixel is half a point", 2.0f, display (2.0, 100.0, 100.0), 0.5f },
        { "fit of 1.7 device pixels: 2 is too many, 1.7 too far from 1", 2.5f, display (1.0, 986.0, 672.0), 1.7f },
        { "no display", 2.0f, std::nullopt, 2.0f },
        { "scale 0", 2.0f, display (0.0, 1920.0, 1080.0), 2.0f },
        { "negative scale", 1.5f, display (-1.0, 1920.0, 1080.0), 1.5f },
        { "NaN scale", 2.5f, display (std::nan (""), 1920.0, 1080.0), 2.5f },
        { "infinite scale", 2.5f, display (HUGE_VAL, 1920.0, 1080.0), 2.5f },
        { "no height left after 60 points", 1.5f, display (1.0, 1920.0, 50.0), 1.0f },
    };

    // The tolerance absorbs float rounding in values such as 1.7.
    for (const auto& c : cases)
        EXPECT_NEAR (ui::fitPointsPerArtPixel (c.wanted, c.display), c.expected, 1.0e-5) << c.what;
}

// Each size is the 580 x 360 art grid times the scale, e.g. 580 * 2.5 = 1450.
TEST (WindowScale, WindowSizeRoundsHalvesToEven)
{
    EXPECT_EQ (ui::windowSizeFor (1.5f), juce::Point<int> (870, 540));
    EXPECT_EQ (ui::windowSizeFor (2.0f), juce::Point<int> (1160, 720));
    EXPECT_EQ (ui::windowSizeFor (2.5f), juce::Point<int> (1450, 900));
}

using EditorWindow = SettingsFileTest;

// Only the exact capitalised names select a size; "small", "Medium" and unknown names fall back to
// SMALL. A stored LARGE keeps its menu index but shrinks to 1160 x 720 on a 1280 x 800 display.
TEST_F (EditorWindow, SizeComesFromTheSettingsFileAndTheDisplay)
{
    const struct Case
    {
        const char* stored; // nullptr: no settings file
        std::optional<ui::DisplayInfo> display;
        int sizeIndex;
        juce::Point<int> windowSize;
        const char* buttonText;
    } cases[] = {
        { nullptr, std::nullopt, 0, { 870, 540 }, "SIZE S" },
        { "MEDIUM", display (2.0, 1160.0, 780.0), 1, { 1160, 720 }, "SIZE M" },
        { "SMALL", display (1.0, 1920.0, 1080.0), 0, { 870, 540 }, "SIZE S" },
        { "LARGE", display (1.0, 1280.0, 800.0), 2, { 1160, 720 }, "SIZE L" },
        { "LARGE", std::nullopt, 2, { 1450, 900 }, "SIZE L" },
        { "small", std::nullopt, 0, { 870, 540 }, "SIZE S" },
        { "Medium", std::nullopt, 0, { 870, 540 }, "SIZE S" },
        { "HUGE", std::nullopt, 0, { 870, 540 }, "SIZE S" },
    };

    for (const auto& c : cases)
    {
        // Labels each failure with the stored name.
        SCOPED_TRACE (c.stored != nullptr ? c.stored : "(none)");
        // Clears the file left by the previous case.
        settingsFile().deleteFile();

        if (c.stored != nullptr)
            storeWindowSize (c.stored);

        // Read before the editor opens, so the comparison after it closes shows any write.
        const auto storedText = settingsFile().loadFileAsString();
        // Held by pointer so the editor can be destroyed in the middle of the loop.
        auto rig = std::make_unique<EditorRig> (c.display);
        auto& editor = *rig->editor;
        EXPECT_EQ (EditorProbe::sizeIndex (editor), c.sizeIndex);
        EXPECT_EQ (juce::Point<int> (editor.getWidth(), editor.getHeight()), c.windowSize);
        EXPECT_EQ (EditorProbe::sizeButton (editor).getButtonText(), c.buttonText);

        // The canvas is the art grid, scaled as a whole.
        const auto& canvas = EditorProbe::canvas (editor);
        EXPECT_EQ (canvas.getBounds(), ui::layout::canvasArea);
        // The whole canvas scales uniformly by the points per art pixel, with no offset.
        EXPECT_EQ (canvas.getTransform(), juce::AffineTransform::scale (EditorProbe::pointsPerArtPixel (editor)));

        // Opening and closing the window never writes the settings.
        rig.reset();
        EXPECT_EQ (settingsFile().loadFileAsString(), storedText);
    }
}

TEST_F (EditorWindow, FollowsTheDisplayAboutOnceASecond)
{
    EditorRig rig (display (1.0, 3000.0, 2000.0));
    // Written after the rig opens, so the editor is reopened to read it.
    storeWindowSize ("LARGE");
    rig.editor.reset();
    rig.openEditor();
    // 580 * 2.5 points with room to spare.
    ASSERT_EQ (rig.editor->getWidth(), 1450);

    // The window moves to a smaller display: the 30th tick notices.
    rig.log->display = display (1.0, 1280.0, 800.0);

    // Twenty-nine ticks pass without a check of the display.
    for (int tick = 0; tick < 29; ++tick)
        rig.tick();

    EXPECT_EQ (rig.editor->getWidth(), 1450);
    rig.tick();
    // The smaller display fits 2 points per art pixel, 580 * 2 wide.
    EXPECT_EQ (rig.editor->getWidth(), 1160);
    EXPECT_FLOAT_EQ (EditorProbe::pointsPerArtPixel (*rig.editor), 2.0f);
}

TEST_F (EditorWindow, HostScaleMultipliesTheDisplayScale)
{
    // A 1280 x 800 point display seen by a host at scale 2 is 640 x 400 of
    // the editor's points at 2 device pixels per point: 340 of them high
    // leave 1.89 device pixels per art pixel, too far from a whole number.
    EditorRig rig (display (1.0, 1280.0, 800.0));
    // With no settings file the size is SMALL, which fits as it is.
    EXPECT_FLOAT_EQ (EditorProbe::pointsPerArtPixel (*rig.editor), 1.5f);
    rig.editor->setScaleFactor (2.0f);
    // 400 - 60 = 340 points over 360 art pixels.
    EXPECT_FLOAT_EQ (EditorProbe::pointsPerArtPixel (*rig.editor), 340.0f / 360.0f);

    // A host scale that is no number counts as none.
    for (const auto scale : { 0.0f, -1.0f, std::nanf (""), HUGE_VALF })
    {
        // Each invalid factor brings back the scale-1 result.
        rig.editor->setScaleFactor (scale);
        EXPECT_FLOAT_EQ (EditorProbe::pointsPerArtPixel (*rig.editor), 1.5f) << scale;
    }
}

TEST_F (EditorWindow, BankSwitchKeepsTheGridPosition)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    const auto visiblePads = [&]
    {
        juce::Array<int> visible;

        for (int pad = 0; pad < kit::numPads; ++pad)
            if (rig.pad (pad).isVisible())
                visible.add (pad);

        return visible;
    };

    EXPECT_EQ (rig.bank(), 0);
    EXPECT_EQ (visiblePads().getFirst(), 0);
    EXPECT_EQ (visiblePads().size(), 16);

    // Selecting pad 3 in bank A.
    EditorProbe::pad (editor, 3).onClick();
    ASSERT_EQ (rig.selected(), 3);

    // The selection moves to the same cell in bank B: 3 + 16 = 19.
    editor.showBank (1);
    EXPECT_EQ (rig.selected(), 19);
    EXPECT_EQ (visiblePads().getFirst(), 16);
    EXPECT_EQ (visiblePads().size(), 16);
    EXPECT_FALSE (EditorProbe::bankAButton (editor).getToggleState());
    EXPECT_TRUE (EditorProbe::bankBButton (editor).getToggleState());
    // The knob shows the parameter of the newly selected pad.
    EXPECT_EQ (EditorProbe::levelKnob (editor).getValue(), rig.raw (params::levelId (19)));

    EditorProbe::bankAButton (editor).triggerClick();
    // The button's click reaches the editor only through the message loop.
    fixtures::pumpMessagesFor (10);
    EXPECT_EQ (rig.bank(), 0);
    EXPECT_EQ (rig.selected(), 3);

    // The hover goes with the bank.
    rig.pad (5).onHover (true);
    EXPECT_EQ (EditorProbe::hoveredPad (editor), 5);
    // Showing the bank already on screen still clears the hover.
    editor.showBank (0);
    EXPECT_EQ (EditorProbe::hoveredPad (editor), -1);
    EXPECT_EQ (rig.selected(), 3);
}

TEST_F (EditorWindow, PadCellsFillTheGridFromTheBottomLeft)
{
    EditorRig rig;
    // Pad 0 sits at the bottom left; the cells are 74 points apart across (263 + 3 * 74 = 485) and
    // 71 up (277 - 3 * 71 = 64).
    EXPECT_EQ (rig.pad (0).getBounds(), juce::Rectangle<int> (263, 277, 67, 64));
    EXPECT_EQ (rig.pad (3).getBounds(), juce::Rectangle<int> (485, 277, 67, 64));
    EXPECT_EQ (rig.pad (15).getBounds(), juce::Rectangle<int> (485, 64, 67, 64));
    // A pad of bank B takes the cell of the pad 16 below it.
    EXPECT_EQ (rig.pad (16).getBounds(), rig.pad (0).getBounds());
    // The drawn pad is a 65 x 62 area inside its own 67 x 64 cell.
    EXPECT_EQ (rig.pad (0).padArea(), juce::Rectangle<int> (0, 0, 65, 62));
}

TEST_F (EditorWindow, SkinFollowsThePackAndIsInstalledOncePerChange)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    auto& skins = EditorProbe::skins (editor);

    LookAndFeelCounter counter;
    // As a child, the counter hears any look and feel set on the editor.
    editor.addChildComponent (counter);
    EXPECT_EQ (&editor.getLookAndFeel(), &skins.getLookAndFeel());

    // A model change for the pack that already has its skin installs
    // nothing, but still refreshes.
    rig.model().setPresetName ("late night");
    EditorProbe::modelChanged (editor);
    // A second change for the same pack must not install the skin either.
    EditorProbe::modelChanged (editor);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (EditorProbe::presetButton (editor).getButtonText(), "LATE NIGHT");
    EXPECT_EQ (&editor.getLookAndFeel(), &skins.getLookAndFeel());
    // The counter is destroyed before the rig, so it is removed from the editor first.
    editor.removeChildComponent (&counter);
}

// The pixel skin's art stays whole device pixels at every size: its window,
// shelf open or not, shows no colour but the skin's own, so no outline,
// letter or knob is smeared into half-tones. The pack covers on the shelf's
// cards are pictures, resampled on purpose, and are left out.
TEST_F (EditorWindow, ThePixelSkinDrawsOnlyItsOwnColoursAtEverySize)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    const std::set<juce::uint32> palette { pixel::navy.getARGB(), pixel::cream.getARGB(), pixel::steel.getARGB(), pixel::coverDither.getARGB(), pixel::playingCoverDither.getARGB(), pixel::dimSteel.getARGB() };

    // Vol. 8 has no skin of its own.
    juce::StringArray sounds;

    // Fills a pack with the kit's own sounds, each once, so the pixel skin applies.
    for (const auto& sound : rig.model().currentKit().sounds)
        sounds.addIfNotAlreadyThere (sound);

    fixtures::fillPack (ProcessorProbe::pack (*rig.processor), "vol8", sounds);
    EditorProbe::modelChanged (editor);
    ASSERT_TRUE (EditorProbe::skins (editor).drawsPixelArt());

    // A lit, playing pad, a hovered one, a locked one and a soloed one.
    rig.block ({ 2 });
    rig.tick();
    editor.toggleLight (6, ui::Light::lock);
    editor.toggleLight (7, ui::Light::solo);
    rig.pad (5).onHover (true);

    for (size_t row = 0; row < ui::Editor::sizes.size(); ++row)
    {
        const auto scale = ui::Editor::sizes[row].pointsPerArtPixel;
        // Menu items are numbered from 1.
        editor.sizeMenuChosen ((int) row + 1);
        ASSERT_EQ (EditorProbe::pointsPerArtPixel (editor), scale);

        for (const auto shelfOpen : { false, true })
        {
            SCOPED_TRACE (juce::String (ui::Editor::sizes[row].name) + (shelfOpen ? ", shelf open" : ""));

            if (shelfOpen)
                editor.togglePackShelf();

            // The cover squares of the cards, with the device pixel that a
            // resampled edge reaches, in window points.
            juce::RectangleList<int> covers;
            auto& shelf = EditorProbe::shelf (editor);

            for (size_t i = 0; shelfOpen && i < shelf.getCards().size(); ++i)
            {
                // Card areas are relative to the shelf, so the shelf's position is added.
                const auto card = shelf.cardArea (i) + shelf.getPosition();
                const auto side = card.getHeight() - 10;
                // The cover is inset 5 from the card edge and is as tall as the card minus 10; it
                // is scaled into window points and widened by one to include a resampled edge.
                covers.add ((juce::Rectangle<int> (card.getX() + 5, card.getY() + 5, side, side).toFloat() * scale).getSmallestIntegerContainer().expanded (1));
            }

            const auto window = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
            int stray = 0;
            juce::String first;

            for (int y = 0; y < window.getHeight(); ++y)
                for (int x = 0; x < window.getWidth(); ++x)
                    if (! covers.containsPoint ({ x, y }) && palette.count (window.getPixelAt (x, y).getARGB()) == 0)
                        if (stray++ == 0)
                            first = window.getPixelAt (x, y).toDisplayString (true) + " at " + juce::String (x) + ", " + juce::String (y) + " (art " + juce::String (x / scale) + ", " + juce::String (y / scale) + ")";

            EXPECT_EQ (stray, 0) << "first " << first;

            // Closes the shelf so that the next size starts with it shut.
            if (shelfOpen)
                editor.togglePackShelf();
        }
    }
}

// The pixel skin's window is kept between paints and redrawn where views
// changed: what that shows is what drawing the whole window again shows.
TEST_F (EditorWindow, ThePixelSkinsWindowRedrawnInPartsIsTheWholeWindow)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    fixtures::fillPack (ProcessorProbe::pack (*rig.processor), "vol9", { "Kicks/Kick 1.wav" });
    EditorProbe::modelChanged (editor);

    for (const auto size : { 1, 3 })
    {
        SCOPED_TRACE (size);
        editor.sizeMenuChosen (size);
        const auto snapshot = [&]
        { return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f); };
        // Taken before any change, so that a redraw which changes nothing cannot pass.
        const auto before = snapshot();

        rig.block ({ 4 });
        rig.tick();
        editor.toggleLight (9, ui::Light::mute);
        rig.pad (8).onHover (true);
        // Opening and closing the shelf adds repaints over the whole canvas area.
        editor.togglePackShelf();
        editor.togglePackShelf();
        const auto inParts = snapshot();

        // A repaint of the whole canvas gives the reference to compare with.
        EditorProbe::canvas (editor).repaint();
        const auto whole = snapshot();
        EXPECT_FALSE (pictures::same (before, whole)) << "nothing changed";
        EXPECT_TRUE (pictures::same (inParts, whole)) << pictures::differences (inParts, whole).size() << " pixels differ";
    }
}

TEST_F (EditorWindow, ClosingDismissesWhatIsOpenOnTheDesktop)
{
    EditorRig rig;
    const auto log = rig.log;
    EXPECT_EQ (log->dismissals, 0);
    rig.editor.reset();
    // Destroying the editor dismisses the open item once.
    EXPECT_EQ (log->dismissals, 1);
}
} // namespace windowtest
} // namespace
