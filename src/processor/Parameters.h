#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's 98 host parameters. Their ids are the keys hosts automate and
// the host state, presets, the kit loader and the editor look them up by, so
// they never change.
namespace params
{

inline const juce::String driveId { "clip_drive" };
inline const juce::String softLevelId { "soft_level" };

// Choice names of the soft level in index order; the raw value of the soft
// level parameter is the index.
inline const juce::StringArray softLevelNames { "Off", "Light", "Medium", "Heavy" };

// Id of the former on/off soft mode. No longer in the layout: only the host
// state reader looks for it, to carry old values over.
inline const juce::String retiredSoftModeId { "soft_mode" };

// Per-pad ids for pads 0 to 31 ("pad01_level" to "pad32_solo"). The pad is
// not range-checked.
juce::String levelId (int pad);
juce::String muteId (int pad);
juce::String soloId (int pad);

// Value texts; the length argument is accepted for the framework's
// string-from-value signature and ignored.
juce::String levelText (float value, int maximumLength);
juce::String driveText (float value, int maximumLength);

// Level, mute and solo of every pad in pad order, then the drive and the
// soft level.
juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

} // namespace params
