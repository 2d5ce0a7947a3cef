#include <EditorScene.h>
#include <support/EditorProbe.h>

#include <benchmark/benchmark.h>

#include <optional>

namespace
{
// The pack ids whose windows are measured: the pixel skin's ("vol8", which
// has no skin of its own) and every pack with a skin in the registry.
juce::StringArray measuredPackIds()
{
    juce::StringArray ids { "vol8" };

    for (const auto& factory : ui::PackSkins::packSkinFactories())
        ids.addIfNotAlreadyThere (factory.packId);

    return ids;
}

// The generated packs, written into the benchmark's own home folder once.
bool packsWritten()
{
    static const bool written = scene::writePacks();
    return written;
}

// A scene on the pack, or none after reporting the failure.
std::unique_ptr<scene::EditorScene> sceneFor (benchmark::State& state, const juce::String& packId)
{
    if (! packsWritten())
    {
        state.SkipWithError ("the packs could not be written");
        return nullptr;
    }

    auto made = std::make_unique<scene::EditorScene> (packId);

    if (made->getError().isNotEmpty())
    {
        state.SkipWithError (made->getError().toRawUTF8());
        return nullptr;
    }

    return made;
}

// The window at a size as it stands between two repaints: a pad lit, its
// sound playing on the screen, everything painted once (the first paint also
// prepares what the skin keeps between paints).
struct LitWindow
{
    std::unique_ptr<scene::EditorScene> scene;
    ui::Editor* editor = nullptr;
    juce::Component* litPadView = nullptr;
    juce::Rectangle<int> litPad; // window points
    juce::Image image;

    // Marks `changed` as its own repaint does, then paints `region` (window
    // points) as the window system asks for it; a window that keeps a
    // picture between paints then draws what changed again.
    void paint (juce::Component& changed, juce::Rectangle<int> region)
    {
        changed.repaint();
        juce::Graphics g (image);
        g.reduceClipRegion (region);
        editor->paintEntireComponent (g, true);
    }
};

std::optional<LitWindow> litWindow (benchmark::State& state, const juce::String& packId, int sizeIndex)
{
    LitWindow window { sceneFor (state, packId) };

    if (window.scene == nullptr)
        return std::nullopt;

    const auto pad = window.scene->findPadToHit();

    if (pad < 0)
    {
        state.SkipWithError ("no pad with a long enough sound");
        return std::nullopt;
    }

    window.editor = &window.scene->openEditor (sizeIndex);

    if (window.scene->getError().isNotEmpty())
    {
        state.SkipWithError (window.scene->getError().toRawUTF8());
        return std::nullopt;
    }

    window.scene->hitPad (pad, 50.0);
    window.litPadView = &EditorProbe::pad (*window.editor, pad);
    window.litPad = window.scene->padBounds (pad);
    window.image = juce::Image (juce::Image::ARGB, window.editor->getWidth(), window.editor->getHeight(), true);
    window.paint (EditorProbe::canvas (*window.editor), window.image.getBounds());
    return window;
}

// The timer's refresh with nothing changed: 32 loaded pads, a fixed clock.
void BM_EditorRefresh (benchmark::State& state)
{
    auto scene = sceneFor (state, "starter");

    if (scene == nullptr)
        return;

    if (scene->loadedPads() != kit::numPads)
    {
        state.SkipWithError ("the starter kit does not fill every pad");
        return;
    }

    auto& editor = scene->openEditor (0);
    editor.refresh();

    for (auto _ : state)
        editor.refresh();
}

// A full repaint of the window into an image of its size.
void BM_EditorPaint (benchmark::State& state, const juce::String& packId, int sizeIndex)
{
    if (auto window = litWindow (state, packId, sizeIndex))
        for (auto _ : state)
            window->paint (EditorProbe::canvas (*window->editor), window->image.getBounds());
}

// What the window repaints when one lit pad changes: everything that lies in
// the pad's region, clipped to it.
void BM_PadRepaint (benchmark::State& state, const juce::String& packId, int sizeIndex)
{
    if (auto window = litWindow (state, packId, sizeIndex))
        for (auto _ : state)
            window->paint (*window->litPadView, window->litPad);
}

[[maybe_unused]] const bool registered = []
{
    benchmark::RegisterBenchmark ("BM_EditorRefresh", BM_EditorRefresh)->Unit (benchmark::kMicrosecond);

    for (const auto& id : measuredPackIds())
    {
        for (int row = 0; row < (int) ui::Editor::sizes.size(); ++row)
        {
            const auto name = "BM_EditorPaint/" + id + "/" + ui::Editor::sizes[(size_t) row].name;
            benchmark::RegisterBenchmark (name.toRawUTF8(), BM_EditorPaint, id, row)->Unit (benchmark::kMillisecond);
        }

        for (int row = 0; row < (int) ui::Editor::sizes.size(); ++row)
        {
            const auto name = "BM_PadRepaint/" + id + "/" + ui::Editor::sizes[(size_t) row].name;
            benchmark::RegisterBenchmark (name.toRawUTF8(), BM_PadRepaint, id, row)->Unit (benchmark::kMicrosecond);
        }
    }

    return true;
}();
} // namespace
