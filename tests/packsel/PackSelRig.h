#pragma once

#include <support/Fixtures.h>
#include <support/Printers.h>
#include <support/ProcessorProbe.h>

#include <DemoPack.h>
#include <platform/UserFolders.h>
#include <processor/PackSettings.h>
#include <storage/AppFolder.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// Every test of this program shares one home folder: each one starts and
// ends without "Pack.xml", and whatever it puts under ~/Music goes with a
// MusicFolder that removes it again.
namespace packsel
{

inline juce::File packXml()
{
    return storage::appFolder().getChildFile ("Pack.xml");
}

class PackSelTest : public ::testing::Test
{
protected:
    void SetUp() override { packXml().deleteRecursively(); }
    void TearDown() override { packXml().deleteRecursively(); }
};

using fixtures::makeFiles;

// A folder below ~/Music, removed with everything in it when the object goes.
class MusicFolder
{
public:
    explicit MusicFolder (const juce::String& relativePath)
        : folder (platform::userMusicFolder().getChildFile (relativePath))
    {
        folder.createDirectory();
    }

    ~MusicFolder() { folder.deleteRecursively(); }

    MusicFolder (const MusicFolder&) = delete;
    MusicFolder& operator= (const MusicFolder&) = delete;

    const juce::File& root() const { return folder; }
    juce::File operator[] (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

private:
    juce::File folder;
};

inline const juce::StringArray vol8Sounds { "Kicks/Q.Zan V8 - Kick 1.wav",
                                            "Kicks/Q.Zan V8 - Kick 2.wav",
                                            "Snares/Q.Zan V8 - Snare 1.wav",
                                            "HiHats/Q.Zan V8 - Hat 1.wav",
                                            "Foley/Q.Zan V8 - Foley 1.wav" };

// A Vol. 8 one-shots folder: four of its category folders and these files.
inline juce::File makeVol8OneShots (const juce::File& oneShots, const juce::StringArray& files = vol8Sounds)
{
    makeFiles (oneShots, { "Kicks/", "Snares/", "HiHats/", "Foley/" });
    makeFiles (oneShots, files);
    return oneShots;
}

// The starter kit's file names below parent/"ZVR-1 Starter Kit"; returns the
// pack folder.
inline juce::File makeStarterKit (const juce::File& parent)
{
    const auto pack = parent.getChildFile (demo::starterFolderName);
    juce::StringArray files;

    for (const auto& sound : demo::starterSounds())
        files.add (juce::String (sound.category) + "/" + sound.name + ".wav");

    makeFiles (pack, files);
    return pack;
}

inline const juce::String starterKick { "Kicks/Kick Punchy.wav" }; // pad A01 of its default kit

// What a pack switch may change, to show that a refused one changed nothing.
struct Playing
{
    juce::String packId;
    juce::File folder;
    bool empty = true;
    kit::Kit kit;
    juce::String presetName;
    size_t historySize = 0;
    juce::ValueTree awaiting;
};

inline size_t historySize (PluginProcessor& processor)
{
    auto& model = ProcessorProbe::model (processor);
    const juce::ScopedLock sl (model.lock);
    return model.history.size();
}

inline Playing playingOf (PluginProcessor& processor)
{
    const auto& pack = ProcessorProbe::pack (processor);
    const auto& model = ProcessorProbe::model (processor);
    return { pack.getId(),
             pack.getFolder(),
             pack.isEmpty(),
             model.currentKit(),
             model.getPresetName(),
             historySize (processor),
             ProcessorProbe::awaitingKit (processor) };
}

inline void expectSame (const Playing& before, const Playing& after)
{
    EXPECT_EQ (after.packId, before.packId);
    EXPECT_EQ (after.folder, before.folder);
    EXPECT_EQ (after.empty, before.empty);
    EXPECT_EQ (after.kit.sounds, before.kit.sounds);
    EXPECT_EQ (after.kit.locked, before.kit.locked);
    EXPECT_EQ (after.kit.packId, before.kit.packId);
    EXPECT_EQ (after.presetName, before.presetName);
    EXPECT_EQ (after.historySize, before.historySize);
    EXPECT_EQ (after.awaiting.isValid(), before.awaiting.isValid());
    EXPECT_TRUE (after.awaiting.isEquivalentTo (before.awaiting));
}

// The pack's default kit, with a history of that kit alone and no preset
// name: what a switch that used no waiting kit leaves.
inline void expectFreshDefaultKit (PluginProcessor& processor, const juce::String& packId)
{
    auto& pack = ProcessorProbe::pack (processor);
    auto& model = ProcessorProbe::model (processor);
    const auto kit = model.currentKit();
    const auto expected = kit::defaultKit (pack);

    EXPECT_EQ (pack.getId(), packId);
    EXPECT_EQ (kit.packId, packId);
    EXPECT_EQ (kit.sounds, expected.sounds);
    EXPECT_EQ (kit.locked, expected.locked);
    EXPECT_EQ (historySize (processor), 1u);
    EXPECT_FALSE (model.canRedo());
}

// A kit tree as the host state would leave waiting.
inline juce::ValueTree kitTree (const juce::String& packId, const std::vector<std::pair<int, juce::String>>& pads, const std::vector<int>& lockedPads = {})
{
    kit::Kit kit;
    kit.packId = packId;

    for (const auto& [pad, sound] : pads)
        kit.sounds[(size_t) pad] = sound;

    for (const auto pad : lockedPads)
        kit.locked[(size_t) pad] = true;

    return kit::toValueTree (kit);
}

} // namespace packsel
