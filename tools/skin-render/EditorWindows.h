#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace render
{

// Saves one picture under a name without extension; false when it failed.
using WritePicture = std::function<bool (const juce::String& name, const juce::Image&)>;

// The real window, drawn at each of its sizes through the skin registry:
// "no-pack-<SIZE>" before any pack is installed, then for every pack id of
// the scene "<id>-<SIZE>" with a pad lit and its sound playing, and
// "<id>-<SIZE>-shelf" with the pack shelf laid over the pads. Needs the
// scene's own home folder (scene::FreshHome); writes packs into it. False
// when a pack could not be played or a picture not written.
bool writeEditorWindows (const WritePicture&);

// The window in the pixel look (the Vol. 8 pack) with names in scripts the
// pixel font lacks: its sounds renamed into Latin Extended, Cyrillic and
// Greek words and the preset named in Greek. "names-<pad>-<SIZE>" at each
// size, with the first pad of bank A whose sound holds each word selected.
// Needs the scene's own home folder; false as writeEditorWindows.
bool writeNameWindows (const WritePicture&);

} // namespace render
