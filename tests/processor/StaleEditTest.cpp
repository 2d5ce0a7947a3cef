#include "ProcessorRig.h"

#include <support/Fixtures.h>

#include <kit/Shuffle.h>

#include <algorithm>

namespace
{
namespace staleedittest
{
namespace
{
// "Q.Zan - Drum Kit Vol. 3" in ~/Music while the object lives.
struct Vol3Pack
{
    Vol3Pack()
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.lengthSamples = 2205;

        for (const auto* path : { "Kicks/V3 Kick Round.wav", "Kicks/V3 Kick Short.wav", "Snares/V3 Snare Tight.wav", "HiHats/V3 Hat Closed.wav" })
            fixtures::writeAudioFile (folder.getChildFile (path), fixtures::synthesise (audioSpec), audioSpec.sampleRate);
    }

    ~Vol3Pack() { folder.deleteRecursively(); }

    Vol3Pack (const Vol3Pack&) = delete;
    Vol3Pack& operator= (const Vol3Pack&) = delete;

    const juce::File folder { platform::userMusicFolder().getChildFile ("Q.Zan - Drum Kit Vol. 3") };
};

juce::MemoryBlock save (PluginProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void load (PluginProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::ValueTree savedKitOf (PluginProcessor& processor)
{
    const auto block = save (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return xml != nullptr ? juce::ValueTree::fromXml (*xml->getChildByName (kit::treeType.toString())) : juce::ValueTree();
}

// A project saved while Vol. 3 played a kit of the musician's (pads turned
// round, a lock), saved for `packId`: Vol. 3 itself, or a pack this machine
// lacks.
juce::MemoryBlock projectFor (const juce::String& packId)
{
    PluginProcessor source { juce::File() };

    if (! source.playPackId ("vol3"))
        return {};

    auto& model = ProcessorProbe::model (source);
    kit::Kit saved = model.currentKit();
    std::reverse (saved.sounds.begin(), saved.sounds.end());
    saved.locked[2] = true;
    saved.packId = packId;
    model.restore (saved);
    return save (source);
}

// What SHUFFLE KIT hands the model: a copy of the kit that played when the
// command began, every unlocked pad shuffled.
kit::WorkingKit shuffled (kit::KitModel& model)
{
    auto copy = model.currentKit();

    for (int pad = 0; pad < kit::numPads; ++pad)
        if (! copy.locked[(size_t) pad])
            copy.sounds[(size_t) pad] = kit::randomSound (copy, pad, model.pack, model.random, {});

    return copy;
}

size_t historySize (kit::KitModel& model)
{
    const juce::ScopedLock sl (model.lock);
    return model.history.size();
}
} // namespace

// The host sets a project's state on its own thread while a command of the
// editor works on its copy of the kit. Landing after the copy, the state wins
// and the edit changes nothing; landing after the edit, the state replaces
// the edited kit. Either way the project's kit plays or waits, and it is
// what the host saves next.
TEST (StaleEdit, AnEditOfAKitAHostStateReplacedIsNotPlayed)
{
    installStarterKit();
    const Vol3Pack vol3;

    struct Case
    {
        const char* name;
        const char* projectPack; // "vol3" switches packs; "vol5" is missing and waits
        bool stateBeforeChange; // else after it
    };

    const Case cases[] = {
        { "a state that switches packs lands between copy and change", "vol3", true },
        { "a state that switches packs lands after change", "vol3", false },
        { "a state whose kit waits lands between copy and change", "vol5", true },
        { "a state whose kit waits lands after change", "vol5", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto project = projectFor (c.projectPack);
        ASSERT_FALSE (project.isEmpty());
        const juce::String projectPack (c.projectPack);
        const auto switches = projectPack == "vol3";

        PluginProcessor processor { juce::File() };
        auto& model = ProcessorProbe::model (processor);
        ASSERT_EQ (ProcessorProbe::pack (processor).getId(), library::starterPackId);
        model.random.setSeed (3);
        const auto edited = shuffled (model);
        ASSERT_NE (edited, model.currentKit());

        if (c.stateBeforeChange)
        {
            load (processor, project);
            model.change (edited);
        }
        else
        {
            model.change (edited);
            load (processor, project);
        }

        const auto& pack = ProcessorProbe::pack (processor);
        const auto playing = model.currentKit();
        EXPECT_EQ (pack.getId(), switches ? "vol3" : library::starterPackId);
        EXPECT_EQ (playing.packId, pack.getId()) << "a kit of the pack that played before";
        EXPECT_EQ (historySize (model), 1u) << "no undo step";

        EXPECT_TRUE (std::all_of (playing.sounds.begin(), playing.sounds.end(), [&pack] (const juce::String& sound)
                                  { return sound.isEmpty() || pack.contains (sound); }))
            << "pads silent: sounds the pack lacks";

        const auto waiting = ProcessorProbe::awaitingKit (processor);
        EXPECT_EQ (waiting.isValid(), ! switches);

        if (switches)
        {
            EXPECT_TRUE (playing.locked[2]);
            EXPECT_EQ (kit::packIdOf (savedKitOf (processor)), "vol3");
        }
        else
        {
            EXPECT_EQ (playing.sounds, kit::defaultKit (pack).sounds);
            EXPECT_EQ (kit::packIdOf (waiting), "vol5");
            EXPECT_TRUE (savedKitOf (processor).isEquivalentTo (waiting));
        }

        // The musician's next edit is of the kit that plays: it plays, and
        // ends any wait.
        const auto next = shuffled (model);
        model.change (next);
        EXPECT_EQ (model.currentKit().sounds, next.sounds);
        EXPECT_FALSE (ProcessorProbe::awaitingKit (processor).isValid());
        EXPECT_TRUE (savedKitOf (processor).isEquivalentTo (kit::toValueTree (model.currentKit())));
    }
}
} // namespace staleedittest
} // namespace
