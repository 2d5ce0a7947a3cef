#pragma once

#include <kit/Sound.h>

// Sounds for engine tests. Constant (DC) samples make every expected output a
// simple product of velocity, pad gain and fade.
inline Sound* makeConstantSound (float value, int length, double sampleRate, int channels = 2)
{
    auto* sound = new Sound;
    sound->buffer.setSize (channels, length);

    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (sound->buffer.getWritePointer (c), value, length);

    sound->sampleRate = sampleRate;
    return sound;
}
