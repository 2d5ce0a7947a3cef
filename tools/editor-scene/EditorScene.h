#pragma once

#include <processor/PluginProcessor.h>
#include <ui/editor/Editor.h>

#include <memory>

// The real window on a real processor that plays a generated pack, for the
// skin renderer and the benchmarks. The packs live in a home folder of the
// scene's own; the window stands on a desktop with no display, so it has
// exactly its size row's scale, and its clock moves only when the scene
// moves it. Message thread only; nothing here runs the message loop.
namespace scene
{

// Points HOME at a fresh folder in /tmp and removes that folder again when it
// goes; without a DISPLAY, points that at a display that cannot exist. Make
// it before JUCE first resolves a special location or opens a display: the
// application folder is worked out once per process.
class FreshHome
{
public:
    FreshHome();
    ~FreshHome();

    FreshHome (const FreshHome&) = delete;
    FreshHome& operator= (const FreshHome&) = delete;

private:
    juce::File folder;
};

// The pack ids the window is shown on: the starter kit, every volume, and
// "vol9", which no skin is made for.
const juce::StringArray& packIds();

// Writes the synthesised starter kit into ~/Music and, for every other id of
// packIds(), a pack folder that pack discovery recognises, holding a few of
// the starter kit's sounds under the volume's file names. False when a file
// could not be written.
bool writePacks();

class EditorScene
{
public:
    // A processor that plays `packId`, prepared, with every pad loaded and
    // the sounds handed to the audio side. An empty id keeps whatever the
    // processor plays at start-up (nothing, before writePacks).
    explicit EditorScene (const juce::String& packId);
    ~EditorScene();

    // Empty when the pack plays, its pads loaded and every window opened at
    // its size; otherwise what failed.
    const juce::String& getError() const noexcept { return error; }

    PluginProcessor& getProcessor() noexcept { return *processor; }

    // The pads whose sound has loaded.
    int loadedPads() const;

    // Opens the window, in place of one already open, at row `sizeIndex` of
    // ui::Editor::sizes (stored as the settings file's "windowSize").
    ui::Editor& openEditor (int sizeIndex);
    ui::Editor& getEditor() noexcept { return *editor; }

    // A pad of bank A other than the first whose sound lasts 0.3 s or more,
    // so that a playhead shows on the screen; -1 when there is none.
    int findPadToHit() const;

    // Plays `pad` by MIDI. The window notices the hit at its next tick, which
    // selects and lights the pad, and is refreshed `msLater` after it: the
    // pad stays lit for 120 ms and the screen's playhead has moved on.
    void hitPad (int pad, double msLater);

    // The pad's view in window points, as a repaint of it would cover.
    juce::Rectangle<int> padBounds (int pad);

    // The whole window, one image pixel per window point.
    juce::Image snapshot();

private:
    void playBlock (const juce::MidiBuffer&);

    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<ui::Editor> editor;
    double now = 1.0e6; // clock ms; well past 0, which means "never hit"
    juce::String error;
};

} // namespace scene
