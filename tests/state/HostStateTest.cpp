/*
 * Checks how a PluginProcessor writes and reads its host state block, using the StateRig helpers:
 * save gives a block, load feeds one in, and wrapText or blockOf turn XML back into a block. Most
 * tests save a processor that is far from its defaults, edit the saved XML, and load it into a
 * fresh processor. They then check the parameters, the playing kit and pack, the preset name, any
 * waiting kit, and the block the loaded processor writes next. Factories call installStarterKit
 * before building a processor, so every processor starts from the same installed starter pack.
 */
#include "StateRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
namespace hoststatetest
{
using namespace staterig;

namespace
{
// A processor playing the starter kit, its parameters far from their
// defaults, a rearranged kit with locks and a preset name.
std::unique_ptr<PluginProcessor> makeSource (const juce::String& presetName = "Night Groove")
{
    // Installing first means each new processor finds the same starter pack, whatever earlier
    // tests left behind.
    installStarterKit();
    auto processor = std::make_unique<PluginProcessor> (juce::File());
    // Parameters go to non-default values before the kit is rearranged, so a load that falls back
    // to defaults shows up in any test that uses this source.
    setAllAwayFromDefaults (*processor);
    playRearrangedKit (*processor, presetName);
    return processor;
}

std::unique_ptr<PluginProcessor> makeFresh()
{
    installStarterKit();
    return std::make_unique<PluginProcessor> (juce::File());
}

std::unique_ptr<juce::XmlElement> savedXml (PluginProcessor& processor)
{
    // xmlOf parses a whole block, and the jassert stops debug runs when a freshly saved block
    // fails to parse.
    auto xml = xmlOf (save (processor));
    jassert (xml != nullptr);
    return xml;
}

// Gives the first child whose tag is the kit tree type, or null when the state holds no kit.
juce::XmlElement* kitElement (juce::XmlElement& state) { return state.getChildByName (kit::treeType.toString()); }

void expectKitsEqual (const kit::Kit& actual, const kit::Kit& expected, const juce::String& context)
{
    // The pads are compared one by one rather than whole kits, so a failure names the pad and the
    // part, sound or lock, that differs.
    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        EXPECT_EQ (actual.sounds[(size_t) pad], expected.sounds[(size_t) pad]) << context << ", pad " << pad;
        EXPECT_EQ (actual.locked[(size_t) pad], expected.locked[(size_t) pad]) << context << ", pad " << pad;
    }

    EXPECT_EQ (actual.packId, expected.packId) << context;
}

bool someLock (const kit::Kit& k)
{
    // True when at least one pad is locked, so a test can make sure locks are really part of the
    // kit it keeps.
    return std::any_of (k.locked.begin(), k.locked.end(), [] (bool b)
                        { return b; });
}
} // namespace

TEST (HostState, ARoundTripRestoresEveryParameterTheKitAndThePresetName)
{
    InstalledPack vol3;

    // The second case saves a kit of a pack the fresh processor does not
    // play: the load switches to it and installs the kit there.
    for (const auto& packId : { library::starterPackId, juce::String ("vol3") })
    {
        // Each failure carries the pack id, because both loop passes run the same checks.
        SCOPED_TRACE (packId);
        auto source = makeFresh();

        if (packId != library::starterPackId)
        {
            // The source needs the second pack playing before its parameters and kit are set, so
            // the saved kit names that pack.
            ASSERT_TRUE (source->playPackId (packId));
        }

        setAllAwayFromDefaults (*source);
        playRearrangedKit (*source, "Night Groove");

        const auto ids = parameterIds (*source);
        // With all 98 parameters set away from their defaults, the equality checks below prove
        // each value was carried over rather than merely left at its default.
        ASSERT_EQ (ids.size(), 98);

        for (const auto& id : ids)
            ASSERT_NE (rawValue (*source, id), defaultValue (*source, id)) << id;

        const auto savedKit = ProcessorProbe::model (*source).currentKit();
        // A saved kit equal to the pack default, or without the lock on pad 31, would let a load
        // that ignored the kit still pass.
        ASSERT_NE (savedKit, kit::defaultKit (ProcessorProbe::pack (*source)));
        ASSERT_TRUE (savedKit.locked[31]);

        auto fresh = makeFresh();
        load (*fresh, save (*source));

        for (const auto& id : ids)
            EXPECT_EQ (rawValue (*fresh, id), rawValue (*source, id)) << id;

        EXPECT_EQ (ProcessorProbe::pack (*fresh).getId(), packId);
        expectKitsEqual (ProcessorProbe::model (*fresh).currentKit(), savedKit, "restored kit");
        EXPECT_EQ (ProcessorProbe::model (*fresh).getPresetName(), "Night Groove");
        // The kit was applied at once, so nothing is left waiting for a pack.
        EXPECT_FALSE (ProcessorProbe::awaitingKit (*fresh).isValid());

        // And the restored processor writes the same state again.
        const auto again = savedXml (*fresh);
        // isEquivalentTo is called with false, so attribute order counts too: the second save must
        // match the first exactly, not just in content.
        EXPECT_TRUE (again->isEquivalentTo (savedXml (*source).get(), false));
    }
}

TEST (HostState, BlocksThatAreNoValidStateChangeNothing)
{
    const auto source = makeSource();
    const auto valid = save (*source);
    // The single-line text is what the text cases edit with string replaces before wrapping it
    // back into a block.
    const auto validText = savedXml (*source)->toString (juce::XmlElement::TextFormat().singleLine());

    // Replaces the first four bytes, the magic, with a given value, lowest byte first: 0x11223344
    // is written as 44 33 22 11.
    const auto withMagic = [&valid] (juce::uint32 magic)
    {
        auto block = valid;

        for (size_t i = 0; i < 4; ++i)
            block[i] = (char) ((magic >> (8 * i)) & 0xff);

        return block;
    };

    const auto repeated = [] (const char* piece, int times)
    { return juce::String::repeatedString (piece, times); };

    // A valid state with a run of nested elements inside it.
    const auto nested = [&validText, &repeated] (int depth)
    { return wrapText (validText.replace ("</DorvanixState>", repeated ("<n>", depth) + repeated ("</n>", depth) + "</DorvanixState>")); };

    // 1100 * 1024 = 1,126,400 characters in one attribute puts the text above 1 MiB (1,048,576
    // bytes), while the XML stays well formed.
    const auto tooLarge = wrapText (validText.replace ("</DorvanixState>",
                                                       "<Pad note=\"" + repeated ("x", 1100 * 1024)
                                                           + "\"/></DorvanixState>"));

    // Texts under the size limit that once hung or overflowed the stack of
    // the XML parser.
    const auto beforeEnd = [&validText] (const juce::String& insert)
    { return wrapText (validText.replace ("</DorvanixState>", insert + "</DorvanixState>")); };
    // 80000 levels of nesting, far beyond the 64 that OddButValidBlocksAreRead shows are accepted.
    constexpr int deep = 80000;

    struct Case
    {
        const char* description;
        juce::MemoryBlock block;
    };

    // Each entry must leave the processor exactly as it was. Cases that give wrapText a number set
    // the length in the header instead of the text's own: 0xffffffff and 0x80000000 read as
    // negative when taken as signed 32-bit values, and 200 ends inside the XML.
    std::vector<Case> cases {
        { "instruction before text", wrapText (validText.replaceFirstOccurrenceOf ("<PARAM ", "<?p?>x<PARAM ")) },
        { "entity referring to itself",
          wrapText (validText.replaceFirstOccurrenceOf ("?>", "?><!DOCTYPE DorvanixState [<!ENTITY a \"x&a;\">]>")
                        .replace ("</DorvanixState>", "<t>&a;</t></DorvanixState>")) },
        { "nesting hidden by an unknown entity",
          beforeEnd ("<e a=\"&x\" " + repeated ("</q>", deep) + ";\">" + repeated ("<n>", deep) + repeated ("</n>", deep) + "</e>") },
        { "nesting hidden by a comment in a tag",
          beforeEnd ("<e <!-- \" -->>" + repeated ("<n>", deep) + "\"" + repeated ("</n>", deep) + "</e>") },
        { "wrong magic", withMagic (0x21324357) },
        { "magic of another byte order", withMagic (juce::ByteOrder::swap (blockMagic)) },
        { "zero length", wrapText (validText, 0u) },
        { "negative length", wrapText (validText, 0xffffffffu) },
        { "most negative length", wrapText (validText, 0x80000000u) },
        { "text that is no XML", wrapText ("DorvanixState stateVersion=2") },
        { "XML cut short", wrapText (validText.substring (0, validText.length() / 2)) },
        { "length cutting the XML short", wrapText (validText, 200u) },
        { "unterminated root", wrapText ("<?xml version=\"1.0\"?><DorvanixState stateVersion=\"2\">") },
        { "another root", wrapText (validText.replace ("DorvanixState", "OtherState")) },
        { "root with a prefix", wrapText (validText.replace ("DorvanixState", "xDorvanixState")) },
        { "nested 65 deep", nested (64) },
        { "nested 100000 deep", nested (100000) },
        { "over 1 MiB", tooLarge },
    };

    // Written blocks hold magic, length, text and a final zero, 9 bytes beyond the text, so
    // prefixes of 0 to 8 bytes cannot even hold a whole header.
    for (size_t size = 0; size <= 8; ++size)
        cases.push_back ({ "8 bytes or less", juce::MemoryBlock (valid.getData(), size) });

    // The snapshot is taken once, so a rejected block that changed any state would also break
    // every case after it.
    const auto before = Snapshot::of (*source);

    for (const auto& c : cases)
    {
        load (*source, c.block);
        EXPECT_TRUE (Snapshot::of (*source) == before) << c.description << " (" << c.block.getSize() << " bytes)";
    }

    // A null pointer is passed with zero and with a nonzero size; neither may change the state.
    source->setStateInformation (nullptr, 0);
    source->setStateInformation (nullptr, 100);
    EXPECT_TRUE (Snapshot::of (*source) == before) << "no data";
}

TEST (HostState, OddButValidBlocksAreRead)
{
    // The preset name "Loaded" and the drive of 42.5 set by makeSource are the marks that prove a
    // case was read.
    const auto source = makeSource ("Loaded");
    const auto xml = savedXml (*source);
    const auto text = xml->toString (juce::XmlElement::TextFormat().singleLine());

    // Nested exactly as deep as allowed: the root and 63 levels below it.
    const auto open = juce::String::repeatedString ("<n>", 63);
    const auto close = juce::String::repeatedString ("</n>", 63);

    struct Case
    {
        const char* description;
        juce::MemoryBlock block;
    };

    const Case cases[] = {
        { "lower-case root", wrapText (text.replace ("DorvanixState", "dorvanixstate")) },
        { "upper-case root", wrapText (text.replace ("DorvanixState", "DORVANIXSTATE")) },
        { "length beyond the data", wrapText (text, 0x7fffffffu) },
        { "no XML declaration", wrapText (text.fromFirstOccurrenceOf ("?>", false, false)) },
        { "written over several lines", wrapText (xml->toString()) },
        { "nested 64 deep", wrapText (text.replace ("</DorvanixState>", open + close + "</DorvanixState>")) },
    };

    for (const auto& c : cases)
    {
        auto target = makeFresh();
        load (*target, c.block);
        EXPECT_EQ (rawValue (*target, params::driveId), 42.5f) << c.description;
        EXPECT_EQ (ProcessorProbe::model (*target).getPresetName(), "Loaded") << c.description;
        // The restored kit must match the rearranged kit that playRearrangedKit gives the target.
        EXPECT_EQ (ProcessorProbe::model (*target).currentKit(), rearrangedKit (*target)) << c.description;

        // A processor that took a root in other letters writes blocks that
        // any processor reads again.
        auto next = makeFresh();
        // A second hop shows that what the target writes after an odd block is a normal block
        // again.
        load (*next, save (*target));
        EXPECT_EQ (rawValue (*next, params::driveId), 42.5f) << c.description;
        EXPECT_EQ (ProcessorProbe::model (*next).getPresetName(), "Loaded") << c.description;
    }
}

TEST (HostState, TheRetiredSoftModeCarriesOverToTheSoftLevel)
{
    struct Case
    {
        const char* softMode; // null: no soft_mode element
        const char* softLevel; // null: no soft_level element
        float expectedLevel;
    };

    const Case cases[] = {
        { "1", nullptr, 2.0f }, // on becomes "Medium"
        { "0", nullptr, 0.0f },
        { "0.75", nullptr, 2.0f },
        { "0.5", nullptr, 0.0f },
        { "1", "3", 3.0f }, // the soft level wins
        { "1", "0", 0.0f },
        { "0", "1", 1.0f },
        { nullptr, "1", 1.0f },
    };

    const auto source = makeSource();

    for (const auto& c : cases)
    {
        const auto context = juce::String ("soft_mode ") + (c.softMode != nullptr ? c.softMode : "absent") + ", soft_level "
                             + (c.softLevel != nullptr ? c.softLevel : "absent");
        auto xml = savedXml (*source);
        // The saved soft level is removed so that each case alone decides whether a soft_mode
        // element, a soft_level element or both are present.
        xml->removeChildElement (paramElement (*xml, params::softLevelId), true);

        if (c.softMode != nullptr)
        {
            auto* old = xml->createNewChildElement ("PARAM");
            old->setAttribute ("id", params::retiredSoftModeId);
            old->setAttribute ("value", c.softMode);
        }

        if (c.softLevel != nullptr)
        {
            auto* level = xml->createNewChildElement ("PARAM");
            level->setAttribute ("id", params::softLevelId);
            level->setAttribute ("value", c.softLevel);
        }

        auto target = makeFresh();
        // Starting the target away from the expected level (0 gives 3, 2 gives 1, 3 gives 0) shows
        // that the load set the level, not that it stayed put.
        setValue (*target, params::softLevelId, 3.0f - c.expectedLevel); // anything else
        load (*target, blockOf (*xml));
        EXPECT_EQ (rawValue (*target, params::softLevelId), c.expectedLevel) << context;

        // The next block holds one soft level, and the old element again.
        const auto written = savedXml (*target);
        int softLevels = 0;

        // Counts every PARAM with the soft level id, so writing both the carried-over and a
        // restored soft level would show up as 2.
        for (const auto* child : childrenNamed (*written, "PARAM"))
            softLevels += child->getStringAttribute ("id") == params::softLevelId ? 1 : 0;

        EXPECT_EQ (softLevels, 1) << context;

        const auto* old = paramElement (*written, params::retiredSoftModeId);

        // The retired element is written back only when the loaded block had one, with its value
        // unchanged.
        if (c.softMode != nullptr)
        {
            ASSERT_NE (old, nullptr) << context;
            EXPECT_EQ (old->getStringAttribute ("value"), c.softMode) << context;
        }
        else
        {
            EXPECT_EQ (old, nullptr) << context;
        }
    }
}

TEST (HostState, OnlyVersion2BlocksRestoreTheKit)
{
    struct Case
    {
        const char* version; // null: no stateVersion
        bool kitRestored;
    };

    // From these cases, "2", "3" and "2.0" restore the kit; a missing, lower, non-numeric or
    // overflowing version does not.
    const Case cases[] = {
        { nullptr, false },
        { "1", false },
        { "0", false },
        { "-3", false },
        { "abc", false },
        { "1e999", false },
        { "2", true },
        { "3", true },
        { "2.0", true },
    };

    const auto source = makeSource ("Old Song");
    const auto savedKit = ProcessorProbe::model (*source).currentKit();

    for (const auto& c : cases)
    {
        const juce::String context = c.version != nullptr ? c.version : "no version";
        auto xml = savedXml (*source);

        if (c.version != nullptr)
            xml->setAttribute ("stateVersion", c.version);
        else
            xml->removeAttribute ("stateVersion");

        auto target = makeFresh();
        // The target plays a rearranged kit with an extra lock on pad 12, so a version that does
        // not restore the kit must reset it to the pack default rather than keep it.
        playRearrangedKit (*target, "Other");
        ProcessorProbe::model (*target).toggleLock (12);
        load (*target, blockOf (*xml));

        const auto& pack = ProcessorProbe::pack (*target);
        const auto kit = ProcessorProbe::model (*target).currentKit();
        expectKitsEqual (kit, c.kitRestored ? kit::Kit { savedKit } : kit::defaultKit (pack), context);
        // Parameters, preset name and the empty waiting kit are checked for every version: only
        // the kit depends on it.
        EXPECT_EQ (rawValue (*target, params::driveId), 42.5f) << context;
        EXPECT_EQ (ProcessorProbe::model (*target).getPresetName(), "Old Song") << context;
        EXPECT_FALSE (ProcessorProbe::awaitingKit (*target).isValid()) << context;
    }
}

TEST (HostState, AVersion1KitOfAnotherInstalledPackSwitchesToItsDefaultKit)
{
    // vol3 must be installed for the whole test, as playPackId("vol3") is asserted to succeed.
    InstalledPack vol3;
    auto source = makeFresh();
    ASSERT_TRUE (source->playPackId ("vol3"));
    setAllAwayFromDefaults (*source);
    playRearrangedKit (*source, "Vol3 Song");
    ASSERT_NE (ProcessorProbe::model (*source).currentKit(), kit::defaultKit (ProcessorProbe::pack (*source)));

    for (const auto* version : { "1", "" })
    {
        auto xml = savedXml (*source);

        // The empty string stands for a block with no stateVersion attribute at all.
        if (juce::String (version).isEmpty())
            xml->removeAttribute ("stateVersion");
        else
            xml->setAttribute ("stateVersion", version);

        auto target = makeFresh();
        load (*target, blockOf (*xml));

        const auto& pack = ProcessorProbe::pack (*target);
        // A version 1 block still switches to the pack it names, but plays that pack's default kit
        // instead of the saved one.
        EXPECT_EQ (pack.getId(), "vol3") << version;
        expectKitsEqual (ProcessorProbe::model (*target).currentKit(), kit::defaultKit (pack), "default kit");
        EXPECT_FALSE (ProcessorProbe::awaitingKit (*target).isValid()) << version;
        EXPECT_EQ (rawValue (*target, params::driveId), 42.5f) << version;
        EXPECT_EQ (ProcessorProbe::model (*target).getPresetName(), "Vol3 Song") << version;
    }
}

TEST (HostState, AKitForAMissingPackWaitsAndIsSavedUnchangedUntilAnotherPackIsPlayed)
{
    InstalledPack vol3;

    struct Case
    {
        const char* kitPack; // null: a kit tree without "pack", which is Vol. 8's (not installed)
        bool switchById; // else through playPack of the starter folder
    };

    // A missing pack is tried with both ways of switching packs afterwards, plus a kit tree that
    // names no pack.
    const Case cases[] = { { "vol5", true }, { "vol5", false }, { nullptr, true } };
    const auto source = makeSource ("Missing Pack Song");

    for (const auto& c : cases)
    {
        const auto context = juce::String (c.kitPack != nullptr ? c.kitPack : "no pack") + (c.switchById ? ", playPackId" : ", playPack");
        auto xml = savedXml (*source);
        // kitXml points into xml, which lives for the whole pass, so it stays usable as the
        // expected kit in later saves.
        auto* kitXml = kitElement (*xml);
        ASSERT_NE (kitXml, nullptr);

        if (c.kitPack != nullptr)
            kitXml->setAttribute ("pack", c.kitPack);
        else
            kitXml->removeAttribute ("pack");

        auto target = makeFresh();
        playRearrangedKit (*target, "Before");
        load (*target, blockOf (*xml));

        const auto& pack = ProcessorProbe::pack (*target);
        // The target stays on the starter pack with its default kit and keeps the loaded kit
        // waiting, while the preset name is still taken from the block.
        EXPECT_EQ (pack.getId(), library::starterPackId) << context;
        expectKitsEqual (ProcessorProbe::model (*target).currentKit(), kit::defaultKit (pack), context + ", playing");
        EXPECT_TRUE (ProcessorProbe::awaitingKit (*target).isValid()) << context;
        EXPECT_EQ (ProcessorProbe::model (*target).getPresetName(), "Missing Pack Song") << context;

        // Saved again, twice: the kit that waits, as it was loaded.
        for (int round = 0; round < 2; ++round)
        {
            const auto written = savedXml (*target);
            const auto kits = childrenNamed (*written, kit::treeType.toString());
            ASSERT_EQ (kits.size(), 1u) << context;
            EXPECT_TRUE (kits[0]->isEquivalentTo (kitXml, false)) << context << "\n"
                                                                  << kits[0]->toString();
        }

        // Nothing the playing pack does takes it.
        EXPECT_FALSE (ProcessorProbe::takeAwaitingKit (*target)) << context;
        EXPECT_TRUE (ProcessorProbe::awaitingKit (*target).isValid()) << context;

        // Playing a pack, by id or by folder, drops the waiting kit, so later saves write the
        // playing kit instead.
        const auto switched = c.switchById ? target->playPackId ("vol3") : target->playPack (starterFolder());
        ASSERT_TRUE (switched) << context;
        EXPECT_FALSE (ProcessorProbe::awaitingKit (*target).isValid()) << context;

        const auto playing = ProcessorProbe::model (*target).currentKit();
        expectKitsEqual (playing, kit::defaultKit (pack), context + ", after the switch");

        const auto written = savedXml (*target);
        const auto kits = childrenNamed (*written, kit::treeType.toString());
        ASSERT_EQ (kits.size(), 1u) << context;
        const auto playingXml = kit::toValueTree (playing).createXml();
        EXPECT_TRUE (kits[0]->isEquivalentTo (playingXml.get(), false)) << context << "\n"
                                                                        << kits[0]->toString();
    }
}

TEST (HostState, AVersion2BlockWithoutAKitKeepsThePlayingKitAndDropsAWaitingOne)
{
    const auto source = makeSource ("No Kit Song");
    auto xml = savedXml (*source);
    // The state version is kept but the kit is removed, so the block restores parameters and the
    // preset name only.
    xml->removeChildElement (kitElement (*xml), true);

    auto target = makeFresh();
    playRearrangedKit (*target, "Before");
    auto& model = ProcessorProbe::model (*target);
    model.toggleLock (20);
    const auto playing = model.currentKit();
    ASSERT_TRUE (someLock (playing));

    // The waiting kit is the playing kit marked for vol5, a pack that is not installed, so only
    // the load can remove it.
    auto waiting = kit::toValueTree (playing);
    waiting.setProperty ("pack", "vol5", nullptr);
    ProcessorProbe::setAwaitingKit (*target, waiting);

    load (*target, blockOf (*xml));

    for (const auto& id : parameterIds (*source))
        EXPECT_EQ (rawValue (*target, id), rawValue (*source, id)) << id;

    EXPECT_EQ (model.getPresetName(), "No Kit Song");
    expectKitsEqual (model.currentKit(), playing, "kept kit");
    EXPECT_FALSE (ProcessorProbe::awaitingKit (*target).isValid());
}

TEST (HostState, ParametersTheBlockDoesNotNameReturnToTheirDefaults)
{
    struct Case
    {
        const char* description;
        juce::StringArray kept; // PARAM ids left in the block
    };

    const Case cases[] = {
        { "drive alone", { params::driveId } },
        { "a level and a solo", { params::levelId (7), params::soloId (30) } },
        { "no PARAM", {} },
    };

    const auto source = makeSource();
    // A drive of 12.5 in the source and 77 in the target make the kept drive distinguishable from
    // both the default and the target's own value.
    setValue (*source, params::driveId, 12.5f);

    for (const auto& c : cases)
    {
        auto xml = savedXml (*source);

        // Every PARAM whose id is not in kept is deleted from the block.
        for (auto* param : childrenNamed (*xml, "PARAM"))
            if (! c.kept.contains (param->getStringAttribute ("id")))
                xml->removeChildElement (param, true);

        auto target = makeFresh();
        // The target starts away from all defaults, so each parameter the block lacks must
        // actively return to its default.
        setAllAwayFromDefaults (*target);
        setValue (*target, params::driveId, 77.0f);
        load (*target, blockOf (*xml));

        for (const auto& id : parameterIds (*target))
        {
            const auto expected = c.kept.contains (id) ? rawValue (*source, id) : defaultValue (*target, id);
            EXPECT_EQ (rawValue (*target, id), expected) << c.description << ": " << id;
            // The normalised value must agree with the raw value too, so both views of the
            // parameter were updated.
            EXPECT_EQ (parameter (*target, id).getValue(), parameter (*target, id).convertTo0to1 (expected))
                << c.description << ": " << id;
        }
    }
}

TEST (HostState, NonFiniteValuesCountAsAbsentAndOthersAreKeptInRange)
{
    struct Case
    {
        juce::String id;
        const char* value; // null: no "value" attribute
        float expected;
    };

    const auto level = params::levelId (3);
    const auto mute = params::muteId (9);

    // From these cases: drive runs 0 to 100, level -60 to 6, soft level 0 to 3 and mute 0 to 1.
    // NaN, infinities and "1e999", which overflows a float, are treated like a missing value and
    // give the default: for example drive "nan" gives 0, while drive "250" is clamped to 100.
    const Case cases[] = {
        { params::driveId, "nan", 0.0f },
        { params::driveId, "NaN", 0.0f },
        { params::driveId, "inf", 0.0f },
        { params::driveId, "1e999", 0.0f },
        { params::driveId, "250", 100.0f },
        { params::driveId, "-5", 0.0f },
        { params::driveId, "12.5", 12.5f },
        { level, "-inf", 0.0f },
        { level, "-1e999", 0.0f },
        { level, "infinity", 0.0f },
        { level, "7", 6.0f },
        { level, "-100", -60.0f },
        { level, nullptr, 0.0f },
        { params::softLevelId, "nan", 0.0f },
        { params::softLevelId, "9", 3.0f },
        { params::softLevelId, "-1", 0.0f },
        { mute, "2", 1.0f },
        { mute, "-1", 0.0f },
        { mute, "1e999", 0.0f },
    };

    const auto source = makeSource();

    for (const auto& c : cases)
    {
        const auto context = c.id + " = " + (c.value != nullptr ? c.value : "(no value)");
        auto xml = savedXml (*source);
        auto* param = paramElement (*xml, c.id);
        ASSERT_NE (param, nullptr);

        if (c.value != nullptr)
            param->setAttribute ("value", c.value);
        else
            param->removeAttribute ("value");

        auto target = makeFresh();
        load (*target, blockOf (*xml));

        for (const auto& id : parameterIds (*target))
        {
            // Only the edited parameter may differ; every other one must keep the source's value.
            const auto expected = id == c.id ? c.expected : rawValue (*source, id);
            const auto raw = rawValue (*target, id);
            EXPECT_EQ (raw, expected) << context << ": " << id;

            const auto normalised = parameter (*target, id).getValue();
            EXPECT_TRUE (normalised >= 0.0f && normalised <= 1.0f) << context << ": " << id << " at " << normalised;
        }

        // What the block carries on is the settled value.
        const auto written = savedXml (*target);
        const auto* writtenParam = paramElement (*written, c.id);
        ASSERT_NE (writtenParam, nullptr) << context;
        // The next block holds the clamped or default value, so "250" comes back as 100.
        EXPECT_EQ ((float) writtenParam->getDoubleAttribute ("value"), c.expected) << context;
    }
}

TEST (HostState, AWrittenBlockIsVersion2WithOneKitLast)
{
    // A block whose two kits come before and among the parameters.
    const auto source = makeSource ("Two Kits");
    auto xml = savedXml (*source);
    auto* first = kitElement (*xml);
    // Passing false keeps the element alive, so it can be moved to the front instead of deleted.
    xml->removeChildElement (first, false);
    xml->insertChildElement (first, 0);

    auto other = ProcessorProbe::model (*source).currentKit();
    std::swap (other.sounds[3], other.sounds[4]);
    other.locked[0] = true;
    // release hands ownership of the second kit to xml, which insertChildElement takes over.
    auto* second = kit::toValueTree (other).createXml().release();
    xml->insertChildElement (second, 40);

    for (const auto* version : { "1", "2", "7" })
    {
        xml->setAttribute ("stateVersion", version);
        auto target = makeFresh();
        load (*target, blockOf (*xml));

        const auto block = save (*target);
        // A block needs more than the 9 header and trailer bytes to carry any text.
        ASSERT_GT (block.getSize(), 9u);
        const auto* bytes = static_cast<const char*> (block.getData());
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), blockMagic);
        // The block is a 4-byte magic, a 4-byte little-endian text length, the text and a zero
        // byte: a length of 1000 makes a 1009-byte block.
        EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4) + 9, block.getSize());
        EXPECT_EQ (bytes[block.getSize() - 1], 0);

        const auto written = xmlOf (block);
        ASSERT_NE (written, nullptr);
        EXPECT_TRUE (written->hasTagName ("DorvanixState"));
        EXPECT_EQ (written->getStringAttribute ("stateVersion"), "2") << version;
        EXPECT_EQ (written->getStringAttribute ("presetName"), "Two Kits") << version;
        EXPECT_EQ (childrenNamed (*written, "PARAM").size(), 98u) << version;

        const auto kits = childrenNamed (*written, kit::treeType.toString());
        ASSERT_EQ (kits.size(), 1u) << version;
        // The one kit written must be the last child, after all 98 parameters.
        EXPECT_EQ (kits[0], written->getChildElement (written->getNumChildElements() - 1)) << version;

        // The first kit is the block's kit; the written one is what plays.
        const auto playing = ProcessorProbe::model (*target).currentKit();
        const auto playingXml = kit::toValueTree (playing).createXml();
        EXPECT_TRUE (kits[0]->isEquivalentTo (playingXml.get(), false)) << version;

        // Version 1 does not restore the kit, as OnlyVersion2BlocksRestoreTheKit shows, so only
        // the other versions must play the source's kit, which is the first kit in the block.
        if (juce::String (version) != "1")
        {
            EXPECT_EQ (playing, ProcessorProbe::model (*source).currentKit()) << version;
        }
    }
}
} // namespace hoststatetest
} // namespace
