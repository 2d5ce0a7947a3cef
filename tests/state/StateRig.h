#pragma once

#include <processor/ProcessorRig.h>

#include <support/Fixtures.h>
#include <support/Printers.h>

#include <gtest/gtest.h>

#include <vector>

namespace staterig
{

constexpr juce::uint32 blockMagic = 0x21324356;

// A block in the framework's binary form around any text, with the length
// field given or, by default, the text's own length.
inline juce::MemoryBlock wrapText (const juce::String& text, std::optional<juce::uint32> lengthField = {})
{
    const auto bytes = (juce::uint32) text.getNumBytesAsUTF8();
    juce::MemoryBlock block;

    {
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int) blockMagic);
        out.writeInt ((int) lengthField.value_or (bytes));
        out.write (text.toRawUTF8(), bytes);
        out.writeByte (0);
    }

    return block;
}

inline juce::MemoryBlock blockOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

inline juce::MemoryBlock save (PluginProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void load (PluginProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// The XML of a written block, parsed without limits; null when it is none.
inline std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

inline juce::RangedAudioParameter& parameter (PluginProcessor& processor, const juce::String& id)
{
    auto* found = ProcessorProbe::parameters (processor).getParameter (id);
    jassert (found != nullptr);
    return *found;
}

inline float rawValue (PluginProcessor& processor, const juce::String& id)
{
    return ProcessorProbe::parameters (processor).getRawParameterValue (id)->load();
}

// Sets a parameter the way a host's automation does: normalised, snapped to
// the parameter's steps.
inline void setValue (PluginProcessor& processor, const juce::String& id, float raw)
{
    auto& p = parameter (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (raw));
}

inline float defaultValue (PluginProcessor& processor, const juce::String& id)
{
    auto& p = parameter (processor, id);
    return p.convertFrom0to1 (p.getDefaultValue());
}

// The ids of every host parameter, in the processor's order.
inline juce::StringArray parameterIds (PluginProcessor& processor)
{
    juce::StringArray ids;

    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            ids.add (ranged->paramID);

    return ids;
}

// A value far from the default for every parameter: levels from -40 dB up
// in whole decibels, every mute and solo on, the drive at 42.5 % and the soft
// level at "Heavy".
inline void setAllAwayFromDefaults (PluginProcessor& processor)
{
    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        setValue (processor, params::levelId (pad), -40.0f + (float) pad);
        setValue (processor, params::muteId (pad), 1.0f);
        setValue (processor, params::soloId (pad), 1.0f);
    }

    setValue (processor, params::driveId, 42.5f);
    setValue (processor, params::softLevelId, 3.0f);
}

// The starter pack's default kit with pads 0 and 1 swapped, pad 5 emptied
// and pads 2, 7 and 31 locked.
inline kit::Kit rearrangedKit (PluginProcessor& processor)
{
    auto k = kit::defaultKit (ProcessorProbe::pack (processor));
    std::swap (k.sounds[0], k.sounds[1]);
    k.sounds[5] = {};
    k.locked[2] = true;
    k.locked[7] = true;
    return k;
}

inline void playRearrangedKit (PluginProcessor& processor, const juce::String& presetName)
{
    auto& model = ProcessorProbe::model (processor);
    model.restore (rearrangedKit (processor));
    model.toggleLock (31);
    model.setPresetName (presetName);
}

// Everything a state block can change, for comparing a processor with itself
// before and after a load.
struct Snapshot
{
    std::vector<float> values;
    kit::Kit kit;
    juce::String presetName;
    juce::String packId;
    juce::String awaiting; // the waiting kit as XML; empty when none waits

    static Snapshot of (PluginProcessor& processor)
    {
        Snapshot s;

        for (const auto& id : parameterIds (processor))
            s.values.push_back (rawValue (processor, id));

        s.kit = ProcessorProbe::model (processor).currentKit();
        s.presetName = ProcessorProbe::model (processor).getPresetName();
        s.packId = ProcessorProbe::pack (processor).getId();

        const auto awaiting = ProcessorProbe::awaitingKit (processor);
        s.awaiting = awaiting.isValid() ? awaiting.toXmlString() : juce::String();
        return s;
    }

    bool operator== (const Snapshot& o) const
    {
        return values == o.values && kit.sounds == o.kit.sounds && kit.locked == o.kit.locked && kit.packId == o.kit.packId
               && presetName == o.presetName && packId == o.packId && awaiting == o.awaiting;
    }
};

// A small pack installed in ~/Music for the length of a test ("vol3" by its
// folder name), with a real sound in a few categories.
struct InstalledPack
{
    explicit InstalledPack (const juce::String& folderName = "Q.Zan - Drum Kit Vol. 3")
        : folder (platform::userMusicFolder().getChildFile (folderName))
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.lengthSamples = 2205;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;

        for (const auto* path : { "Kicks/V3 Kick Round.wav",
                                  "Kicks/V3 Kick Short.wav",
                                  "Snares/V3 Snare Tight.wav",
                                  "HiHats/V3 Hat Closed.wav",
                                  "Percussion/V3 Shaker.wav" })
        {
            const auto file = folder.getChildFile (path);
            file.getParentDirectory().createDirectory();
            fixtures::writeAudioFile (file, fixtures::synthesise (audioSpec), audioSpec.sampleRate);
        }
    }

    ~InstalledPack() { folder.deleteRecursively(); }

    InstalledPack (const InstalledPack&) = delete;
    InstalledPack& operator= (const InstalledPack&) = delete;

    juce::File folder;
};

inline juce::File starterFolder()
{
    return platform::userMusicFolder().getChildFile (demo::starterFolderName);
}

// The children of a state element of one tag name.
inline std::vector<juce::XmlElement*> childrenNamed (juce::XmlElement& xml, const juce::String& tag)
{
    std::vector<juce::XmlElement*> found;

    for (auto* child : xml.getChildIterator())
        if (child->hasTagName (tag))
            found.push_back (child);

    return found;
}

// The PARAM child with this id; null when there is none.
inline juce::XmlElement* paramElement (juce::XmlElement& state, const juce::String& id)
{
    return state.getChildByAttribute ("id", id);
}

} // namespace staterig
