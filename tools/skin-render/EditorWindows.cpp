#include "EditorWindows.h"

#include <EditorScene.h>
#include <support/EditorProbe.h>
#include <ui/editor/Layout.h>

#include <iostream>

namespace render
{
namespace
{
// The window's own shelf, opened by its PACKS button, with the first card
// that is not the playing pack hovered.
class OpenShelf
{
public:
    explicit OpenShelf (ui::Editor& e)
        : editor (e)
    {
        editor.togglePackShelf();
        auto& shelf = EditorProbe::shelf (editor);
        auto cards = shelf.getCards();

        for (auto& card : cards)
            if (! card.current)
            {
                card.hovered = true;
                break;
            }

        shelf.setCards (cards);
    }

    ~OpenShelf() { editor.closePackShelf(); }

    OpenShelf (const OpenShelf&) = delete;
    OpenShelf& operator= (const OpenShelf&) = delete;

private:
    ui::Editor& editor;
};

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

            const OpenShelf shelf (editor);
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
