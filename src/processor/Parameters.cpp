#include "Parameters.h"

#include <kit/Kit.h>

#include <cmath>

namespace params
{

namespace
{
constexpr int idVersion = 1;
constexpr float minimumLevelDb = -60.0f;

juce::String padPrefix (int pad)
{
    return "pad" + juce::String (pad + 1).paddedLeft ('0', 2) + "_";
}

// -60 to +6 dB in steps of 0.1 with -12 dB at the centre of the travel,
// skewed in float arithmetic: the double-precision skew differs in the last
// place and would move every normalised level a hair.
juce::NormalisableRange<float> levelRange()
{
    juce::NormalisableRange<float> range { minimumLevelDb, 6.0f, 0.1f };
    range.setSkewForCentre (-12.0f);
    return range;
}
} // namespace

juce::String levelId (int pad) { return padPrefix (pad) + "level"; }
juce::String muteId (int pad) { return padPrefix (pad) + "mute"; }
juce::String soloId (int pad) { return padPrefix (pad) + "solo"; }

juce::String levelText (float value, int)
{
    if (value <= minimumLevelDb)
        return "-inf dB";

    // juce::String (x, 1) rounds exact ties to even, so -12.25 would read
    // -12.2. A float times ten is exact in double, which makes the tie visible
    // to std::round (halves away from zero); the tenths left over print
    // without any tie. Adding +0 turns the -0 of levels just below zero into
    // 0, so they read "0.0 dB", not "-0.0 dB".
    const auto tenths = std::round ((double) value * 10.0) + 0.0;
    return juce::String (tenths / 10.0, 1) + " dB";
}

juce::String driveText (float value, int)
{
    if (value <= 0.0f)
        return "Off";

    return juce::String (value) + " %";
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        const auto label = kit::padName (pad);

        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { levelId (pad), idVersion },
                                                                 label + " Level",
                                                                 levelRange(),
                                                                 0.0f,
                                                                 juce::AudioParameterFloatAttributes()
                                                                     .withLabel ("dB")
                                                                     .withStringFromValueFunction (levelText)));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { muteId (pad), idVersion }, label + " Mute", false));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { soloId (pad), idVersion }, label + " Solo", false));
    }

    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { driveId, idVersion },
                                                             "Soft Clip Drive",
                                                             juce::NormalisableRange<float> { 0.0f, 100.0f, 0.1f },
                                                             0.0f,
                                                             juce::AudioParameterFloatAttributes()
                                                                 .withLabel ("%")
                                                                 .withStringFromValueFunction (driveText)));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { softLevelId, idVersion }, "Soft Mode", softLevelNames, 0));

    return layout;
}

} // namespace params
