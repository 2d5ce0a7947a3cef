/*
 * Records each paint hook call of a drawn skin in public vectors instead of painting, so tests can
 * check the areas, flags and colours the base class hands to each hook. testStyle fills a Style
 * with opaque, mutually different colours, so a pixel read back can be traced to one field. Skin
 * passes that style to the base by default. Tests trigger painting and then read the vectors.
 * keyInks is mutable because keyInk is a const hook that still records. Setting panel overrides
 * the screen panel layout, and drawLights lets paintLight go on to the base drawing after
 * recording.
 */
#pragma once

#include <ui/skin/DrawnSkin.h>

#include <optional>
#include <vector>

// A drawn skin for tests: its hooks paint nothing but write down how they
// were called, so the base's layout and colours can be checked.
namespace recording
{

// One recorded paintLight call, with the area, letter, on state and both colours exactly as the
// hook received them.
struct LightCall
{
    juce::Rectangle<float> area;
    char letter;
    bool on;
    juce::Colour ink;
    juce::Colour ground;
};

struct KeyCall
{
    juce::Rectangle<float> area;
    bool on, over, down;
};

struct KnobCall
{
    juce::Point<float> centre;
    float radius, position;
};

// No two colours here are equal and every one has full alpha. A test can therefore compare a
// single pixel against one field, as DrawnAlertTest does with menuBackground.
inline ui::DrawnSkin::Style testStyle()
{
    ui::DrawnSkin::Style style;
    style.labelFont = "Avenir Next Condensed";
    style.labelStyle = "Demi Bold";
    style.numberFont = "Futura";
    style.numberStyle = "Bold";
    style.labelInk = juce::Colour (0xff102030);
    style.labelDim = juce::Colour (0xff405060);
    style.labelLit = juce::Colour (0xfff0e0d0);
    style.screenInk = juce::Colour (0xff30c060);
    style.menuBackground = juce::Colour (0xfffaf0e0);
    style.textInk = juce::Colour (0xff201008);
    style.accent = juce::Colour (0xffe07030);
    style.menuHighlightText = juce::Colour (0xffffffff);
    return style;
}

class Skin : public ui::DrawnSkin
{
public:
    // Defaulting to testStyle lets a test build a Skin with no arguments and still know every
    // colour it should find.
    explicit Skin (Style skinStyle = testStyle())
        : ui::DrawnSkin (std::move (skinStyle)) {}

    std::optional<juce::Rectangle<float>> panel; // replaces the default panel when set
    bool drawLights = false; // let the base draw the lights it is asked for

    std::vector<juce::Rectangle<float>> screens, pads, cards;
    std::vector<LightCall> lights;
    std::vector<KeyCall> keys;
    std::vector<KnobCall> knobs;
    // Mutable so that the const keyInk can append to it; each pair is stored in call order as (on,
    // enabled).
    mutable std::vector<std::pair<bool, bool>> keyInks; // on, enabled

    // Fixed colours returned by padInk, padGround and keyInk, kept public so tests can look for
    // them in painted pixels.
    static constexpr juce::uint32 padInkValue = 0xffd0e0f0;
    static constexpr juce::uint32 padGroundValue = 0xff201010;
    static constexpr juce::uint32 keyInkOn = 0xff00ff00;
    static constexpr juce::uint32 keyInkOff = 0xff0000ff;
    static constexpr juce::uint32 keyInkDisabled = 0xff808080;

    // Background, logo, name and window drawing paint nothing; drawWindow hands back the whole
    // bounds as the content area.
    void drawBackground (juce::Graphics&, juce::Rectangle<int>) override {}
    void drawLogo (juce::Graphics&, juce::Rectangle<int>) override {}
    void drawName (juce::Graphics&, juce::Point<int>, const juce::String&) override {}
    juce::Rectangle<int> drawWindow (juce::Graphics&, juce::Rectangle<int> bounds, const juce::String&, bool) override { return bounds; }

    juce::Rectangle<float> screenPanel (juce::Rectangle<int> screen) const override
    {
        // An empty panel falls back to the base layout, so only tests that need a particular panel
        // have to set one.
        return panel ? *panel : ui::DrawnSkin::screenPanel (screen);
    }

    void paintScreen (juce::Graphics&, juce::Rectangle<float> area) override { screens.push_back (area); }
    void paintPad (juce::Graphics&, juce::Rectangle<float> body, const ui::PadLook&) override { pads.push_back (body); }
    juce::Colour padInk (const ui::PadLook&) const override { return juce::Colour (padInkValue); }
    void paintKey (juce::Graphics&, juce::Rectangle<float> area, bool on, bool over, bool down) override { keys.push_back ({ area, on, over, down }); }

    // Disabled takes precedence over on: keyInk (true, false) records {true, false} and returns
    // keyInkDisabled.
    juce::Colour keyInk (bool on, bool enabled) const override
    {
        keyInks.push_back ({ on, enabled });
        return juce::Colour (! enabled ? keyInkDisabled : on ? keyInkOn
                                                             : keyInkOff);
    }

    void paintKnob (juce::Graphics&, juce::Point<float> centre, float radius, float position) override { knobs.push_back ({ centre, radius, position }); }
    void paintCard (juce::Graphics&, juce::Rectangle<float> area, bool, bool) override { cards.push_back (area); }
    // Current and other cards get different fixed colours, so a test can tell which kind a card
    // was drawn as.
    juce::Colour cardInk (bool current) const override { return juce::Colour (current ? 0xff800000 : 0xff000080); }

    void paintLight (juce::Graphics& g, juce::Rectangle<float> area, char letter, bool on, juce::Colour ink, juce::Colour ground) override
    {
        lights.push_back ({ area, letter, on, ink, ground });

        // The call is recorded either way, so lights appear in the vector whether or not
        // drawLights is set.
        if (drawLights)
            ui::DrawnSkin::paintLight (g, area, letter, on, ink, ground);
    }

    juce::Colour padGround (const ui::PadLook&) const override { return juce::Colour (padGroundValue); }
};

} // namespace recording
