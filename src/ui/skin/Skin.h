#pragma once

#include "platform/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ui
{

// The three status lights of a pad and of the screen. The value is also the
// light's place in its row, counted from the left, so skins compute areas
// from it.
enum class Light
{
    lock = 0,
    mute = 1,
    solo = 2
};

inline constexpr Light allLights[] = { Light::lock, Light::mute, Light::solo };

// What one pad shows.
struct PadLook
{
    int number = 1; // 1 to 16 within the bank
    juce::String noteName;
    bool selected = false;
    bool lit = false; // hit less than 120 ms ago
    bool hovered = false;
    bool locked = false;
    bool muted = false;
    bool soloed = false;
    bool silenced = false; // muted, or another pad is soloed
    bool emptyOrMissing = false;
    std::vector<float> overview; // peaks 0 to 1; empty when emptyOrMissing
};

// Views repaint only when their record changed. A NaN peak never equals
// anything, so such an overview always counts as changed.
inline bool operator== (const PadLook& a, const PadLook& b)
{
    return a.number == b.number && a.noteName == b.noteName && a.selected == b.selected && a.lit == b.lit
           && a.hovered == b.hovered && a.locked == b.locked && a.muted == b.muted && a.soloed == b.soloed
           && a.silenced == b.silenced && a.emptyOrMissing == b.emptyOrMissing && a.overview == b.overview;
}

inline bool operator!= (const PadLook& a, const PadLook& b) { return ! (a == b); }

// What the sound screen shows, for the selected or the hovered pad.
struct ScreenInfo
{
    juce::String name;
    juce::String caption;
    std::vector<float> overview;
    float playhead = -1.0f; // 0 to 1; negative when not playing
    bool locked = false;
    bool muted = false;
    bool soloed = false;
    bool missing = false;
    juce::StringArray lines; // when not empty, shown alone; the first is a heading
};

inline bool operator== (const ScreenInfo& a, const ScreenInfo& b)
{
    return a.name == b.name && a.caption == b.caption && a.overview == b.overview && a.playhead == b.playhead
           && a.locked == b.locked && a.muted == b.muted && a.soloed == b.soloed && a.missing == b.missing
           && a.lines == b.lines;
}

inline bool operator!= (const ScreenInfo& a, const ScreenInfo& b) { return ! (a == b); }

// One card of the pack shelf.
struct PackCardLook
{
    juce::String id;
    juce::String title;
    int soundCount = 0;
    bool current = false;
    bool hovered = false;
    bool installed = false;
};

// Everything of the window that is not a plain widget is painted through a
// skin. A skin is a painter: built once, constant afterwards, message thread
// only; it draws in art pixels (the canvas is 580 x 360 of them) in whatever
// rectangle it is given, and time reaches it only through the records.
class Skin
{
public:
    // Menus, alerts and text fields draw in faces of the framework's choosing
    // where a skin does not name one; from the first skin on, those faces
    // also draw the letters they lack, as the skins' own faces do.
    Skin() { platform::serveFrameworkFaces(); }
    virtual ~Skin() {}

    // Owned by the skin and valid, always the same object, for its whole life.
    virtual juce::LookAndFeel& getLookAndFeel() = 0;

    virtual void drawBackground (juce::Graphics&, juce::Rectangle<int> area) = 0;
    virtual void drawLogo (juce::Graphics&, juce::Rectangle<int> area) = 0;
    virtual void drawName (juce::Graphics&, juce::Point<int> at, const juce::String& name) = 0;

    // Returns the content rectangle inside the frame.
    virtual juce::Rectangle<int> drawWindow (juce::Graphics&, juce::Rectangle<int> bounds, const juce::String& title, bool darkBody) = 0;

    virtual void drawScreen (juce::Graphics&, juce::Rectangle<int> screen, const ScreenInfo&) = 0;

    // Light areas are hit-tested by the editor (grown by 1), so they must be
    // exactly where the drawing puts the lights.
    virtual juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> screen, Light) const = 0;

    // The pad view passes its bounds less 2 on the right and bottom, which a
    // skin may use for a shadow.
    virtual void drawPad (juce::Graphics&, juce::Rectangle<int> pad, const PadLook&) = 0;
    virtual juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> pad, Light) const = 0;

    virtual void drawLabel (juce::Graphics&,
                            const juce::String& text,
                            juce::Rectangle<int> box,
                            juce::Justification,
                            bool dim,
                            bool onDarkBody) = 0;

    virtual void drawPackCard (juce::Graphics&, juce::Rectangle<int> card, const PackCardLook&) = 0;

    // Pictures over the finished canvas, painted last.
    virtual void drawDecorations (juce::Graphics&, juce::Rectangle<int>) {}

    virtual void drawActivityLight (juce::Graphics&, juce::Rectangle<int> bounds, bool on) = 0;

    // Every skin answers with the pixel skin's icon.
    virtual void drawAppIcon (juce::Graphics&, juce::Rectangle<int> area) = 0;

    // True for a skin that draws nothing but whole art pixels in flat colours:
    // the window then puts every art pixel on whole device pixels, whatever
    // its scale, instead of smoothing the edges that fall between them.
    virtual bool drawsPixelArt() const { return false; }
};

} // namespace ui
