/*
 * A bare processor that owns the plug-in's parameter tree, built from params::createLayout(), so
 * tests reach parameters as a host does. Every audio, program and state callback does nothing or
 * returns a fixed value, and there is no editor.
 */
#pragma once

#include <processor/Parameters.h>

namespace fixtures
{

// The smallest processor that can own the plug-in's parameter tree, so
// parameters are checked as a host sees them: through the processor.
class ParameterHost : public juce::AudioProcessor
{
public:
    ParameterHost() = default;

    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    // The using-declaration above keeps the base's double-precision overload visible, which this
    // float override would otherwise hide.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    // State is neither saved nor restored, so parameter values never round-trip through this
    // processor's state calls.
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // The tree registers the layout's parameters with this processor; a null undo manager means no
    // undo history is kept.
    juce::AudioProcessorValueTreeState tree { *this, nullptr, "Params", params::createLayout() };
};

} // namespace fixtures
