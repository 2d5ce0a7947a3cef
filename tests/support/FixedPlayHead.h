#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host transport that is playing or stopped as the test says.
struct FixedPlayHead : juce::AudioPlayHead
{
    bool playing = false;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        return info;
    }
};
