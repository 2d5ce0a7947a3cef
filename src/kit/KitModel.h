#pragma once

#include "Kit.h"
#include "KitLoader.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kit
{

class KitModel;

// A copy of the model's current kit, to change and hand back to
// KitModel::change. It remembers which kit it was copied from, so an edit
// of a kit that has since been replaced (a host state, a pack switch) is
// not played. Only the model makes one.
class WorkingKit : public Kit
{
private:
    friend class KitModel;
    WorkingKit (const Kit& kit, std::uint64_t generation);

    std::uint64_t copiedFrom; // the model generation of the kit copied
};

// The kit that is playing: an undo history, the live lock flags (undo and
// redo leave them alone), the last preset's name, the shuffle's score
// function and generator, and the choke groups the audio thread reads. Every
// change goes through here, reaches the loader and is announced with an
// (asynchronous, coalescing) change message, sent only after `lock` is
// released.
//
// Message thread, and the host's thread for construction and state; `lock`
// is taken before the loader's lock and never on the audio thread.
class KitModel : public juce::ChangeBroadcaster
{
public:
    static constexpr size_t maxHistory = 101;

    KitModel (const library::Pack& pack, KitLoader& loader);

    // Recomputes the choke groups and hands the current kit to the loader.
    // The caller holds `lock`.
    void apply();

    // A new undo step, unless the sound ids equal the current ones or the
    // kit was copied from one the model holds no more (a restore came in
    // between): such an edit changes nothing, the undo history included.
    void change (const WorkingKit& kit);

    // A whole kit the musician chose (a preset, the default kit), built for
    // the pack that played while the model held the kit of `generation`
    // (read before building it): its locks become the live ones and its
    // sounds a new undo step unless they are the same. Announced even when
    // nothing changed. When a restore came in between (a host state, a pack
    // switch), the kit was built for what plays no more: nothing changes and
    // the result is false.
    bool load (const Kit& kit, std::uint64_t generation);

    // Starts a new history with this kit alone; its locks become the live ones.
    void restore (const Kit& kit);

    // The last preset's name, and the file it was last loaded from or saved
    // to: none when the name came from elsewhere (the default kit, a
    // project's state), since a name does not tell its file.
    void setPresetName (const juce::String& name, const juce::File& file = {});

    // The same, for the kit of `generation` (a preset saved from it): false,
    // and the name stays, when a restore has replaced that kit.
    bool setPresetName (const juce::String& name, const juce::File& file, std::uint64_t generation);
    juce::String getPresetName() const;
    juce::File getPresetFile() const;

    // The current history kit with the live lock flags.
    WorkingKit currentKit() const;

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    void toggleLock (int pad);

    // Counts the kits the model was given whole (restore): the generation of
    // the current kit. Edits within a generation do not count.
    std::uint64_t getGeneration() const;

    // Called after each change the musician makes to the current kit: change,
    // load, undo, redo and toggleLock when they change something, never
    // restore (a kit the musician did not make). Gets the generation of the
    // kit the edit changed: a restore on another thread between the edit and
    // this call has already replaced that kit. Runs on the editing thread
    // with `lock` released, so it may take the locks ordered before it.
    // Assigned under `lock`.
    std::function<void (std::uint64_t editedGeneration)> onEdit;

    const library::Pack& pack;
    KitLoader& loader;

    // Guards history, current, locked, presetName, presetFile, score and
    // generation.
    juce::CriticalSection lock;
    std::vector<Kit> history;
    std::array<bool, numPads> locked {};
    juce::String presetName;
    juce::File presetFile;
    std::function<float (const juce::String&)> score;
    size_t current = 0;
    std::uint64_t generation = 0;

    // Message thread only.
    juce::Random random;

    // Written under `lock` by apply, read by the audio thread without one.
    std::array<std::atomic<int>, numPads> chokeGroups {};

private:
    // The caller holds `lock`. False when the sounds are the current ones.
    bool push (const Kit& kit);

    // Sets the preset name, only for the kit of that generation when one is
    // given. The caller holds no lock.
    bool rename (const juce::String& name, const juce::File& file, std::optional<std::uint64_t> generation);

    // Makes an edit of the current kit under `lock` (the function says whether
    // it changed anything) and announces it once the lock is released. The
    // caller holds no lock.
    template <typename Edit>
    void edit (Edit&& makeEdit);
};

} // namespace kit
