#include "PackSkinFactories.h"
#include "Vol7Vines.h"

#include "platform/TextCase.h"
#include "ui/skin/PixelSkin.h"
#include "ui/skin/SkinArt.h"
#include "ui/skin/SkinKit.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

// The look of "vol7": a garden in olive and cream. Sand paper ground with a
// dark grain, cream windows on a soft shadow, an olive screen, olive pads with
// a cream grain that sink and lighten when hit, a crocheted picture filling
// the selected pad, a snail for a logo, and vines with leaves growing in from
// the edges of the window and under the title.
namespace ui
{
namespace vol7
{
namespace
{
const juce::Colour deepOlive { 0xff3d4a28 }; // values, dark texts on cards
const juce::Colour label { 0xff7b8562 }; // captions, window titles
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
const juce::Colour knobTrack { 0xffd0c5ae };
const juce::Colour knobFace { 0xffeee7d8 };
const juce::Colour numberShadow { 0x99000000 };
const juce::Colour band { 0xd93d4a28 }; // on the selected pad, under its note name and its number
const juce::Colour textHighlight { 0x6673884b };

juce::Font heavy (float size) { return skinkit::font ("Avenir Next", size, "Heavy"); }
juce::Font bold (float size) { return skinkit::font ("Avenir Next", size, "Bold"); }
juce::Font caps (float size) { return skinkit::font ("Avenir Next", 0.85f * size, "Demi Bold").withExtraKerningFactor (0.14f); }

float max0 (float v) { return juce::jmax (0.0f, v); }

juce::Rectangle<float> rectangle (float x, float y, float w, float h)
{
    return { x, y, max0 (w), max0 (h) };
}

juce::Path rounded (juce::Rectangle<float> area, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (area, corner);
    return path;
}

// A vine as it is filled, made once per device scale: the stem stroked into
// an outline as the framework would stroke it there, the leaves' outlines
// with their colours, all of its leaves together for the grain, and the ribs.
struct VineShape
{
    juce::Path stem;
    std::vector<std::pair<juce::Path, juce::Colour>> leaves;
    juce::Path allLeaves;
    juce::Path ribs;
};

VineShape shapeOf (const vines::Vine& vine, float deviceScale)
{
    const auto grown = vines::grow (vine);
    VineShape shape;
    juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (shape.stem, grown.stem, {}, deviceScale);

    for (const auto& leaf : grown.leaves)
    {
        const auto outline = vines::leafOutline (leaf);
        shape.leaves.push_back ({ outline, leaf.light ? lightLeaf : vineGreen });
        shape.allLeaves.addPath (outline);
        shape.ribs.addLineSegment (vines::leafRib (leaf), 0.55f);
    }

    return shape;
}

// The stem with its tendril, then the leaves over it, with a light speckle
// and pale mid-ribs. The leaves of a vine do not overlap, so one grain over
// all of them draws what a grain over each would, for far less.
void drawVine (juce::Graphics& g, const VineShape& vine)
{
    g.setColour (vineGreen);
    g.fillPath (vine.stem);

    for (const auto& [outline, colour] : vine.leaves)
    {
        g.setColour (colour);
        g.fillPath (outline);
    }

    skinkit::fillGrain (g, vine.allLeaves, cream, 0.1f, {});
    g.setColour (cream.withAlpha ((juce::uint8) 0x4c));
    g.fillPath (vine.ribs);
}

// The value kept under a key, made by `make` the first time. A handful of
// keys is all a window uses (one per size); past that the store starts over.
template <typename Key, typename Value, typename Make>
const Value& kept (std::map<Key, Value>& store, const Key& key, Make make)
{
    if (const auto found = store.find (key); found != store.end())
        return found->second;

    if (store.size() >= 8)
        store.clear();

    return store.emplace (key, make()).first->second;
}

// The framework's own widgets: sand keys that sink when pressed and turn
// olive with a cream grain when on, olive and sand arcs round a cream knob,
// cream menus and alert windows with dark olive text.
class Vol7LookAndFeel : public juce::LookAndFeel_V4
{
public:
    Vol7LookAndFeel()
    {
        const std::pair<int, juce::Colour> table[] = {
            { juce::PopupMenu::backgroundColourId, card },
            { juce::PopupMenu::textColourId, deepOlive },
            { juce::PopupMenu::headerTextColourId, label },
            { juce::PopupMenu::highlightedBackgroundColourId, olive },
            { juce::PopupMenu::highlightedTextColourId, cream },
            { juce::AlertWindow::backgroundColourId, card },
            { juce::AlertWindow::textColourId, deepOlive },
            { juce::AlertWindow::outlineColourId, olive },
            { juce::TextButton::buttonColourId, sand },
            { juce::TextButton::textColourOffId, deepOlive },
            { juce::TextEditor::backgroundColourId, juce::Colours::white },
            { juce::TextEditor::textColourId, juce::Colours::black },
            { juce::TextEditor::outlineColourId, olive },
            { juce::TextEditor::focusedOutlineColourId, olive },
            { juce::TextEditor::highlightColourId, textHighlight },
            { juce::CaretComponent::caretColourId, juce::Colours::black },
            { juce::TooltipWindow::backgroundColourId, card },
            { juce::TooltipWindow::textColourId, deepOlive },
            { juce::TooltipWindow::outlineColourId, olive },
        };

        for (const auto& [id, colour] : table)
            setColour (id, colour);
    }

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool over, bool down) override
    {
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V4::drawButtonBackground (g, button, background, over, down);
            return;
        }

        const auto on = button.getToggleState();
        const auto face = faceOf (button, down);

        // The shadow stays put while the face sinks onto it.
        g.setColour (shadow);
        g.fillRoundedRectangle (face.withY (face.getY() + (down ? 0.5f : 1.5f)), 4.0f);
        g.setColour (on ? olive : over ? darkSand
                                       : sand);
        g.fillRoundedRectangle (face, 4.0f);

        if (on)
            skinkit::fillGrain (g, rounded (face, 4.0f), cream, 0.06f, {});

        if (isDropdown (button))
        {
            const juce::Point<float> corner (face.getRight() - 11.0f, face.getCentreY() - 1.5f);
            juce::Path indicator;
            indicator.addTriangle (corner, corner.translated (6.0f, 0.0f), corner.translated (3.0f, 3.5f));
            g.setColour (on ? cream : deepOlive);
            g.fillPath (indicator);
        }
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool over, bool down) override
    {
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V2::drawButtonText (g, button, over, down);
            return;
        }

        const auto colour = button.getToggleState() ? cream : deepOlive;
        const auto face = faceOf (button, down);

        g.setColour (button.isEnabled() ? colour : colour.withAlpha ((juce::uint8) 0x59));
        g.setFont (caps (8.0f));

        // A menu button's text starts at the left and gives way to the indicator.
        if (isDropdown (button))
            g.drawText (button.getButtonText(), rectangle (face.getX() + 8.0f, face.getY(), face.getWidth() - 22.0f, face.getHeight()), juce::Justification::centredLeft, true);
        else
            g.drawText (button.getButtonText(), face, juce::Justification::centred, false);
    }

    juce::Font getPopupMenuFont() override { return skinkit::font ("Avenir Next", 14.0f, "Medium"); }

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float, float, juce::Slider&) override
    {
        const juce::Point<float> centre ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
        const auto radius = (float) juce::jmin (width, height) / 2.0f - 2.0f;
        const auto angle = position * 4.8f - 2.4f;

        // A knob too small for its arcs gets none.
        if (radius > 0.0f)
        {
            juce::Path track, value;
            track.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, -2.4f, 2.4f, true);
            value.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, -2.4f, angle, true);

            g.setColour (knobTrack);
            g.strokePath (track, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (olive);
            g.strokePath (value, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        const auto diameter = 1.34f * max0 (radius);
        const auto knob = juce::Rectangle<float> (diameter, diameter).withCentre (centre);

        g.setColour (shadow);
        g.fillEllipse (knob.translated (0.0f, 1.5f));
        g.setColour (knobFace);
        g.fillEllipse (knob);

        g.setColour (deepOlive);
        g.drawLine ({ centre.getPointOnCircumference (2.5f, angle), centre.getPointOnCircumference (0.38f * diameter, angle) }, 1.6f);
    }

private:
    static bool isDropdown (const juce::Component& button) { return (bool) button.getProperties()["dropdown"]; }

    // The face sits 1 below the top, 2 when pressed, and 1.5 above its shadow.
    static juce::Rectangle<float> faceOf (const juce::Component& button, bool down)
    {
        return rectangle (1.0f, down ? 2.0f : 1.0f, (float) button.getWidth() - 2.0f, max0 ((float) button.getHeight() - 2.0f) - 1.5f);
    }
};

class Vol7Skin : public Skin
{
public:
    Vol7Skin()
        : character (skinkit::Picture::fromMemory (SkinArt::vol7character_png, SkinArt::vol7character_pngSize))
        , crochet (skinkit::Picture::fromMemory (SkinArt::vol7crochet_png, SkinArt::vol7crochet_pngSize))
        , title (skinkit::Picture::fromMemory (SkinArt::vol7title_png, SkinArt::vol7title_pngSize))
    {
    }

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour (paper);
        g.fillRect (area);

        juce::Path whole;
        whole.addRectangle (area.toFloat());
        skinkit::fillGrain (g, whole, vineGreen, 0.05f, {});
    }

    // Always in the same box near the top left of the canvas.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int>) override
    {
        character.drawFitted (g, { 10.0f, 6.0f, 64.0f, 50.0f });
    }

    // The product tag, the pack's title picture and a vine under it, whatever
    // the name.
    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String&) override
    {
        const auto x = (float) at.x;
        const auto y = (float) at.y;

        skinkit::drawText (g, "ZVR-1", caps (7.0f), label, { x + 4.0f, y - 7.0f, 80.0f, 9.0f }, juce::Justification::centredLeft);
        title.drawFitted (g, { x + 4.0f, y + 5.0f, 74.0f, 23.0f });

        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        drawVine (g, kept (nameShapes, std::make_tuple (at.x, at.y, scale), [&]
                           { return shapeOf (vines::nameVine (at.toFloat()), scale); }));
    }

    // Dark and light bodies look the same here.
    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& windowTitle, bool) override
    {
        const auto body = area.toFloat();

        g.setColour (shadow);
        g.fillRoundedRectangle (body.translated (0.0f, 1.5f), 8.0f);
        g.setColour (card);
        g.fillRoundedRectangle (body, 8.0f);

        // "PAD 03   KICK" reads "PAD 03  ·  KICK".
        const auto dot = juce::String::charToString ((juce::juce_wchar) 0xb7);
        skinkit::drawText (g,
                           platform::upperCase (windowTitle).replace ("   ", "  " + dot + "  "),
                           caps (7.0f),
                           label,
                           rectangle (body.getX() + 12.0f, body.getY() + 3.0f, body.getWidth() - 24.0f, 10.0f),
                           juce::Justification::centredLeft);

        return { area.getX() + 1, area.getY() + 14, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, area.getHeight() - 15) };
    }

    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenInfo& info) override
    {
        const auto panel = panelOf (area);
        g.setColour (screenOlive);
        g.fillRoundedRectangle (panel, 5.0f);

        const auto tx = panel.getX() + 10.0f;
        const auto ty = panel.getY() + 6.0f;
        const auto tw = max0 (panel.getWidth() - 20.0f);

        // A message stands alone on the screen.
        if (! info.lines.isEmpty())
        {
            for (int i = 0; i < info.lines.size(); ++i)
                skinkit::drawText (g,
                                   platform::upperCase (info.lines[i]),
                                   caps (8.0f),
                                   i == 0 ? cream : cream.withAlpha ((juce::uint8) 0xb2),
                                   { tx, ty + 11.0f * (float) i, tw, 10.0f },
                                   juce::Justification::centredLeft);
            return;
        }

        const auto nameHeight = max0 (panel.getHeight() - 12.0f);
        const juce::Rectangle<float> nameArea (tx, ty, tw, nameHeight);

        if (info.name.isNotEmpty())
        {
            skinkit::drawName (g, info.name, nameArea, "Avenir Next", "Bold", 14.0f, 9.0f, cream);
            skinkit::drawWaveform (g, info.overview, { tx, ty + 21.0f, tw, max0 (max0 (nameHeight - 21.0f) - 14.0f) }, info.playhead, cream, cream.withAlpha ((juce::uint8) 0x59));
        }
        else
        {
            skinkit::drawName (g, info.missing ? "File missing" : "No sound", nameArea, "Avenir Next", "Bold", 14.0f, 14.0f, cream.withAlpha ((juce::uint8) 0x99));
        }

        const bool on[] = { info.locked, info.muted, info.soloed };

        for (const auto light : allLights)
            drawLight (g, getScreenLightArea (area, light), letterOf (light), on[(size_t) light], cream, screenOlive);

        // Level with the lights, at the bottom of the name's area.
        const auto caption = info.missing ? juce::String ("FILE MISSING") : platform::upperCase (info.caption);

        if (caption.isNotEmpty())
            skinkit::drawText (g, caption, caps (7.0f), cream.withAlpha ((juce::uint8) 0xbf), { tx, ty + nameHeight - 10.0f, tw, 10.0f }, juce::Justification::centredRight);
    }

    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> area, Light light) const override
    {
        const auto panel = panelOf (area);
        return { juce::roundToInt (panel.getX()) + 10 + 12 * (int) light, juce::roundToInt (panel.getY()) + juce::roundToInt (panel.getHeight()) - 15, 10, 10 };
    }

    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        // A hit pad sinks onto its shadow, which stays put.
        const auto x = (float) area.getX();
        const auto y = (float) area.getY();
        const auto face = rectangle (x + 1.0f, y + 1.0f + (look.lit ? 1.5f : 0.0f), (float) area.getWidth() - 2.0f, (float) area.getHeight() - 4.0f);
        const auto faceColour = faceColourOf (look);
        const auto facePath = rounded (face, 7.0f);

        g.setColour (shadow);
        g.fillRoundedRectangle ({ x + 1.0f, y + 3.0f, face.getWidth(), face.getHeight() }, 7.0f);
        g.setColour (faceColour);
        g.fillPath (facePath);

        // Neighbouring pads show different stretches of the grain.
        const auto n = (std::int64_t) look.number;
        skinkit::fillGrain (g, facePath, cream, 0.1f, { (float) (23 * n % 64), (float) (37 * n % 64) });

        if (look.selected)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (facePath);
            drawCrochet (g, face);
            g.setColour (band);
            g.fillRect (rectangle (face.getX(), face.getBottom() - 17.0f, face.getWidth(), 17.0f));
        }

        if (look.selected || look.hovered)
        {
            g.setColour (look.selected ? cream : cream.withAlpha ((juce::uint8) 0x80));
            g.drawRoundedRectangle (rectangle (face.getX() + 2.5f, face.getY() + 2.5f, face.getWidth() - 5.0f, face.getHeight() - 5.0f), 5.5f, look.selected ? 1.2f : 0.8f);
        }

        const auto number = juce::String (look.number).paddedLeft ('0', 2);
        const juce::Rectangle<float> numberBox (face.getX() + 8.0f, face.getY() + 5.0f, 40.0f, 20.0f);

        if (look.selected)
        {
            // The crochet is too busy to read a number on: it gets a plate
            // of the band's colour.
            g.setColour (band);
            g.fillRoundedRectangle (rectangle (face.getX() + 5.0f, face.getY() + 6.0f, skinkit::textWidth (heavy (15.0f), number) + 6.0f, 16.0f), 4.0f);
            skinkit::drawText (g, number, heavy (15.0f), numberShadow, numberBox.translated (0.8f, 0.8f), juce::Justification::centredLeft);
        }

        // A quiet pad's number is dimmed, less so on the plate's dark ground.
        const auto faded = (look.silenced || look.emptyOrMissing) && ! look.lit;
        const auto dimmed = look.selected ? (juce::uint8) 0xa6 : (juce::uint8) 0x73;
        skinkit::drawText (g, number, heavy (15.0f), faded ? cream.withAlpha (dimmed) : cream, numberBox, juce::Justification::centredLeft);

        skinkit::drawText (g, look.noteName, caps (6.5f), cream.withAlpha ((juce::uint8) 0xbf), { face.getX() + 8.0f, face.getBottom() - 17.0f, 30.0f, 17.0f }, juce::Justification::centredLeft);

        // Fixed to the pad, so they do not sink with the face.
        const bool on[] = { look.locked, look.muted, look.soloed };

        for (const auto light : allLights)
            drawLight (g, getPadLightArea (area, light), letterOf (light), on[(size_t) light], cream, look.selected ? deepOlive : faceColour);
    }

    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> area, Light light) const override
    {
        return { area.getRight() - 9 * (3 - (int) light) - 9, area.getBottom() - 15, 8, 9 };
    }

    // Values (digits, a level in dB, "OFF") in bold dark olive, captions in
    // spaced capitals of the label colour.
    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification, bool dim, bool) override
    {
        const auto isValue = text.containsAnyOf ("0123456789") || text == "OFF" || text.endsWith (" DB");
        const auto colour = (isValue ? deepOlive : label).withAlpha (dim ? (juce::uint8) 0x8c : (juce::uint8) 0xff);
        const auto box = juce::Rectangle<int> (area.getX(), area.getY() - 2, juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight() + 4)).toFloat();

        if (isValue)
            skinkit::drawText (g, text == "OFF" ? juce::String ("off") : text.replace (" DB", " dB"), bold (8.0f), colour, box, justification);
        else
            skinkit::drawText (g, text, caps (8.0f), colour, box, justification);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& look) override
    {
        const auto body = area.toFloat();

        g.setColour (shadow);
        g.fillRoundedRectangle (body.translated (0.0f, 1.5f), 5.0f);
        g.setColour (look.current ? olive : look.hovered ? darkSand
                                                         : sand);
        g.fillRoundedRectangle (body, 5.0f);

        const auto rest = skinkit::drawCardCover (g, look.id, body, 2.0f, olive, ! look.installed);
        const auto ink = (look.current ? cream : deepOlive).withAlpha (look.installed ? (juce::uint8) 0xff : (juce::uint8) 0x99);
        const auto line = [&] (float dy, float height)
        { return rectangle (rest.getX() + 6.0f, rest.getY() + dy, rest.getWidth() - 12.0f, height); };

        skinkit::drawTextFitted (g, look.title, heavy (13.0f), ink, line (7.0f, 17.0f), juce::Justification::centredLeft);

        const auto count = ! look.installed      ? juce::String ("GET THIS PACK")
                           : look.soundCount > 0 ? juce::String (look.soundCount) + " SOUNDS"
                                                 : juce::String ("NOT FOUND: CLICK");
        skinkit::drawText (g, count, caps (7.0f), ink, line (26.0f, 10.0f), juce::Justification::centredLeft);

        if (look.current)
            skinkit::drawText (g, "PLAYING", caps (7.0f), ink, line (36.0f, 10.0f), juce::Justification::centredLeft);
    }

    // Four vines at fixed places of the canvas, over everything else.
    void drawDecorations (juce::Graphics& g, juce::Rectangle<int>) override
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto& shapes = kept (borderShapes, scale, [&]
                                   {
                                       std::vector<VineShape> made;

                                       for (const auto& vine : vines::borderVines())
                                           made.push_back (shapeOf (vine, scale));

                                       return made; });

        for (const auto& vine : shapes)
            drawVine (g, vine);
    }

    void drawActivityLight (juce::Graphics& g, juce::Rectangle<int> area, bool on) override
    {
        const auto bounds = area.toFloat();
        g.setColour (on ? olive : sand);
        g.fillEllipse (bounds);
        g.setColour (olive);
        g.drawEllipse (bounds, 0.8f);
    }

    void drawAppIcon (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        makePixelSkin()->drawAppIcon (g, area);
    }

    // An on light is a cream tab with its letter in the ground colour; an off
    // light is a half-clear letter.
    static void drawLight (juce::Graphics& g, juce::Rectangle<int> area, char letter, bool on, juce::Colour onColour, juce::Colour groundColour)
    {
        const auto bounds = area.toFloat();

        if (on)
        {
            g.setColour (onColour);
            g.fillRoundedRectangle (rectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f, bounds.getWidth() - 1.0f, bounds.getHeight() - 1.0f), 2.0f);
        }

        skinkit::drawText (g, juce::String::charToString ((juce::juce_wchar) letter), caps (6.5f), on ? groundColour : onColour.withAlpha ((juce::uint8) 0x8c), bounds, juce::Justification::centred);
    }

private:
    static char letterOf (Light light) { return light == Light::lock ? 'L' : light == Light::mute ? 'M'
                                                                                                  : 'S'; }

    // The screen's panel: 14 in from the top, 8 from the sides, 6 from the bottom.
    static juce::Rectangle<float> panelOf (juce::Rectangle<int> area)
    {
        const auto height = juce::jmax (0, juce::jmax (0, area.getHeight() - 12) - 8);
        return juce::Rectangle<int> (area.getX() + 8, area.getY() + 14, juce::jmax (0, area.getWidth() - 16), height).toFloat();
    }

    // The crochet picture covering the face. A face has one size per window
    // size, so the picture is scaled to it once and then only copied; a face
    // too large to keep a copy of is drawn straight from the picture.
    void drawCrochet (juce::Graphics& g, juce::Rectangle<float> face)
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto width = (int) std::ceil (face.getWidth() * scale);
        const auto height = (int) std::ceil (face.getHeight() * scale);

        if (width > 2048 || height > 2048)
        {
            crochet.drawCovering (g, face);
            return;
        }

        const auto& copy = kept (crochetCopies, std::make_tuple (face.getWidth(), face.getHeight(), scale), [&]
                                 {
                                     juce::Image made (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
                                     juce::Graphics drawn (made);
                                     drawn.addTransform (juce::AffineTransform::scale (scale));
                                     crochet.drawCovering (drawn, face.withZeroOrigin());
                                     return made; });

        // One copied pixel to a device pixel, shifted by less than half of one.
        juce::Graphics::ScopedSaveState state (g);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (copy, juce::AffineTransform::scale (1.0f / scale).translated (face.getX(), face.getY()));
    }

    // Lit wins over the faded look of a silenced or empty pad.
    static juce::Colour faceColourOf (const PadLook& look)
    {
        if (look.lit)
            return lightOlive;

        return look.silenced || look.emptyOrMissing ? fadedOlive : olive;
    }

    Vol7LookAndFeel lookAndFeel;
    const skinkit::Picture character;
    const skinkit::Picture crochet;
    const skinkit::Picture title;

    // The vines grown and stroked for each device scale they were drawn at.
    std::map<float, std::vector<VineShape>> borderShapes;
    std::map<std::tuple<int, int, float>, VineShape> nameShapes;
    std::map<std::tuple<float, float, float>, juce::Image> crochetCopies;
};
} // namespace
} // namespace vol7

std::unique_ptr<Skin> makeVol7Skin()
{
    return std::make_unique<vol7::Vol7Skin>();
}

} // namespace ui
