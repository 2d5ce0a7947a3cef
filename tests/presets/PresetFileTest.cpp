/*
 * Tests saving kit presets into a preset folder and loading them back against a pack. The fixture
 * gives each test a fresh temporary folder and a pack of four sounds, and its helpers write raw
 * text into a single file so that reading rules can be driven by handwritten documents. The tests
 * check the exact bytes of a saved file, a round trip, how the reader treats odd or out-of-range
 * attribute values, that files which are not presets load nothing, and that a failed save leaves
 * the earlier file untouched. FileSizeLimit lowers the process's file size limit for one scope and
 * restores it afterwards.
 */
#include <presets/PresetFile.h>

#include <support/Fixtures.h>
#include <support/MemoryPack.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
namespace presetfiletest
{
using namespace presets;

namespace
{
// A preset with a bit of everything: an empty pad, a locked pad, text that
// needs escaping, levels at both ends and between, a mute.
KitPreset latenight()
{
    KitPreset p;
    p.name = "Late Night";
    p.kit.packId = "vol3";
    p.kit.sounds[0] = "Kicks/Kick Round.wav";
    p.kit.sounds[1] = "Snares/Snare & \"Tight\".wav";
    p.kit.locked[1] = true;
    // Pad 1 keeps its level unset, so the written file shows a default level next to set ones.
    p.levels[0] = -3.5f;
    // -60 and 6 are the bottom and top of the level range the reader clamps to; -12.25 needs two
    // decimals in the written text.
    p.levels[2] = -60.0f;
    p.levels[3] = 6.0f;
    p.levels[4] = -12.25f;
    p.muted[2] = true;
    p.drive = 37.5f;
    p.softLevel = 2;
    return p;
}

// Files this process writes cannot grow past `bytes` while it lives; a write
// beyond fails instead of raising SIGXFSZ.
struct FileSizeLimit
{
    explicit FileSizeLimit (rlim_t bytes)
    {
        // The old limits are kept so the destructor can put them back.
        getrlimit (RLIMIT_FSIZE, &old);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered and the hard limit stays as it was, so the destructor can
        // raise the soft limit again without privileges.
        const rlimit limit { bytes, old.rlim_max };
        setrlimit (RLIMIT_FSIZE, &limit);
    }

    ~FileSizeLimit()
    {
        // The limit is restored before the handler, so no write can exceed it while SIGXFSZ would
        // still end the process.
        setrlimit (RLIMIT_FSIZE, &old);
        std::signal (SIGXFSZ, previousHandler);
    }

    // Filled by the constructor and read back by the destructor.
    rlimit old {};
    void (*previousHandler) (int) = nullptr;
};

struct PresetFiles : testing::Test
{
    fixtures::TempFolder temp;
    // Built from temp, which is declared first and so exists by the time this member is
    // initialised.
    PresetFolder folder { temp["Presets"] };
    library::Pack pack;

    void SetUp() override
    {
        // The pack holds both sounds of latenight(), so a round trip keeps them; "Kicks/Gone.wav"
        // in the reading table is absent on purpose.
        fixtures::fillPack (pack, "vol3", { "Kicks/Kick Round.wav", "Kicks/Kick Dusty.wav", "Snares/Snare & \"Tight\".wav", "HiHats/Hat.wav" });
    }

    juce::File write (const juce::String& text) const
    {
        // Every call writes the same file and replaces what it held, so the table loops reuse one
        // file.
        const auto file = temp["preset.dorvkit"];
        // Written as 8-bit text with no byte-order mark and with LF line endings.
        EXPECT_TRUE (file.replaceWithText (text, false, false, "\n"));
        return file;
    }

    // A preset document with the given root attributes and pad elements.
    juce::File document (const juce::String& rootAttributes, const juce::String& pads, const juce::String& rootTag = "DorvanixPreset") const
    {
        // Pads are always wrapped in a Kit element of pack "vol3", the id the fixture's pack
        // carries.
        return write ("<?xml version=\"1.0\"?><" + rootTag + " " + rootAttributes + "><Kit pack=\"vol3\">" + pads + "</Kit></" + rootTag + ">");
    }
};
} // namespace

TEST_F (PresetFiles, TheWrittenFileByteForByte)
{
    ASSERT_TRUE (save (folder, latenight()));
    const auto file = folder.fileFor ("Late Night");
    // The file name is the preset name plus ".dorvkit", inside the Presets folder.
    ASSERT_EQ (file, temp["Presets/Late Night.dorvkit"]);

    // Text is escaped as entities, and a pad element too long for one line continues on an
    // indented line.
    juce::StringArray lines {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "",
        "<DorvanixPreset version=\"1\" name=\"Late Night\" drive=\"37.5\" softLevel=\"2\">",
        "  <Kit pack=\"vol3\">",
        "    <Pad index=\"0\" sound=\"Kicks/Kick Round.wav\" locked=\"0\" level=\"-3.5\"",
        "         muted=\"0\"/>",
        "    <Pad index=\"1\" sound=\"Snares/Snare &amp; &quot;Tight&quot;.wav\" locked=\"1\"",
        "         level=\"0.0\" muted=\"0\"/>",
        "    <Pad index=\"2\" sound=\"\" locked=\"0\" level=\"-60.0\" muted=\"1\"/>",
        "    <Pad index=\"3\" sound=\"\" locked=\"0\" level=\"6.0\" muted=\"0\"/>",
        "    <Pad index=\"4\" sound=\"\" locked=\"0\" level=\"-12.25\" muted=\"0\"/>",
    };

    // Pads 5 to 31 were never set, so they are written with the defaults; 32 Pad elements in all.
    for (int pad = 5; pad < 32; ++pad)
        lines.add ("    <Pad index=\"" + juce::String (pad) + "\" sound=\"\" locked=\"0\" level=\"0.0\" muted=\"0\"/>");

    lines.add ("  </Kit>");
    lines.add ("</DorvanixPreset>");
    // The empty last entry makes the joined text end with a line break.
    lines.add ("");

    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    // Joined with CRLF: the saved file uses CRLF on every line, the last one included.
    EXPECT_EQ (bytes.toString(), lines.joinIntoString ("\r\n"));
    // The preset must be the only entry in the folder.
    EXPECT_EQ (temp.root().getChildFile ("Presets").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file left";
}

TEST_F (PresetFiles, RoundTrip)
{
    auto written = latenight();
    // These changes reach the last pad (31), the top of drive (100) and the top of the soft level
    // (3).
    written.kit.locked[0] = true;
    written.muted[31] = true;
    written.levels[31] = -0.1f;
    written.softLevel = 3;
    written.drive = 100.0f;
    ASSERT_TRUE (save (folder, written));

    const auto read = load (folder.fileFor (written.name), pack);
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->name, written.name);
    EXPECT_EQ (read->kit.sounds[0], written.kit.sounds[0]);
    EXPECT_EQ (read->kit.sounds[1], written.kit.sounds[1]);
    // Whole arrays are compared, so pads that were left unset must come back unset too.
    EXPECT_EQ (read->kit.locked, written.kit.locked);
    EXPECT_EQ (read->levels, written.levels);
    EXPECT_EQ (read->muted, written.muted);
    EXPECT_EQ (read->drive, 100.0f);
    EXPECT_EQ (read->softLevel, 3);
    // packIdOf reads the pack id from the file without needing the pack.
    EXPECT_EQ (packIdOf (folder.fileFor (written.name)), "vol3");
}

TEST_F (PresetFiles, ReadingTable)
{
    // Traced from the cases: the root tag matches in any case, but attribute names must match
    // exactly; softLevel is truncated and clamped to 0..3, so 2.9 gives 2 and 7 gives 3, while
    // words give 0; a legacy soft flag that reads true gives 2 unless softLevel is set; drive is
    // clamped to 0..100 and levels to -60..6, and non-finite values of either give 0; a child
    // element of any name counts as a pad if its index is in range, and a later element wins.
    const struct Case
    {
        const char* what;
        juce::String rootAttributes;
        juce::String pads;
        juce::String rootTag;
        std::function<bool (const KitPreset&)> holds;
    } cases[] = {
        { "root in other case", "name=\"A\"", "", "dorvanixpreset", [] (auto& p)
          { return p.name == "A"; } },
        { "\"Name\" is not \"name\"", "Name=\"A\"", "", "DorvanixPreset", [] (auto& p)
          { return p.name.isEmpty(); } },
        { "softLevel 7", "softLevel=\"7\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 3; } },
        { "softLevel -2", "softLevel=\"-2\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 0; } },
        { "softLevel 2.9", "softLevel=\"2.9\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 2; } },
        { "softLevel huge", "softLevel=\"99999999999999999999\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 3; } },
        { "softLevel words", "softLevel=\"heavy\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 0; } },
        { "softLevel wins over soft", "softLevel=\"1\" soft=\"yes\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 1; } },
        { "legacy soft yes", "soft=\"yes\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 2; } },
        { "legacy soft true", "soft=\" true\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 2; } },
        { "legacy soft 0", "soft=\"0\"", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 0; } },
        { "no soft at all", "", "", "DorvanixPreset", [] (auto& p)
          { return p.softLevel == 0 && p.drive == 0.0f; } },
        { "drive 150", "drive=\"150\"", "", "DorvanixPreset", [] (auto& p)
          { return p.drive == 100.0f; } },
        { "drive -5", "drive=\"-5\"", "", "DorvanixPreset", [] (auto& p)
          { return p.drive == 0.0f; } },
        { "drive with exponent", "drive=\"2.5e1\"", "", "DorvanixPreset", [] (auto& p)
          { return p.drive == 25.0f; } },
        { "drive 1e999", "drive=\"1e999\"", "", "DorvanixPreset", [] (auto& p)
          { return p.drive == 0.0f; } },
        { "drive nan", "drive=\"nan\"", "", "DorvanixPreset", [] (auto& p)
          { return p.drive == 0.0f; } },
        { "level -90 and 12", "", "<Pad index=\"0\" level=\"-90\"/><Pad index=\"1\" level=\"12\"/>", "DorvanixPreset", [] (auto& p)
          { return p.levels[0] == -60.0f && p.levels[1] == 6.0f; } },
        { "level inf", "", "<Pad index=\"0\" level=\"inf\"/><Pad index=\"1\" level=\"-1e999\"/>", "DorvanixPreset", [] (auto& p)
          { return p.levels[0] == 0.0f && p.levels[1] == 0.0f; } },
        { "pad without index", "", "<Pad level=\"-20\" muted=\"1\"/>", "DorvanixPreset", [] (auto& p)
          { return p.levels[0] == 0.0f && ! p.muted[0]; } },
        { "index 40 ignored", "", "<Pad index=\"40\" level=\"-20\" muted=\"1\"/>", "DorvanixPreset", [] (auto& p)
          { return std::all_of (p.muted.begin(), p.muted.end(), [] (bool m)
                                { return ! m; }); } },
        { "a later index wins", "", "<Pad index=\"3\" level=\"-20\"/><Pad index=\"3\" level=\"-10\"/>", "DorvanixPreset", [] (auto& p)
          { return p.levels[3] == -10.0f; } },
        { "any child counts", "", "<Other index=\"3\" muted=\"yes\"/>", "DorvanixPreset", [] (auto& p)
          { return p.muted[3]; } },
        { "muted words", "", "<Pad index=\"0\" muted=\"TRUE\"/><Pad index=\"1\" muted=\"2\"/><Pad index=\"2\" muted=\"no\"/>", "DorvanixPreset", [] (auto& p)
          { return p.muted[0] && p.muted[1] && ! p.muted[2]; } },
        { "a sound the pack lacks leaves its pad empty", "", "<Pad index=\"0\" sound=\"Kicks/Gone.wav\"/>", "DorvanixPreset", [] (auto& p)
          { return p.kit.sounds[0].isEmpty(); } },
    };

    // ASSERT stops at the first case that does not load at all, since holds cannot be checked
    // without a preset.
    for (const auto& c : cases)
    {
        const auto read = load (document (c.rootAttributes, c.pads, c.rootTag), pack);
        ASSERT_TRUE (read.has_value()) << c.what;
        EXPECT_TRUE (c.holds (*read)) << c.what;
    }
}

TEST_F (PresetFiles, FilesThatAreNoPresetLoadNothing)
{
    // Root, Kit and 70 nested elements make 72 levels, more than the reader accepts.
    juce::String deep = "<DorvanixPreset><Kit>";

    for (int level = 0; level < 70; ++level)
        deep << "<a>";

    for (int level = 0; level < 70; ++level)
        deep << "</a>";

    deep << "</Kit></DorvanixPreset>";

    // Each text must be rejected both by load and by readPresetXml.
    const struct Case
    {
        const char* what;
        juce::String text;
    } cases[] = {
        { "empty", "" },
        { "not XML", "Kick, Snare, Hat" },
        { "cut short", "<DorvanixPreset name=\"x\"><Kit pack=\"vol3\"><Pad" },
        { "another root", "<SomethingElse><Kit/></SomethingElse>" },
        { "no Kit", "<DorvanixPreset name=\"x\"><Pads/></DorvanixPreset>" },
        { "too deep", deep },
        { "over 1 MiB", "<DorvanixPreset><Kit/>" + juce::String::repeatedString ("<!-- padding -->", 70000) + "</DorvanixPreset>" },
        { "entity loop", "<!DOCTYPE a [<!ENTITY e \"&e;\">]><DorvanixPreset name=\"&e;\"><Kit/></DorvanixPreset>" },
    };

    for (const auto& c : cases)
    {
        // Every case overwrites the same file before it is read.
        const auto file = write (c.text);
        EXPECT_FALSE (load (file, pack).has_value()) << c.what;
        EXPECT_EQ (readPresetXml (file), nullptr) << c.what;
    }

    // A missing file, a folder and a FIFO that carry the preset extension load nothing either.
    EXPECT_FALSE (load (temp["missing.dorvkit"], pack).has_value());
    EXPECT_FALSE (load (temp.makeFolder ("folder.dorvkit"), pack).has_value());

    const auto fifo = temp["fifo.dorvkit"];
    // Opening a FIFO for reading blocks until a writer appears, so this test finishes only if load
    // refuses it without reading.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (load (fifo, pack).has_value());
}

TEST_F (PresetFiles, AFailedWriteKeepsTheEarlierPreset)
{
    ASSERT_TRUE (save (folder, latenight()));
    const auto file = folder.fileFor ("Late Night");
    // Kept to prove later that the failed save did not touch the file.
    const auto before = file.loadFileAsString();

    // Writes stop at 100 bytes, for root too: the new text cannot be written.
    {
        // 100 bytes is less than the saved text, which holds 32 pad lines.
        const FileSizeLimit limit (100);
        auto changed = latenight();
        changed.drive = 1.0f;
        EXPECT_FALSE (save (folder, changed));
    }

    // The earlier text survives, so save writes elsewhere first and replaces the preset only after
    // the write succeeds.
    EXPECT_EQ (file.loadFileAsString(), before);
    // The only entry is the preset.
    EXPECT_EQ (folder.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "the temporary file is gone";

    // The folder itself cannot be made: its place is a file.
    PresetFolder blocked { temp["Blocked"] };
    // A plain file now stands where the preset folder would go, so save cannot create the folder
    // and must report failure.
    ASSERT_TRUE (temp["Blocked"].create().wasOk());
    EXPECT_FALSE (save (blocked, latenight()));
}
} // namespace presetfiletest
} // namespace
