/*
 * Keeps one skin per pack id, built from a table of factories, plus a pixel skin as the fallback,
 * and forwards each drawing call to whichever of them `select` last chose. Lookup in `select` is
 * an exact match on the id; anything else falls back to the pixel skin, so `currentSkin` points at
 * a skin this object owns. The application icon ignores the selection and comes from the fallback.
 */
#include "PackSkins.h"

#include "PixelSkin.h"
#include "ui/skins/PackSkinFactories.h"

namespace ui
{

// A function-local static, so the table is built on the first call and shared by every registry
// made with the default constructor.
const std::vector<PackSkins::Factory>& PackSkins::packSkinFactories()
{
    // One row per pack skin, each made by the factory its own file exports:
    // "vol1" to "vol7", then "starter".
    static const std::vector<Factory> factories {
        { "vol1", makeVol1Skin },
        { "vol2", makeVol2Skin },
        { "vol3", makeVol3Skin },
        { "vol4", makeVol4Skin },
        { "vol5", makeVol5Skin },
        { "vol6", makeVol6Skin },
        { "vol7", makeVol7Skin },
        { "starter", makeStarterSkin },
    };
    return factories;
}

PackSkins::PackSkins()
    : PackSkins (packSkinFactories())
{
}

PackSkins::PackSkins (const std::vector<Factory>& factories)
    : fallback (makePixelSkin())
{
    // A new registry draws with the pixel skin until `select` names a pack that has a skin.
    currentSkin = fallback.get();

    // A duplicate pack id in the table replaces the earlier entry's skin, so the later factory
    // wins.
    for (const auto& factory : factories)
        skins[factory.packId] = factory.make();
}

// The pack skins go first, with their look-and-feels and pictures, then the
// fallback.
PackSkins::~PackSkins()
{
    // The pointer is cleared before the skins it may point into are destroyed; the map is emptied
    // here, while the fallback it never points into is still alive.
    currentSkin = nullptr;
    skins.clear();
}

bool PackSkins::select (const juce::String& packId)
{
    const auto found = skins.find (packId);
    // An unknown or empty id, such as "vol8", picks the fallback.
    auto* chosen = found != skins.end() ? found->second.get() : fallback.get();

    // Selecting the skin that already draws, including an unknown id while the fallback is
    // current, reports no change.
    if (chosen == currentSkin)
        return false;

    currentSkin = chosen;
    return true;
}

juce::LookAndFeel& PackSkins::getLookAndFeel()
{
    // The reference follows the selection: one fetched before a `select` that returned true
    // belongs to the old skin.
    return currentSkin->getLookAndFeel();
}

void PackSkins::drawBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    currentSkin->drawBackground (g, area);
}

void PackSkins::drawLogo (juce::Graphics& g, juce::Rectangle<int> area)
{
    currentSkin->drawLogo (g, area);
}

void PackSkins::drawName (juce::Graphics& g, juce::Point<int> at, const juce::String& name)
{
    currentSkin->drawName (g, at, name);
}

juce::Rectangle<int> PackSkins::drawWindow (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, bool darkBody)
{
    return currentSkin->drawWindow (g, bounds, title, darkBody);
}

void PackSkins::drawScreen (juce::Graphics& g, juce::Rectangle<int> screen, const ScreenInfo& info)
{
    currentSkin->drawScreen (g, screen, info);
}

juce::Rectangle<int> PackSkins::getScreenLightArea (juce::Rectangle<int> screen, Light light) const
{
    return currentSkin->getScreenLightArea (screen, light);
}

void PackSkins::drawPad (juce::Graphics& g, juce::Rectangle<int> pad, const PadLook& look)
{
    currentSkin->drawPad (g, pad, look);
}

juce::Rectangle<int> PackSkins::getPadLightArea (juce::Rectangle<int> pad, Light light) const
{
    return currentSkin->getPadLightArea (pad, light);
}

void PackSkins::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Justification justification, bool dim, bool onDarkBody)
{
    currentSkin->drawLabel (g, text, box, justification, dim, onDarkBody);
}

void PackSkins::drawPackCard (juce::Graphics& g, juce::Rectangle<int> card, const PackCardLook& look)
{
    currentSkin->drawPackCard (g, card, look);
}

void PackSkins::drawDecorations (juce::Graphics& g, juce::Rectangle<int> area)
{
    currentSkin->drawDecorations (g, area);
}

void PackSkins::drawActivityLight (juce::Graphics& g, juce::Rectangle<int> bounds, bool on)
{
    currentSkin->drawActivityLight (g, bounds, on);
}

void PackSkins::drawAppIcon (juce::Graphics& g, juce::Rectangle<int> area)
{
    // Goes to the fallback whatever skin is current.
    fallback->drawAppIcon (g, area);
}

bool PackSkins::drawsPixelArt() const
{
    return currentSkin->drawsPixelArt();
}

} // namespace ui
