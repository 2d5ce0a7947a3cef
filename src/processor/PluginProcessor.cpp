#include "PluginProcessor.h"
#include "PackSettings.h"

#include <kit/Kit.h>
#include <library/PackDiscovery.h>
#include <library/PackReader.h>
#include <storage/BoundedXml.h>

#include <cmath>
#include <limits>
#include <map>

namespace
{
constexpr int padDelayChannels = 2 * PluginProcessor::numPads;
constexpr float silentLevelDb = -60.0f;

const juce::Identifier stateVersionProperty { "stateVersion" };
const juce::Identifier presetNameProperty { "presetName" };
constexpr int currentStateVersion = 2;
} // namespace

juce::AudioProcessor::BusesProperties PluginProcessor::makeBuses()
{
    auto buses = BusesProperties().withOutput ("Main", juce::AudioChannelSet::stereo(), true);

    for (int pad = 0; pad < PluginProcessor::numPads; ++pad)
        buses = buses.withOutput (kit::padName (pad), juce::AudioChannelSet::stereo(), true);

    return buses;
}

namespace
{
// The pack is scanned before the loader that reads it and the model whose
// first kit comes from it are built.
const library::Pack& scanned (library::Pack& pack, const juce::File& root)
{
    pack.scan (root);
    return pack;
}

bool isOn (const std::atomic<float>* rawValue) noexcept
{
    return rawValue->load (std::memory_order_relaxed) > 0.5f;
}

// Mute wins over solo; the bottom of the level range, and any level that is
// not a number, is silence.
float padGain (const PadValues& values, bool someSolo, LevelGain& levelGain) noexcept
{
    if (isOn (values.mute))
        return 0.0f;

    const auto level = values.level->load (std::memory_order_relaxed);

    if (! std::isfinite (level) || level <= silentLevelDb)
        return 0.0f;

    if (someSolo && ! isOn (values.solo))
        return 0.0f;

    return levelGain.gainFor (level);
}
} // namespace

PluginProcessor::PluginProcessor (const juce::File& packRoot)
    : juce::AudioProcessor (makeBuses())
    , parameters (*this, nullptr, juce::Identifier ("DorvanixState"), params::createLayout())
    , player (mailbox, activity)
    , loader (scanned (pack, packRoot), mailbox)
    , model (pack, loader)
    , character (pack)
{
    for (int pad = 0; pad < numPads; ++pad)
        padValues[(size_t) pad] = { parameters.getRawParameterValue (params::levelId (pad)),
                                    parameters.getRawParameterValue (params::muteId (pad)),
                                    parameters.getRawParameterValue (params::soloId (pad)) };

    driveValue = parameters.getRawParameterValue (params::driveId);

    const std::atomic<float>* softLevel = parameters.getRawParameterValue (params::softLevelId);
    loader.setSoftLevel (softLevel);

    character.start();

    {
        const juce::ScopedLock sl (model.lock);
        model.score = [this, softLevel] (const juce::String& soundId)
        { return score (soundId, softLevel); };
        model.onEdit = [this] (std::uint64_t editedGeneration)
        { kitEdited (editedGeneration); };
    }

    playStarterPackIfEmpty();

    if (wrapperType == wrapperType_Standalone)
    {
        auto layout = getBusesLayout();

        for (int bus = 1; bus < layout.outputBuses.size(); ++bus)
            layout.outputBuses.getReference (bus) = juce::AudioChannelSet::disabled();

        setBusesLayout (layout);
    }
}

// Members go in reverse order: the character and loader threads stop before
// the pack and the mailbox they use; the mailbox frees what it still holds.
PluginProcessor::~PluginProcessor() = default;

const juce::String PluginProcessor::getName() const { return "ZVR-1"; }

void PluginProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    player.prepare (sampleRate);
    clipper.prepare (sampleRate, maximumBlockSize);

    const auto latency = clipper.getLatencySamples();

    if (getLatencySamples() != latency)
        setLatencySamples (latency);

    padDelay.prepare (padDelayChannels, latency);

    loader.setSampleRate (sampleRate);
}

void PluginProcessor::releaseResources() {}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The wrappers leave the host's floating-point mode as it is: decaying
    // tails, filter states and gains on small samples would otherwise give
    // subnormals, slow here and in every effect after us.
    const juce::ScopedNoDenormals noDenormals;
    const auto n = buffer.getNumSamples();

    if (buffer.getNumChannels() < 2)
    {
        buffer.clear();
        return;
    }

    {
        bool playing = false;

        if (auto* head = getPlayHead())
            if (const auto position = head->getPosition())
                playing = position->getIsPlaying();

        hostPlaying.store (playing, std::memory_order_relaxed);
    }

    bool someSolo = false;

    for (const auto& values : padValues)
        someSolo = someSolo || isOn (values.solo);

    float* mainChannels[] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    mainView.setDataToReferTo (mainChannels, 2, n);

    std::array<juce::AudioBuffer<float>*, numPads> padOutputs {};
    const auto numOutputBuses = getBusCount (false);
    auto firstChannel = getChannelCountOfBus (false, 0);

    for (int pad = 0; pad < numPads; ++pad)
    {
        player.setPad (pad, padGain (padValues[(size_t) pad], someSolo, levelGains[(size_t) pad]), model.chokeGroups[(size_t) pad].load (std::memory_order_relaxed));

        const auto busIndex = pad + 1;

        if (busIndex >= numOutputBuses)
            continue;

        const auto* bus = getBus (false, busIndex);
        const auto channels = bus->getNumberOfChannels();

        if (bus->isEnabled() && channels == 2 && firstChannel + 2 <= buffer.getNumChannels())
        {
            float* padChannels[] = { buffer.getWritePointer (firstChannel), buffer.getWritePointer (firstChannel + 1) };
            padViews[(size_t) pad].setDataToReferTo (padChannels, 2, n);
            padOutputs[(size_t) pad] = &padViews[(size_t) pad];
        }

        firstChannel += channels;
    }

    mainView.clear();

    for (auto* view : padOutputs)
        if (view != nullptr)
            view->clear();

    player.pickUpSounds();
    player.beginBlock (n);

    for (int pad = 0; pad < numPads; ++pad)
    {
        const auto velocity = activity.takeRequest (pad);

        if (velocity > 0.0f)
            player.trigger (pad, velocity);
    }

    int cursor = 0;

    for (const auto event : midi)
    {
        const auto position = juce::jlimit (cursor, n, event.samplePosition);
        player.render (mainView, &padOutputs, cursor, position - cursor);
        cursor = position;

        if (event.numBytes < 3)
            continue;

        const auto status = event.data[0] & 0xf0;
        const auto number = (int) event.data[1];
        const auto value = (int) event.data[2];

        if (status == 0xb0 && (number == 120 || number == 123))
            player.fadeAll();
        else if (status == 0x90 && value != 0 && number >= 36 && number < 36 + numPads)
            player.trigger (number - 36, (float) value / 127.0f);
    }

    player.render (mainView, &padOutputs, cursor, n - cursor);
    player.finishBlock();

    clipper.process (mainView, driveValue->load (std::memory_order_relaxed));

    // The pad outputs leave as late as the clipped main output. A pad that
    // did not sound holds the silence it was cleared to.
    for (int pad = 0; pad < numPads; ++pad)
    {
        if (padOutputs[(size_t) pad] == nullptr)
            continue;

        const auto sounded = player.soundedThisBlock (pad);

        for (int side = 0; side < 2; ++side)
        {
            auto* samples = padViews[(size_t) pad].getWritePointer (side);

            if (sounded)
                padDelay.process (2 * pad + side, samples, n);
            else
                padDelay.processSilence (2 * pad + side, samples, n);
        }
    }
}

double PluginProcessor::getTailLengthSeconds() const { return 0.0; }
bool PluginProcessor::acceptsMidi() const { return true; }
bool PluginProcessor::producesMidi() const { return false; }
bool PluginProcessor::isMidiEffect() const { return false; }

bool PluginProcessor::hasEditor() const { return true; }

int PluginProcessor::getNumPrograms() { return 1; }
int PluginProcessor::getCurrentProgram() { return 0; }
void PluginProcessor::setCurrentProgram (int) {}
const juce::String PluginProcessor::getProgramName (int) { return {}; }
void PluginProcessor::changeProgramName (int, const juce::String&) {}

namespace
{
// The framework's binary form of a state: "VC2!", the text's length, the XML
// text. The XML is bounded before it is parsed: the block comes from a
// project file or a host.
std::unique_ptr<juce::XmlElement> unwrapState (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return {};

    return storage::parseBoundedXml (juce::String::fromUTF8 (bytes + 8, juce::jmin (sizeInBytes - 8, length)));
}

// A missing or unreadable version is version 1. Only "2 or more" matters, so
// the number is read as a double and never overflows.
bool isCurrentForm (const juce::ValueTree& state)
{
    if (! state.hasProperty (stateVersionProperty))
        return false;

    const auto version = state[stateVersionProperty].toString().getDoubleValue();
    return std::isfinite (version) && version >= (double) currentStateVersion;
}

juce::ValueTree childWithId (const juce::ValueTree& state, const juce::String& id)
{
    for (const auto& child : state)
        if (child["id"].toString() == id)
            return child;

    return {};
}

// A state written while soft mode was an on/off switch carries it over to
// the soft level: on becomes "Medium", off becomes "Off".
void migrateSoftMode (juce::ValueTree& state)
{
    const auto softMode = childWithId (state, params::retiredSoftModeId);

    if (! softMode.isValid() || childWithId (state, params::softLevelId).isValid())
        return;

    const auto wasOn = softMode["value"].toString().getFloatValue() > 0.5f;
    juce::ValueTree softLevel ("PARAM");
    softLevel.setProperty ("id", params::softLevelId, nullptr);
    softLevel.setProperty ("value", wasOn ? 2.0 : 0.0, nullptr);
    state.appendChild (softLevel, nullptr);
}

// Gives every parameter a finite value inside its range before the tree
// replaces the parameter state: a parameter the state does not name, or
// names with a value that is not a finite number, returns to its default.
// Every parameter gets an explicit value, so the result does not depend on
// how the framework treats a parameter the state leaves out, and no infinity
// or NaN reaches a parameter or the host.
void settleParameterValues (juce::ValueTree& state, const juce::Array<juce::AudioProcessorParameter*>& all)
{
    struct Entry
    {
        juce::RangedAudioParameter* parameter;
        bool named;
    };

    std::map<juce::String, Entry> byId;

    for (auto* parameter : all)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            byId[ranged->paramID] = { ranged, false };

    const auto defaultOf = [] (const juce::RangedAudioParameter& parameter)
    { return (double) parameter.convertFrom0to1 (parameter.getDefaultValue()); };

    for (auto child : state)
    {
        const auto found = byId.find (child["id"].toString());

        if (found == byId.end())
            continue;

        auto& [parameter, named] = found->second;
        named = true;
        const auto& range = parameter->getNormalisableRange();
        const auto value = child.hasProperty ("value") ? child["value"].toString().getDoubleValue() : defaultOf (*parameter);
        child.setProperty ("value",
                           std::isfinite (value) ? juce::jlimit ((double) range.start, (double) range.end, value) : defaultOf (*parameter),
                           nullptr);
    }

    for (const auto& [id, entry] : byId)
    {
        if (entry.named)
            continue;

        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", defaultOf (*entry.parameter), nullptr);
        state.appendChild (child, nullptr);
    }
}
} // namespace

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // A state being set and a pack switch change the parameters, the kit,
    // the waiting kit and the preset name one after the other: the save
    // waits for them, and sees them all from before or all from after.
    const juce::ScopedLock switching (packChangeLock);
    auto state = parameters.copyState();
    state.setProperty (stateVersionProperty, currentStateVersion, nullptr);
    state.setProperty (presetNameProperty, model.getPresetName(), nullptr);

    // A kit still waiting for its pack is saved as it was loaded, not the
    // kit that plays meanwhile.
    juce::ValueTree kitTree;
    {
        const juce::ScopedLock sl (awaitingKitLock);
        kitTree = awaitingKit.createCopy();
    }

    if (! kitTree.isValid())
        kitTree = kit::toValueTree (model.currentKit());

    for (auto old = state.getChildWithName (kit::treeType); old.isValid(); old = state.getChildWithName (kit::treeType))
        state.removeChild (old, nullptr);

    state.appendChild (kitTree, nullptr);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = unwrapState (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);

    if (! state.isValid())
        return;

    const auto kitTree = state.getChildWithName (kit::treeType);
    const auto currentForm = isCurrentForm (state);

    migrateSoftMode (state);
    settleParameterValues (state, getParameters());

    // A save on another thread sees none of this state or all of it.
    const juce::ScopedLock switching (packChangeLock);
    parameters.replaceState (state);

    {
        const juce::ScopedLock sl (awaitingKitLock);
        // A kit with no sound has nothing to keep: it never waits, and the
        // default kit stands in for it.
        awaitingKit = currentForm && kitTree.isValid() && kit::namesSound (kitTree) ? kitTree.createCopy() : juce::ValueTree();
    }

    bool switched = false;

    if (kitTree.isValid())
    {
        const auto packId = kit::packIdOf (kitTree);

        if (packId != pack.getId())
            switched = playPackId (packId);
    }

    if (currentForm)
    {
        if (! switched && ! takeAwaitingKit() && kitTree.isValid())
            model.restore (kit::defaultKit (pack));
    }
    else
    {
        model.restore (kit::defaultKit (pack));
    }

    model.setPresetName (state[presetNameProperty].toString());

    // Whatever kit waits now waits in place of the kit that plays; only an
    // edit of that kit ends the wait, not one of a kit this state replaced.
    standInForAwaitingKit();
}

bool PluginProcessor::isBusesLayoutSupported (const juce::AudioProcessor::BusesLayout& layout) const
{
    if (! layout.inputBuses.isEmpty())
        return false;

    if (layout.getMainOutputChannelSet() != juce::AudioChannelSet::stereo())
        return false;

    for (int bus = 1; bus < layout.outputBuses.size(); ++bus)
    {
        const auto& set = layout.outputBuses.getReference (bus);

        if (! set.isDisabled() && set != juce::AudioChannelSet::stereo())
            return false;
    }

    return true;
}

void PluginProcessor::playStarterPackIfEmpty()
{
    if (! pack.isEmpty())
        return;

    for (const auto& installed : library::findInstalledPacks (library::defaultSearchRoots()))
    {
        if (installed.id != library::starterPackId)
            continue;

        playPack (installed.folder);
        return;
    }
}

float PluginProcessor::score (const juce::String& soundId, const std::atomic<float>* softLevel) const
{
    constexpr auto noScore = std::numeric_limits<float>::quiet_NaN();

    if (! (softLevel->load() > 0.5f))
        return noScore;

    return character.softnessOf (soundId).value_or (noScore);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor (library::quickPackRoot (settings::rememberedPackRoot()));
}
