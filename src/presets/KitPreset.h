#pragma once

#include <kit/Kit.h>
#include <kit/KitModel.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace presets
{

inline const juce::String rootTag { "DorvanixPreset" };
inline const juce::String fileExtension { ".dorvkit" };

// A saved kit with the pads' levels and mutes, the clipper drive and the soft
// level.
struct KitPreset
{
    juce::String name;
    kit::Kit kit;
    std::array<float, kit::numPads> levels {}; // dB, -60 to +6
    std::array<bool, kit::numPads> muted {};
    float drive = 0.0f; // %, 0 to 100
    int softLevel = 0; // 0 Off to 3 Heavy
};

// Makes the preset the playing state: locks, kit, name (with the file it was
// loaded from, if any), then each pad's level and mute, the drive and the
// soft level, each set as one host gesture. The preset's kit was built for
// the pack that played while the model held the kit of `generation`; when a
// host state or a pack switch has replaced that kit since, nothing changes
// and the result is false. Message thread.
bool apply (const KitPreset& preset,
            std::uint64_t generation,
            kit::KitModel& model,
            juce::AudioProcessorValueTreeState& parameters,
            const juce::File& file = {});

// The pack a preset file's kit belongs to; "vol8" when the file cannot tell.
juce::String packIdOf (const juce::File& file);

struct PresetFolder
{
    juce::File folder;

    // The file a preset of that name is saved to.
    juce::File fileFor (const juce::String& name) const;
};

} // namespace presets
