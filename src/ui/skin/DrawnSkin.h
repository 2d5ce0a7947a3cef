#pragma once

#include "Skin.h"

namespace ui
{

// A skin drawn from a style record and a few painting hooks: the screen, the
// pads, labels, pack cards and the activity light are drawn here, the same
// for every derived skin but for what its Style and hooks change. A derived
// skin supplies the Style, drawBackground, drawLogo, drawName, drawWindow and
// the pure hooks. Its look-and-feel paints buttons and knobs through the hooks.
class DrawnSkin : public Skin
{
public:
    enum class Case
    {
        allCaps = 0, // upper case, then " DB" written " dB"
        lowerWords = 1, // skinkit::softLabel
        titleWords = 2, // lowerWords, then capital initials but for words with digits and "dB"
        asIs = 3 // unchanged, as is any other value
    };

    struct Style
    {
        juce::String labelFont; // empty: the framework's default face
        juce::String labelStyle = "Regular";
        juce::String numberFont;
        juce::String numberStyle = "Regular";
        float labelSize = 7.5f;
        float buttonSize = 7.5f;
        float padNumberSize = 16.0f;
        float nameMaxSize = 14.0f;
        float nameMinSize = 9.0f;
        Case labelCase = Case::allCaps;
        Case captionCase = Case::allCaps;
        Case nameCase = Case::allCaps;
        juce::Colour labelInk;
        juce::Colour labelDim;
        juce::Colour labelLit; // a label on a dark window body
        juce::Colour screenInk;
        juce::Colour menuBackground;
        juce::Colour textInk;
        juce::Colour accent;
        juce::Colour menuHighlightText;
    };

    class LookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit LookAndFeel (DrawnSkin&);

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool over, bool down) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool over, bool down) override;
        juce::Font getPopupMenuFont() override;
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle, float endAngle, juce::Slider&) override;

    private:
        DrawnSkin& skin;
    };

    explicit DrawnSkin (Style);

    juce::String cased (const juce::String& text, Case) const;

    juce::LookAndFeel& getLookAndFeel() override;

    void drawScreen (juce::Graphics&, juce::Rectangle<int> screen, const ScreenInfo&) override;
    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> screen, Light) const override;
    void drawPad (juce::Graphics&, juce::Rectangle<int> pad, const PadLook&) override;
    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> pad, Light) const override;
    void drawLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> box, juce::Justification, bool dim, bool onDarkBody) override;
    void drawPackCard (juce::Graphics&, juce::Rectangle<int> card, const PackCardLook&) override;
    void drawActivityLight (juce::Graphics&, juce::Rectangle<int> bounds, bool on) override;
    void drawAppIcon (juce::Graphics&, juce::Rectangle<int> area) override;

    // The panel inside the screen bounds that the screen's contents are laid
    // out in.
    virtual juce::Rectangle<float> screenPanel (juce::Rectangle<int> screen) const;
    virtual void paintScreen (juce::Graphics&, juce::Rectangle<float> panel) = 0;
    virtual void paintPad (juce::Graphics&, juce::Rectangle<float> body, const PadLook&) = 0;
    // The colour of a pad's number, note name and lights.
    virtual juce::Colour padInk (const PadLook&) const = 0;
    virtual void paintKey (juce::Graphics&, juce::Rectangle<float>, bool on, bool over, bool down) = 0;
    // The colour of a button's text and dropdown chevron.
    virtual juce::Colour keyInk (bool on, bool enabled) const = 0;
    // The same while the mouse holds the button down, for a skin whose
    // pressed key takes a face of its own: keyInk's colour unless overridden.
    virtual juce::Colour pressedKeyInk (bool on, bool enabled) const;
    // Position 0 to 1; the hook decides the sweep.
    virtual void paintKnob (juce::Graphics&, juce::Point<float> centre, float radius, float position) = 0;
    virtual void paintCard (juce::Graphics&, juce::Rectangle<float>, bool current, bool hovered) = 0;
    // The colour of a card's texts and cover outline.
    virtual juce::Colour cardInk (bool current) const = 0;
    virtual void paintLight (juce::Graphics&, juce::Rectangle<float>, char letter, bool on, juce::Colour ink, juce::Colour ground);
    // Handed to paintLight as the ground of a pad's lights.
    virtual juce::Colour padGround (const PadLook&) const = 0;

protected:
    const Style& getStyle() const { return style; }

private:
    const Style style;
    LookAndFeel lookAndFeel;
};

} // namespace ui
