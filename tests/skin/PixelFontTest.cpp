#include "Pictures.h"

#include <platform/TextCase.h>
#include <ui/skin/PixelFont.h>

#include <gtest/gtest.h>
#include <support/FontFolder.h>
#include <support/Printers.h>

namespace
{
namespace pixelfonttest
{
using pictures::argb;

namespace
{
juce::Image textPicture (const juce::String& text, int scale, int x = 0, int y = 0)
{
    return pictures::paint (6 * scale * std::max (1, text.length()) + x + 2, 7 * scale + y + 2, [&] (juce::Graphics& g)
                            { pixel::text (g, text, x, y, pixel::cream, scale); });
}
} // namespace

TEST (PixelFont, TableHoldsFiftySevenWellFormedGlyphs)
{
    const auto& font = pixel::glyphs();
    EXPECT_EQ (font.size(), 57u);

    for (const auto& [character, glyph] : font)
    {
        EXPECT_FALSE (character >= 'a' && character <= 'z');
        EXPECT_NE (character, ' ');

        for (const auto* row : glyph)
        {
            ASSERT_EQ (std::strlen (row), 5u) << character;
            EXPECT_EQ (std::strspn (row, "#."), 5u) << character;
        }
    }

    for (auto c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ (font.count (c), 1u) << c;

    for (auto c = '0'; c <= '9'; ++c)
        EXPECT_EQ (font.count (c), 1u) << c;
}

TEST (PixelFont, TextCoversSixUnitsPerCharacterLessOne)
{
    struct Case
    {
        int scale;
        juce::Rectangle<int> ink;
    };

    // "ZVR-1" spans 29 x 7 units, but the last column of "1" is blank, so
    // its ink is one unit narrower; "ZVR-4" fills the last column.
    const Case cases[] = { { 1, { 3, 4, 29, 7 } }, { 2, { 3, 4, 58, 14 } } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (pictures::inkBounds (textPicture ("ZVR-4", c.scale, 3, 4)), c.ink) << c.scale;
        EXPECT_EQ (pictures::inkBounds (textPicture ("ZVR-1", c.scale, 3, 4)), c.ink.withTrimmedRight (c.scale)) << c.scale;
    }
}

TEST (PixelFont, GlyphPixelsAreSquaresOfTheScale)
{
    // "B" row 1 is "####.": the first square is set, the fifth is not.
    const auto picture = textPicture ("B", 3, 2, 1);

    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
        {
            EXPECT_EQ (argb (picture, 2 + dx, 1 + dy), pixel::cream.getARGB());
            EXPECT_EQ (argb (picture, 2 + 12 + dx, 1 + dy), 0u);
        }

    // Every glyph, square by square, against its own rows.
    for (const auto& [character, glyph] : pixel::glyphs())
    {
        const auto one = textPicture (juce::String::charToString (character), 2);

        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
            {
                const auto expected = glyph[(size_t) row][column] == '#' ? pixel::cream.getARGB() : 0u;
                EXPECT_EQ (argb (one, column * 2, row * 2), expected) << character;
                EXPECT_EQ (argb (one, column * 2 + 1, row * 2 + 1), expected) << character;
            }
    }
}

TEST (PixelFont, LowerCaseDrawsTheUpperCaseGlyphs)
{
    EXPECT_TRUE (pictures::same (textPicture ("kick drum 04", 2), textPicture ("KICK DRUM 04", 2)));
}

TEST (PixelFont, SpacesAndCharactersNoFaceHasAdvanceBlank)
{
    const auto spaced = textPicture ("A B", 2);

    // A private-use character no face of the machine has.
    for (const auto& text : { juce::String ("A\tB"), "A" + juce::String::charToString (0x10fffd) + "B" })
        EXPECT_TRUE (pictures::same (textPicture (text, 2), spaced)) << text;

    // The cell between the two letters stays empty and B starts 24 pixels on.
    EXPECT_EQ (pictures::inkBounds (spaced), juce::Rectangle<int> (0, 0, 34, 14));
    EXPECT_TRUE (pictures::inkBounds (spaced.getClippedImage ({ 10, 0, 14, 14 })).isEmpty());
    EXPECT_TRUE (pictures::inkBounds (textPicture (" ", 3)).isEmpty());
    EXPECT_TRUE (pictures::inkBounds (textPicture ({}, 3)).isEmpty());
}

TEST (PixelFont, ACharacterWithoutBitmapIsDrawnInAFaceOfTheMachineInsideItsCell)
{
    struct Missing
    {
        juce::juce_wchar c;
        bool tall; // a capital or a Japanese character, not a small sign
    };

    // An accented letter, a Greek, a Cyrillic and two Japanese ones, and
    // signs the table lacks.
    const Missing missing[] = { { 0xc9, true }, { 0x3a9, true }, { 0x416, true }, { 0x30ad, true }, { 0x65e5, true }, { '~', false }, { '@', false } };

    for (const auto scale : { 1, 2, 3 })
    {
        const auto spaced = textPicture ("A B", scale);

        for (const auto [c, tall] : missing)
        {
            SCOPED_TRACE (juce::String::toHexString ((int) c) + " at scale " + juce::String (scale));
            const auto picture = textPicture ("A" + juce::String::charToString (c) + "B", scale);

            // Ink in the cell, in the text's colour, and A and B where they were.
            const auto cell = juce::Rectangle<int> (6 * scale, 0, 5 * scale, 7 * scale);
            const auto ink = pictures::inkBounds (picture.getClippedImage (cell));
            EXPECT_FALSE (ink.isEmpty());
            if (tall)
            {
                EXPECT_GE (ink.getHeight(), 4 * scale) << ink.toString();
            }
            EXPECT_EQ (pictures::differencesIn (picture, spaced, { 0, 0, 6 * scale - 1, picture.getHeight() }), 0);
            EXPECT_EQ (pictures::differencesIn (picture, spaced, { 12 * scale + 1, 0, picture.getWidth() - 12 * scale - 1, picture.getHeight() }), 0);

            // The strongest pixel of the cell is the text's colour.
            auto strongest = juce::Colours::transparentBlack;

            for (int y = 0; y < cell.getHeight(); ++y)
                for (int x = cell.getX(); x < cell.getRight(); ++x)
                    if (picture.getPixelAt (x, y).getAlpha() > strongest.getAlpha())
                        strongest = picture.getPixelAt (x, y);

            EXPECT_GE (strongest.getAlpha(), 200);
            EXPECT_NEAR (strongest.getRed(), pixel::cream.getRed(), 8);
            EXPECT_NEAR (strongest.getGreen(), pixel::cream.getGreen(), 8);
            EXPECT_NEAR (strongest.getBlue(), pixel::cream.getBlue(), 8);
        }
    }
}

namespace
{
// The rows of character cell `index` (columns 6 * scale * index on, 5 * scale
// wide) that hold a pixel inked at least half, so that the soft edge of a
// drawn letter counts where it covers most of a pixel. Empty when none.
juce::Range<int> inkedRows (const juce::Image& picture, int index, int scale)
{
    juce::Range<int> rows;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 6 * scale * index; x < 6 * scale * index + 5 * scale; ++x)
            if (picture.getPixelAt (x, y).getAlpha() >= 128)
            {
                rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith (juce::Range<int> (y, y + 1));
                break;
            }

    return rows;
}

juce::String shown (juce::Range<int> rows)
{
    return "rows " + juce::String (rows.getStart()) + " to " + juce::String (rows.getEnd()) + " (" + juce::String (rows.getLength()) + " high)";
}
} // namespace

// Upper-cased names in scripts the table lacks: their capitals stand as tall
// as the table's own capitals and digits beside them, on the same line, and
// the small letters that have no capital stay small. Letters with a mark
// above may reach above the line; their body still fills it. With the
// machine's fonts, and again with DejaVu's only, which then stand in for
// every script here.
TEST (PixelFont, StandInCapitalsAreAsTallAsTheTablesCapitals)
{
    if (! fixtures::seesOneFontFolderOnly())
        fixtures::runAgainWithFontsOf (fixtures::dejaVuFolder);

    struct Case
    {
        const char* utf8; // a name as typed; drawn upper-cased
        int ownCapital; // index of a character the table has, 7 units tall
        std::vector<int> capitals, marked; // indexes of stand-in capitals, plain and with a mark
    };

    const Case cases[] = {
        { "S\xc9\x99s \xc9\x93\xc9\x97", 0, { 1, 4, 5 }, {} }, // "Səs ɓɗ": schwa, b and d with hook
        { "\xd0\x91\xd0\xbe\xd1\x87\xd0\xba\xd0\xb0 2", 6, { 0, 1, 2, 3, 4 }, {} }, // "Бочка 2"
        { "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 4", 6, { 0, 1, 3, 4 }, { 2 } }, // "Ωμέγα 4": epsilon with tonos
    };

    for (const auto scale : { 1, 2, 3 })
    {
        for (const auto& c : cases)
        {
            const auto name = juce::String::fromUTF8 (c.utf8);
            SCOPED_TRACE (name + " at scale " + juce::String (scale));

            // Room above the line for a mark.
            const auto picture = textPicture (name, scale, 0, 4 * scale);
            const auto own = inkedRows (picture, c.ownCapital, scale);
            ASSERT_EQ (own, juce::Range<int> (4 * scale, 11 * scale)) << shown (own);

            // A round letter may overshoot the line by a row at either end.
            for (const auto index : c.capitals)
            {
                const auto rows = inkedRows (picture, index, scale);
                EXPECT_TRUE (rows.contains (own) && own.expanded (1).contains (rows))
                    << "U+" << juce::String::toHexString ((int) platform::upperCase (name[index])) << ": " << shown (rows) << ", not " << shown (own);
            }

            for (const auto index : c.marked)
            {
                const auto rows = inkedRows (picture, index, scale);
                EXPECT_TRUE (rows.getStart() <= own.getStart() && std::abs (rows.getEnd() - own.getEnd()) <= 1) << shown (rows) << ", not " << shown (own);
            }
        }

        // Small letters without a capital keep their face's proportions, its
        // ascent as high as the cell: kra about 5/7 of the cell, sharp s
        // taller with its ascender, neither over the cell's top, both on its
        // bottom line (the round foot of sharp s may overshoot it a row).
        const auto line = textPicture ("E" + juce::String::charToString (0x138) + juce::String::charToString (0xdf), scale, 0, 4 * scale);
        const auto own = inkedRows (line, 0, scale);
        const auto kra = inkedRows (line, 1, scale);
        const auto sharpS = inkedRows (line, 2, scale);

        EXPECT_TRUE (kra.getStart() > own.getStart() && kra.getEnd() == own.getEnd() && kra.getLength() * 4 <= own.getLength() * 3) << "kra: " << shown (kra);
        EXPECT_TRUE (sharpS.getStart() >= own.getStart() && std::abs (sharpS.getEnd() - own.getEnd()) <= 1 && sharpS.getLength() > kra.getLength())
            << "sharp s: " << shown (sharpS);
    }
}

TEST (PixelFont, LightIsInkOnGroundAndInvertedWhenOn)
{
    const auto a = pixel::navy;
    const auto b = pixel::cream;

    for (const bool on : { false, true })
    {
        const auto picture = pictures::paint (15, 15, [&] (juce::Graphics& g)
                                              { pixel::light (g, 2, 3, 'M', on, a, b); });
        const auto ground = on ? b : a;
        const auto ink = on ? a : b;

        EXPECT_EQ (pictures::inkBounds (picture), juce::Rectangle<int> (2, 3, 11, 11));

        // Outline always b.
        for (const auto& p : { juce::Point<int> (2, 3), juce::Point<int> (12, 3), juce::Point<int> (2, 13), juce::Point<int> (12, 13), juce::Point<int> (7, 3) })
            EXPECT_EQ (argb (picture, p.x, p.y), b.getARGB()) << on;

        // "M" at (x + 3, y + 2): row 1 "#...#", row 2 "##.##".
        EXPECT_EQ (argb (picture, 5, 5), ink.getARGB()) << on;
        EXPECT_EQ (argb (picture, 6, 5), ground.getARGB()) << on;
        EXPECT_EQ (argb (picture, 9, 5), ink.getARGB()) << on;
        EXPECT_EQ (argb (picture, 6, 6), ink.getARGB()) << on;
        EXPECT_EQ (argb (picture, 7, 6), ground.getARGB()) << on;
        EXPECT_EQ (argb (picture, 4, 4), ground.getARGB()) << on;
    }
}

TEST (PixelFont, PadlockIsShackleOverBodyWithKeyhole)
{
    const auto picture = pictures::paint (9, 9, [] (juce::Graphics& g)
                                          { pixel::padlock (g, 1, 1, pixel::steel); });
    const char* rows[] = { "..###..", ".#...#.", ".#...#.", "#######", "###.###", "###.###", "#######" };

    EXPECT_EQ (pictures::inkBounds (picture), juce::Rectangle<int> (1, 1, 7, 7));

    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ (argb (picture, 1 + c, 1 + r), rows[r][c] == '#' ? pixel::steel.getARGB() : 0u) << r << ' ' << c;
}
} // namespace pixelfonttest
} // namespace
