#include "StateRig.h"

#include <kit/Shuffle.h>
#include <presets/KitPreset.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{
namespace waitingkittest
{
using namespace staterig;

// A kit saved for a pack that does not play waits for it, and is saved in
// place of the playing kit, only until the musician changes the playing kit.
namespace
{
// A folder moved aside for the length of a test, the way a musician renames
// a pack folder, and put back afterwards.
struct MovedAside
{
    MovedAside (const juce::File& folderToMove, const juce::String& newName)
        : original (folderToMove)
        , moved (folderToMove.getSiblingFile (newName))
    {
        EXPECT_TRUE (original.moveFileTo (moved));
    }

    ~MovedAside() { moved.moveFileTo (original); }

    MovedAside (const MovedAside&) = delete;
    MovedAside& operator= (const MovedAside&) = delete;

    juce::File original, moved;
};

std::unique_ptr<PluginProcessor> makeProcessor()
{
    installStarterKit();
    return std::make_unique<PluginProcessor> (juce::File());
}

kit::KitModel& modelOf (PluginProcessor& processor) { return ProcessorProbe::model (processor); }

// The editor's commands, as they reach the model.
void shuffleKit (PluginProcessor& processor)
{
    auto& model = modelOf (processor);
    auto k = model.currentKit();

    for (int pad = 0; pad < kit::numPads; ++pad)
        if (! k.locked[(size_t) pad])
            k.sounds[(size_t) pad] = kit::randomSound (k, pad, model.pack, model.random, {});

    model.change (k);
}

void shufflePad (PluginProcessor& processor, int pad)
{
    auto& model = modelOf (processor);
    auto k = model.currentKit();
    k.sounds[(size_t) pad] = kit::randomSound (k, pad, model.pack, model.random, {});
    model.change (k);
}

void pickSound (PluginProcessor& processor, int pad, const juce::String& soundId)
{
    auto& model = modelOf (processor);
    auto k = model.currentKit();
    k.sounds[(size_t) pad] = soundId;
    model.change (k);
}

void applyPreset (PluginProcessor& processor, const juce::String& name, const kit::Kit& k)
{
    presets::KitPreset preset;
    preset.name = name;
    preset.kit = k;
    presets::apply (preset, modelOf (processor).getGeneration(), modelOf (processor), ProcessorProbe::parameters (processor));
}

std::unique_ptr<juce::XmlElement> savedKitOf (PluginProcessor& processor)
{
    const auto xml = xmlOf (save (processor));
    jassert (xml != nullptr);
    const auto kits = childrenNamed (*xml, kit::treeType.toString());
    jassert (kits.size() == 1);
    return std::make_unique<juce::XmlElement> (*kits[0]);
}

bool sameKit (const kit::Kit& a, const kit::Kit& b)
{
    return a.sounds == b.sounds && a.locked == b.locked && a.packId == b.packId;
}

// A project saved while the installed Vol. 3 played a kit of the musician's
// (two pads swapped, a lock); empty when Vol. 3 could not be played.
juce::MemoryBlock projectWithAVol3Kit()
{
    auto source = makeProcessor();

    if (! source->playPackId ("vol3"))
        return {};

    auto k = modelOf (*source).currentKit();
    std::swap (k.sounds[0], k.sounds[1]);
    k.locked[3] = true;
    modelOf (*source).restore (k);
    return save (*source);
}
} // namespace

TEST (WaitingKit, AnyChangeTheMusicianMakesToThePlayingKitIsWhatTheNextStateHolds)
{
    // A project saved with a Vol. 3 kit, opened after the Vol. 3 folder was
    // renamed: the starter kit plays and the Vol. 3 kit waits.
    InstalledPack vol3;
    const auto project = projectWithAVol3Kit();
    ASSERT_FALSE (project.isEmpty());

    const MovedAside renamed { vol3.folder, "Drums I Bought" };

    using Edit = std::function<void (PluginProcessor&)>;

    struct Case
    {
        const char* name;
        Edit edit;
        bool kitWaits; // else the playing kit is saved
    };

    const Case cases[] = {
        { "nothing", [] (PluginProcessor&) {}, true },
        { "undo with nothing to undo", [] (PluginProcessor& p)
          { modelOf (p).undo(); },
          true },
        { "shuffle kit", [] (PluginProcessor& p)
          { shuffleKit (p); },
          false },
        { "shuffle pad", [] (PluginProcessor& p)
          { shufflePad (p, 0); },
          false },
        { "sound picked", [] (PluginProcessor& p)
          { pickSound (p, 0, modelOf (p).currentKit().sounds[1]); },
          false },
        { "shuffle, undo", [] (PluginProcessor& p)
          { shuffleKit (p); modelOf (p).undo(); },
          false },
        { "shuffle, undo, redo", [] (PluginProcessor& p)
          { shuffleKit (p); modelOf (p).undo(); modelOf (p).redo(); },
          false },
        { "lock toggled", [] (PluginProcessor& p)
          { modelOf (p).toggleLock (0); },
          false },
        { "preset applied", [] (PluginProcessor& p)
          {
              auto k = kit::defaultKit (ProcessorProbe::pack (p));
              std::swap (k.sounds[2], k.sounds[4]);
              k.locked[9] = true;
              applyPreset (p, "Late Night", k);
          },
          false },
        // The default kit already plays: only loading it says it is wanted.
        { "default kit loaded", [] (PluginProcessor& p)
          { applyPreset (p, "Default Kit", kit::defaultKit (ProcessorProbe::pack (p))); },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto target = makeProcessor();
        load (*target, project);
        const auto waiting = ProcessorProbe::awaitingKit (*target);
        ASSERT_TRUE (waiting.isValid());
        ASSERT_EQ (ProcessorProbe::pack (*target).getId(), library::starterPackId);

        modelOf (*target).random.setSeed (7);
        c.edit (*target);
        const auto playing = modelOf (*target).currentKit();

        const auto saved = savedKitOf (*target);
        const auto expected = c.kitWaits ? waiting.createXml() : kit::toValueTree (playing).createXml();
        EXPECT_TRUE (saved->isEquivalentTo (expected.get(), false)) << saved->toString();
        EXPECT_EQ (ProcessorProbe::awaitingKit (*target).isValid(), c.kitWaits);

        // The next start: an untouched project's kit still waits, an edited
        // kit plays.
        auto restarted = makeProcessor();
        load (*restarted, save (*target));

        if (c.kitWaits)
        {
            EXPECT_TRUE (ProcessorProbe::awaitingKit (*restarted).isEquivalentTo (waiting));
        }
        else
        {
            EXPECT_TRUE (sameKit (modelOf (*restarted).currentKit(), playing));
            EXPECT_FALSE (ProcessorProbe::awaitingKit (*restarted).isValid());
        }
    }
}

TEST (WaitingKit, AKitWithNoSoundNeverWaits)
{
    // What a first start with no pack anywhere saves: the empty Vol. 8 kit.
    juce::MemoryBlock firstStart;
    {
        fixtures::TempFolder home;
        const auto oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        setenv ("HOME", home.root().getFullPathName().toRawUTF8(), 1);
        {
            PluginProcessor processor { library::quickPackRoot ({}) };
            EXPECT_TRUE (ProcessorProbe::pack (processor).isEmpty());
            firstStart = save (processor);
        }
        setenv ("HOME", oldHome.toRawUTF8(), 1);
    }

    const auto firstXml = xmlOf (firstStart);
    ASSERT_NE (firstXml, nullptr);

    // Other kits that name no sound: locks alone, no pads at all, another
    // missing pack's.
    struct Case
    {
        const char* name;
        std::function<void (juce::XmlElement& kitXml)> alter;
    };

    const Case cases[] = {
        { "first start", [] (juce::XmlElement&) {} },
        { "locks alone", [] (juce::XmlElement& kitXml)
          {
              for (auto* pad : kitXml.getChildIterator())
                  pad->setAttribute ("locked", 1);
          } },
        { "no pads", [] (juce::XmlElement& kitXml)
          { kitXml.deleteAllChildElements(); } },
        { "Vol. 5", [] (juce::XmlElement& kitXml)
          { kitXml.setAttribute ("pack", "vol5"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto xml = std::make_unique<juce::XmlElement> (*firstXml);
        auto* kitXml = xml->getChildByName (kit::treeType.toString());
        ASSERT_NE (kitXml, nullptr);
        c.alter (*kitXml);

        // The starter kit is installed now; SHUFFLE KIT twice, lock A01.
        auto target = makeProcessor();
        load (*target, blockOf (*xml));
        EXPECT_FALSE (ProcessorProbe::awaitingKit (*target).isValid());
        EXPECT_TRUE (sameKit (modelOf (*target).currentKit(), kit::defaultKit (ProcessorProbe::pack (*target))));
        EXPECT_TRUE (savedKitOf (*target)->isEquivalentTo (kit::toValueTree (modelOf (*target).currentKit()).createXml().get(), false));

        shuffleKit (*target);
        shuffleKit (*target);
        modelOf (*target).toggleLock (0);
        const auto playing = modelOf (*target).currentKit();

        auto restarted = makeProcessor();
        load (*restarted, save (*target));
        EXPECT_TRUE (sameKit (modelOf (*restarted).currentKit(), playing));
        EXPECT_TRUE (modelOf (*restarted).currentKit().locked[0]);
    }
}

// The host sets its state on a thread of its own while the musician edits:
// the state lands after an edit has changed the kit and before the edit is
// announced. That edit changed a kit the state then replaced, so the state's
// kit keeps waiting; the next edit ends the wait.
TEST (WaitingKit, AnEditOfAKitAHostStateThenReplacedLeavesTheStatesKitWaiting)
{
    InstalledPack vol3;
    const auto project = projectWithAVol3Kit();
    ASSERT_FALSE (project.isEmpty());

    const MovedAside renamed { vol3.folder, "Drums I Bought" };
    auto target = makeProcessor();
    auto& model = modelOf (*target);
    bool stateLanded = false;

    {
        const juce::ScopedLock sl (model.lock);
        model.onEdit = [listener = model.onEdit, &target, &project, &stateLanded] (auto... edited)
        {
            if (! std::exchange (stateLanded, true))
                load (*target, project);

            listener (edited...);
        };
    }

    shuffleKit (*target);
    ASSERT_TRUE (stateLanded);

    const auto waiting = ProcessorProbe::awaitingKit (*target);
    ASSERT_TRUE (waiting.isValid()) << "the state's kit was dropped by an edit made before it landed";
    EXPECT_TRUE (savedKitOf (*target)->isEquivalentTo (waiting.createXml().get(), false));
    EXPECT_EQ (kit::packIdOf (waiting), "vol3");

    shuffleKit (*target);
    EXPECT_FALSE (ProcessorProbe::awaitingKit (*target).isValid());
    EXPECT_TRUE (savedKitOf (*target)->isEquivalentTo (kit::toValueTree (model.currentKit()).createXml().get(), false));
}
} // namespace waitingkittest
} // namespace
