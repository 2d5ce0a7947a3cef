#pragma once

#include <ui/skin/Skin.h>

#include <functional>
#include <optional>

namespace ui
{

// Whether a point hits a light: the skin's light area grown by one art pixel
// on every side, left and top edges inside, right and bottom edges outside.
bool hitsLight (juce::Rectangle<int> lightArea, juce::Point<int> point);

// One pad of the grid. It shows the look the editor gives it and sends the
// mouse out through its callbacks; it holds no model.
class PadView : public juce::Component
    , public juce::TooltipClient
{
public:
    explicit PadView (Skin& registry);

    std::function<void()> onClick;
    std::function<void (Light)> onLight;
    std::function<void()> onMenu; // right button, or a click with Ctrl held
    std::function<void (bool)> onHover;

    const PadLook& getLook() const noexcept { return look; }

    // Repaints only when the look changed.
    void setLook (const PadLook&);

    // What the skin draws in and hit-tests against: the bounds less the last
    // two columns and rows.
    juce::Rectangle<int> padArea() const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override;

private:
    // The first light (lock, mute, solo) the point hits.
    std::optional<Light> lightAt (juce::Point<int>) const;

    Skin& skin;
    PadLook look;
    juce::Point<int> lastMouse;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadView)
};

// The sound screen of the selected or hovered pad.
class ScreenView : public juce::Component
    , public juce::TooltipClient
{
public:
    explicit ScreenView (Skin& registry);

    std::function<void (Light)> onLight;

    const ScreenInfo& getInfo() const noexcept { return info; }

    // Repaints only when the info changed.
    void setInfo (const ScreenInfo&);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override;

private:
    Skin& skin;
    ScreenInfo info;
    juce::Point<int> lastMouse;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScreenView)
};

} // namespace ui
