/*
 * Draws text in a 5 x 7 bitmap font by filling one square per set cell at a whole-number scale,
 * and falls back to a face of the machine for characters the table lacks. `text` upper-cases its
 * input, looks each character up in the table `glyphs` returns and advances a fixed pen. The
 * status light and padlock are built from the same solid fills, and the light writes its letter
 * through `text` at scale 1.
 */
#include "PixelFont.h"

#include <platform/Fonts.h>
#include <platform/TextCase.h>

namespace pixel
{
namespace
{
// A character the table has no bitmap for is drawn in a face of the machine
// that has it, inside its own cell so that the text measures as before: on
// the cell's bottom line, narrowed where it is wider than the cell, and
// centred across it. A capital stands as tall as the table's capitals, its
// face's capital height as high as the cell (a mark above it may reach over
// the cell); anything else has the face's ascent as high as the cell, so that
// small letters stand lower than capitals as they do in the face. A character
// no face has stays blank.
void drawStandIn (juce::Graphics& g, juce::juce_wchar c, int x, int y, int scale)
{
    const auto face = platform::faceWithCharacter (c, true);

    // The font height below is found by dividing by the ascent, so a face without a positive
    // ascent is skipped and the cell stays blank.
    if (face == nullptr || face->getAscent() <= 0.0f)
        return;

    // The text is upper-cased: a letter with a small form is a capital.
    const auto capitalHeight = platform::lowerCase (c) != c ? platform::capitalHeightOf (*face) : 0.0f;
    // The cell is the bitmap's 5 x 7 at the given scale: at scale 2, 10 x 14 pixels.
    const auto cellWidth = 5.0f * (float) scale;
    const auto cellHeight = 7.0f * (float) scale;
    const auto text = juce::String::charToString (c);
    // The capital height or the ascent is used as a fraction of the font height, so dividing the
    // cell height by it makes that part exactly one cell tall: an ascent of 0.8 at scale 1 gives a
    // height of 8.75 and an ascent of 7 pixels.
    auto f = juce::Font (face).withHeight (cellHeight / (capitalHeight > 0.0f ? capitalHeight : face->getAscent()));
    const auto width = f.getStringWidthFloat (text);

    // Example: a glyph 7 pixels wide in a 5-pixel cell is squeezed to 5/7 of its width.
    if (width > cellWidth)
        f = f.withHorizontalScale (cellWidth / width);

    juce::GlyphArrangement glyphs;
    // The baseline is the cell's bottom edge; a glyph 3 pixels wide in a 5-pixel cell starts 1
    // pixel in, while a narrowed one starts at the cell's left edge.
    glyphs.addLineOfText (f, text, (float) x + (cellWidth - juce::jmin (width, cellWidth)) / 2.0f, (float) (y + 7 * scale));
    glyphs.draw (g);
}
} // namespace

// Built once on first call; the map is shared by every call to `text`.
const std::map<char, Glyph>& glyphs()
{
    static const std::map<char, Glyph> font {
        { 'A', { ".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#" } },
        { 'B', { "####.", "#...#", "#...#", "####.", "#...#", "#...#", "####." } },
        { 'C', { ".###.", "#...#", "#....", "#....", "#....", "#...#", ".###." } },
        { 'D', { "####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####." } },
        { 'E', { "#####", "#....", "#....", "####.", "#....", "#....", "#####" } },
        { 'F', { "#####", "#....", "#....", "####.", "#....", "#....", "#...." } },
        { 'G', { ".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####" } },
        { 'H', { "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#" } },
        { 'I', { ".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###." } },
        { 'J', { "..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.." } },
        { 'K', { "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#" } },
        { 'L', { "#....", "#....", "#....", "#....", "#....", "#....", "#####" } },
        { 'M', { "#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#" } },
        { 'N', { "#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#" } },
        { 'O', { ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." } },
        { 'P', { "####.", "#...#", "#...#", "####.", "#....", "#....", "#...." } },
        { 'Q', { ".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#" } },
        { 'R', { "####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#" } },
        { 'S', { ".####", "#....", "#....", ".###.", "....#", "....#", "####." } },
        { 'T', { "#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.." } },
        { 'U', { "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." } },
        { 'V', { "#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.." } },
        { 'W', { "#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#." } },
        { 'X', { "#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#" } },
        { 'Y', { "#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.." } },
        { 'Z', { "#####", "....#", "...#.", "..#..", ".#...", "#....", "#####" } },
        { '0', { ".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###." } },
        { '1', { "..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###." } },
        { '2', { ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####" } },
        { '3', { "#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###." } },
        { '4', { "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#." } },
        { '5', { "#####", "#....", "####.", "....#", "....#", "#...#", ".###." } },
        { '6', { "..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###." } },
        { '7', { "#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..." } },
        { '8', { ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###." } },
        { '9', { ".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.." } },
        { '[', { ".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###." } },
        { ']', { ".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###." } },
        { ':', { ".....", "..#..", "..#..", ".....", "..#..", "..#..", "....." } },
        { '.', { ".....", ".....", ".....", ".....", ".....", ".##..", ".##.." } },
        { '-', { ".....", ".....", ".....", "#####", ".....", ".....", "....." } },
        { '+', { ".....", "..#..", "..#..", "#####", "..#..", "..#..", "....." } },
        { '_', { ".....", ".....", ".....", ".....", ".....", ".....", "#####" } },
        { '/', { "....#", "....#", "...#.", "..#..", ".#...", "#....", "#...." } },
        { '!', { "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.." } },
        { '?', { ".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.." } },
        { '\'', { "..#..", "..#..", ".#...", ".....", ".....", ".....", "....." } },
        { '>', { ".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..." } },
        { '<', { "...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#." } },
        { '^', { "..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#.." } },
        { '#', { ".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#." } },
        { '%', { "##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##" } },
        { ',', { ".....", ".....", ".....", ".....", ".##..", "..#..", ".#..." } },
        { '(', { "...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#." } },
        { ')', { ".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..." } },
        { '=', { ".....", ".....", "#####", ".....", "#####", ".....", "....." } },
        { '&', { ".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#" } },
    };

    return font;
}

void text (juce::Graphics& g, const juce::String& text, int x, int y, juce::Colour colour, int scale)
{
    g.setColour (colour);

    const auto& font = glyphs();
    const auto upper = platform::upperCase (text);
    auto penX = x;

    // The pen steps in the loop header, so the `continue` below still moves it on by one cell plus
    // a one-scale gap.
    for (auto p = upper.getCharPointer(); ! p.isEmpty(); penX += 6 * scale)
    {
        const auto c = p.getAndAdvance();

        // Only ASCII can be in the table; a wider character must not be
        // narrowed onto some unrelated glyph.
        const auto glyph = c < 128 ? font.find (static_cast<char> (c)) : font.end();

        if (glyph == font.end())
        {
            if (c > 32 && c != 127 && ! juce::CharacterFunctions::isWhitespace (c))
                drawStandIn (g, c, penX, y, scale);

            continue;
        }

        // Each '#' becomes one scale x scale square: at scale 2, row 3 and column 4 fill (penX +
        // 8, y + 6, 2, 2).
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (glyph->second[(size_t) row][column] == '#')
                    g.fillRect (penX + column * scale, y + row * scale, scale, scale);
    }
}

void light (juce::Graphics& g, int x, int y, char letter, bool on, juce::Colour a, juce::Colour b)
{
    // The body is `a` when off and `b` when on, with an outline always in `b`.
    g.setColour (on ? b : a);
    g.fillRect (x, y, 11, 11);
    g.setColour (b);
    g.drawRect (x, y, 11, 11, 1);
    // A 5 x 7 glyph at (x + 3, y + 2) leaves 3 pixels on either side and 2 above and below inside
    // the 11 x 11 box; its ink is whichever colour the body is not.
    text (g, juce::String::charToString (static_cast<juce::juce_wchar> (letter)), x + 3, y + 2, on ? a : b, 1);
}

void padlock (juce::Graphics& g, int x, int y, juce::Colour colour)
{
    static const std::array<const char*, 7> rows {
        "..###..",
        ".#...#.",
        ".#...#.",
        "#######",
        "###.###",
        "###.###",
        "#######",
    };

    g.setColour (colour);

    // Unscaled: each '#' fills a single pixel.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            if (rows[(size_t) row][column] == '#')
                g.fillRect (x + column, y + row, 1, 1);
}

} // namespace pixel
