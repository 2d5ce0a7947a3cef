/*
 * Maps a letter to its other case by a binary search over two tables of runs, each run giving a
 * range of code points, a step and an offset to add. The single-character functions look up one
 * table each. The string functions pass each code point through them into a null-terminated UTF-32
 * buffer and build a new string from it, so characters outside every run come back unchanged.
 */
#include "TextCase.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform
{

namespace
{
// Letters whose other case lies `delta` code points away: every letter from
// first to last (step 1), or every other one (step 2, where capitals and
// small letters alternate). Unicode's simple case mapping of the blocks
// Basic Latin to Latin Extended-B, Greek and Coptic, Cyrillic and Cyrillic
// Supplement, Armenian, Latin Extended Additional and the fullwidth Latin
// letters, in code point order.
struct CaseRun
{
    // Inclusive bounds of the run; first is also the key the tables are sorted by.
    juce::juce_wchar first;
    juce::juce_wchar last;
    // Added to a matching code point; signed, so it moves either way.
    int delta;
    // 1 when every code point in the range maps, 2 when only first, first+2, first+4 and so on do.
    juce::juce_wchar step;
};

// Must stay sorted by first with no overlapping runs, since mapped takes the last run starting at
// or before the character. Example: 0x0103 falls in the run from 0x0101, (0x0103 - 0x0101) % 2 is
// 0, so it becomes 0x0102; 0x0102 has an odd offset and stays as it is.
constexpr CaseRun toCapital[] = {
    { 0x0061, 0x007a, -32, 1 },
    { 0x00b5, 0x00b5, 743, 1 },
    { 0x00e0, 0x00f6, -32, 1 },
    { 0x00f8, 0x00fe, -32, 1 },
    { 0x00ff, 0x00ff, 121, 1 },
    { 0x0101, 0x012f, -1, 2 },
    { 0x0131, 0x0131, -232, 1 },
    { 0x0133, 0x0137, -1, 2 },
    { 0x013a, 0x0148, -1, 2 },
    { 0x014b, 0x0177, -1, 2 },
    { 0x017a, 0x017e, -1, 2 },
    { 0x017f, 0x017f, -300, 1 },
    { 0x0180, 0x0180, 195, 1 },
    { 0x0183, 0x0185, -1, 2 },
    { 0x0188, 0x0188, -1, 1 },
    { 0x018c, 0x018c, -1, 1 },
    { 0x0192, 0x0192, -1, 1 },
    { 0x0195, 0x0195, 97, 1 },
    { 0x0199, 0x0199, -1, 1 },
    { 0x019a, 0x019a, 163, 1 },
    { 0x019e, 0x019e, 130, 1 },
    { 0x01a1, 0x01a5, -1, 2 },
    { 0x01a8, 0x01a8, -1, 1 },
    { 0x01ad, 0x01ad, -1, 1 },
    { 0x01b0, 0x01b0, -1, 1 },
    { 0x01b4, 0x01b6, -1, 2 },
    { 0x01b9, 0x01b9, -1, 1 },
    { 0x01bd, 0x01bd, -1, 1 },
    { 0x01bf, 0x01bf, 56, 1 },
    { 0x01c5, 0x01c5, -1, 1 },
    { 0x01c6, 0x01c6, -2, 1 },
    { 0x01c8, 0x01c8, -1, 1 },
    { 0x01c9, 0x01c9, -2, 1 },
    { 0x01cb, 0x01cb, -1, 1 },
    { 0x01cc, 0x01cc, -2, 1 },
    { 0x01ce, 0x01dc, -1, 2 },
    { 0x01dd, 0x01dd, -79, 1 },
    { 0x01df, 0x01ef, -1, 2 },
    { 0x01f2, 0x01f2, -1, 1 },
    { 0x01f3, 0x01f3, -2, 1 },
    { 0x01f5, 0x01f5, -1, 1 },
    { 0x01f9, 0x021f, -1, 2 },
    { 0x0223, 0x0233, -1, 2 },
    { 0x023c, 0x023c, -1, 1 },
    { 0x023f, 0x0240, 10815, 1 },
    { 0x0242, 0x0242, -1, 1 },
    { 0x0247, 0x024f, -1, 2 },
    { 0x0371, 0x0373, -1, 2 },
    { 0x0377, 0x0377, -1, 1 },
    { 0x037b, 0x037d, 130, 1 },
    { 0x03ac, 0x03ac, -38, 1 },
    { 0x03ad, 0x03af, -37, 1 },
    { 0x03b1, 0x03c1, -32, 1 },
    { 0x03c2, 0x03c2, -31, 1 },
    { 0x03c3, 0x03cb, -32, 1 },
    { 0x03cc, 0x03cc, -64, 1 },
    { 0x03cd, 0x03ce, -63, 1 },
    { 0x03d0, 0x03d0, -62, 1 },
    { 0x03d1, 0x03d1, -57, 1 },
    { 0x03d5, 0x03d5, -47, 1 },
    { 0x03d6, 0x03d6, -54, 1 },
    { 0x03d7, 0x03d7, -8, 1 },
    { 0x03d9, 0x03ef, -1, 2 },
    { 0x03f0, 0x03f0, -86, 1 },
    { 0x03f1, 0x03f1, -80, 1 },
    { 0x03f2, 0x03f2, 7, 1 },
    { 0x03f3, 0x03f3, -116, 1 },
    { 0x03f5, 0x03f5, -96, 1 },
    { 0x03f8, 0x03f8, -1, 1 },
    { 0x03fb, 0x03fb, -1, 1 },
    { 0x0430, 0x044f, -32, 1 },
    { 0x0450, 0x045f, -80, 1 },
    { 0x0461, 0x0481, -1, 2 },
    { 0x048b, 0x04bf, -1, 2 },
    { 0x04c2, 0x04ce, -1, 2 },
    { 0x04cf, 0x04cf, -15, 1 },
    { 0x04d1, 0x052f, -1, 2 },
    { 0x0561, 0x0586, -48, 1 },
    { 0x1e01, 0x1e95, -1, 2 },
    { 0x1e9b, 0x1e9b, -59, 1 },
    { 0x1ea1, 0x1eff, -1, 2 },
    { 0xff41, 0xff5a, -32, 1 },
};

// Same rules as toCapital; a code point found in neither table keeps its case both ways.
constexpr CaseRun toSmall[] = {
    { 0x0041, 0x005a, 32, 1 },
    { 0x00c0, 0x00d6, 32, 1 },
    { 0x00d8, 0x00de, 32, 1 },
    { 0x0100, 0x012e, 1, 2 },
    { 0x0130, 0x0130, -199, 1 },
    { 0x0132, 0x0136, 1, 2 },
    { 0x0139, 0x0147, 1, 2 },
    { 0x014a, 0x0176, 1, 2 },
    { 0x0178, 0x0178, -121, 1 },
    { 0x0179, 0x017d, 1, 2 },
    { 0x0181, 0x0181, 210, 1 },
    { 0x0182, 0x0184, 1, 2 },
    { 0x0186, 0x0186, 206, 1 },
    { 0x0187, 0x0187, 1, 1 },
    { 0x0189, 0x018a, 205, 1 },
    { 0x018b, 0x018b, 1, 1 },
    { 0x018e, 0x018e, 79, 1 },
    { 0x018f, 0x018f, 202, 1 },
    { 0x0190, 0x0190, 203, 1 },
    { 0x0191, 0x0191, 1, 1 },
    { 0x0193, 0x0193, 205, 1 },
    { 0x0194, 0x0194, 207, 1 },
    { 0x0196, 0x0196, 211, 1 },
    { 0x0197, 0x0197, 209, 1 },
    { 0x0198, 0x0198, 1, 1 },
    { 0x019c, 0x019c, 211, 1 },
    { 0x019d, 0x019d, 213, 1 },
    { 0x019f, 0x019f, 214, 1 },
    { 0x01a0, 0x01a4, 1, 2 },
    { 0x01a6, 0x01a6, 218, 1 },
    { 0x01a7, 0x01a7, 1, 1 },
    { 0x01a9, 0x01a9, 218, 1 },
    { 0x01ac, 0x01ac, 1, 1 },
    { 0x01ae, 0x01ae, 218, 1 },
    { 0x01af, 0x01af, 1, 1 },
    { 0x01b1, 0x01b2, 217, 1 },
    { 0x01b3, 0x01b5, 1, 2 },
    { 0x01b7, 0x01b7, 219, 1 },
    { 0x01b8, 0x01b8, 1, 1 },
    { 0x01bc, 0x01bc, 1, 1 },
    { 0x01c4, 0x01c4, 2, 1 },
    { 0x01c5, 0x01c5, 1, 1 },
    { 0x01c7, 0x01c7, 2, 1 },
    { 0x01c8, 0x01c8, 1, 1 },
    { 0x01ca, 0x01ca, 2, 1 },
    { 0x01cb, 0x01db, 1, 2 },
    { 0x01de, 0x01ee, 1, 2 },
    { 0x01f1, 0x01f1, 2, 1 },
    { 0x01f2, 0x01f4, 1, 2 },
    { 0x01f6, 0x01f6, -97, 1 },
    { 0x01f7, 0x01f7, -56, 1 },
    { 0x01f8, 0x021e, 1, 2 },
    { 0x0220, 0x0220, -130, 1 },
    { 0x0222, 0x0232, 1, 2 },
    { 0x023a, 0x023a, 10795, 1 },
    { 0x023b, 0x023b, 1, 1 },
    { 0x023d, 0x023d, -163, 1 },
    { 0x023e, 0x023e, 10792, 1 },
    { 0x0241, 0x0241, 1, 1 },
    { 0x0243, 0x0243, -195, 1 },
    { 0x0244, 0x0244, 69, 1 },
    { 0x0245, 0x0245, 71, 1 },
    { 0x0246, 0x024e, 1, 2 },
    { 0x0370, 0x0372, 1, 2 },
    { 0x0376, 0x0376, 1, 1 },
    { 0x037f, 0x037f, 116, 1 },
    { 0x0386, 0x0386, 38, 1 },
    { 0x0388, 0x038a, 37, 1 },
    { 0x038c, 0x038c, 64, 1 },
    { 0x038e, 0x038f, 63, 1 },
    { 0x0391, 0x03a1, 32, 1 },
    { 0x03a3, 0x03ab, 32, 1 },
    { 0x03cf, 0x03cf, 8, 1 },
    { 0x03d8, 0x03ee, 1, 2 },
    { 0x03f4, 0x03f4, -60, 1 },
    { 0x03f7, 0x03f7, 1, 1 },
    { 0x03f9, 0x03f9, -7, 1 },
    { 0x03fa, 0x03fa, 1, 1 },
    { 0x03fd, 0x03ff, -130, 1 },
    { 0x0400, 0x040f, 80, 1 },
    { 0x0410, 0x042f, 32, 1 },
    { 0x0460, 0x0480, 1, 2 },
    { 0x048a, 0x04be, 1, 2 },
    { 0x04c0, 0x04c0, 15, 1 },
    { 0x04c1, 0x04cd, 1, 2 },
    { 0x04d0, 0x052e, 1, 2 },
    { 0x0531, 0x0556, 48, 1 },
    { 0x1e00, 0x1e94, 1, 2 },
    { 0x1e9e, 0x1e9e, -7615, 1 },
    { 0x1ea0, 0x1efe, 1, 2 },
    { 0xff21, 0xff3a, 32, 1 },
};

// Example: c = 0x00e9 in toCapital; upper_bound stops at the run starting 0x00f8, one back is the
// run 0x00e0 to 0x00f6 with delta -32, so the result is 0x00c9. For c = 0x00f7 the same run is
// found but c is past its last, so c comes back unchanged.
template <size_t size>
juce::juce_wchar mapped (const CaseRun (&runs)[size], juce::juce_wchar c)
{
    // The last run that starts at or before c.
    auto run = std::upper_bound (std::begin (runs), std::end (runs), c, [] (juce::juce_wchar value, const CaseRun& r)
                                 { return value < r.first; });

    // c lies before the first run (any digit or space in toCapital), so no run can hold it.
    if (run == std::begin (runs))
        return c;

    --run;
    // c is at least run->first here, so the difference is never negative; the sum is taken in int
    // because delta may be negative.
    return c <= run->last && (c - run->first) % run->step == 0 ? (juce::juce_wchar) ((int) c + run->delta) : c;
}

// Takes a plain function pointer, so only captureless callables can be passed.
juce::String mappedText (const juce::String& text, juce::juce_wchar (*map) (juce::juce_wchar))
{
    std::vector<juce::juce_wchar> characters;
    // One code point per character plus the terminator, so the vector never grows during the loop.
    characters.reserve ((size_t) text.length() + 1);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        characters.push_back (map (p.getAndAdvance()));

    // The UTF-32 pointer is read up to this zero; empty text yields just the terminator and so an
    // empty string.
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}
} // namespace

juce::juce_wchar upperCase (juce::juce_wchar c) { return mapped (toCapital, c); }

juce::juce_wchar lowerCase (juce::juce_wchar c) { return mapped (toSmall, c); }

juce::String upperCase (const juce::String& text)
{
    // A captureless lambda stands in for the name upperCase, which alone would be ambiguous
    // between the two overloads and could not convert to the pointer type.
    return mappedText (text, [] (juce::juce_wchar c)
                       { return upperCase (c); });
}

juce::String lowerCase (const juce::String& text)
{
    return mappedText (text, [] (juce::juce_wchar c)
                       { return lowerCase (c); });
}

} // namespace platform
