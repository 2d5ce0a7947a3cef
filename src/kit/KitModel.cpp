/*
 * Keeps the undo history, the live lock flags and the preset name under `lock`, and hands every
 * new current kit to the loader. Edits run through edit, which applies a change under the lock,
 * then calls onEdit and sends the change message once the lock is released. push cuts off the redo
 * tail, appends the kit and caps the history; apply then recomputes choke groups and calls
 * setWanted with the lock still held, so the model's lock comes before the loader's. restore bumps
 * the generation, which makes edits and loads made for an older kit do nothing.
 */
#include "KitModel.h"

namespace kit
{

WorkingKit::WorkingKit (const Kit& kit, std::uint64_t generation)
    : Kit (kit)
    , copiedFrom (generation)
{
}

KitModel::KitModel (const library::Pack& packToPlay, KitLoader& kitLoader)
    : pack (packToPlay)
    , loader (kitLoader)
    , history { defaultKit (packToPlay) }
{
    // apply expects its caller to hold `lock`, the constructor included.
    const juce::ScopedLock sl (lock);
    apply();
}

void KitModel::apply()
{
    const auto& kit = history[current];

    // Atomic stores, because the audio thread reads the choke groups without a lock.
    for (size_t pad = 0; pad < chokeGroups.size(); ++pad)
        chokeGroups[pad].store (library::chokeGroupFor (kit.sounds[pad]));

    loader.setWanted (kit);
}

bool KitModel::push (const Kit& kit)
{
    if (kit == history[current])
        return false;

    // Drops the redo tail: with 5 kits and current at 2, kits 3 and 4 go before the new one is
    // appended.
    history.erase (history.begin() + (std::ptrdiff_t) current + 1, history.end());
    history.push_back (kit);

    // At 102 kits the oldest is dropped, leaving 101 with current at 100.
    if (history.size() > maxHistory)
        history.erase (history.begin());

    current = history.size() - 1;
    apply();
    return true;
}

template <typename Edit>
void KitModel::edit (Edit&& makeEdit)
{
    std::function<void (std::uint64_t)> edited;
    std::uint64_t editedGeneration = 0;

    {
        const juce::ScopedLock sl (lock);

        if (! makeEdit())
            return;

        editedGeneration = generation;
        // Copied under the lock and called after release, so the callback may take the locks
        // ordered before this one.
        edited = onEdit;
    }

    if (edited)
        edited (editedGeneration);

    sendChangeMessage();
}

void KitModel::change (const WorkingKit& kit)
{
    // The && short-circuits: a kit copied from an older generation never reaches push.
    edit ([&]
          { return kit.copiedFrom == generation && push (kit); });
}

bool KitModel::load (const Kit& kit, std::uint64_t kitGeneration)
{
    bool loaded = false;

    edit ([&]
          {
              if (kitGeneration != generation)
                  return false;

              // The locks change even when push finds the same sounds, and returning true
              // announces the load either way.
              locked = kit.locked;
              push (kit);
              loaded = true;
              return true; });

    return loaded;
}

void KitModel::restore (const Kit& kit)
{
    {
        const juce::ScopedLock sl (lock);
        history.assign (1, kit);
        current = 0;
        locked = kit.locked;
        // Every WorkingKit and generation read before this point is now stale.
        ++generation;
        apply();
    }

    sendChangeMessage();
}

void KitModel::setPresetName (const juce::String& name, const juce::File& file)
{
    rename (name, file, std::nullopt);
}

bool KitModel::setPresetName (const juce::String& name, const juce::File& file, std::uint64_t kitGeneration)
{
    return rename (name, file, kitGeneration);
}

bool KitModel::rename (const juce::String& name, const juce::File& file, std::optional<std::uint64_t> kitGeneration)
{
    {
        const juce::ScopedLock sl (lock);

        if (kitGeneration.has_value() && *kitGeneration != generation)
            return false;

        // An unchanged name and file count as success but send no change message.
        if (name == presetName && file == presetFile)
            return true;

        presetName = name;
        presetFile = file;
    }

    sendChangeMessage();
    return true;
}

std::uint64_t KitModel::getGeneration() const
{
    const juce::ScopedLock sl (lock);
    return generation;
}

juce::String KitModel::getPresetName() const
{
    const juce::ScopedLock sl (lock);
    return presetName;
}

juce::File KitModel::getPresetFile() const
{
    const juce::ScopedLock sl (lock);
    return presetFile;
}

WorkingKit KitModel::currentKit() const
{
    const juce::ScopedLock sl (lock);
    WorkingKit kit { history[current], generation };
    kit.locked = locked;
    return kit;
}

bool KitModel::canUndo() const
{
    const juce::ScopedLock sl (lock);
    return current > 0;
}

bool KitModel::canRedo() const
{
    const juce::ScopedLock sl (lock);
    return current + 1 < history.size();
}

void KitModel::undo()
{
    edit ([this]
          {
              if (current == 0)
                  return false;

              --current;
              apply();
              return true; });
}

void KitModel::redo()
{
    edit ([this]
          {
              if (current + 1 >= history.size())
                  return false;

              ++current;
              apply();
              return true; });
}

void KitModel::toggleLock (int pad)
{
    if (! isValidPad (pad))
        return;

    edit ([this, pad]
          {
              locked[(size_t) pad] = ! locked[(size_t) pad];
              return true; });
}

} // namespace kit
