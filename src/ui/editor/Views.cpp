/*
 * PadView and ScreenView are passive components: the editor pushes PadLook or ScreenInfo records
 * into them, they repaint only when the record differs, and paint passes the record to the Skin.
 * Mouse input leaves through std::function callbacks. Both the click path and the tooltip path get
 * light rectangles from the skin and test them with hitsLight, so a tooltip names the light that a
 * click there would toggle. The mouse position is kept on move and enter because getTooltip
 * receives no position.
 */
#include "Views.h"

namespace ui
{

namespace
{
const juce::String lockTip { "Lock: SHUFFLE KIT keeps this pad's sound" };

juce::String lightTip (Light light)
{
    switch (light)
    {
        case Light::lock:
            return lockTip;
        case Light::mute:
            return "Mute";
        case Light::solo:
            return "Solo";
    }

    // Reached only for a value outside the three listed lights.
    return {};
}
} // namespace

bool hitsLight (juce::Rectangle<int> lightArea, juce::Point<int> point)
{
    // An area at (10, 10) sized 9 × 9 grows to (9, 9) sized 11 × 11, so x from 9 to 19 hits and x
    // = 20 misses.
    return lightArea.expanded (1).contains (point);
}

//==============================================================================
PadView::PadView (Skin& registry)
    : skin (registry)
{
}

void PadView::setLook (const PadLook& newLook)
{
    // Relies on PadLook's equality, so a refresh that changes nothing costs no repaint.
    if (newLook == look)
        return;

    look = newLook;
    repaint();
}

juce::Rectangle<int> PadView::padArea() const
{
    // Clamped at zero so a view narrower than two pixels yields an empty area rather than a
    // negative one.
    return { 0, 0, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2) };
}

std::optional<Light> PadView::lightAt (juce::Point<int> point) const
{
    // The order of allLights decides which light wins where two areas overlap.
    for (const auto light : allLights)
        if (hitsLight (skin.getPadLightArea (padArea(), light), point))
            return light;

    return std::nullopt;
}

void PadView::mouseMove (const juce::MouseEvent& e)
{
    lastMouse = e.getPosition();
}

void PadView::mouseEnter (const juce::MouseEvent& e)
{
    // Recorded on enter as well, so a tooltip shown before any move still uses the current
    // position.
    lastMouse = e.getPosition();

    if (onHover)
        onHover (true);
}

void PadView::mouseExit (const juce::MouseEvent&)
{
    if (onHover)
        onHover (false);
}

void PadView::mouseDown (const juce::MouseEvent& e)
{
    // JUCE's popup test on Linux is the right button alone.
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown())
    {
        // This test comes first, so a Ctrl-click on a light opens the menu instead of toggling the
        // light.
        if (onMenu)
            onMenu();

        return;
    }

    // A click on a light toggles it and does not also play or select the pad.
    if (const auto light = lightAt (e.getPosition()))
    {
        if (onLight)
            onLight (*light);

        return;
    }

    if (onClick)
        onClick();
}

void PadView::paint (juce::Graphics& g)
{
    skin.drawPad (g, padArea(), look);
}

juce::String PadView::getTooltip()
{
    if (const auto light = lightAt (lastMouse))
        return lightTip (*light);

    return "Click: play and select.  Right-click: choose a sound";
}

//==============================================================================
ScreenView::ScreenView (Skin& registry)
    : skin (registry)
{
}

void ScreenView::setInfo (const ScreenInfo& newInfo)
{
    if (newInfo == info)
        return;

    info = newInfo;
    repaint();
}

void ScreenView::mouseMove (const juce::MouseEvent& e)
{
    lastMouse = e.getPosition();
}

// Messages, an empty or missing sound and a previewed pad offer no lights.
// A click toggles every light it hits.
void ScreenView::mouseDown (const juce::MouseEvent& e)
{
    if (! info.lines.isEmpty() || info.name.isEmpty() || info.caption.isNotEmpty())
        return;

    // Unlike PadView, this loop does not stop at the first hit.
    for (const auto light : allLights)
        if (hitsLight (skin.getScreenLightArea (getLocalBounds(), light), e.getPosition()) && onLight)
            onLight (light);
}

void ScreenView::paint (juce::Graphics& g)
{
    skin.drawScreen (g, getLocalBounds(), info);
}

juce::String ScreenView::getTooltip()
{
    for (const auto light : allLights)
        if (hitsLight (skin.getScreenLightArea (getLocalBounds(), light), lastMouse))
            return lightTip (light);

    // An empty string gives no tooltip off the lights.
    return {};
}

} // namespace ui
