#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <set>

// Loads the built VST3 and LV2 the way a host does and checks what a host
// sees: identity, buses, parameters, latency and a played note.
namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;

// Every test process has a fresh HOME; the starter kit written into its
// Music folder is what the plug-in plays there.
void installStarterKit()
{
    static const bool written = []
    {
        const auto music = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Music");
        juce::ChildProcess maker;
        return maker.start (juce::StringArray { ZVR_MAKE_DEMO_PACK, music.getFullPathName() }) && maker.waitForProcessToFinish (60000)
               && maker.getExitCode() == 0;
    }();

    ASSERT_TRUE (written);
}

juce::StringArray expectedParameterIds()
{
    juce::StringArray ids;

    for (int pad = 1; pad <= 32; ++pad)
        for (const auto* kind : { "level", "mute", "solo" })
            ids.add ("pad" + juce::String (pad).paddedLeft ('0', 2) + "_" + kind);

    ids.add ("clip_drive");
    ids.add ("soft_level");
    return ids;
}

struct Hosted
{
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription description;
    juce::String error;

    explicit Hosted (const juce::String& formatName)
    {
        installStarterKit();
        formats.addDefaultFormats();
        juce::OwnedArray<juce::PluginDescription> found;

        for (auto* format : formats.getFormats())
        {
            if (format->getName() != formatName)
                continue;

            if (formatName == "VST3")
            {
                format->findAllTypesForFile (found, ZVR_VST3_BUNDLE);
            }
            else
            {
                const juce::FileSearchPath path (juce::File (ZVR_LV2_BUNDLE).getParentDirectory().getFullPathName());

                for (const auto& id : format->searchPathsForPlugins (path, false, false))
                    if (id == ZVR_LV2_URI)
                        format->findAllTypesForFile (found, id);
            }
        }

        if (found.isEmpty())
        {
            error = "no " + formatName + " plug-in found";
            return;
        }

        description = *found[0];
        instance = formats.createPluginInstance (description, rate, blockSize, error);
    }

    // Main output peak over a few blocks after a note-on for pad A01.
    float playNote()
    {
        instance->prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> buffer (instance->getTotalNumOutputChannels(), blockSize);
        float peak = 0.0f;

        // The loader needs a moment before the first note can sound.
        for (int block = 0; block < 400 && peak < 0.01f; ++block)
        {
            juce::MidiBuffer midi;

            if (block % 20 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 127), 0);

            buffer.clear();
            instance->processBlock (buffer, midi);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                peak = juce::jmax (peak, buffer.getMagnitude (channel, 0, blockSize));

            // Latency changes reach the host as messages, as in any host.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        return peak;
    }
};

class PluginHost : public testing::TestWithParam<const char*>
{
};
} // namespace

TEST_P (PluginHost, LoadsAsAnInstrumentWithMainAnd32PadOutputs)
{
    Hosted hosted (GetParam());
    ASSERT_NE (hosted.instance, nullptr) << hosted.error;
    auto& plugin = *hosted.instance;

    EXPECT_EQ (plugin.getName(), "ZVR-1");
    EXPECT_TRUE (hosted.description.isInstrument);
    EXPECT_TRUE (plugin.acceptsMidi());
    EXPECT_EQ (plugin.getTotalNumInputChannels(), 0);
    EXPECT_EQ (plugin.getTotalNumOutputChannels(), 66);

    if (std::string (GetParam()) == "VST3")
    {
        // The LV2 host gathers ports into buses its own way; VST3 keeps them.
        ASSERT_EQ (plugin.getBusCount (false), 33);
        EXPECT_EQ (plugin.getBus (false, 0)->getName(), "Main");
        EXPECT_EQ (plugin.getBus (false, 1)->getName(), "A01");
        EXPECT_EQ (plugin.getBus (false, 32)->getName(), "B16");
    }
}

TEST_P (PluginHost, ExposesThe98ParametersByTheirIds)
{
    Hosted hosted (GetParam());
    ASSERT_NE (hosted.instance, nullptr) << hosted.error;

    const auto isVst3 = std::string (GetParam()) == "VST3";
    std::set<juce::String> seen;

    // The VST3 wrapper turns string ids into hashed numbers; the LV2 one puts
    // them under the plug-in's URI.
    for (auto* parameter : hosted.instance->getParameters())
        if (auto* hostedParameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (const auto id = hostedParameter->getParameterID(); isVst3 || id.contains (ZVR_LV2_URI ":"))
                seen.insert (isVst3 ? id : id.fromLastOccurrenceOf (":", false, false));

    for (const auto& id : expectedParameterIds())
    {
        const auto hostId = isVst3 ? juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu) : id;
        EXPECT_EQ (seen.count (hostId), 1u) << id << " as " << hostId;
    }

    if (! isVst3)
    {
        EXPECT_EQ (seen.size(), 98u);
    }
}

TEST_P (PluginHost, ReportsTheLatencyAndPlaysTheStarterKit)
{
    Hosted hosted (GetParam());
    ASSERT_NE (hosted.instance, nullptr) << hosted.error;

    EXPECT_GT (hosted.playNote(), 0.01f);
    EXPECT_EQ (hosted.instance->getLatencySamples(), 61);
    hosted.instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHost, testing::Values ("VST3", "LV2"));

TEST (PluginHostLv2, GeneratedTurtleHasOnlyTheKnownValidatorComplaints)
{
    // JUCE 7.0.5 writes .ttl files that the validator already faults in
    // these ways; any other error is ours.
    const std::set<juce::String> baseline {
        "Subject not in domain <http://lv2plug.in/ns/lv2core#Port>",
        "Subject not in domain <http://usefulinc.com/ns/doap#Project>",
        "Object not in range <http://lv2plug.in/ns/lv2core#ExtensionData>",
        "Object not in range <http://lv2plug.in/ns/lv2core#Feature>",
        "Property <" ZVR_LV2_URI ":Program> has no label",
        "Use of undefined property",
    };

    const juce::File bundle (ZVR_LV2_BUNDLE);
    juce::StringArray command { "lv2_validate" };

    for (const auto* name : { "manifest.ttl", "dsp.ttl", "ui.ttl" })
    {
        ASSERT_TRUE (bundle.getChildFile (name).existsAsFile()) << name;
        command.add (bundle.getChildFile (name).getFullPathName());
    }

    juce::ChildProcess validator;
    ASSERT_TRUE (validator.start (command)) << "lv2_validate (lv2-dev) and sord_validate (sordi) are needed";
    const auto output = validator.readAllProcessOutput();
    ASSERT_TRUE (output.contains ("Found ")) << output;

    for (const auto& line : juce::StringArray::fromLines (output))
    {
        if (line.startsWith ("error: "))
        {
            EXPECT_EQ (baseline.count (line.fromFirstOccurrenceOf ("error: ", false, false).trim()), 1u) << line;
        }
    }
}
