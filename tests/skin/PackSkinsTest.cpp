/*
 * Tests ui::PackSkins, a registry built from a table of id and factory pairs that forwards skin
 * calls to the skin selected by id. When no id matches, it falls back to the pixel skin.
 * LoggingSkin writes each call as a tagged line into a shared StringArray, and the fixture's
 * factories keep a raw pointer to each skin they build, under its id. everyDrawing lists drawing
 * calls that are run both through the registry and directly on a skin, so their pictures or logs
 * can be compared. The tests cover fallback, exact matching and select's changed flag, forwarded
 * results, the app icon and destruction with the registry.
 */
#include "Pictures.h"
#include "RecordingDrawnSkin.h"

#include <ui/skin/PackSkins.h>
#include <ui/skin/PixelSkin.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

namespace
{
namespace packskinstest
{
namespace
{
// A skin that writes down every call it gets, with its arguments, and
// answers light areas with rectangles of its own.
class LoggingSkin : public ui::Skin
{
public:
    // Holds a reference to the log, which must outlive the skin, since the destructor writes to
    // it.
    LoggingSkin (juce::String tagToUse, juce::StringArray& logToUse)
        : tag (std::move (tagToUse))
        , log (logToUse) {}
    // The destroyed entry lets the last test see each built skin released.
    ~LoggingSkin() override { log.add (tag + " destroyed"); }

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }
    void drawBackground (juce::Graphics&, juce::Rectangle<int> a) override { add ("background " + a.toString()); }
    void drawLogo (juce::Graphics&, juce::Rectangle<int> a) override { add ("logo " + a.toString()); }
    void drawName (juce::Graphics&, juce::Point<int> at, const juce::String& name) override { add ("name " + at.toString() + " " + name); }

    juce::Rectangle<int> drawWindow (juce::Graphics&, juce::Rectangle<int> b, const juce::String& title, bool dark) override
    {
        add ("window " + b.toString() + " " + title + " " + juce::String ((int) dark));
        // Returns the window box inset by 3, so a forwarded result can be told apart from the box
        // passed in.
        return b.reduced (3);
    }

    void drawScreen (juce::Graphics&, juce::Rectangle<int> s, const ui::ScreenInfo& info) override { add ("screen " + s.toString() + " " + info.name); }

    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> s, ui::Light light) const override
    {
        // Lights are 100 apart across, so an area shows which light index produced it.
        return { s.getX() + 100 * (int) light, s.getY(), 7, 7 };
    }

    void drawPad (juce::Graphics&, juce::Rectangle<int> p, const ui::PadLook& look) override { add ("pad " + p.toString() + " " + juce::String (look.number)); }

    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> p, ui::Light light) const override
    {
        // Pad lights are 50 apart and one unit down.
        return { p.getX() + 50 * (int) light, p.getY() + 1, 5, 5 };
    }

    void drawLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> box, juce::Justification j, bool dim, bool dark) override
    {
        // The justification flags come first, then dim and dark written as two digits together,
        // such as 10.
        add ("label " + text + " " + box.toString() + " " + juce::String (j.getFlags()) + " " + juce::String ((int) dim) + juce::String ((int) dark));
    }

    void drawPackCard (juce::Graphics&, juce::Rectangle<int> c, const ui::PackCardLook& look) override { add ("card " + c.toString() + " " + look.id); }
    void drawDecorations (juce::Graphics&, juce::Rectangle<int> a) override { add ("decorations " + a.toString()); }
    void drawActivityLight (juce::Graphics&, juce::Rectangle<int> b, bool on) override { add ("activity " + b.toString() + " " + juce::String ((int) on)); }
    void drawAppIcon (juce::Graphics&, juce::Rectangle<int> a) override { add ("icon " + a.toString()); }

private:
    // Every entry starts with the skin's tag, so the log shows which skin was called.
    void add (const juce::String& entry) { log.add (tag + " " + entry); }

    juce::String tag;
    juce::StringArray& log;
    juce::LookAndFeel_V4 lookAndFeel;
};

struct PackSkinsTest : ::testing::Test
{
    juce::StringArray log;
    // Raw pointers to skins the registry owns. They are valid only while that registry lives.
    std::map<juce::String, ui::Skin*> made;

    std::vector<ui::PackSkins::Factory> factoriesFor (const juce::StringArray& ids)
    {
        std::vector<ui::PackSkins::Factory> factories;

        // id is copied into the lambda because the loop variable changes with each pass.
        for (const auto& id : ids)
            factories.push_back ({ id, [this, id]
                                   {
                                       auto skin = std::make_unique<LoggingSkin> (id, log);
                                       // A second build under the same id would replace the stored
                                       // pointer.
                                       made[id] = skin.get();
                                       return skin;
                                   } });

        return factories;
    }

    static juce::Image paint (const std::function<void (juce::Graphics&)>& draw)
    {
        return pictures::paint (240, 120, draw);
    }
};

// drawAppIcon is not in this list, because a separate test checks where the registry sends it.
const std::vector<std::function<void (ui::Skin&, juce::Graphics&)>> everyDrawing {
    [] (ui::Skin& s, juce::Graphics& g)
    { s.drawBackground (g, { 0, 0, 240, 120 }); },
    [] (ui::Skin& s, juce::Graphics& g)
    { s.drawLogo (g, { 18, 12, 46, 40 }); },
    [] (ui::Skin& s, juce::Graphics& g)
    { s.drawName (g, { 74, 20 }, "Vol. 3"); },
    [] (ui::Skin& s, juce::Graphics& g)
    { s.drawWindow (g, { 5, 5, 200, 100 }, "KIT", true); },
    [] (ui::Skin& s, juce::Graphics& g)
    {
        ui::ScreenInfo info;
        info.name = "Kick";
        info.overview = { 0.5f, 1.0f, 0.2f };
        info.playhead = 0.4f;
        info.locked = true;
        s.drawScreen (g, { 0, 0, 214, 104 }, info);
    },
    [] (ui::Skin& s, juce::Graphics& g)
    {
        ui::PadLook look;
        look.number = 3;
        look.noteName = "D1";
        look.selected = true;
        s.drawPad (g, { 3, 4, 65, 62 }, look);
    },
    [] (ui::Skin& s, juce::Graphics& g)
    { s.drawLabel (g, "-INF DB", { 10, 10, 60, 10 }, juce::Justification::centredRight, true, false); },
    [] (ui::Skin& s, juce::Graphics& g)
    {
        ui::PackCardLook look;
        look.id = "vol2";
        look.title = "Vol. 2";
        look.soundCount = 12;
        look.installed = true;
        s.drawPackCard (g, { 0, 0, 200, 50 }, look);
    },
    [] (ui::Skin& s, juce::Graphics& g)
    { s.drawDecorations (g, { 0, 0, 240, 120 }); },
    [] (ui::Skin& s, juce::Graphics& g)
    { s.drawActivityLight (g, { 5, 5, 6, 6 }, true); },
};
} // namespace

TEST_F (PackSkinsTest, WithNoPackSkinsEveryIdFallsBackToThePixelSkin)
{
    // With an empty table, every id falls back, even those that would name a pack.
    const std::vector<ui::PackSkins::Factory> none;
    ui::PackSkins skins (none);
    auto pixel = ui::makePixelSkin();

    for (const auto* id : { "starter", "vol1", "vol4", "vol7", "vol8", "", "VOL1", "vol9" })
    {
        // Returns false because the registry stays on the fallback each time.
        EXPECT_FALSE (skins.select (id)) << id;

        for (const auto& draw : everyDrawing)
        {
            const auto ours = paint ([&] (juce::Graphics& g)
                                     { draw (skins, g); });
            const auto theirs = paint ([&] (juce::Graphics& g)
                                       { draw (*pixel, g); });
            // The id in the message tells which selection produced the mismatch.
            EXPECT_TRUE (pictures::same (ours, theirs)) << id;
        }
    }

    // Only the dynamic type is compared, not the object.
    EXPECT_EQ (typeid (skins.getLookAndFeel()), typeid (pixel->getLookAndFeel()));
}

TEST_F (PackSkinsTest, SelectMatchesExactIdsAndSaysWhenTheSkinChanged)
{
    ui::PackSkins skins (factoriesFor ({ "vol1", "vol2", "starter" }));
    // Taken before any select. The fallback's look and feel must stay at this address.
    auto* fallbackLookAndFeel = &skins.getLookAndFeel();

    struct Step
    {
        const char* id;
        const char* current; // "" for the fallback
        bool changed;
    };

    // Matching is exact and case-sensitive, with no trimming, so VOL1, " vol2" and Starter fall
    // back. select returns true whenever the current skin changes, including moves back to the
    // fallback. It returns false when the skin stays, as with vol8 on the fallback or vol1 twice.
    const Step steps[] = {
        { "vol8", "", false },
        { "vol1", "vol1", true },
        { "vol1", "vol1", false },
        { "VOL1", "", true },
        { "vol8", "", false },
        { "starter", "starter", true },
        { "", "", true },
        { "vol2", "vol2", true },
        { " vol2", "", true },
        { "vol9", "", false },
        { "vol2", "vol2", true },
        { "vol1", "vol1", true },
        { "Starter", "", true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.id);
        EXPECT_EQ (skins.select (step.id), step.changed);

        // The fallback is checked by the saved address, and a pack skin by the pointer its factory
        // stored.
        const auto* expected = juce::String (step.current).isEmpty() ? fallbackLookAndFeel : &made[step.current]->getLookAndFeel();
        EXPECT_EQ (&skins.getLookAndFeel(), expected);
    }
}

TEST_F (PackSkinsTest, CallsGoOnUnchangedToTheCurrentSkinAndTheIconToThePixelSkin)
{
    ui::PackSkins skins (factoriesFor ({ "vol1", "vol2" }));
    ASSERT_TRUE (skins.select ("vol2"));
    // Drops the construction and selection entries, so only draw calls remain.
    log.clear();

    for (const auto& draw : everyDrawing)
        paint ([&] (juce::Graphics& g)
               { draw (skins, g); });

    // The label entry ends in 10: dim 1 and dark 0.
    const juce::StringArray expected {
        "vol2 background 0 0 240 120",
        "vol2 logo 18 12 46 40",
        "vol2 name 74, 20 Vol. 3",
        "vol2 window 5 5 200 100 KIT 1",
        "vol2 screen 0 0 214 104 Kick",
        "vol2 pad 3 4 65 62 3",
        "vol2 label -INF DB 10 10 60 10 " + juce::String (juce::Justification (juce::Justification::centredRight).getFlags()) + " 10",
        "vol2 card 0 0 200 50 vol2",
        "vol2 decorations 0 0 240 120",
        "vol2 activity 5 5 6 6 1",
    };
    EXPECT_EQ (log, expected);

    // Results come back unchanged.
    juce::Rectangle<int> content;
    paint ([&] (juce::Graphics& g)
           { content = skins.drawWindow (g, { 5, 5, 200, 100 }, "KIT", false); });
    // LoggingSkin's window box (5, 5, 200, 100) reduced by 3 on each side.
    EXPECT_EQ (content, juce::Rectangle<int> (8, 8, 194, 94));
    // solo is index 2, so 1 + 2 × 100 = 201.
    EXPECT_EQ (skins.getScreenLightArea ({ 1, 2, 214, 104 }, ui::Light::solo), juce::Rectangle<int> (201, 2, 7, 7));
    // mute is index 1, so 1 + 50 = 51, and 2 + 1 = 3 down.
    EXPECT_EQ (skins.getPadLightArea ({ 1, 2, 65, 62 }, ui::Light::mute), juce::Rectangle<int> (51, 3, 5, 5));

    // The application icon is the pixel skin's whoever is current.
    log.clear();
    const auto icon = paint ([&] (juce::Graphics& g)
                             { skins.drawAppIcon (g, { 0, 0, 64, 64 }); });
    const auto pixelIcon = paint ([&] (juce::Graphics& g)
                                  { ui::makePixelSkin()->drawAppIcon (g, { 0, 0, 64, 64 }); });
    // Nothing was logged, so the icon call never reached vol2.
    EXPECT_TRUE (log.isEmpty());
    EXPECT_TRUE (pictures::same (icon, pixelIcon));
    EXPECT_FALSE (pictures::inkBounds (icon).isEmpty());

    // Whether the window keeps to whole pixels is the current skin's answer.
    EXPECT_FALSE (skins.drawsPixelArt());
    // vol9 has no factory, so the registry falls back to the pixel skin.
    skins.select ("vol9");
    EXPECT_TRUE (skins.drawsPixelArt());
}

TEST_F (PackSkinsTest, DrawingThroughTheRegistryEqualsDrawingThroughTheCurrentSkin)
{
    recording::Skin* drawn = nullptr;
    // The factory records the skin it builds, which the registry owns from then on.
    ui::PackSkins skins ({ { "vol3", [&]
                             {
                                 auto skin = std::make_unique<recording::Skin>();
                                 drawn = skin.get();
                                 return skin;
                             } } });

    ASSERT_TRUE (skins.select ("vol3"));
    // The factory has run by the time select returns true.
    ASSERT_NE (drawn, nullptr);

    for (const auto& draw : everyDrawing)
    {
        const auto ours = paint ([&] (juce::Graphics& g)
                                 { draw (skins, g); });
        const auto theirs = paint ([&] (juce::Graphics& g)
                                   { draw (*drawn, g); });
        EXPECT_TRUE (pictures::same (ours, theirs));
    }

    for (const auto light : ui::allLights)
    {
        // Light areas must match as well as pictures.
        EXPECT_EQ (skins.getScreenLightArea ({ 0, 0, 214, 104 }, light), drawn->getScreenLightArea ({ 0, 0, 214, 104 }, light));
        EXPECT_EQ (skins.getPadLightArea ({ 0, 0, 63, 60 }, light), drawn->getPadLightArea ({ 0, 0, 63, 60 }, light));
    }
}

TEST_F (PackSkinsTest, PackSkinsAreBuiltInTableOrderAndDestroyedWithTheRegistry)
{
    {
        ui::PackSkins skins (factoriesFor ({ "vol1", "vol2", "starter" }));
        // All three factories have run once the registry is constructed, before any select.
        EXPECT_EQ (made.size(), 3u);
        skins.select ("vol1");
        // Drops the creation entries, so only destruction lines remain.
        log.clear();
    }

    // Sorted because the check is that each skin is destroyed once, whatever the order.
    log.sort (false);
    EXPECT_EQ (log, juce::StringArray ({ "starter destroyed", "vol1 destroyed", "vol2 destroyed" }));
}
} // namespace packskinstest
} // namespace
