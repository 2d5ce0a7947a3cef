#include <support/Fixtures.h>
#include <support/ProcessorProbe.h>
#include <support/RestoreScene.h>

#include <DemoPack.h>
#include <platform/UserFolders.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

namespace
{
namespace processorthreadstest
{
namespace
{
// Overwrites 4 bytes of a WAV file's header, little-endian, at `offset`
// after the first occurrence of `chunk`.
void patchChunk (const juce::File& file, const char* chunk, int offset, juce::uint32 value)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));

    auto* begin = static_cast<juce::uint8*> (bytes.getData());
    auto* end = begin + bytes.getSize();
    auto* found = std::search (begin, end, chunk, chunk + 4);
    ASSERT_TRUE (found + offset + 4 <= end) << chunk;

    for (int i = 0; i < 4; ++i)
        found[offset + i] = (juce::uint8) (value >> (8 * i));

    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
}

const char* const hitNames[] = { "Kicks/Kick Dusty.wav", "Snares/Snare Crusty.wav", "HiHats/Hat Tape Closed.wav", "HiHats/Open Hat Wide.wav", "Percussion/Shaker Slow.wav", "Foley/Keys Drop.wav" };

// Kicks whose headers lie: the loader must neither trust nor stall on them.
void writeLiars (const fixtures::TempFolder& temp)
{
    fixtures::AudioSpec small;
    const auto zeroRate = temp.writeAudio ("Kicks/Kick Zero Rate.wav", small);
    const auto hugeRate = temp.writeAudio ("Kicks/Kick Huge Rate.wav", small);
    const auto hugeData = temp.writeAudio ("Kicks/Kick Huge Data.wav", small);
    patchChunk (zeroRate, "fmt ", 12, 0);
    patchChunk (hugeRate, "fmt ", 12, 4000000000u);
    patchChunk (hugeData, "data", 4, 0xfffffff0u);
}

// Long 96 kHz hits, so that a 44.1 kHz host keeps the loader busy decoding
// and resampling for far longer than the test waits.
const fixtures::TempFolder& slowPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.sampleRate = 96000.0;
        audioSpec.lengthSamples = 96000 * 20;
        audioSpec.bitsPerSample = 16;
        audioSpec.signal.kind = fixtures::Signal::Kind::noise;

        for (const auto* name : hitNames)
            temp.writeAudio (name, audioSpec);

        writeLiars (temp);
        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}

// Short hits and the liars.
const fixtures::TempFolder& lyingPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        for (const auto* name : hitNames)
            temp.writeAudio (name);

        writeLiars (temp);
        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}

// Short 96 kHz hits: every host rate below resamples them, so a first load
// takes long enough to change the rate in the middle of it.
const fixtures::TempFolder& hitPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.sampleRate = 96000.0;
        audioSpec.lengthSamples = 96000 / 2;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;

        for (const auto* name : hitNames)
            temp.writeAudio (name, audioSpec);

        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}

// Hits every pad that has a sound, block after block, until each is heard on
// its own output; the pads still unheard when the time-out passes.
std::vector<int> padsNeverHeard (PluginProcessor& processor, int blockSize, int timeoutMs = fixtures::patientWaitMs)
{
    const auto kit = ProcessorProbe::model (processor).currentKit();
    std::vector<int> unheard;

    for (int pad = 0; pad < kit::numPads; ++pad)
        if (kit.sounds[(size_t) pad].isNotEmpty())
            unheard.push_back (pad);

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! unheard.empty() && juce::Time::getMillisecondCounter() < deadline)
    {
        juce::MidiBuffer midi;

        for (const auto pad : unheard)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + pad, (juce::uint8) 100), 0);

        for (int block = 0; block < 2; ++block)
        {
            processor.processBlock (buffer, midi);
            midi.clear();

            // Pad p plays on channels 2p + 2 and 2p + 3.
            unheard.erase (std::remove_if (unheard.begin(), unheard.end(), [&buffer, blockSize] (int pad)
                                           { return buffer.getMagnitude (2 * pad + 2, 0, blockSize) > 0.0f; }),
                           unheard.end());
        }

        juce::Thread::sleep (5);
    }

    return unheard;
}

// The host's audio thread: a block with a note on the next pad, again and
// again, until finish(), which tells whether every sample played was finite.
class AudioThread
{
public:
    AudioThread (PluginProcessor& processor, int blockSize)
        : thread ([this, &processor, blockSize]
                  { play (processor, blockSize); })
    {
    }

    ~AudioThread() { finish(); }

    bool finish()
    {
        stop = true;

        if (thread.joinable())
            thread.join();

        return allFinite.load();
    }

private:
    void play (PluginProcessor& processor, int blockSize)
    {
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
        juce::MidiBuffer midi;
        int round = 0;

        while (! stop.load())
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + round++ % 32, (juce::uint8) 100), 0);
            processor.processBlock (buffer, midi);

            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        allFinite = false;
        }
    }

    std::atomic<bool> stop { false };
    std::atomic<bool> allFinite { true };
    std::thread thread;
};
} // namespace

TEST (ProcessorThreads, DestroyingWhileTheLoaderWorksStopsItPromptly)
{
    for (const int waitMs : { 0, 5, 50 })
    {
        auto processor = std::make_unique<PluginProcessor> (slowPack().root());
        ASSERT_FALSE (ProcessorProbe::pack (*processor).isEmpty());
        processor->prepareToPlay (44100.0, 512);
        juce::Thread::sleep (waitMs);

        const auto started = juce::Time::getMillisecondCounterHiRes();
        processor.reset();
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;

        EXPECT_LT (elapsed, fixtures::promptStopMs) << "after " << waitMs << " ms of loading";
    }
}

TEST (ProcessorThreads, BlocksRunWhileTheKitChanges)
{
    // The audio thread plays while the message thread changes kits and the
    // loader delivers; ThreadSanitizer checks the hand-overs.
    PluginProcessor processor { slowPack().root() };
    processor.prepareToPlay (96000.0, 256);
    AudioThread audio { processor, 256 };

    auto& model = ProcessorProbe::model (processor);

    for (int i = 0; i < 10; ++i)
    {
        auto kit = model.currentKit();
        std::rotate (kit.sounds.begin(), kit.sounds.begin() + 1, kit.sounds.end());
        model.change (kit);
        juce::Thread::sleep (20);
    }

    EXPECT_TRUE (audio.finish());
}

TEST (ProcessorThreads, BlocksRunWhileStatesLoadAndPacksSwitch)
{
    // Host states and pack switches on the message thread replace the pack,
    // the kit and every parameter while the audio thread plays.
    const auto starter = demo::writeStarterKit (platform::userMusicFolder());
    ASSERT_NE (starter, juce::File());

    PluginProcessor processor { lyingPack().root() };
    processor.prepareToPlay (44100.0, 128);

    juce::MemoryBlock ownPack, starterPack;
    processor.getStateInformation (ownPack);
    ASSERT_TRUE (processor.playPack (starter));
    ProcessorProbe::setRaw (processor, params::levelId (0), -12.0f);
    processor.getStateInformation (starterPack);

    AudioThread audio { processor, 128 };

    for (int i = 0; i < 12; ++i)
    {
        const auto& block = i % 2 == 0 ? ownPack : starterPack;
        processor.setStateInformation (block.getData(), (int) block.getSize());

        if (i % 3 == 0)
            processor.playPack (starter);

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        juce::Thread::sleep (10);
    }

    EXPECT_TRUE (audio.finish());
    starter.deleteRecursively();
}

TEST (ProcessorThreads, LyingHeadersAreNotTrusted)
{
    PluginProcessor processor { lyingPack().root() };
    const auto kit = ProcessorProbe::model (processor).currentKit();
    processor.prepareToPlay (96000.0, 512);
    ASSERT_TRUE (ProcessorProbe::waitUntilLoaded (processor, 60000));

    auto& loader = ProcessorProbe::loader (processor);
    int broken = 0;

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        // A rate out of range gives no sound; a frame count larger than the
        // file is capped to what the file holds.
        const auto& id = kit.sounds[(size_t) pad];
        const auto badRate = id.contains ("Kick Huge Rate") || id.contains ("Kick Zero Rate");
        broken += badRate || id.contains ("Kick Huge Data") ? 1 : 0;
        EXPECT_EQ (loader.missing[(size_t) pad].load(), badRate) << id;
    }

    EXPECT_GT (broken, 0) << "the default kit uses at least one of them";

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    for (int note = 36; note < 68; ++note)
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    processor.processBlock (buffer, midi);
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.0f);
}

TEST (ProcessorThreads, EveryPadPlaysAtTheLastRateAfterAnySequenceOfRateChanges)
{
    // The player drops every sound of another rate as soon as it is prepared,
    // so each sequence must end with every pad loaded again at its last rate,
    // also when the loader never ran a pass at the rates in between.
    struct Case
    {
        const char* what;
        bool duringFirstLoad;
        std::vector<double> rates; // after the first 44.1 kHz
    };

    const Case cases[] = {
        { "back to back", false, { 48000.0, 44100.0 } },
        { "during the first load", true, { 48000.0, 44100.0 } },
        { "through two other rates", false, { 48000.0, 96000.0, 44100.0 } },
    };

    constexpr int blockSize = 256;

    for (const auto& c : cases)
    {
        PluginProcessor processor { hitPack().root() };
        const auto kit = ProcessorProbe::model (processor).currentKit();
        const auto firstPad = std::find_if (kit.sounds.begin(), kit.sounds.end(), [] (const juce::String& id)
                                            { return id.isNotEmpty(); });
        ASSERT_NE (firstPad, kit.sounds.end());
        processor.prepareToPlay (44100.0, blockSize);

        if (c.duringFirstLoad)
        {
            // Only the first pad's sound has arrived when a block takes it.
            auto& loader = ProcessorProbe::loader (processor);
            const auto first = (int) std::distance (kit.sounds.begin(), firstPad);
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) fixtures::patientWaitMs;

            while (loader.getOverview (first).peaks.empty() && juce::Time::getMillisecondCounter() < deadline)
                juce::Thread::sleep (1);

            ASSERT_FALSE (loader.getOverview (first).peaks.empty());
            EXPECT_TRUE (loader.getOverview (kit::numPads - 1).peaks.empty()) << "the first load is still running";
        }
        else
        {
            ASSERT_TRUE (ProcessorProbe::waitUntilLoaded (processor));
        }

        // The host plays: the player takes what has been delivered so far.
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        for (const auto rate : c.rates)
            processor.prepareToPlay (rate, blockSize);

        EXPECT_EQ (padsNeverHeard (processor, blockSize), std::vector<int> {}) << c.what;
    }
}

TEST (ProcessorThreads, AHostStateArrivingWhileTheDefaultKitLoadsIsLoadedFirst)
{
    // The host restores its project while the default kit is being loaded:
    // the loader stops loading the default kit's pads and loads the saved
    // ones. Only the pad in the works when the state arrived (and one that
    // was finished in the instant before) may still come from the default
    // kit.
    const RestoreScene scene;
    constexpr double rate = 48000.0;
    PluginProcessor processor { scene.folder.root() };
    processor.prepareToPlay (rate, 512);

    RestoreScene::Deliveries deliveries;
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;

    while (deliveries.defaultSounds == 0 && juce::Time::getMillisecondCounter() < deadline)
    {
        deliveries.take (processor, rate);
        juce::Thread::sleep (1);
    }

    ASSERT_GT (deliveries.defaultSounds, 0);
    deliveries.take (processor, rate);
    const auto defaultSoundsBefore = deliveries.defaultSounds;
    processor.setStateInformation (scene.state.getData(), (int) scene.state.getSize());

    while (! deliveries.allSaved() && juce::Time::getMillisecondCounter() < deadline)
    {
        deliveries.take (processor, rate);
        juce::Thread::sleep (1);
    }

    ASSERT_TRUE (deliveries.allSaved());
    EXPECT_LT (defaultSoundsBefore, kit::numPads / 2);

    // Nothing of the default kit arrives later either.
    juce::Thread::sleep (300);
    deliveries.take (processor, rate);
    EXPECT_TRUE (deliveries.allSaved());
    EXPECT_LE (deliveries.defaultSounds - defaultSoundsBefore, 2);
}

TEST (ProcessorThreads, AHostSavingOnItsOwnThreadWhileTheMusicianEditsSeesOneWholeKit)
{
    // The host saves on a thread of its own while, on the message thread,
    // projects whose kit waits for a missing pack load and the musician's
    // edits end the wait. Every kit saved is one whole kit: the project's
    // when it names the missing pack, else one the model played, pads and
    // locks alike.
    PluginProcessor processor { lyingPack().root() };
    auto& model = ProcessorProbe::model (processor);
    const auto asXml = [] (const kit::Kit& k)
    { return kit::toValueTree (k).createXml()->toString(); };

    // The playing kit turned round, with a lock, saved for the missing Vol. 5.
    juce::MemoryBlock project;
    processor.getStateInformation (project);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (project.getData(), (int) project.getSize());
    ASSERT_NE (xml, nullptr);
    auto projectKit = model.currentKit();
    std::reverse (projectKit.sounds.begin(), projectKit.sounds.end());
    projectKit.locked[1] = true;
    projectKit.packId = "vol5";
    xml->removeChildElement (xml->getChildByName (kit::treeType.toString()), true);
    xml->addChildElement (kit::toValueTree (projectKit).createXml().release());
    juce::AudioProcessor::copyXmlToBinary (*xml, project);

    std::atomic<bool> stop { false };
    std::atomic<int> saves { 0 };
    std::set<juce::String> savedKits; // the host thread's until it is joined
    std::thread host ([&]
                      {
                          while (! stop.load())
                          {
                              juce::MemoryBlock block;
                              processor.getStateInformation (block);
                              const auto saved = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
                              const auto* kitXml = saved != nullptr ? saved->getChildByName (kit::treeType.toString()) : nullptr;
                              savedKits.insert (kitXml != nullptr ? kitXml->toString() : juce::String());
                              ++saves;
                          } });

    std::set<juce::String> played { asXml (model.currentKit()) };

    for (int round = 0; round < 20; ++round)
    {
        processor.setStateInformation (project.getData(), (int) project.getSize());
        played.insert (asXml (model.currentKit()));
        model.toggleLock (round % kit::numPads);
        played.insert (asXml (model.currentKit()));
        auto k = model.currentKit();
        std::rotate (k.sounds.begin(), k.sounds.begin() + 1, k.sounds.end());
        model.change (k);
        played.insert (asXml (model.currentKit()));
        juce::Thread::sleep (2);
    }

    while (saves.load() < 20)
        juce::Thread::sleep (1);

    stop = true;
    host.join();

    for (const auto& saved : savedKits)
        EXPECT_TRUE (saved == asXml (projectKit) || played.count (saved) > 0) << saved;

    EXPECT_FALSE (ProcessorProbe::awaitingKit (processor).isValid());
}
namespace
{
// A project saved while `packId` (installed) played a kit of the musician's,
// with a lock, a drive and a preset name of its own.
juce::MemoryBlock projectOn (const juce::String& packId)
{
    PluginProcessor source { juce::File() };

    if (ProcessorProbe::pack (source).getId() != packId && ! source.playPackId (packId))
        return {};

    auto& model = ProcessorProbe::model (source);
    kit::Kit kit = model.currentKit();
    std::reverse (kit.sounds.begin(), kit.sounds.end());
    kit.locked[2] = true;
    model.restore (kit);
    model.setPresetName ("Night");
    auto* drive = ProcessorProbe::parameters (source).getParameter (params::driveId);
    drive->setValueNotifyingHost (drive->convertTo0to1 (42.5f));

    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}
} // namespace

// The host saves on a thread of its own at the moment a state it sets on
// another hands its kit to the model: the save holds the state it set, its
// parameters, preset name and kit alike, never the kit that played before
// with the new parameters.
TEST (ProcessorThreads, ASaveWhileAStateHandsItsKitOverHoldsTheWholeState)
{
    ASSERT_NE (demo::writeStarterKit (platform::userMusicFolder()), juce::File());
    const auto vol3 = platform::userMusicFolder().getChildFile ("Q.Zan - Drum Kit Vol. 3");
    fixtures::makeFiles (vol3, { "Kicks/Kick Round.wav", "Kicks/Kick Short.wav", "Snares/Snare Tight.wav", "HiHats/Hat Closed.wav" });

    for (const juce::String packId : { "vol3", "starter" })
    {
        SCOPED_TRACE (packId);
        const auto project = projectOn (packId);
        ASSERT_FALSE (project.isEmpty());
        const auto projectXml = juce::AudioProcessor::getXmlFromBinary (project.getData(), (int) project.getSize());

        PluginProcessor processor { juce::File() };
        auto& model = ProcessorProbe::model (processor);
        auto own = model.currentKit();
        std::rotate (own.sounds.begin(), own.sounds.begin() + 1, own.sounds.end());
        model.change (own);

        juce::MemoryBlock saved;
        juce::WaitableEvent started, done;
        std::thread host;
        ProcessorProbe::onAwaitingKitHandOver (processor, [&]
                                               {
                                                   if (host.joinable())
                                                       return;

                                                   host = std::thread ([&]
                                                                       {
                                                                           started.signal();
                                                                           processor.getStateInformation (saved);
                                                                           done.signal(); });
                                                   started.wait();

                                                   // Long enough for a save that nothing holds up.
                                                   done.wait (500); });

        processor.setStateInformation (project.getData(), (int) project.getSize());
        ASSERT_TRUE (host.joinable()) << "the state's kit was not handed over";
        host.join();

        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        const auto* kitXml = xml->getChildByName (kit::treeType.toString());
        ASSERT_NE (kitXml, nullptr);
        EXPECT_TRUE (kitXml->isEquivalentTo (projectXml->getChildByName (kit::treeType.toString()), false)) << kitXml->toString();
        EXPECT_EQ (xml->getStringAttribute ("presetName"), "Night");
        EXPECT_EQ (juce::ValueTree::fromXml (*xml).getChildWithProperty ("id", params::driveId)["value"].toString(), "42.5");
    }

    vol3.deleteRecursively();
}
} // namespace processorthreadstest
} // namespace
