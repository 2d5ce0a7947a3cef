/*
 * Drives editor scenes through every window size and hands each snapshot, under a name, to the
 * caller's write function. The empty scene comes first, before any packs are written. Then each
 * pack's scene is drawn lit and playing, once plain and once with the shelf open. For the name
 * pictures, one pack's sound files are renamed on disk before its scene opens. A failure is
 * recorded in ok and the remaining pictures are still tried, except when packs cannot be written
 * or a rename fails.
 */
#include "EditorWindows.h"

#include <EditorScene.h>
#include <platform/UserFolders.h>
#include <support/EditorProbe.h>
#include <support/ProcessorProbe.h>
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
    // Opens the shelf for the lifetime of this object and closes it in the destructor. Copying is
    // deleted so that it is closed only once. If every card is current, none is hovered.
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
            // write is called before ok is tested, so an earlier failure does not skip the later
            // pictures.
            ok = write (pictureName ("no-pack", row), empty.snapshot()) && ok;
        }

        if (empty.getError().isNotEmpty())
        {
            std::cerr << empty.getError() << '\n';
            ok = false;
        }
    }

    // Packs are written only after the empty scene has been drawn, so that scene finds none.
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
            // A pack whose scene failed draws no pictures; the other packs still do.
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

            // A negative pad means the scene found none to hit; that window is drawn unlit.
            if (pad >= 0)
                scene.hitPad (pad, 100.0);

            ok = write (pictureName (id, row), scene.snapshot()) && ok;

            // The shelf stays open just for the next snapshot and closes before the next size
            // opens.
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

bool writeNameWindows (const WritePicture& write)
{
    if (! scene::writePacks())
    {
        std::cerr << "cannot write the packs\n";
        return false;
    }

    // "Səs ɓɗ", "Бочка", "Ωμέγα": the maker's prefix stays, so that the
    // sounds keep their place in the pack.
    const juce::StringArray words { juce::String::fromUTF8 ("S\xc9\x99s \xc9\x93\xc9\x97"),
                                    juce::String::fromUTF8 ("\xd0\x91\xd0\xbe\xd1\x87\xd0\xba\xd0\xb0"),
                                    juce::String::fromUTF8 ("\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1") };
    const auto pack = platform::userMusicFolder().getChildFile ("Q.Zan - Drum Kit Vol. 8").getChildFile ("One Shots");
    auto files = pack.findChildFiles (juce::File::findFiles, true, "*.wav");
    // Sorting by full path, ignoring case, gives the same order and so the same names on every
    // run.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });

    for (int i = 0; i < files.size(); ++i)
    {
        // Files cycle through the three words, and each name ends with its place counted from 1:
        // the fifth file (i = 4) gets the second word and the number 5.
        const auto renamed = files[i].getSiblingFile ("Q.Zan V8 - " + words[i % words.size()] + " " + juce::String (i + 1) + ".wav");

        if (! files.getReference (i).moveFileTo (renamed))
        {
            std::cerr << "cannot rename " << files[i].getFullPathName() << '\n';
            return false;
        }
    }

    scene::EditorScene scene ("vol8");

    if (scene.getError().isNotEmpty())
    {
        std::cerr << scene.getError() << '\n';
        return false;
    }

    ProcessorProbe::model (scene.getProcessor()).setPresetName (words[2] + " 4");
    bool ok = true;

    for (size_t row = 0; row < ui::Editor::sizes.size(); ++row)
    {
        auto& editor = scene.openEditor ((int) row);
        const auto playing = ProcessorProbe::model (scene.getProcessor()).currentKit();

        // The first pad of bank A whose sound holds each word.
        for (const auto& word : words)
        {
            int pad = 0;

            // Searches bank A only; reaching padsPerBank means no sound there contains the word.
            while (pad < kit::padsPerBank && ! playing.sounds[(size_t) pad].contains (word))
                ++pad;

            if (pad == kit::padsPerBank)
            {
                std::cerr << "no pad of bank A holds a sound named \"" << word << "\"\n";
                ok = false;
                continue;
            }

            scene.hitPad (pad, 100.0);
            editor.refresh();
            ok = write ("names-" + juce::String (pad + 1) + "-" + ui::Editor::sizes[row].name, scene.snapshot()) && ok;
        }
    }

    // Also false when the scene reported an error while drawing.
    return ok && scene.getError().isEmpty();
}

} // namespace render
