#pragma once

#include "Skin.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ui
{

// Every skin of the program, one per pack id, and the one that draws now.
// The editor draws through the registry; each call goes on to the current
// skin, the application icon to the pixel skin. Packs without a skin of their
// own ("vol8" among them) are drawn by the pixel skin.
class PackSkins : public Skin
{
public:
    struct Factory
    {
        juce::String packId;
        std::function<std::unique_ptr<Skin>()> make;
    };

    // The pack skins of the program, in the order they are built.
    static const std::vector<Factory>& packSkinFactories();

    PackSkins();
    explicit PackSkins (const std::vector<Factory>&);
    ~PackSkins() override;

    // Makes the skin of that pack id (an exact match) current, or the pixel
    // skin for an id without one. True when the current skin changed.
    bool select (const juce::String& packId);

    juce::LookAndFeel& getLookAndFeel() override;
    void drawBackground (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawLogo (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawName (juce::Graphics&, juce::Point<int> at, const juce::String& name) override;
    juce::Rectangle<int> drawWindow (juce::Graphics&, juce::Rectangle<int> bounds, const juce::String& title, bool darkBody) override;
    void drawScreen (juce::Graphics&, juce::Rectangle<int> screen, const ScreenInfo&) override;
    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> screen, Light) const override;
    void drawPad (juce::Graphics&, juce::Rectangle<int> pad, const PadLook&) override;
    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> pad, Light) const override;
    void drawLabel (juce::Graphics&, const juce::String& text, juce::Rectangle<int> box, juce::Justification, bool dim, bool onDarkBody) override;
    void drawPackCard (juce::Graphics&, juce::Rectangle<int> card, const PackCardLook&) override;
    void drawDecorations (juce::Graphics&, juce::Rectangle<int> area) override;
    void drawActivityLight (juce::Graphics&, juce::Rectangle<int> bounds, bool on) override;
    void drawAppIcon (juce::Graphics&, juce::Rectangle<int> area) override;
    bool drawsPixelArt() const override;

private:
    std::unique_ptr<Skin> fallback;
    std::map<juce::String, std::unique_ptr<Skin>> skins;
    Skin* currentSkin = nullptr; // the fallback or one of skins, never null
};

} // namespace ui
