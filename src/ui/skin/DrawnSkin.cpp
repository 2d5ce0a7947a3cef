/*
 * A Skin that paints everything with vector drawing from a Style: the sound screen, pads, their
 * lock, mute and solo lights, labels, pack cards and the activity light. A nested LookAndFeel
 * draws buttons, the popup menu font and rotary knobs. The constructor writes the style's colours
 * onto that look-and-feel under stock colour ids, so JUCE's own popups, alert windows, text
 * editors and tooltips match. Every text goes through cased, which applies the style's case rule
 * for its kind. Each draw method first calls a painter such as paintScreen, paintPad, paintKey or
 * paintCard for the body, then lays text and lights over it. Light rectangles come from
 * getScreenLightArea and getPadLightArea, the same rectangles the views hit-test, so what is drawn
 * and what is clickable agree.
 */
#include "DrawnSkin.h"

#include "PixelSkin.h"
#include "SkinKit.h"

#include <platform/TextCase.h>

namespace ui
{
namespace
{
// Screen lights get this ground; its zero alpha makes paintLight pick the lit letter colour from
// the ink's brightness.
const juce::Colour transparent { 0x00000000 };

juce::Rectangle<float> toFloat (juce::Rectangle<int> r)
{
    return r.toFloat();
}

using skinkit::brightnessOf;
using skinkit::drawText;
using skinkit::insideAlertWindow;
} // namespace

DrawnSkin::DrawnSkin (Style s)
    : style (std::move (s))
    , lookAndFeel (*this)
{
    // Header text and the text-editor highlight are the ink and the accent at reduced alpha (0x99
    // and 0x66).
    const std::pair<int, juce::Colour> colours[] = {
        { juce::PopupMenu::backgroundColourId, style.menuBackground },
        { juce::PopupMenu::textColourId, style.textInk },
        { juce::PopupMenu::headerTextColourId, style.textInk.withAlpha ((juce::uint8) 0x99) },
        { juce::PopupMenu::highlightedBackgroundColourId, style.accent },
        { juce::PopupMenu::highlightedTextColourId, style.menuHighlightText },
        { juce::AlertWindow::backgroundColourId, style.menuBackground },
        { juce::AlertWindow::textColourId, style.textInk },
        { juce::AlertWindow::outlineColourId, style.textInk },
        { juce::TextButton::buttonColourId, style.menuBackground },
        { juce::TextButton::textColourOffId, style.textInk },
        { juce::TextEditor::backgroundColourId, juce::Colours::white },
        { juce::TextEditor::textColourId, style.textInk },
        { juce::TextEditor::outlineColourId, style.textInk },
        { juce::TextEditor::focusedOutlineColourId, style.accent },
        { juce::TextEditor::highlightColourId, style.accent.withAlpha ((juce::uint8) 0x66) },
        { juce::CaretComponent::caretColourId, style.textInk },
        { juce::TooltipWindow::backgroundColourId, style.menuBackground },
        { juce::TooltipWindow::textColourId, style.textInk },
        { juce::TooltipWindow::outlineColourId, style.textInk },
    };

    for (const auto& [id, colour] : colours)
        lookAndFeel.setColour (id, colour);
}

juce::String DrawnSkin::cased (const juce::String& text, Case textCase) const
{
    switch (textCase)
    {
        case Case::allCaps:
            // Upper-casing turns "dB" into "DB"; the replace restores it after a space, so "-6 dB"
            // stays "-6 dB" but "-6DB" does not change back.
            return platform::upperCase (text).replace (" DB", " dB");

        case Case::lowerWords:
            return skinkit::softLabel (text);

        case Case::titleWords:
        {
            juce::StringArray words;
            // Each space-separated word gets a capital first letter. Words holding a digit, and
            // "dB" itself, stay as softLabel gave them, so a word like "12k" is not altered.
            words.addTokens (skinkit::softLabel (text), " ", "");

            for (auto& word : words)
                if (word.isNotEmpty() && ! word.containsAnyOf ("0123456789") && word != "dB")
                    word = platform::upperCase (word.substring (0, 1)) + word.substring (1);

            return words.joinIntoString (" ");
        }

        case Case::asIs:
        default:
            return text;
    }
}

juce::LookAndFeel& DrawnSkin::getLookAndFeel()
{
    return lookAndFeel;
}

juce::Rectangle<float> DrawnSkin::screenPanel (juce::Rectangle<int> screen) const
{
    // Insets of 8 on the left and right, 14 at the top and 6 at the bottom: a 200 × 100 screen
    // gives a panel at (8, 14) sized 184 × 80.
    return juce::Rectangle<int> (screen.getX() + 8, screen.getY() + 14, juce::jmax (0, screen.getWidth() - 16), juce::jmax (0, screen.getHeight() - 20))
        .toFloat();
}

void DrawnSkin::drawScreen (juce::Graphics& g, juce::Rectangle<int> screen, const ScreenInfo& info)
{
    const auto panel = screenPanel (screen);
    paintScreen (g, panel);

    // Text keeps 10 from the panel's sides and 6 from its top and bottom.
    const juce::Rectangle<float> text (panel.getX() + 10.0f,
                                       panel.getY() + 6.0f,
                                       juce::jmax (0.0f, panel.getWidth() - 20.0f),
                                       juce::jmax (0.0f, panel.getHeight() - 12.0f));
    const auto labelFont = [this] (float size)
    { return skinkit::font (style.labelFont, size, style.labelStyle); };

    if (! info.lines.isEmpty())
    {
        // Message lines stack 11 apart in 10-high rows; the first is drawn at full ink and the
        // rest at alpha 0xb2.
        for (int i = 0; i < info.lines.size(); ++i)
            drawText (g,
                      cased (info.lines[i], style.labelCase),
                      labelFont (7.5f),
                      i == 0 ? style.screenInk : style.screenInk.withAlpha ((juce::uint8) 0xb2),
                      { text.getX(), text.getY() + 11.0f * (float) i, text.getWidth(), 10.0f },
                      juce::Justification::centredLeft);
        return;
    }

    if (info.name.isEmpty())
    {
        // Both size limits are nameMaxSize, so this placeholder is never shrunk to fit. It is
        // dimmed to alpha 0x8c.
        skinkit::drawName (g,
                           cased (info.missing ? "FILE MISSING" : "NO SOUND", style.nameCase),
                           text,
                           style.labelFont,
                           style.labelStyle,
                           style.nameMaxSize,
                           style.nameMaxSize,
                           style.screenInk.withAlpha ((juce::uint8) 0x8c));
    }
    else
    {
        // Names keep their own words: no " dB" repair and no word rules.
        const auto name = style.nameCase == Case::allCaps      ? platform::upperCase (info.name)
                          : style.nameCase == Case::lowerWords ? platform::lowerCase (info.name)
                                                               : info.name;
        skinkit::drawName (g, name, text, style.labelFont, style.labelStyle, style.nameMaxSize, style.nameMinSize, style.screenInk);

        // The waveform starts 21 below the text top and leaves 14 at the bottom for the lights and
        // the caption: text 60 high gives a 25-high wave.
        const auto waveHeight = juce::jmax (0.0f, juce::jmax (0.0f, text.getHeight() - 21.0f) - 14.0f);
        skinkit::drawWaveform (g,
                               info.overview,
                               { text.getX(), text.getY() + 21.0f, text.getWidth(), waveHeight },
                               info.playhead,
                               style.screenInk,
                               style.screenInk.withAlpha ((juce::uint8) 0x59));
    }

    // Both arrays are indexed by the Light value, so their order must follow lock, mute, solo as
    // allLights gives them.
    const bool on[] = { info.locked, info.muted, info.soloed };
    const char letters[] = { 'L', 'M', 'S' };

    for (const auto light : allLights)
    {
        const auto index = (size_t) light;
        paintLight (g, getScreenLightArea (screen, light).toFloat(), letters[index], on[index], style.screenInk, transparent);
    }

    // A missing file overrides any preview caption.
    const auto caption = info.missing ? juce::String ("FILE MISSING") : info.caption;

    if (caption.isNotEmpty())
        drawText (g,
                  cased (caption, style.labelCase),
                  labelFont (6.5f),
                  style.screenInk.withAlpha ((juce::uint8) 0xbf),
                  { text.getX(), text.getBottom() - 9.0f, text.getWidth(), 9.0f },
                  juce::Justification::centredRight);
}

juce::Rectangle<int> DrawnSkin::getScreenLightArea (juce::Rectangle<int> screen, Light light) const
{
    const auto panel = screenPanel (screen);
    const auto x = juce::roundToInt (panel.getX());
    const auto y = juce::roundToInt (panel.getY());
    const auto h = juce::roundToInt (panel.getHeight());
    // 10-square lights 12 apart, the first 10 in from the panel's left, ending 5 above its bottom:
    // a panel at x 8 puts lock at 18, mute at 30 and solo at 42.
    return { x + 10 + 12 * (int) light, y + h - 15, 10, 10 };
}

void DrawnSkin::drawPad (juce::Graphics& g, juce::Rectangle<int> pad, const PadLook& look)
{
    // The body is inset one pixel on each side and loses one more row at the bottom.
    const juce::Rectangle<float> body ((float) pad.getX() + 1.0f,
                                       (float) pad.getY() + 1.0f,
                                       (float) juce::jmax (0, pad.getWidth() - 2),
                                       (float) juce::jmax (0, juce::jmax (0, pad.getHeight() - 2) - 1));
    paintPad (g, body, look);

    const auto ink = padInk (look);
    // The number fades for empty, missing or silenced pads, except while the pad is selected or
    // lit.
    const auto faded = (look.emptyOrMissing || look.silenced) && ! (look.selected || look.lit);

    drawText (g,
              juce::String (look.number).paddedLeft ('0', 2),
              skinkit::font (style.numberFont, style.padNumberSize, style.numberStyle),
              faded ? ink.withAlpha ((juce::uint8) 0x59) : ink,
              { body.getX() + 8.0f, body.getY() + 5.0f, 44.0f, style.padNumberSize + 3.0f },
              juce::Justification::centredLeft);

    drawText (g,
              look.noteName,
              skinkit::font (style.labelFont, 6.5f, style.labelStyle),
              ink.withAlpha ((juce::uint8) 0xa6),
              { body.getX() + 8.0f, body.getBottom() - 14.0f, 30.0f, 9.0f },
              juce::Justification::centredLeft);

    const auto ground = padGround (look);
    const bool on[] = { look.locked, look.muted, look.soloed };
    const char letters[] = { 'L', 'M', 'S' };

    for (const auto light : allLights)
    {
        const auto index = (size_t) light;
        paintLight (g, getPadLightArea (pad, light).toFloat(), letters[index], on[index], ink, ground);
    }
}

juce::Rectangle<int> DrawnSkin::getPadLightArea (juce::Rectangle<int> pad, Light light) const
{
    // 9-square lights 10 apart: lock starts at right − 37, mute at right − 27, and solo spans
    // right − 17 to right − 8.
    return { pad.getRight() - 37 + 10 * (int) light, pad.getBottom() - 15, 9, 9 };
}

void DrawnSkin::paintLight (juce::Graphics& g, juce::Rectangle<float> area, char letter, bool on, juce::Colour ink, juce::Colour ground)
{
    juce::Colour letterColour = ink;

    if (on)
    {
        g.setColour (ink);
        g.fillEllipse (area);
        g.setColour (ink.withAlpha ((juce::uint8) 0xff));
        g.drawEllipse (area, 0.9f);

        // A lit light's letter takes the ground colour when there is one. Otherwise it is black on
        // bright ink (brightness 0.5 or more) and white on dark ink, so it contrasts with the
        // filled disc.
        if (ground.getAlpha() != 0)
            letterColour = ground;
        else
            letterColour = brightnessOf (ink) >= 0.5f ? juce::Colours::black : juce::Colours::white;
    }
    else
    {
        // An off light is only an outline at alpha 0xcc, with its letter in plain ink.
        g.setColour (ink.withAlpha ((juce::uint8) 0xcc));
        g.drawEllipse (area, 0.9f);
    }

    // The single letter passes through the label case rule like any other label.
    drawText (g,
              cased (juce::String::charToString ((juce::juce_wchar) letter), style.labelCase),
              skinkit::font (style.labelFont, 5.5f, style.labelStyle),
              letterColour,
              area,
              juce::Justification::centred);
}

void DrawnSkin::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Justification justification, bool dim, bool onDarkBody)
{
    // On a dark body the text uses labelLit, dimmed to alpha 0x99; elsewhere it uses labelDim or
    // labelInk.
    const auto colour = onDarkBody ? (dim ? style.labelLit.withAlpha ((juce::uint8) 0x99) : style.labelLit)
                                   : (dim ? style.labelDim : style.labelInk);

    drawText (g,
              cased (text, style.labelCase),
              skinkit::font (style.labelFont, style.labelSize, style.labelStyle),
              colour,
              juce::Rectangle<int> (box.getX(), box.getY() - 2, juce::jmax (0, box.getWidth()), juce::jmax (0, box.getHeight() + 4)).toFloat(),
              justification);
}

void DrawnSkin::drawPackCard (juce::Graphics& g, juce::Rectangle<int> card, const PackCardLook& look)
{
    const auto area = toFloat (card);
    paintCard (g, area, look.current, look.hovered);

    const auto ink = cardInk (look.current);
    // The cover takes the card's left part; rest is what remains for text, and not-installed packs
    // are flagged to the cover.
    const auto rest = skinkit::drawCardCover (g, look.id, area, 5.0f, ink.withAlpha ((juce::uint8) 0x80), ! look.installed);
    const auto textWidth = juce::jmax (0.0f, rest.getWidth() - 12.0f);

    skinkit::drawTextFitted (g,
                             cased (look.title, style.captionCase),
                             skinkit::font (style.numberFont, 14.0f, style.numberStyle),
                             ink,
                             { rest.getX() + 6.0f, rest.getY() + 7.0f, textWidth, 17.0f },
                             juce::Justification::centredLeft);

    const auto small = skinkit::font (style.labelFont, 7.0f, style.labelStyle);
    const auto smallInk = ink.withAlpha ((juce::uint8) 0xb2);
    const auto count = skinkit::cardCountLine (look.installed, look.soundCount);

    // The count line sits 26 below the top of rest; the PLAYING line, drawn only for the current
    // pack, sits at 36.
    drawText (g, cased (count, style.labelCase), small, smallInk, { rest.getX() + 6.0f, rest.getY() + 26.0f, textWidth, 10.0f }, juce::Justification::centredLeft);

    if (look.current)
        drawText (g, cased ("PLAYING", style.labelCase), small, smallInk, { rest.getX() + 6.0f, rest.getY() + 36.0f, textWidth, 10.0f }, juce::Justification::centredLeft);
}

void DrawnSkin::drawActivityLight (juce::Graphics& g, juce::Rectangle<int> bounds, bool on)
{
    // Off is the same ink at alpha 0x26 rather than nothing, so the light's place stays visible.
    g.setColour (on ? style.labelInk : style.labelInk.withAlpha ((juce::uint8) 0x26));
    g.fillEllipse (bounds.toFloat());
}

juce::Colour DrawnSkin::pressedKeyInk (bool on, bool enabled) const
{
    return keyInk (on, enabled);
}

void DrawnSkin::drawAppIcon (juce::Graphics& g, juce::Rectangle<int> area)
{
    // The icon comes from the skin makePixelSkin returns, not from this style.
    makePixelSkin()->drawAppIcon (g, area);
}

DrawnSkin::LookAndFeel::LookAndFeel (DrawnSkin& owner)
    : skin (owner)
{
}

void DrawnSkin::LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool over, bool down)
{
    // Buttons inside alert windows keep the stock V4 drawing, so dialogs look standard.
    if (insideAlertWindow (button))
    {
        juce::LookAndFeel_V4::drawButtonBackground (g, button, background, over, down);
        return;
    }

    const auto on = button.getToggleState();
    const juce::Rectangle<float> key (1.0f, 1.0f, (float) juce::jmax (0, button.getWidth() - 2), (float) juce::jmax (0, button.getHeight() - 2));
    skin.paintKey (g, key, on, over, down);

    if (! skinkit::isDropdown (button))
        return;

    // A 6-wide, 3-deep V whose left end is 12 in from the key's right edge, centred vertically.
    const juce::Point<float> start (key.getRight() - 12.0f, key.getCentreY() - 1.5f);
    juce::Path chevron;
    chevron.startNewSubPath (start);
    chevron.lineTo (start.translated (3.0f, 3.0f));
    chevron.lineTo (start.translated (6.0f, 0.0f));
    g.setColour (down ? skin.pressedKeyInk (on, true) : skin.keyInk (on, true));
    g.strokePath (chevron, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void DrawnSkin::LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool over, bool down)
{
    if (insideAlertWindow (button))
    {
        juce::LookAndFeel_V2::drawButtonText (g, button, over, down);
        return;
    }

    const auto& style = skin.style;
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    const auto on = button.getToggleState();
    const auto enabled = button.isEnabled();
    g.setColour (down ? skin.pressedKeyInk (on, enabled) : skin.keyInk (on, enabled));
    g.setFont (skinkit::font (style.labelFont, style.buttonSize, style.labelStyle));
    const auto text = skin.cased (button.getButtonText(), style.captionCase);

    // Dropdown text is left-aligned from x 10 and leaves room for the chevron: a 100-wide button
    // gets a 74-wide text box. Other buttons centre their text in the 1-pixel inset.
    if (skinkit::isDropdown (button))
        g.drawText (text, juce::Rectangle<int> (10, 1, juce::jmax (0, juce::jmax (0, w - 11) - 15), juce::jmax (0, h - 2)), juce::Justification::centredLeft, true);
    else
        g.drawText (text, juce::Rectangle<int> (1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2)), juce::Justification::centred, false);
}

juce::Font DrawnSkin::LookAndFeel::getPopupMenuFont()
{
    return skinkit::font (skin.style.labelFont, 14.0f, skin.style.labelStyle);
}

void DrawnSkin::LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float, float, juce::Slider&)
{
    const juce::Point<float> centre ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
    // The radius is half the smaller side less 2.5; the angle range and the slider are ignored,
    // and only the position reaches paintKnob.
    skin.paintKnob (g, centre, (float) juce::jmin (width, height) / 2.0f - 2.5f, position);
}

} // namespace ui
