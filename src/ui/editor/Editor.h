#pragma once

#include <kit/KitLoader.h>
#include <kit/KitModel.h>
#include <library/Pack.h>
#include <library/PackDiscovery.h>
#include <processor/PadActivity.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace ui
{

// The plug-in window. It reads the parameters, the playing pack, the kit
// model, the loader and the pad activity through references that the
// processor hands it, and reaches the rest of the processor only through the
// services of its Engine. The host destroys it before the processor.
class Editor : public juce::AudioProcessorEditor
{
public:
    // The processor's services, called on the message thread only. Any of
    // them may be empty.
    struct Engine
    {
        // The host transport was playing at the last audio block.
        std::function<bool()> isHostPlaying;
        // Plays the Vol. 8 one-shots folder at or just under the folder.
        std::function<bool (const juce::File&)> usePackFolder;
        // The pack shelf's rows, in pack order.
        std::function<std::vector<library::PackChoice>()> listPacks;
        // Plays the pack with this id.
        std::function<bool (const juce::String&)> switchToPack;
        // Searches the user's folders for the Vol. 8 folder while the pack is
        // empty; true when the playing pack holds sounds afterwards.
        std::function<bool()> findVol8Folder;
        // Remembers a folder of packs; the names of the packs found in it.
        std::function<juce::StringArray (const juce::File&)> addPacksFolder;
    };

    static constexpr int searchDelayMs = 300;

    Editor (juce::AudioProcessor& editedProcessor,
            juce::AudioProcessorValueTreeState& parameters,
            const library::Pack& pack,
            kit::KitModel& model,
            const kit::KitLoader& loader,
            PadActivity& activity,
            Engine engine);
    ~Editor() override;

    // The automatic Vol. 8 search is pending or running.
    bool isSearching() const noexcept { return searching; }

    const Engine& getEngine() const noexcept { return engine; }

    void paint (juce::Graphics& g) override;

private:
    void waitForSearch (double dueMs);
    void runDelayedSearch();
    void refresh();

    juce::AudioProcessorValueTreeState& parameters;
    const library::Pack& pack;
    kit::KitModel& model;
    const kit::KitLoader& loader;
    PadActivity& activity;
    Engine engine;
    bool searching = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

} // namespace ui
