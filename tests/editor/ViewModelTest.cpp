#include <platform/TextCase.h>
#include <ui/editor/ViewModel.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <string>

namespace
{
namespace viewmodeltest
{
using namespace ui::view;

namespace
{
constexpr double now = 1.0e6;

// Pads 0-3 hold sounds, the rest are empty; the clock reads `now`.
Snapshot kitOfFour()
{
    Snapshot s;
    s.now = now;
    s.pads[0].sound = "Kicks/Q.Zan - Kick Round.wav";
    s.pads[1].sound = "Snares/Snare Tight.wav";
    s.pads[2].sound = "HiHats/Hat Closed.aif";
    s.pads[6].sound = "Percussion/Shaker.wav";

    for (auto* pad : { &s.pads[0], &s.pads[1], &s.pads[2], &s.pads[6] })
        pad->peaks = { 0.1f, 0.9f, 0.4f };

    return s;
}
} // namespace

TEST (PadLooks, FlagsFollowTheSnapshot)
{
    const struct Case
    {
        const char* what;
        std::function<void (Snapshot&)> change;
        int pad;
        std::function<bool (const ui::PadLook&)> holds;
    } cases[] = {
        { "pad 0 is C1, number 1", {}, 0, [] (auto& l)
          { return l.number == 1 && l.noteName == "C1"; } },
        { "pad 15 is D#2, number 16", {}, 15, [] (auto& l)
          { return l.number == 16 && l.noteName == "D#2"; } },
        { "pad 16 is E2, number 1", {}, 16, [] (auto& l)
          { return l.number == 1 && l.noteName == "E2"; } },
        { "pad 31 is G3", {}, 31, [] (auto& l)
          { return l.noteName == "G3"; } },
        { "selected", [] (auto& s)
          { s.selectedPad = 2; },
          2,
          [] (auto& l)
          { return l.selected && ! l.hovered; } },
        { "hovered", [] (auto& s)
          { s.hoveredPad = 2; },
          2,
          [] (auto& l)
          { return l.hovered && ! l.selected; } },
        { "lit at 119 ms", [] (auto& s)
          { s.pads[1].hitTime = now - 119.0; },
          1,
          [] (auto& l)
          { return l.lit; } },
        { "dark at 120 ms", [] (auto& s)
          { s.pads[1].hitTime = now - 120.0; },
          1,
          [] (auto& l)
          { return ! l.lit; } },
        { "never hit", {}, 1, [] (auto& l)
          { return ! l.lit; } },
        { "solo elsewhere silences", [] (auto& s)
          { s.pads[3].soloed = true; },
          1,
          [] (auto& l)
          { return l.silenced && ! l.soloed; } },
        { "the soloed pad is not silenced", [] (auto& s)
          { s.pads[3].soloed = true; },
          3,
          [] (auto& l)
          { return l.soloed && ! l.silenced; } },
        { "a muted soloed pad is silenced", [] (auto& s)
          { s.pads[3].soloed = true; s.pads[3].muted = true; },
          3,
          [] (auto& l)
          { return l.silenced && l.muted; } },
        { "mute alone silences", [] (auto& s)
          { s.pads[0].muted = true; },
          0,
          [] (auto& l)
          { return l.silenced; } },
        { "locked", [] (auto& s)
          { s.pads[0].locked = true; },
          0,
          [] (auto& l)
          { return l.locked && ! l.silenced; } },
        { "overview of a sound", {}, 0, [] (auto& l)
          { return ! l.emptyOrMissing && l.overview.size() == 3; } },
        { "empty pad", {}, 4, [] (auto& l)
          { return l.emptyOrMissing && l.overview.empty(); } },
        { "missing file drops the overview", [] (auto& s)
          { s.pads[0].missing = true; },
          0,
          [] (auto& l)
          { return l.emptyOrMissing && l.overview.empty(); } },
    };

    for (const auto& c : cases)
    {
        auto s = kitOfFour();

        if (c.change)
            c.change (s);

        EXPECT_TRUE (c.holds (padLook (s, c.pad, anySolo (s)))) << c.what;
    }
}

TEST (ScreenInfos, ThreeModes)
{
    auto s = kitOfFour();
    s.selectedPad = 0;
    s.pads[0].locked = true;
    s.pads[0].soloed = true;
    s.screenPeaks = { 0.5f, 0.25f };
    s.screenSeconds = 2.0;

    const auto playing = screenInfo (s, now);
    EXPECT_TRUE (playing.lines.isEmpty());
    EXPECT_EQ (playing.name, "Kick Round");
    EXPECT_EQ (playing.caption, "");
    EXPECT_EQ (playing.overview, (std::vector<float> { 0.5f, 0.25f }));
    EXPECT_TRUE (playing.locked && playing.soloed && ! playing.muted && ! playing.missing);

    s.packEmpty = true;
    const auto notFound = screenInfo (s, now);
    EXPECT_EQ (notFound.lines, juce::StringArray ({ "VOL.8 SOUNDS NOT FOUND", "SHOW ZVR-1 WHERE YOUR", "Q.ZAN - DRUM KIT VOL. 8", "FOLDER IS:" }));
    EXPECT_TRUE (notFound.name.isEmpty() && notFound.overview.empty() && ! notFound.locked && ! notFound.soloed);
    EXPECT_EQ (notFound.playhead, -1.0f);

    s.searching = true;
    const auto searching = screenInfo (s, now);
    EXPECT_EQ (searching.lines, juce::StringArray ({ "LOOKING FOR YOUR", "Q.ZAN - DRUM KIT VOL. 8", "FOLDER..." }));
    EXPECT_TRUE (searching.name.isEmpty() && ! searching.locked);
}

TEST (ScreenInfos, HoveredPadIsPreviewed)
{
    auto s = kitOfFour();
    s.selectedPad = 2;
    s.hoveredPad = 6;
    const auto hovered = screenInfo (s, now);
    EXPECT_EQ (hovered.name, "Shaker");
    EXPECT_EQ (hovered.caption, "PREVIEW 07 F#1");

    s.hoveredPad = 2;
    EXPECT_EQ (screenInfo (s, now).caption, "");

    s.hoveredPad = -1;
    const auto selected = screenInfo (s, now);
    EXPECT_EQ (selected.name, "Hat Closed");
    EXPECT_EQ (selected.caption, "");

    s.hoveredPad = 22;
    EXPECT_EQ (screenInfo (s, now).caption, "PREVIEW 07 A#2");
    EXPECT_EQ (screenInfo (s, now).name, "");

    s.hoveredPad = -1;
    s.pads[2].missing = true;
    const auto missing = screenInfo (s, now);
    EXPECT_EQ (missing.name, "");
    EXPECT_TRUE (missing.missing);
}

TEST (ScreenInfos, PlayheadRunsOverTheSoundsLength)
{
    const struct Case
    {
        double secondsAgo; // since the hit; negative: never hit
        double soundSeconds;
        float playhead;
    } cases[] = {
        { 0.5, 2.0, 0.25f },
        { 0.0, 2.0, 0.0f },
        { 1.999, 2.0, 0.9995f },
        { 2.0, 2.0, -1.0f },
        { 0.5, 0.0, -1.0f },
        { -1.0, 2.0, -1.0f },
    };

    for (const auto& c : cases)
    {
        auto s = kitOfFour();
        s.pads[0].hitTime = c.secondsAgo < 0.0 ? 0.0 : now - c.secondsAgo * 1000.0;
        s.screenSeconds = c.soundSeconds;
        EXPECT_NEAR (screenInfo (s, now).playhead, c.playhead, 1.0e-6) << c.secondsAgo << " s after a hit of a " << c.soundSeconds << " s sound";
    }
}

TEST (ViewModelTexts, ButtonsAndKnobs)
{
    EXPECT_EQ (softText (0.0f), "SOFT");
    EXPECT_EQ (softText (2.0f), "SOFT 2");
    EXPECT_EQ (softText (3.0f), "SOFT 3");
    EXPECT_EQ (softText (2.5f), "SOFT 2");
    EXPECT_FALSE (softOn (0.0f));
    EXPECT_TRUE (softOn (1.0f));

    EXPECT_EQ (presetText (""), "PRESET...");
    EXPECT_EQ (presetText ("my kit"), "MY KIT");

    EXPECT_EQ (driveText (0.0f, "0.0 %"), "OFF");
    EXPECT_EQ (driveText (-1.0f, "whatever"), "OFF");
    EXPECT_EQ (driveText (42.0f, "42 %"), "42 %");
    EXPECT_EQ (driveText (5.0f, "5.0 pct"), "5.0 PCT");

    EXPECT_EQ (padWindowTitle (0, "Kicks/Kick.wav"), "PAD 01   KICK   C1");
    EXPECT_EQ (padWindowTitle (2, ""), "PAD 03   HAT   D1");
    EXPECT_EQ (padWindowTitle (17, "Movie Dialogue/Line.wav"), "PAD 02   VOX   F2");
    EXPECT_EQ (padWindowTitle (31, ""), "PAD 16   FOLEY   G3");
}

// The window's capitals are the same whatever locale the host runs in. The
// C library's case mapping follows the locale, and in the "C" locale, which
// a process has unless it asks for another, it leaves every letter outside
// ASCII as it is.
TEST (ViewModelTexts, CapitalsDoNotDependOnTheLocale)
{
    const std::string before = std::setlocale (LC_ALL, nullptr);
    ASSERT_NE (std::setlocale (LC_ALL, "C"), nullptr);

    const auto letter = [] (juce::juce_wchar c)
    { return juce::String::charToString (c); };

    struct Case
    {
        juce::juce_wchar small;
        juce::juce_wchar capital;
    };

    const Case cases[] = {
        { 'a', 'A' },
        { 'z', 'Z' },
        { 0xe4, 0xc4 }, // ä
        { 0xe9, 0xc9 }, // é
        { 0xf8, 0xd8 }, // ø
        { 0xe6, 0xc6 }, // æ
        { 0xfe, 0xde }, // þ
        { 0xff, 0x178 }, // ÿ
        { 0x142, 0x141 }, // ł
        { 0x17e, 0x17d }, // ž
        { 0x131, 'I' }, // dotless i
        { 0x219, 0x218 }, // ș
        { 0x1b0, 0x1af }, // ư
        { 0x1ec5, 0x1ec4 }, // ễ
        { 0x3b1, 0x391 }, // α
        { 0x3c9, 0x3a9 }, // ω
        { 0x3c2, 0x3a3 }, // final sigma
        { 0x3ac, 0x386 }, // ά
        { 0x431, 0x411 }, // б
        { 0x44f, 0x42f }, // я
        { 0x451, 0x401 }, // ё
        { 0x491, 0x490 }, // ґ
        { 0x561, 0x531 }, // Armenian ayb
        { 0xff41, 0xff21 }, // fullwidth a
        { 0x259, 0x18f }, // ə
        { 0x25b, 0x190 }, // ɛ
        { 0x254, 0x186 }, // ɔ
        { 0x253, 0x181 }, // ɓ
        { 0x257, 0x18a }, // ɗ
        { 0x283, 0x1a9 }, // ʃ
        { 0x292, 0x1b7 }, // ʒ
        { 0x250, 0x2c6f }, // turned a
        { 0x1f00, 0x1f08 }, // ἀ
        { 0x1f73, 0x1fc9 }, // έ with oxia
        { 0x1c80, 0x412 }, // rounded ve
        { 0xa641, 0xa640 }, // Cyrillic zemlya
        { 0xa77f, 0xa77e }, // insular g
        { 0x2170, 0x2160 }, // small roman numeral one
        // No single capital, or no case at all: as they are.
        { 0xdf, 0xdf }, // ß
        { 0x149, 0x149 }, // ŉ
        { 0x390, 0x390 }, // ΐ
        { 0x9f13, 0x9f13 }, // 鼓
        { 0x5d0, 0x5d0 }, // Hebrew alef
        { '7', '7' },
        { '#', '#' },
        { ' ', ' ' },
        { 0xc4, 0xc4 }, // Ä
        { 0xb7, 0xb7 }, // middle dot
    };

    for (const auto& c : cases)
        EXPECT_EQ (presetText (letter (c.small)), letter (c.capital)) << std::hex << (int) c.small;

    // "Bäsß Trommel", "Səs"
    EXPECT_EQ (presetText (juce::String::fromUTF8 ("B\xc3\xa4s\xc3\x9f Trommel")), juce::String::fromUTF8 ("B\xc3\x84S\xc3\x9f TROMMEL"));
    EXPECT_EQ (presetText ("S" + letter (0x259) + "s"), "S" + letter (0x18f) + "S");
    EXPECT_EQ (driveText (5.0f, letter (0xe9) + "lan"), letter (0xc9) + "LAN");
    EXPECT_EQ (padWindowTitle (0, "Gl" + letter (0xf6) + "ckchen/Bell.wav"), "PAD 01   GL" + letter (0xd6) + "CKCHEN   C1");

    std::setlocale (LC_ALL, before.c_str());
}

// The blocks that hold the Latin, Greek, Cyrillic and Armenian letters with
// a case.
constexpr std::pair<juce::juce_wchar, juce::juce_wchar> caseBlocks[] = {
    { 0x0000, 0x024f }, // Basic Latin to Latin Extended-B
    { 0x0250, 0x02af }, // IPA Extensions
    { 0x0370, 0x03ff }, // Greek and Coptic
    { 0x0400, 0x052f }, // Cyrillic and its supplement
    { 0x0530, 0x058f }, // Armenian
    { 0x1c80, 0x1c8f }, // Cyrillic Extended-C
    { 0x1d00, 0x1dbf }, // Phonetic Extensions and their supplement
    { 0x1e00, 0x1eff }, // Latin Extended Additional
    { 0x1f00, 0x1fff }, // Greek Extended
    { 0x2100, 0x218f }, // Letterlike Symbols and Number Forms
    { 0x2c60, 0x2c7f }, // Latin Extended-C
    { 0xa640, 0xa69f }, // Cyrillic Extended-B
    { 0xa720, 0xa7ff }, // Latin Extended-D
    { 0xab30, 0xab6f }, // Latin Extended-E
    { 0xff00, 0xffef }, // fullwidth forms
};

// Every letter of the blocks the window's case mapping covers maps as in the
// C library's own UTF-8 locale, where the system has one.
TEST (ViewModelTexts, CaseMappingIsTheUTF8LocalesOverTheBlocksItCovers)
{
    const auto utf8 = newlocale (LC_CTYPE_MASK, "C.UTF-8", nullptr);

    if (utf8 == nullptr)
        GTEST_SKIP() << "no C.UTF-8 locale to compare with";

    int checked = 0;

    for (const auto& [first, last] : caseBlocks)
    {
        for (auto c = first; c <= last; ++c, ++checked)
        {
            ASSERT_EQ ((int) platform::upperCase (c), (int) towupper_l ((wint_t) c, utf8)) << std::hex << (int) c;
            ASSERT_EQ ((int) platform::lowerCase (c), (int) towlower_l ((wint_t) c, utf8)) << std::hex << (int) c;
        }
    }

    // Outside them nothing changes, whatever the locale says: Georgian,
    // Cherokee, Glagolitic, Coptic, a circled letter, a combining mark.
    for (const juce::juce_wchar c : { 0x10d0, 0xab70, 0x2c30, 0x2c81, 0x24d0, 0x345, 0x9f13, 0x1f941 })
        EXPECT_EQ (platform::upperCase (c), c) << std::hex << (int) c;

    freelocale (utf8);
    EXPECT_EQ (checked, 0x250 + 0x60 + 0x90 + 0x130 + 0x60 + 0x10 + 0xc0 + 0x100 + 0x100 + 0x90 + 0x20 + 0x60 + 0xe0 + 0x40 + 0xf0);
}

// A capital the window's lowering reaches always comes back as a capital of
// the same small letter: no small letter is left without its capital. Only ß
// has none (ẞ lowers to it).
TEST (ViewModelTexts, EveryLetterLoweredIsRaisedBack)
{
    int lowered = 0;

    for (juce::juce_wchar c = 1; c < 0x30000; ++c)
    {
        const auto small = platform::lowerCase (c);

        if (small == c)
            continue;

        ++lowered;
        const auto back = platform::upperCase (small);

        if (small == 0xdf)
            continue;

        EXPECT_NE (back, small) << std::hex << (int) c << " lowers to " << (int) small << ", which is not raised";
        EXPECT_EQ (platform::lowerCase (back), small) << std::hex << (int) c;
    }

    EXPECT_GT (lowered, 800);
}

TEST (ViewModelTexts, OtherBankLightWatchesTheHiddenBank)
{
    auto s = kitOfFour();
    s.pads[17].hitTime = now - 50.0;
    EXPECT_TRUE (otherBankLit (s, 0));
    EXPECT_FALSE (otherBankLit (s, 1));

    s.pads[17].hitTime = now - 120.0;
    s.pads[1].hitTime = now - 10.0;
    EXPECT_FALSE (otherBankLit (s, 0));
    EXPECT_TRUE (otherBankLit (s, 1));
}

TEST (ViewRecords, NaNPeaksAlwaysCountAsChanged)
{
    ui::PadLook a;
    a.overview = { 0.5f, std::nanf ("") };
    const auto b = a;
    EXPECT_NE (a, b);

    ui::ScreenInfo c;
    c.overview = { 0.5f };
    auto d = c;
    EXPECT_EQ (c, d);
    d.playhead = 0.0f;
    EXPECT_NE (c, d);
    d = c;
    d.lines.add ("X");
    EXPECT_NE (c, d);
}
} // namespace viewmodeltest
} // namespace
