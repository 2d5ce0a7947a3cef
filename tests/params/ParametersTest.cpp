/*
 * Checks the plug-in's parameters through a ParameterHost: ids, names, types, order, ranges,
 * defaults, and the texts shown for values and read back from them. The fixture finds parameters
 * by id in the host's tree and reads raw values, which are in the parameter's own units rather
 * than the 0 to 1 values a host sets. The free tests call the id and text functions directly.
 */
#include <processor/Parameters.h>

#include <gtest/gtest.h>
#include <support/ParameterHost.h>
#include <support/Printers.h>

#include <cmath>
#include <limits>

namespace
{
namespace parameterstest
{
namespace
{
using fixtures::ParameterHost;

// A parameter without an id gives an empty string, so the comparison fails with a message instead
// of a crash.
juce::String idOf (const juce::AudioProcessorParameter* parameter)
{
    const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);
    return withId != nullptr ? withId->getParameterID() : juce::String();
}

// -1 never matches the expected hint of 1, so a parameter without an id fails that check.
int versionOf (const juce::AudioProcessorParameter* parameter)
{
    const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);
    return withId != nullptr ? withId->getVersionHint() : -1;
}

class ParametersTest : public ::testing::Test
{
protected:
    ParameterHost host;
    // Bound to the host's list, so it must stay declared after host; members are built in
    // declaration order.
    const juce::Array<juce::AudioProcessorParameter*>& all = host.getParameters();

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        auto* found = host.tree.getParameter (id);
        EXPECT_NE (found, nullptr) << id;
        return *found;
    }

    // The raw value is dB for a level, percent for drive and the choice index for the soft mode.
    float raw (const juce::String& id) { return host.tree.getRawParameterValue (id)->load(); }
};
} // namespace

TEST (ParameterIds, PadIdsAreZeroPaddedPadNumbers)
{
    struct Case
    {
        juce::String id;
        const char* expected;
    };

    // Pad indices start at 0 but ids start at 01: index 9 gives "pad10" and 31 gives "pad32",
    // always two digits.
    const Case cases[] = {
        { params::levelId (0), "pad01_level" },
        { params::muteId (0), "pad01_mute" },
        { params::soloId (0), "pad01_solo" },
        { params::soloId (9), "pad10_solo" },
        { params::levelId (15), "pad16_level" },
        { params::muteId (31), "pad32_mute" },
        { params::levelId (31), "pad32_level" },
        { params::soloId (31), "pad32_solo" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.id, c.expected);
}

TEST (ParameterIds, SharedConstants)
{
    EXPECT_EQ (params::driveId, "clip_drive");
    EXPECT_EQ (params::softLevelId, "soft_level");
    EXPECT_EQ (params::retiredSoftModeId, "soft_mode");
    EXPECT_EQ (params::softLevelNames, (juce::StringArray { "Off", "Light", "Medium", "Heavy" }));
}

TEST_F (ParametersTest, LayoutHoldsPadsInOrderThenDriveThenSoftLevel)
{
    // 98 is 32 pads times level, mute and solo, plus drive and soft level.
    ASSERT_EQ (all.size(), 98);

    for (int pad = 0; pad < 32; ++pad)
    {
        // Pads 0 to 15 are bank A and 16 to 31 bank B, each numbered 01 to 16: pad 16 gives "B01"
        // and pad 31 "B16".
        const auto label = juce::String::charToString ((juce::juce_wchar) (pad < 16 ? 'A' : 'B'))
                           + juce::String (pad % 16 + 1).paddedLeft ('0', 2);
        // Each pad takes three neighbouring slots, so pad p's level sits at 3p: pad 16's level at
        // 48.
        const auto* level = all[3 * pad];
        const auto* mute = all[3 * pad + 1];
        const auto* solo = all[3 * pad + 2];

        EXPECT_EQ (idOf (level), params::levelId (pad));
        EXPECT_EQ (idOf (mute), params::muteId (pad));
        EXPECT_EQ (idOf (solo), params::soloId (pad));
        EXPECT_EQ (level->getName (100), label + " Level");
        EXPECT_EQ (mute->getName (100), label + " Mute");
        EXPECT_EQ (solo->getName (100), label + " Solo");
        EXPECT_NE (dynamic_cast<const juce::AudioParameterFloat*> (level), nullptr);
        EXPECT_NE (dynamic_cast<const juce::AudioParameterBool*> (mute), nullptr);
        EXPECT_NE (dynamic_cast<const juce::AudioParameterBool*> (solo), nullptr);
    }

    EXPECT_EQ (all[0]->getName (100), "A01 Level");
    // 3 * 15 + 2 = 47 is the last slot of bank A, and 95 = 3 * 31 + 2 the last pad slot before
    // drive at 96.
    EXPECT_EQ (all[3 * 15 + 2]->getName (100), "A16 Solo");
    EXPECT_EQ (all[3 * 16]->getName (100), "B01 Level");
    EXPECT_EQ (all[95]->getName (100), "B16 Solo");

    EXPECT_EQ (idOf (all[96]), "clip_drive");
    EXPECT_EQ (all[96]->getName (100), "Soft Clip Drive");
    EXPECT_NE (dynamic_cast<const juce::AudioParameterFloat*> (all[96]), nullptr);

    EXPECT_EQ (idOf (all[97]), "soft_level");
    EXPECT_EQ (all[97]->getName (100), "Soft Mode");
    EXPECT_NE (dynamic_cast<const juce::AudioParameterChoice*> (all[97]), nullptr);

    EXPECT_EQ (host.tree.getParameter (params::retiredSoftModeId), nullptr);

    for (const auto* p : all)
    {
        EXPECT_EQ (versionOf (p), 1) << idOf (p);
        EXPECT_TRUE (p->isAutomatable()) << idOf (p);
        EXPECT_FALSE (p->isMetaParameter()) << idOf (p);
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter) << idOf (p);
    }
}

TEST_F (ParametersTest, RangesAndSkew)
{
    for (int pad = 0; pad < 32; ++pad)
    {
        const auto& range = parameter (params::levelId (pad)).getNormalisableRange();
        EXPECT_EQ (range.start, -60.0f);
        EXPECT_EQ (range.end, 6.0f);
        EXPECT_EQ (range.interval, 0.1f);
        // The float-arithmetic skew, exactly: the double-precision one is 2.1766024.
        EXPECT_EQ (range.skew, 2.1766026f);
        EXPECT_FALSE (range.symmetricSkew);
        // JUCE raises (v - start) / (end - start) to the skew: (-12 + 60) / 66 ≈ 0.727, and 0.727
        // to the power 2.1766 ≈ 0.5, so -12 dB sits at the middle of the control.
        EXPECT_FLOAT_EQ (range.convertTo0to1 (-12.0f), 0.5f);
        EXPECT_EQ (parameter (params::levelId (pad)).getLabel(), "dB");
        EXPECT_EQ (parameter (params::muteId (pad)).getLabel(), "");
        EXPECT_EQ (parameter (params::soloId (pad)).getLabel(), "");
    }

    const auto& drive = parameter (params::driveId).getNormalisableRange();
    EXPECT_EQ (drive.start, 0.0f);
    EXPECT_EQ (drive.end, 100.0f);
    EXPECT_EQ (drive.interval, 0.1f);
    // A skew of 1 keeps drive straight, so normalised 0.5 is 50 %, as ParametersShowTheirTexts
    // relies on.
    EXPECT_EQ (drive.skew, 1.0f);
    EXPECT_EQ (parameter (params::driveId).getLabel(), "%");

    auto* softLevel = dynamic_cast<juce::AudioParameterChoice*> (&parameter (params::softLevelId));
    ASSERT_NE (softLevel, nullptr);
    EXPECT_EQ (softLevel->choices, params::softLevelNames);
    EXPECT_EQ (softLevel->getLabel(), "");
}

TEST_F (ParametersTest, DefaultsAreUnityLevelsNothingMutedNoDriveSoftOff)
{
    for (int pad = 0; pad < 32; ++pad)
    {
        EXPECT_EQ (raw (params::levelId (pad)), 0.0f);
        EXPECT_EQ (raw (params::muteId (pad)), 0.0f);
        EXPECT_EQ (raw (params::soloId (pad)), 0.0f);

        auto& level = parameter (params::levelId (pad));
        // The default is stored normalised; on the skewed range 0 dB is about 0.81, not 0.5, so it
        // is converted back before comparing.
        EXPECT_EQ (level.convertFrom0to1 (level.getDefaultValue()), 0.0f);
        EXPECT_EQ (parameter (params::muteId (pad)).getDefaultValue(), 0.0f);
        EXPECT_EQ (parameter (params::soloId (pad)).getDefaultValue(), 0.0f);
    }

    EXPECT_EQ (raw (params::driveId), 0.0f);
    EXPECT_EQ (parameter (params::driveId).getDefaultValue(), 0.0f);
    EXPECT_EQ (raw (params::softLevelId), 0.0f);
    EXPECT_EQ (parameter (params::softLevelId).getDefaultValue(), 0.0f);
}

TEST (ParameterTexts, LevelTextRoundsHalvesAwayFromZero)
{
    struct Case
    {
        float value;
        const char* text;
    };

    // Values at or below -60 show "-inf dB"; others round to one decimal with halves going away
    // from zero. -0.04 and -0.0 round to zero and show no minus sign.
    const Case cases[] = {
        { -60.0f, "-inf dB" },
        { -75.0f, "-inf dB" },
        { -std::numeric_limits<float>::infinity(), "-inf dB" },
        { -59.96f, "-60.0 dB" },
        { -12.25f, "-12.3 dB" }, // an exact tie in float; ties-to-even would give -12.2
        { -12.35f, "-12.4 dB" },
        { -12.0f, "-12.0 dB" },
        { -0.25f, "-0.3 dB" },
        { 0.25f, "0.3 dB" },
        { 0.0f, "0.0 dB" },
        { -0.04f, "0.0 dB" },
        { -0.0f, "0.0 dB" },
        { 2.75f, "2.8 dB" },
        { 6.0f, "6.0 dB" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (params::levelText (c.value, 3), c.text) << c.value;

    // The length argument changes nothing.
    EXPECT_EQ (params::levelText (-12.25f, 0), "-12.3 dB");
    EXPECT_EQ (params::levelText (-12.25f, 1000), "-12.3 dB");
}

TEST (ParameterTexts, DriveTextIsOffOrPlainPercent)
{
    struct Case
    {
        float value;
        const char* text;
    };

    // Zero and below show "Off"; whole percentages lose their ".0", while 33.3 keeps its decimal.
    const Case cases[] = {
        { 0.0f, "Off" },
        { -1.0f, "Off" },
        { 0.1f, "0.1 %" },
        { 33.3f, "33.3 %" },
        { 50.0f, "50 %" },
        { 100.0f, "100 %" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (params::driveText (c.value, 3), c.text) << c.value;
}

TEST (ParameterTexts, NonFiniteValuesStillGiveTexts)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    // NaN is not at or below -60, so it takes the number branch.
    EXPECT_TRUE (params::levelText (nan, 3).endsWith (" dB"));
    EXPECT_NE (params::levelText (nan, 3), "-inf dB");
    // +inf is not at or below -60 either, so it also takes the number branch.
    EXPECT_EQ (params::levelText (inf, 3), "inf dB");
    EXPECT_TRUE (params::driveText (nan, 3).endsWith (" %"));
    EXPECT_EQ (params::driveText (-inf, 3), "Off");
}

TEST_F (ParametersTest, ParametersShowTheirTexts)
{
    auto& level = parameter (params::levelId (4));
    EXPECT_EQ (level.getText (level.convertTo0to1 (-6.0f), 100), "-6.0 dB");
    // Normalised 0 is the range start, -60 dB, so it shows "-inf dB"; normalised 1 is the end, 6
    // dB.
    EXPECT_EQ (level.getText (0.0f, 100), "-inf dB");
    EXPECT_EQ (level.getText (1.0f, 100), "6.0 dB");

    auto& drive = parameter (params::driveId);
    EXPECT_EQ (drive.getText (0.0f, 100), "Off");
    EXPECT_EQ (drive.getText (0.5f, 100), "50 %");
    EXPECT_EQ (drive.getText (1.0f, 100), "100 %");

    auto& softLevel = parameter (params::softLevelId);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (softLevel.getText (softLevel.convertTo0to1 ((float) i), 100), params::softLevelNames[i]);

    auto& mute = parameter (params::muteId (0));
    EXPECT_EQ (mute.getText (0.0f, 100), "Off");
    EXPECT_EQ (mute.getText (1.0f, 100), "On");
}

TEST_F (ParametersTest, TextsReadBackToValues)
{
    auto& level = parameter (params::levelId (0));
    struct Case
    {
        const char* text;
        float expected;
    };

    // Text without a unit still parses, a value past the end is clamped to 6, and "-inf dB" reads
    // back as the range start.
    const Case levelCases[] = {
        { "-12.3 dB", -12.3f },
        { "0.0 dB", 0.0f },
        { "6.0 dB", 6.0f },
        { "-6", -6.0f },
        { "20 dB", 6.0f }, // clamped to the range
        { "-inf dB", -60.0f },
    };

    for (const auto& c : levelCases)
        EXPECT_NEAR (level.convertFrom0to1 (level.getValueForText (c.text)), c.expected, 1.0e-4f) << c.text;

    auto& drive = parameter (params::driveId);
    EXPECT_NEAR (drive.convertFrom0to1 (drive.getValueForText ("50 %")), 50.0f, 1.0e-4f);
    EXPECT_NEAR (drive.convertFrom0to1 (drive.getValueForText ("0.1 %")), 0.1f, 1.0e-4f);

    auto& softLevel = parameter (params::softLevelId);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (softLevel.convertFrom0to1 (softLevel.getValueForText (params::softLevelNames[i])), (float) i);

    auto& solo = parameter (params::soloId (0));
    EXPECT_EQ (solo.getValueForText ("On"), 1.0f);
    EXPECT_EQ (solo.getValueForText ("Off"), 0.0f);
}

TEST_F (ParametersTest, SoftLevelRawValueIsTheChoiceIndex)
{
    auto& softLevel = parameter (params::softLevelId);

    for (int i = 0; i < 4; ++i)
    {
        // Set normalised, as a host would; the raw value then holds the index 0 to 3, not i / 3.
        softLevel.setValueNotifyingHost (softLevel.convertTo0to1 ((float) i));
        EXPECT_EQ (raw (params::softLevelId), (float) i);
    }

    auto& level = parameter (params::levelId (7));
    level.setValueNotifyingHost (level.convertTo0to1 (-12.0f));
    EXPECT_NEAR (raw (params::levelId (7)), -12.0f, 1.0e-4f);
    // Setting one pad's level leaves its neighbour at the default.
    EXPECT_EQ (raw (params::levelId (6)), 0.0f);
}
} // namespace parameterstest
} // namespace
