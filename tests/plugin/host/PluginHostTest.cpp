#include <juce_audio_processors/juce_audio_processors.h>

#include "../../support/Printers.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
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

// The plug-in's own state is a block: "VC2!", the XML's length (4 bytes,
// little-endian), the XML text and a zero byte. Each wrapper hands its host
// that block in a wrapping of its own.
juce::MemoryBlock leadingPluginBlock (const juce::MemoryBlock& data)
{
    constexpr juce::uint32 magic = 0x21324356;

    if (data.getSize() < 8 || juce::ByteOrder::littleEndianInt (data.getData()) != magic)
        return {};

    const auto size = 8 + (size_t) juce::ByteOrder::littleEndianInt (data.begin() + 4) + 1;
    return size <= data.getSize() ? juce::MemoryBlock (data.getData(), size) : juce::MemoryBlock();
}

// The VST3 host saves the component's stream base64-encoded in an XML
// element; the wrapper's private data follows the plug-in's block there.
juce::MemoryBlock vst3ComponentStream (const juce::XmlElement& state)
{
    juce::MemoryBlock stream;
    stream.fromBase64Encoding (state.getChildElementAllSubText ("IComponent", {}));
    return stream;
}

juce::MemoryBlock pluginBlockFromVst3State (const juce::MemoryBlock& state)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    return xml != nullptr ? leadingPluginBlock (vst3ComponentStream (*xml)) : juce::MemoryBlock();
}

// Replaces the plug-in's block and keeps the wrapper's data after it.
juce::MemoryBlock vst3StateWithBlock (const juce::MemoryBlock& state, const juce::MemoryBlock& block)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    const auto stream = vst3ComponentStream (*xml);
    const auto oldSize = leadingPluginBlock (stream).getSize();
    auto replaced = block;
    replaced.append (stream.begin() + oldSize, stream.getSize() - oldSize);

    auto* component = xml->getChildByName ("IComponent");
    component->deleteAllTextElements();
    component->addTextElement (replaced.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

// The LV2 host saves Turtle text; the plug-in's block is a base64 string
// literal under the plug-in's state property.
juce::Range<int> lv2BlockLiteral (const juce::String& turtle)
{
    const juce::String property { "<" ZVR_LV2_URI ":StateString> \"" };
    const auto at = turtle.indexOf (property);

    if (at < 0)
        return {};

    const auto start = at + property.length();
    const auto end = turtle.indexOfChar (start, '"');
    return end > start ? juce::Range<int> { start, end } : juce::Range<int>();
}

juce::MemoryBlock pluginBlockFromLv2State (const juce::MemoryBlock& state)
{
    const auto turtle = state.toString();
    const auto literal = lv2BlockLiteral (turtle);
    juce::MemoryBlock block;

    if (literal.isEmpty() || ! block.fromBase64Encoding (turtle.substring (literal.getStart(), literal.getEnd())))
        return {};

    return leadingPluginBlock (block);
}

juce::MemoryBlock lv2StateWithBlock (const juce::MemoryBlock& state, const juce::MemoryBlock& block)
{
    const auto turtle = state.toString();
    const auto literal = lv2BlockLiteral (turtle);

    if (literal.isEmpty())
        return {};

    const auto replaced = turtle.replaceSection (literal.getStart(), literal.getLength(), block.toBase64Encoding());
    return { replaced.toRawUTF8(), replaced.getNumBytesAsUTF8() };
}

std::unique_ptr<juce::XmlElement> xmlOfBlock (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

juce::MemoryBlock blockOfXml (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

// What a saved block holds, in a form that compares field by field.
struct SavedState
{
    juce::String presetName;
    juce::String pack;
    std::map<int, std::pair<juce::String, juce::String>> pads; // index -> sound, locked
    std::map<juce::String, double> values; // parameter id -> value
};

SavedState readBlock (const juce::MemoryBlock& block)
{
    SavedState saved;
    const auto xml = xmlOfBlock (block);

    if (xml == nullptr)
        return saved;

    saved.presetName = xml->getStringAttribute ("presetName");

    for (const auto* param : xml->getChildWithTagNameIterator ("PARAM"))
        saved.values[param->getStringAttribute ("id")] = param->getDoubleAttribute ("value");

    if (const auto* kit = xml->getChildByName ("Kit"))
    {
        saved.pack = kit->getStringAttribute ("pack");

        for (const auto* pad : kit->getChildWithTagNameIterator ("Pad"))
            saved.pads[pad->getIntAttribute ("index")] = { pad->getStringAttribute ("sound"), pad->getStringAttribute ("locked") };
    }

    return saved;
}

// The host's parameter for a plug-in parameter id: the VST3 wrapper hashes
// the id; the LV2 host names a parameter by its property, which the wrapper
// puts under the plug-in's URI. Never by index: the VST3 wrapper adds hidden
// MIDI controller parameters.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, bool isVst3, const juce::String& id)
{
    const auto hostId = isVst3 ? juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu) : "des:" ZVR_LV2_URI ":" + id;

    for (auto* parameter : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == hostId)
                return parameter;

    return nullptr;
}

// The kit of a saved block with A01 and B04 swapped, A08 empty, A04 and B11
// locked; sounds exist in the starter pack, so a restore keeps them.
void editKit (juce::XmlElement& state)
{
    auto* kit = state.getChildByName ("Kit");
    ASSERT_NE (kit, nullptr);
    std::map<int, juce::XmlElement*> pads;

    for (auto* pad : kit->getChildWithTagNameIterator ("Pad"))
        pads[pad->getIntAttribute ("index")] = pad;

    ASSERT_EQ (pads.size(), 32u);
    const auto first = pads[0]->getStringAttribute ("sound");
    pads[0]->setAttribute ("sound", pads[19]->getStringAttribute ("sound"));
    pads[19]->setAttribute ("sound", first);
    pads[7]->setAttribute ("sound", juce::String());
    pads[3]->setAttribute ("locked", 1);
    pads[26]->setAttribute ("locked", 1);
    state.setAttribute ("presetName", "Crossed Over");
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

    // Parameter changes made inside the plug-in reach the LV2 host as
    // messages from a processed block, then on the message thread.
    void processSilence()
    {
        instance->prepareToPlay (rate, blockSize);
        juce::AudioBuffer<float> buffer (instance->getTotalNumOutputChannels(), blockSize);

        for (int block = 0; block < 10; ++block)
        {
            juce::MidiBuffer midi;
            buffer.clear();
            instance->processBlock (buffer, midi);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        instance->releaseResources();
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

    // The VST3 wrapper reports a latency change through a message of its own
    // module, which a busy machine may deliver after the note has sounded.
    for (int wait = 0; wait < 100 && hosted.instance->getLatencySamples() != 61; ++wait)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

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

namespace
{
// The bundle's dsp.ttl as triples, read by serd (sordi) rather than by us:
// subject -> (predicate, object) in N-Triples spelling.
std::multimap<juce::String, std::pair<juce::String, juce::String>> triplesOf (const juce::File& turtle)
{
    juce::ChildProcess reader;
    std::multimap<juce::String, std::pair<juce::String, juce::String>> triples;

    if (! reader.start (juce::StringArray { "sordi", "-o", "ntriples", juce::URL (turtle).toString (false) }, juce::ChildProcess::wantStdOut))
        return triples;

    for (const auto& line : juce::StringArray::fromLines (reader.readAllProcessOutput()))
    {
        const auto subject = line.upToFirstOccurrenceOf (" ", false, false);
        const auto rest = line.fromFirstOccurrenceOf (" ", false, false);
        const auto predicate = rest.upToFirstOccurrenceOf (" ", false, false);
        const auto object = rest.fromFirstOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" .", false, false);

        if (subject.isNotEmpty() && object.isNotEmpty())
            triples.insert ({ subject, { predicate, object } });
    }

    return triples;
}

// The lexical form of a literal: "3"^^<...#integer> gives 3.
juce::String literal (const juce::String& object)
{
    return object.fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\"", false, false);
}
} // namespace

TEST (PluginHostLv2, EveryParameterHasItsRealRangeAndItsNamesAtTheirRealValues)
{
    // Hosts send and receive a parameter's real value (0 to 3 for the soft
    // mode), so a named point must sit at the value it names.
    using Points = std::set<std::pair<double, juce::String>>;

    struct Expected
    {
        double minimum, maximum, defaultValue;
        Points points;
    };

    const Points onOff { { 0.0, "Off" }, { 1.0, "On" } };
    std::map<juce::String, Expected> expected;

    for (const auto& id : expectedParameterIds())
        expected[id] = id.endsWith ("_level") ? Expected { -60.0, 6.0, 0.0, {} } : Expected { 0.0, 1.0, 0.0, onOff };

    expected["clip_drive"] = { 0.0, 100.0, 0.0, {} };
    expected["soft_level"] = { 0.0, 3.0, 0.0, { { 0.0, "Off" }, { 1.0, "Light" }, { 2.0, "Medium" }, { 3.0, "Heavy" } } };

    const auto triples = triplesOf (juce::File (ZVR_LV2_BUNDLE).getChildFile ("dsp.ttl"));
    ASSERT_FALSE (triples.empty()) << "sordi reads the bundle's Turtle";

    const juce::String lv2 ("<http://lv2plug.in/ns/lv2core#");
    const juce::String label ("<http://www.w3.org/2000/01/rdf-schema#label>");
    const juce::String value ("<http://www.w3.org/1999/02/22-rdf-syntax-ns#value>");

    const auto objects = [&triples] (const juce::String& subject, const juce::String& predicate)
    {
        juce::StringArray found;
        const auto [begin, end] = triples.equal_range (subject);

        for (auto it = begin; it != end; ++it)
            if (it->second.first == predicate)
                found.add (it->second.second);

        return found;
    };

    const auto number = [&] (const juce::String& subject, const juce::String& predicate)
    {
        const auto found = objects (subject, predicate);
        return found.size() == 1 ? literal (found[0]).getDoubleValue() : std::numeric_limits<double>::quiet_NaN();
    };

    for (const auto& [id, wanted] : expected)
    {
        SCOPED_TRACE (id);
        const auto subject = "<" ZVR_LV2_URI ":" + id + ">";
        EXPECT_EQ (number (subject, lv2 + "minimum>"), wanted.minimum);
        EXPECT_EQ (number (subject, lv2 + "maximum>"), wanted.maximum);
        EXPECT_EQ (number (subject, lv2 + "default>"), wanted.defaultValue);

        Points points;

        for (const auto& point : objects (subject, lv2 + "scalePoint>"))
        {
            const auto names = objects (point, label);
            points.insert ({ number (point, value), names.size() == 1 ? literal (names[0]) : juce::String() });
        }

        EXPECT_EQ (points, wanted.points);
    }
}

TEST (PluginHostState, AStateSavedByTheVst3RestoresTheSameKitAndValuesInTheLv2)
{
    Hosted vst3 ("VST3");
    Hosted lv2 ("LV2");
    ASSERT_NE (vst3.instance, nullptr) << vst3.error;
    ASSERT_NE (lv2.instance, nullptr) << lv2.error;

    // Normalised values as a host sets them. The LV2 host normalises over
    // the parameter's range in a straight line, so its values are compared in
    // the parameter's own units; only where the plug-in's range is straight
    // too (not the skewed levels) do both hosts' normalised values agree.
    struct Change
    {
        const char* id;
        float normalised;
        float low, high;
        bool straight;
    };

    const Change changes[] {
        { "pad01_level", 0.3f, -60.0f, 6.0f, false },
        { "pad32_level", 1.0f, -60.0f, 6.0f, false },
        { "pad07_mute", 1.0f, 0.0f, 1.0f, true },
        { "pad20_solo", 1.0f, 0.0f, 1.0f, true },
        { "clip_drive", 0.425f, 0.0f, 100.0f, true },
        { "soft_level", 1.0f, 0.0f, 3.0f, true },
    };

    for (const auto& change : changes)
    {
        auto* parameter = findParameter (*vst3.instance, true, change.id);
        ASSERT_NE (parameter, nullptr) << change.id;
        parameter->setValueNotifyingHost (change.normalised);
    }

    juce::MemoryBlock vst3State;
    vst3.instance->getStateInformation (vst3State);
    const auto original = readBlock (pluginBlockFromVst3State (vst3State));
    const auto edited = xmlOfBlock (pluginBlockFromVst3State (vst3State));
    ASSERT_NE (edited, nullptr);
    editKit (*edited);

    const auto vst3In = vst3StateWithBlock (vst3State, blockOfXml (*edited));
    ASSERT_FALSE (vst3In.isEmpty());
    vst3.instance->setStateInformation (vst3In.getData(), (int) vst3In.getSize());
    vst3.instance->getStateInformation (vst3State);
    const auto vst3Block = pluginBlockFromVst3State (vst3State);
    const auto fromVst3 = readBlock (vst3Block);

    // The VST3 holds the edited kit and the changed values: nothing below
    // passes by both formats keeping their defaults.
    ASSERT_EQ (fromVst3.presetName, "Crossed Over");
    EXPECT_FALSE (fromVst3.pack.isEmpty());
    ASSERT_EQ (fromVst3.pads.size(), 32u);
    EXPECT_EQ (fromVst3.pads.at (0).first, original.pads.at (19).first);
    EXPECT_EQ (fromVst3.pads.at (19).first, original.pads.at (0).first);
    EXPECT_NE (fromVst3.pads.at (0).first, fromVst3.pads.at (19).first);
    EXPECT_EQ (fromVst3.pads.at (7).first, "");
    EXPECT_EQ (fromVst3.pads.at (3).second, "1");
    EXPECT_EQ (fromVst3.pads.at (26).second, "1");

    for (const auto& change : changes)
        EXPECT_NE (fromVst3.values.at (change.id), 0.0) << change.id;

    juce::MemoryBlock lv2State;
    lv2.instance->getStateInformation (lv2State);
    const auto lv2In = lv2StateWithBlock (lv2State, vst3Block);
    ASSERT_FALSE (lv2In.isEmpty());
    lv2.instance->setStateInformation (lv2In.getData(), (int) lv2In.getSize());
    lv2.processSilence();
    lv2.instance->getStateInformation (lv2State);
    const auto fromLv2 = readBlock (pluginBlockFromLv2State (lv2State));

    EXPECT_EQ (fromLv2.presetName, fromVst3.presetName);
    EXPECT_EQ (fromLv2.pack, fromVst3.pack);
    EXPECT_EQ (fromLv2.pads, fromVst3.pads);

    for (const auto& id : expectedParameterIds())
    {
        ASSERT_EQ (fromVst3.values.count (id), 1u) << id;
        ASSERT_EQ (fromLv2.values.count (id), 1u) << id;
        EXPECT_EQ (fromLv2.values.at (id), fromVst3.values.at (id)) << id;
    }

    for (const auto& change : changes)
    {
        const auto* lv2Parameter = findParameter (*lv2.instance, false, change.id);
        ASSERT_NE (lv2Parameter, nullptr) << change.id;
        const auto lv2Value = change.low + lv2Parameter->getValue() * (change.high - change.low);
        EXPECT_NEAR (lv2Value, fromVst3.values.at (change.id), 1.0e-4) << change.id;

        if (change.straight)
        {
            EXPECT_NEAR (lv2Parameter->getValue(), findParameter (*vst3.instance, true, change.id)->getValue(), 1.0e-6) << change.id;
        }
    }
}
