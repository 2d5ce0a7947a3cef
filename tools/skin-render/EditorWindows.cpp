#include "EditorWindows.h"

#include <EditorScene.h>
#include <support/EditorProbe.h>
#include <ui/editor/Layout.h>

#include <iostream>

namespace render
{
namespace
{
// The window has no pack shelf yet: this one lays the shelf's cards over the
// pads window, through the window's skin, with the PACKS button on.
class Shelf : public juce::Component
{
public:
    Shelf (ui::Editor& e, std::vector<ui::PackCardLook> c)
        : editor (e)
        , cards (std::move (c))
    {
        addAndMakeVisible (closeButton);
        EditorProbe::canvas (editor).addAndMakeVisible (*this);
        setBounds (ui::layout::padsWindow);
        EditorProbe::packsButton (editor).setToggleState (true, juce::dontSendNotification);
    }

    ~Shelf() override
    {
        EditorProbe::packsButton (editor).setToggleState (false, juce::dontSendNotification);
        EditorProbe::canvas (editor).removeChildComponent (this);
    }

    void resized() override { closeButton.setBounds (getWidth() - 62, getHeight() - 20, 52, 15); }

    void paint (juce::Graphics& g) override
    {
        auto& skin = EditorProbe::skins (editor);
        skin.drawWindow (g, getLocalBounds(), "CHOOSE A PACK", false);

        const auto n = (int) cards.size();
        const auto rows = juce::jmax (1, (n + 1) / 2);
        const auto cardWidth = (getWidth() - 24) / 2;
        const auto cardHeight = juce::jmax (0, juce::jmin (56, (juce::jmax (getHeight() - 12, 22) - 8 * rows - 30) / rows));

        for (int i = 0; i < n; ++i)
            skin.drawPackCard (g, { 8 + (i % 2) * (cardWidth + 8), 20 + (i / 2) * (cardHeight + 8), cardWidth, cardHeight }, cards[(size_t) i]);
    }

private:
    ui::Editor& editor;
    std::vector<ui::PackCardLook> cards;
    juce::TextButton closeButton { "CLOSE" };
};

// The processor's shelf rows as cards; the first card that is not the
// playing pack shows hovered.
std::vector<ui::PackCardLook> cardsOf (scene::EditorScene& scene, const juce::String& playingId)
{
    std::vector<ui::PackCardLook> cards;
    bool hovered = false;

    for (const auto& choice : scene.getProcessor().getPackChoices())
    {
        const auto current = choice.id == playingId;
        cards.push_back ({ choice.id, library::headerName (choice.id, choice.name), choice.soundCount, current, ! current && ! hovered, choice.installed });
        hovered = hovered || ! current;
    }

    return cards;
}

juce::String pictureName (const juce::String& prefix, size_t sizeIndex)
{
    return prefix + "-" + ui::Editor::sizes[sizeIndex].name;
}
} // namespace

bool writeEditorWindows (const WritePicture& write)
{
    bool ok = true;

    // Nothing is installed yet: the processor plays no pack and the window
    // shows that it found none.
    {
        scene::EditorScene empty ({});

        for (size_t row = 0; row < ui::Editor::sizes.size(); ++row)
        {
            empty.openEditor ((int) row);
            ok = write (pictureName ("no-pack", row), empty.snapshot()) && ok;
        }

        if (empty.getError().isNotEmpty())
        {
            std::cerr << empty.getError() << '\n';
            ok = false;
        }
    }

    if (! scene::writePacks())
    {
        std::cerr << "cannot write the packs\n";
        return false;
    }

    for (const auto& id : scene::packIds())
    {
        scene::EditorScene scene (id);

        if (scene.getError().isNotEmpty())
        {
            std::cerr << scene.getError() << '\n';
            ok = false;
            continue;
        }

        const auto pad = scene.findPadToHit();

        for (size_t row = 0; row < ui::Editor::sizes.size(); ++row)
        {
            auto& editor = scene.openEditor ((int) row);

            // Kept by the processor for the windows that follow.
            if (row == 0)
            {
                editor.toggleLight (3, ui::Light::lock);
                editor.toggleLight (9, ui::Light::mute);
                editor.refresh();
            }

            if (pad >= 0)
                scene.hitPad (pad, 100.0);

            ok = write (pictureName (id, row), scene.snapshot()) && ok;

            const Shelf shelf (editor, cardsOf (scene, id));
            ok = write (pictureName (id, row) + "-shelf", scene.snapshot()) && ok;
        }

        if (scene.getError().isNotEmpty())
        {
            std::cerr << scene.getError() << '\n';
            ok = false;
        }
    }

    return ok;
}

} // namespace render
