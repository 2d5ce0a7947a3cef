/*
 * Tests how a processor restored from a project whose kit names a pack it cannot find holds that
 * kit back while an empty pack plays, and what becomes of it once a Vol. 8 folder is adopted.
 * projectFor rewrites the processor's own saved state so its kit element names the chosen pack.
 * setStateInformation loads that state, and ProcessorProbe reads back the waiting kit, the pack
 * and the model. savedKitOf and saves call getStateInformation again to check which kit a host
 * would store next.
 */
#include "ServicesRig.h"

#include <functional>

namespace
{
namespace adoptedfoldertest
{
using namespace services;

namespace
{
// A project saved with a kit for `packId` (three pads and a lock), as the
// host hands it back.
juce::MemoryBlock projectFor (PluginProcessor& processor, const juce::String& packId, const juce::StringArray& sounds)
{
    // Starts from the processor's current state, so every element other than the kit stays as the
    // processor writes it.
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    jassert (xml != nullptr);

    kit::Kit saved;
    saved.packId = packId;

    // Pad indices follow the order of `sounds`; pads beyond its size keep the values of a
    // default-constructed Kit.
    for (int pad = 0; pad < sounds.size(); ++pad)
        saved.sounds[(size_t) pad] = sounds[pad];

    saved.locked[1] = true;
    // The old kit element is deleted (true) before the new one is added, so the state holds a
    // single kit child for getChildByName to find.
    xml->removeChildElement (xml->getChildByName (kit::treeType.toString()), true);
    // release hands ownership of the new element to `xml`.
    xml->addChildElement (kit::toValueTree (saved).createXml().release());
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

std::unique_ptr<juce::XmlElement> savedKitOf (PluginProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    jassert (xml != nullptr);
    // Copies the kit element so it outlives the parsed state, which is destroyed on return.
    return std::make_unique<juce::XmlElement> (*xml->getChildByName (kit::treeType.toString()));
}

bool saves (PluginProcessor& processor, const juce::ValueTree& kitTree)
{
    // With false, attribute order counts too, so the saved element must match the tree's own XML
    // exactly.
    return savedKitOf (processor)->isEquivalentTo (kitTree.createXml().get(), false);
}

using AdoptedFolder = UserFoldersTest;
} // namespace

// A project whose pack is missing opens on an empty pack; a Vol. 8 folder
// then comes to play. Only the musician's pick of that folder, or an edit of
// the kit that plays, ends the wait of a kit saved for another pack.
TEST_F (AdoptedFolder, AVol8FolderTheAppFindsOnItsOwnKeepsTheProjectsKitWaiting)
{
    using Adopt = std::function<bool (PluginProcessor&)>;

    // One route by which the Vol. 8 folder gets adopted; musicianChose marks the route that counts
    // as the musician's own pick.
    struct Way
    {
        const char* description;
        Adopt adopt;
        bool musicianChose;
    };

    const Way ways[] = {
        { "the window's search finds it", [] (PluginProcessor& p)
          { return ProcessorProbe::findVol8Folder (p); },
          false },
        { "Find my packs... finds it while nothing plays", [] (PluginProcessor& p)
          { return ProcessorProbe::addPacksFolder (p, downloadsFolder()).contains ("Vol. 8"); },
          false },
        { "the musician picks it", [] (PluginProcessor& p)
          { return p.setPackFolder (downloadsFolder().getChildFile (vol8FolderName)); },
          true },
    };

    const auto vol8Kick = "Kicks/Q.Zan V8 - Kick.wav";
    const auto vol8Snare = "Snares/Q.Zan V8 - Snare.wav";

    for (const auto& way : ways)
    {
        // Each route is tried with a kit for a pack other than Vol. 8 and with a kit for Vol. 8
        // itself.
        for (const juce::String packId : { "vol3", "vol8" })
        {
            SCOPED_TRACE (juce::String (way.description) + ", a kit for " + packId);
            // The loop repeats inside one test, so folders left by the previous pass must go
            // before this one starts.
            clearUserFolders();
            const auto processor = emptyProcessor();
            // Pad 0 names a sound outside Vol. 8, and pads 1 and 2 name Vol. 8 sounds; projectFor
            // locks pad 1.
            const auto project = projectFor (*processor, packId, { "Kicks/Kick 1.wav", vol8Snare, vol8Kick });
            processor->setStateInformation (project.getData(), (int) project.getSize());
            // Kept for comparison: on the routes that keep the wait, the waiting kit must come
            // through unchanged.
            const auto waiting = ProcessorProbe::awaitingKit (*processor);
            ASSERT_TRUE (waiting.isValid());
            ASSERT_TRUE (ProcessorProbe::pack (*processor).isEmpty());

            makeVol8 (downloadsFolder());
            ASSERT_TRUE (way.adopt (*processor));
            ASSERT_EQ (ProcessorProbe::pack (*processor).getId(), library::vol8PackId);
            auto& model = ProcessorProbe::model (*processor);

            // A kit saved for Vol. 8 fits the adopted pack, so on every route it plays at once,
            // lock included.
            if (packId == library::vol8PackId)
            {
                EXPECT_FALSE (ProcessorProbe::awaitingKit (*processor).isValid());
                EXPECT_EQ (model.currentKit().sounds[1], vol8Snare) << "the project's kit plays";
                EXPECT_TRUE (model.currentKit().locked[1]);
                continue;
            }

            // A kit for another pack does not play; the adopted pack's default kit does.
            EXPECT_EQ (model.currentKit().sounds, kit::defaultKit (ProcessorProbe::pack (*processor)).sounds);

            if (way.musicianChose)
            {
                EXPECT_FALSE (ProcessorProbe::awaitingKit (*processor).isValid());
                EXPECT_TRUE (saves (*processor, kit::toValueTree (model.currentKit())));
                continue;
            }

            // Without the musician's pick, the project's kit is still waiting and is what the host
            // would save, not the default that plays.
            EXPECT_TRUE (ProcessorProbe::awaitingKit (*processor).isEquivalentTo (waiting)) << "the project's kit was dropped";
            EXPECT_TRUE (saves (*processor, waiting));

            // The musician's first change to the kit that plays ends the wait.
            auto edited = model.currentKit();
            // Swaps pad 0 between the two Vol. 8 sounds, so the edit differs from what plays
            // whatever the default kit put there.
            edited.sounds[0] = edited.sounds[0] == vol8Snare ? vol8Kick : vol8Snare;
            model.change (edited);
            EXPECT_FALSE (ProcessorProbe::awaitingKit (*processor).isValid());
            EXPECT_TRUE (saves (*processor, kit::toValueTree (model.currentKit())));
        }
    }
}
} // namespace adoptedfoldertest
} // namespace
