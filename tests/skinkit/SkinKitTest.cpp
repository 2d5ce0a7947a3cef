/*
 * Tests the skinkit drawing helpers against images painted directly with the framework. They cover
 * label casing, fitting a name to an area, waveforms, card covers, grain fills, pictures,
 * stickers, cached layers and vertical gradients. Each test paints into an image through
 * pictures::paint, whose optional last argument is the device scale. It then compares whole
 * images, ink bounds or single pixels. Pure red and pure blue stand for the main and dim colours,
 * so either can be found from one channel. The grain and layer tests also check caching inside
 * skinkit, through pixel-data identity and paint counts.
 */
#include <skin/Pictures.h>

#include <ui/skin/SkinArt.h>
#include <ui/skin/SkinKit.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

namespace
{
namespace skinkittest
{
namespace skinkit = ui::skinkit;

namespace
{
const juce::Colour red { 0xffff0000 };
const juce::Colour blue { 0xff0000ff };

// Width of the glyph bounding box with whitespace included, laid out from x = 0. It is used to
// find the font size at which a name just fits.
float textWidth (const juce::Font& f, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (f, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

const juce::String family = "Avenir Next";
const juce::String style = "Bold";

// The name drawn on one line at `size` the way drawName places it.
juce::Image oneLine (const juce::String& text, juce::Rectangle<float> area, float size)
{
    // The reference for one line: text at `size`, in a box size + 2 high at the area's top, left
    // aligned and vertically centred in that box.
    return pictures::paint (200, 80, [&] (juce::Graphics& g)
                            {
                                g.setColour (red);
                                g.setFont (skinkit::font (family, size, style));
                                g.drawText (text, area.withHeight (size + 2.0f), juce::Justification::centredLeft, false); });
}

juce::Image nameDrawn (const juce::String& text, juce::Rectangle<float> area, float maxSize, float minSize)
{
    // drawName under test, using the same family, style and red as oneLine so the two images can
    // be compared.
    return pictures::paint (200, 80, [&] (juce::Graphics& g)
                            { skinkit::drawName (g, text, area, family, style, maxSize, minSize, red); });
}

// The renderer starts its resampling afresh at the left of every filled span,
// which may round that column's premultiplied values one step differently:
// invisible, and no seam in the pattern.
bool nearlySame (const juce::Image& a, const juce::Image& b)
{
    // Both images must be ARGB, and b at least as large as a, because b is read at a's
    // coordinates. Each premultiplied channel may differ by one step.
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto& p = *reinterpret_cast<const juce::PixelARGB*> (pa.getPixelPointer (x, y));
            const auto& q = *reinterpret_cast<const juce::PixelARGB*> (pb.getPixelPointer (x, y));

            if (std::abs (p.getAlpha() - q.getAlpha()) > 1 || std::abs (p.getRed() - q.getRed()) > 1
                || std::abs (p.getGreen() - q.getGreen()) > 1 || std::abs (p.getBlue() - q.getBlue()) > 1)
                return false;
        }

    return true;
}

int countPixels (const juce::Image& image, juce::Colour colour)
{
    // Counts pixels exactly equal to the colour, alpha included.
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == colour)
                ++count;

    return count;
}

// Pixels with any trace of red or of blue.
int reddish (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getRed() > 0)
                ++count;

    return count;
}

int bluish (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBlue() > 0)
                ++count;

    return count;
}
} // namespace

TEST (SoftLabel, CasesWordsAndKeepsSpacing)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };

    // Each word is lower-cased, except a word spelled DB in any case, which becomes dB. DBX is a
    // longer word and only gets lower-cased. Runs of spaces and the empty string pass through
    // unchanged.
    const Case cases[] = {
        { "LEVEL", "level" },
        { "Kick HARD", "kick hard" },
        { "-12.3 DB", "-12.3 dB" },
        { "DB Db dB db", "dB dB dB dB" },
        { "-INF DB", "-inf dB" },
        { "A01 808 KICK", "A01 808 kick" },
        { "DBX", "dbx" },
        { "  two  spaces ", "  two  spaces " },
        { "", "" },
        // Whatever the locale: "BÄSS ÉCLAT"
        { "B\xc3\x84SS \xc3\x89"
          "CLAT",
          "b\xc3\xa4ss \xc3\xa9"
          "clat" },
    };

    // Both sides are decoded from UTF-8, so the accented case compares characters rather than raw
    // bytes.
    for (const auto& c : cases)
        EXPECT_EQ (skinkit::softLabel (juce::String::fromUTF8 (c.text)), juce::String::fromUTF8 (c.expected)) << c.text;
}

TEST (DrawName, FitsAtTheLargestSizeEvenInATallArea)
{
    // A 60-high, 180-wide area: Kick fits at the maximum size 14 and is drawn on one line at that
    // size, not enlarged to fill the height.
    const juce::Rectangle<float> area (10, 10, 180, 60);
    EXPECT_TRUE (pictures::same (nameDrawn ("Kick", area, 14, 9), oneLine ("Kick", area, 14)));
}

TEST (DrawName, ShrinksOneUnitAtATimeUntilItFits)
{
    const juce::String name = "Deep Room Snare";
    // The name's width at 11 plus half a unit. The assert checks that it does not fit at 12, so
    // drawName must step down from 14 through 13 and 12 to reach 11.
    const auto fitsAt11 = textWidth (skinkit::font (family, 11, style), name) + 0.5f;
    ASSERT_GT (textWidth (skinkit::font (family, 12, style), name), fitsAt11);

    const juce::Rectangle<float> area (10, 10, fitsAt11, 60);
    EXPECT_TRUE (pictures::same (nameDrawn (name, area, 14, 9), oneLine (name, area, 11)));
}

TEST (DrawName, WrapsOverTwoLinesAtTheSmallestSizeWhenNothingFits)
{
    const juce::String name = "Extremely Long Sound Name For A Tiny Screen";
    // Only 5 high: the name fits at no size, so drawName falls back to drawFittedText at the
    // minimum size 9, on up to two lines. The reference box starts at the area's position rounded
    // to whole units, (10, 11), and is 22 high.
    const juce::Rectangle<float> area (10.3f, 10.6f, 90, 5);
    const auto fallback = pictures::paint (200, 80, [&] (juce::Graphics& g)
                                           {
                                               g.setColour (red);
                                               g.setFont (skinkit::font (family, 9, style));
                                               g.drawFittedText (name, 10, 11, 90, 22, juce::Justification::topLeft, 2, 1.0f); });

    // The pairs cover max above min, max equal to min, and max below min. Each must give the same
    // two-line drawing at size 9.
    for (const auto& [maxSize, minSize] : { std::pair { 14.0f, 9.0f }, { 9.0f, 9.0f }, { 8.0f, 9.0f } })
    {
        const auto drawn = nameDrawn (name, area, maxSize, minSize);
        EXPECT_TRUE (pictures::same (drawn, fallback)) << maxSize << " to " << minSize;

        // Two lines, not squeezed into the width.
        const auto ink = pictures::inkBounds (drawn);
        // More than 12 high means two lines of 9-unit text. A right edge of at most 101 keeps the
        // ink within 10 + 90, plus one pixel.
        EXPECT_GT (ink.getHeight(), 12);
        EXPECT_LE (ink.getRight(), 101);
    }
}

TEST (DrawName, EqualSizesTryOneSizeFirst)
{
    const juce::Rectangle<float> area (10, 10, 180, 60);
    // With max equal to min the name is drawn once at that size, as long as it fits.
    EXPECT_TRUE (pictures::same (nameDrawn ("Clap", area, 12, 12), oneLine ("Clap", area, 12)));
}

TEST (Waveform, FewerThanTwoPeaksDrawOnlyTheDimCentreLine)
{
    const juce::Rectangle<float> area (10, 10, 100, 31);
    // The expected drawing is only the dim centre line: a one-unit row at y = 26 across the area's
    // 100 width.
    const auto expected = pictures::paint (120, 60, [&] (juce::Graphics& g)
                                           {
                                               g.setColour (blue);
                                               g.fillRect (juce::Rectangle<float> (10, 26, 100, 1)); });

    // Zero peaks and one peak both count as fewer than two. Each is tried with no playhead (-1),
    // at the start, and halfway.
    for (const std::vector<float>& peaks : { std::vector<float> {}, std::vector<float> { 0.8f } })
        for (const auto playhead : { -1.0f, 0.0f, 0.5f })
        {
            const auto drawn = pictures::paint (120, 60, [&] (juce::Graphics& g)
                                                { skinkit::drawWaveform (g, peaks, area, playhead, red, blue); });
            EXPECT_TRUE (pictures::same (drawn, expected)) << peaks.size() << " peaks, playhead " << playhead;
        }
}

TEST (Waveform, PlayheadSplitsTheMirroredShape)
{
    // Loud at both ends and silent in the middle, so the shape narrows towards the centre column.
    const std::vector<float> peaks { 1.0f, 0.5f, 0.0f, 0.5f, 1.0f };
    const juce::Rectangle<float> area (10, 10, 100, 40);
    const juce::Rectangle<int> whole (0, 0, 120, 60);
    const auto draw = [&] (float playhead)
    {
        return pictures::paint (120, 60, [&] (juce::Graphics& g)
                                { skinkit::drawWaveform (g, peaks, area, playhead, red, blue); });
    };

    // Not playing: all in the main colour, no line, mirrored about y = 30.
    const auto idle = draw (-1.0f);
    EXPECT_EQ (bluish (idle, whole), 0);
    // The whole 100 by 40 area is inked, so the loud ends reach the top and bottom and the shape
    // spans the full width.
    EXPECT_EQ (pictures::inkBounds (idle), juce::Rectangle<int> (10, 10, 100, 40));
    EXPECT_GT (idle.getPixelAt (60, 30).getAlpha(), 0); // the silent middle keeps a band
    // At x = 60, row 26 lies 4 above the centre y = 10 + 40 / 2 = 30, outside the thin band the
    // silent middle keeps.
    EXPECT_EQ (idle.getPixelAt (60, 26).getAlpha(), 0);
    // The loud first peak reaches y = 14 above the centre and y = 45 below it.
    EXPECT_EQ (idle.getPixelAt (12, 14), red);
    EXPECT_EQ (idle.getPixelAt (12, 45), red);

    // At the start: everything dim but the one-unit line at the left edge.
    const auto start = draw (0.0f);
    // Playhead 0 places the line at x = 10, one unit wide. Trimming 11 columns leaves only the dim
    // part, which must have no red at all.
    EXPECT_EQ (reddish (start, whole.withTrimmedLeft (11)), 0);
    // All 40 rows of column 10 are red: the line runs the area's full height.
    EXPECT_EQ (reddish (start, { 10, 10, 1, 40 }), 40);
    EXPECT_EQ (start.getPixelAt (10, 10), red);
    EXPECT_EQ (start.getPixelAt (10, 49), red);

    // Halfway: main colour left of the line, dim right of it.
    const auto half = draw (0.5f);
    // Halfway is x = 10 + 0.5 * 100 = 60. There is no blue in columns 0 to 59 and no red from 61
    // on, and the line fills column 60.
    EXPECT_EQ (bluish (half, { 0, 0, 60, 60 }), 0);
    EXPECT_EQ (reddish (half, { 61, 0, 59, 60 }), 0);
    EXPECT_EQ (reddish (half, { 60, 10, 1, 40 }), 40);
    EXPECT_EQ (half.getPixelAt (12, 14), red);
    EXPECT_EQ (half.getPixelAt (108, 14), blue);
}

TEST (CardCover, UnknownPackGetsAnEmptyFrameAndTheSpaceBeside)
{
    for (const auto* id : { "", "vol9", "VOL1" })
    {
        // VOL1 fails where vol1 succeeds, so ids are matched case-sensitively; an empty id also
        // gives no cover.
        EXPECT_FALSE (skinkit::coverFor (id).isValid()) << id;

        juce::Rectangle<float> rest;
        const auto drawn = pictures::paint (200, 60, [&] (juce::Graphics& g)
                                            { rest = skinkit::drawCardCover (g, id, { 10, 5, 170, 50 }, 5, red, false); });
        // For area (10, 5, 170, 50) with inset 5, the square is 50 - 2 * 5 = 40 wide at (15, 10).
        // rest starts at x = 58, three units past the square's right edge at 55, and runs to the
        // area's right edge at 180 at full height.
        EXPECT_EQ (rest, juce::Rectangle<float> (58, 5, 122, 50)) << id;
        // (32, 25) is inside the frame, which is drawn as an outline only.
        EXPECT_EQ (drawn.getPixelAt (32, 25).getAlpha(), 0) << id; // the frame is empty
        EXPECT_EQ (pictures::inkBounds (drawn), juce::Rectangle<int> (15, 10, 40, 40)) << id;
    }
}

TEST (CardCover, CoverFillsTheSquareAndDimsWhenAsked)
{
    // Each known pack's cover decodes at 160 by 160.
    for (const auto* id : { "starter", "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7", "vol8" })
        EXPECT_EQ (skinkit::coverFor (id).getBounds(), juce::Rectangle<int> (0, 0, 160, 160)) << id;

    const auto draw = [] (bool dimmed)
    {
        return pictures::paint (200, 60, [&] (juce::Graphics& g)
                                { skinkit::drawCardCover (g, "vol1", { 10, 5, 170, 50 }, 5, red, dimmed); });
    };

    const auto full = draw (false);
    const auto dim = draw (true);

    // Opaque across the square's inside, corners clipped away.
    for (int y = 12; y < 48; ++y)
        for (int x = 18; x < 52; ++x)
            ASSERT_EQ (full.getPixelAt (x, y).getAlpha(), 255) << x << ", " << y;

    // The square's top-left pixel is cut away by the rounded corner.
    EXPECT_EQ (full.getPixelAt (15, 10).getAlpha(), 0);
    // Dimming draws the cover at about 40 percent: 0.4 * 255 = 102.
    EXPECT_NEAR (dim.getPixelAt (32, 30).getAlpha(), 102, 2);
    EXPECT_EQ (pictures::inkBounds (full), juce::Rectangle<int> (15, 10, 40, 40));

    // A card too low for a cover still gets its space beside it.
    juce::Rectangle<float> rest;
    pictures::paint (200, 60, [&] (juce::Graphics& g)
                     { rest = skinkit::drawCardCover (g, "vol1", { 0, 0, 30, 8 }, 5, red, false); });
    // A card only 8 high leaves no room for a cover, yet rest still starts at x = 10, keeping the
    // card's right edge at 30 and its full height.
    EXPECT_EQ (rest, juce::Rectangle<float> (10, 0, 20, 8));
}

TEST (Grain, OneTilePerColourValueWithTheSameGrainWhateverTheAlpha)
{
    const auto a = skinkit::grainTile (juce::Colour (0xff204060));
    const auto again = skinkit::grainTile (juce::Colour (0xff204060));
    const auto halfAlpha = skinkit::grainTile (juce::Colour (0x80204060));
    const auto other = skinkit::grainTile (juce::Colour (0xffe0d0c0));

    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (0, 0, 256, 256));
    EXPECT_EQ (a.getPixelData(), again.getPixelData()); // kept, not remade
    // A colour with another alpha gets its own tile, yet pictures::same finds its pixels equal to
    // the opaque tile's.
    EXPECT_NE (a.getPixelData(), halfAlpha.getPixelData());
    EXPECT_TRUE (pictures::same (a, halfAlpha));

    // Alpha sampled at every third pixel matches between two unrelated colours, so the grain
    // pattern does not depend on the colour.
    for (int y = 0; y < 256; y += 3)
        for (int x = 0; x < 256; x += 3)
            ASSERT_EQ (a.getPixelAt (x, y).getAlpha(), other.getPixelAt (x, y).getAlpha()) << x << ", " << y;

    // Some grain, but far from covered.
    const auto transparent = countPixels (a, juce::Colours::transparentBlack);
    // Between a fifth and nine tenths of the 65536 tile pixels stay fully transparent.
    EXPECT_GT (transparent, 256 * 256 / 5);
    EXPECT_LT (transparent, 256 * 256 * 9 / 10);
}

// Every grain whose middle lies past an edge of the 64-unit square must show
// up at the opposite side of the tile.
TEST (Grain, TileWrapsAtItsEdges)
{
    const auto tile = skinkit::grainTile (juce::Colour (0xff000000));
    // Replays the tile's grains from seed 7. There are 819 grains, each drawing five floats:
    // position, length, and two that this check does not need but must consume to stay in step.
    juce::Random random (7);
    int wrapped = 0;

    for (int grain = 0; grain < 819; ++grain)
    {
        const auto x = 64.0f * random.nextFloat();
        const auto y = 64.0f * random.nextFloat();
        const auto length = 1.8f * random.nextFloat() + 0.6f;
        random.nextFloat();
        random.nextFloat();

        // A grain's middle lies 0.275 of its length right of its start and half its length above
        // it. For example, x = 63.5 with length 2 gives middleX 64.05, past the right edge.
        const auto middleX = x + 0.275f * length;
        const auto middleY = y - 0.5f * length;

        // Only grains whose middle falls past the right edge or above the top are checked.
        if (middleX < 64.0f && middleY >= 0.0f)
            continue;

        ++wrapped;
        // The 64-unit square maps to 256 pixels, 4 per unit. Adding 256 before the modulo wraps
        // negative rows: middleY -0.3 gives floor(-1.2) = -2, which becomes row 254.
        const auto px = (juce::roundToInt (std::floor (middleX * 4.0f)) + 256) % 256;
        const auto py = (juce::roundToInt (std::floor (middleY * 4.0f)) + 256) % 256;
        EXPECT_GT (tile.getPixelAt (px, py).getAlpha(), 0) << "grain " << grain;
    }

    // More than 10 wrapped grains shows that the check actually ran.
    EXPECT_GT (wrapped, 10);
}

TEST (Grain, SeparateFillsJoinWithoutASeam)
{
    const juce::Colour cream (0xfff2ead8);
    const juce::Point<float> offset (13.0f, -7.0f);
    // Fills each area with its own fillGrain call at scale 2 and the same offset, so separate
    // fills must line up exactly with one whole fill.
    const auto fill = [&] (std::initializer_list<juce::Rectangle<float>> areas, float amount)
    {
        return pictures::paint (
            150,
            100,
            [&] (juce::Graphics& g)
            {
                                    for (const auto& area : areas)
                                    {
                                        juce::Path path;
                                        path.addRectangle (area);
                                        skinkit::fillGrain (g, path, cream, amount, offset);
                                    } },
            2);
    };

    const auto whole = fill ({ { 0, 0, 150, 100 } }, 0.6f);
    // Split into columns at x = 70, then into rows at y = 37. nearlySame allows for the one-step
    // rounding at the start of each span.
    EXPECT_TRUE (nearlySame (fill ({ { 0, 0, 70, 100 }, { 70, 0, 80, 100 } }, 0.6f), whole));
    EXPECT_TRUE (nearlySame (fill ({ { 0, 0, 150, 37 }, { 0, 37, 150, 63 } }, 0.6f), whole));

    // The grain repeats every 64 units: shifting the offset by a period changes nothing.
    const auto shifted = pictures::paint (
        150,
        100,
        [&] (juce::Graphics& g)
        {
                                              juce::Path path;
                                              path.addRectangle (0, 0, 150, 100);
                                              // The offset moves by (64, -64), a whole period in
                                              // each direction.
                                              skinkit::fillGrain (g, path, cream, 0.6f, offset + juce::Point<float> (64, -64)); },
        2);
    EXPECT_TRUE (pictures::same (shifted, whole));

    // The amount is clamped to 0 to 1.
    EXPECT_TRUE (pictures::inkBounds (fill ({ { 0, 0, 150, 100 } }, -0.5f)).isEmpty());
    EXPECT_TRUE (pictures::same (fill ({ { 0, 0, 150, 100 } }, 3.0f), fill ({ { 0, 0, 150, 100 } }, 1.0f)));
    // 0.6 and 1 look different, so the clamping checks are testing an amount that does have an
    // effect.
    EXPECT_FALSE (pictures::same (whole, fill ({ { 0, 0, 150, 100 } }, 1.0f)));
}

namespace
{
// Black and white pixels alternating like a chessboard, one pixel a square.
juce::Image chessboard (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, false);

    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixelAt (x, y, (x + y) % 2 == 0 ? juce::Colours::black : juce::Colours::white);

    return image;
}

// Every pixel of the area a mid grey: the squares averaged out.
bool evenGrey (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (std::abs (image.getPixelAt (x, y).getRed() - 128) > 24)
                return false;

    return true;
}
} // namespace

TEST (Picture, ShrinkingAveragesWhereTheFrameworkAloneAliases)
{
    // The 64-pixel board is shrunk to 10, to 24 device pixels (12 at scale 2), and to 20, giving
    // factors of 6.4, 2.7 and 3.2.
    const auto board = chessboard (64);
    const skinkit::Picture picture (board);

    // Shrunk by 2.7 to 6.4, at one and at two device pixels per unit.
    for (const auto& [side, scale] : { std::pair { 10, 1 }, std::pair { 12, 2 }, std::pair { 20, 1 } })
    {
        const auto drawn = pictures::paint (
            side,
            side,
            [&] (juce::Graphics& g)
            { picture.drawFitted (g, { 0.0f, 0.0f, (float) side, (float) side }); },
            scale);
        // The outermost device pixels only partly cover the picture.
        EXPECT_TRUE (evenGrey (drawn, drawn.getBounds().reduced (1))) << side << " at scale " << scale;
    }

    // The same 10 / 64 shrink through the framework's high-quality resampling leaves checker
    // pattern that evenGrey rejects.
    const auto framework = pictures::paint (10, 10, [&] (juce::Graphics& g)
                                            {
                                                g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                                                g.drawImageTransformed (board, juce::AffineTransform::scale (10.0f / 64.0f)); });
    EXPECT_FALSE (evenGrey (framework, framework.getBounds().reduced (1)));
}

TEST (Picture, FitsTheBoxKeepingItsShapeCentred)
{
    juce::Image wide (juce::Image::ARGB, 40, 20, false);
    wide.clear (wide.getBounds(), red);
    const skinkit::Picture picture (wide);
    // getImage returns the picture at its own 40 by 20 size.
    EXPECT_EQ (picture.getImage().getBounds(), wide.getBounds());

    struct Case
    {
        juce::Rectangle<float> box;
        juce::Rectangle<int> drawn;
    };

    // Worked cases for the 2:1 picture. A 40 square gives 40 by 20 at y = 10 + (40 - 20) / 2 = 20.
    // An 80 by 20 box is bound by its height, giving 40 wide at x = 10 + 20 = 30. A 10 by 61 box
    // gives 10 by 5 at y = (61 - 5) / 2 = 28.
    const Case cases[] = {
        { { 10, 10, 40, 40 }, { 10, 20, 40, 20 } },
        { { 10, 10, 80, 20 }, { 30, 10, 40, 20 } },
        { { 0, 0, 10, 61 }, { 0, 28, 10, 5 } },
        { { 4, 4, 80, 80 }, { 4, 24, 80, 40 } },
    };

    for (const auto& c : cases)
        for (const auto scale : { 1, 3 })
        {
            const auto drawn = pictures::paint (
                90,
                90,
                [&] (juce::Graphics& g)
                { picture.drawFitted (g, c.box); },
                scale);
            // Ink bounds scale with the device scale, 1 or 3.
            EXPECT_EQ (pictures::inkBounds (drawn), c.drawn * scale) << c.box.toString() << " at scale " << scale;
        }

    const auto faint = pictures::paint (10, 10, [&] (juce::Graphics& g)
                                        { picture.drawFitted (g, { 0, 0, 10, 10 }, 0.5f); });
    // An opacity of 0.5 gives alpha of about 128 in the middle.
    EXPECT_NEAR (faint.getPixelAt (5, 5).getAlpha(), 128, 1);
}

TEST (Picture, CoversTheBoxKeepingItsShapeCentredAndCutAtTheBox)
{
    // A blue stripe down each side of a red picture twice as wide as high.
    juce::Image wide (juce::Image::ARGB, 40, 20, false);
    wide.clear (wide.getBounds(), red);
    wide.clear ({ 0, 0, 5, 20 }, blue);
    wide.clear ({ 35, 0, 5, 20 }, blue);
    const skinkit::Picture picture (wide);

    struct Case
    {
        juce::Rectangle<float> box;
        juce::Rectangle<int> drawn;
        bool stripesShow;
    };

    // A square box cuts the sides off; a box as wide as the picture keeps them.
    const Case cases[] = {
        { { 10, 10, 40, 40 }, { 10, 10, 40, 40 }, false },
        { { 0, 20, 80, 20 }, { 0, 20, 80, 20 }, true },
        { { 10, 10, 40, 20 }, { 10, 10, 40, 20 }, true },
        { { 10.5f, 10, 40, 40 }, { 10, 10, 41, 40 }, false },
    };

    // In the 40 square box the picture is scaled to 80 by 40 and only its middle 40 is kept,
    // cutting off both 10-wide stripes. The box at x = 10.5 reaches 50.5, so it partly covers
    // pixels 10 and 50 and inks 41 columns.
    for (const auto& c : cases)
        for (const auto scale : { 1, 3 })
        {
            const auto drawn = pictures::paint (
                90,
                90,
                [&] (juce::Graphics& g)
                { picture.drawCovering (g, c.box); },
                scale);
            EXPECT_EQ (pictures::inkBounds (drawn), c.drawn * scale) << c.box.toString() << " at scale " << scale;
            // Blue appears only where the box keeps the picture's sides.
            EXPECT_EQ (bluish (drawn, drawn.getBounds()) > 0, c.stripesShow) << c.box.toString() << " at scale " << scale;
        }

    const auto nothing = pictures::paint (20, 20, [&] (juce::Graphics& g)
                                          {
                                              // A default Picture draws nothing, and so does any
                                              // picture in a zero-width box.
                                              skinkit::Picture().drawCovering (g, { 0, 0, 20, 20 });
                                              picture.drawCovering (g, { 5, 5, 0, 10 }); });
    EXPECT_TRUE (pictures::inkBounds (nothing).isEmpty());
}

TEST (Picture, NullPicturesAndEmptyBoxesDrawNothing)
{
    const char notAPicture[] = "not a PNG at all";
    // Bytes that decode to no image give a null Picture, like a default-constructed one.
    const auto undecodable = skinkit::Picture::fromMemory (notAPicture, (int) sizeof (notAPicture));
    EXPECT_TRUE (undecodable.isNull());
    EXPECT_TRUE (skinkit::Picture().isNull());

    juce::Image image (juce::Image::ARGB, 8, 8, false);
    image.clear (image.getBounds(), red);
    const skinkit::Picture picture (image);
    EXPECT_FALSE (picture.isNull());

    const auto nothing = pictures::paint (20, 20, [&] (juce::Graphics& g)
                                          {
                                              undecodable.drawFitted (g, { 0, 0, 20, 20 });
                                              // A zero width and a zero height each draw nothing.
                                              picture.drawFitted (g, { 5, 5, 0, 10 });
                                              picture.drawFitted (g, { 5, 5, 10, 0 }); });
    EXPECT_TRUE (pictures::inkBounds (nothing).isEmpty());
}

// At 2 device pixels per unit the grain is copied from a tile drawn at that
// size; at 2.2 the cached tile is resampled. Both show the same grain.
TEST (Grain, CopiedAndResampledGrainAgree)
{
    const auto grain = [] (float scale)
    {
        // Fills a 128-unit square at the given scale. 2.0 gives the copied-tile result, 2.2 the
        // resampled one; 1.5 and 2.5 are compared with 2.2 as well.
        const auto size = juce::roundToInt (128.0f * scale);
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        juce::Path square;
        square.addRectangle (0.0f, 0.0f, 128.0f, 128.0f);
        skinkit::fillGrain (g, square, juce::Colours::white, 0.5f, { 5.0f, 9.0f });
        return image;
    };

    const auto meanAlpha = [] (const juce::Image& image)
    {
        double sum = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt (x, y).getAlpha();

        return sum / (image.getWidth() * image.getHeight());
    };

    const auto copied = meanAlpha (grain (2.0f));
    const auto resampled = meanAlpha (grain (2.2f));
    // A mean alpha above 5 shows that grain was drawn. The other scales must come within 10
    // percent of the resampled mean.
    EXPECT_GT (copied, 5.0);
    EXPECT_NEAR (copied, resampled, 0.1 * resampled);
    EXPECT_NEAR (meanAlpha (grain (1.5f)), resampled, 0.1 * resampled);
    EXPECT_NEAR (meanAlpha (grain (2.5f)), resampled, 0.1 * resampled);
}

TEST (Sticker, AnEvenOutlineA75thOfTheHeightWideUnderThePicture)
{
    // A red disc of radius 40 in the middle of a 150 x 225 picture: an outline
    // 3 wide, so the sticker is 156 x 231 with the disc at (78, 115.5).
    juce::Image picture (juce::Image::ARGB, 150, 225, true);
    {
        juce::Graphics g (picture);
        g.setColour (red);
        g.fillEllipse (35.0f, 72.5f, 80.0f, 80.0f);
    }

    const auto sticker = skinkit::sticker (picture, blue);
    // 156 = 150 + 2 * 3 and 231 = 225 + 2 * 3, because the outline is 225 / 75 = 3 wide.
    ASSERT_EQ (sticker.getBounds(), juce::Rectangle<int> (156, 231));
    EXPECT_EQ (sticker.getPixelAt (78, 115), red);

    // Every way out from the centre: red, then 3 of blue, then nothing.
    for (int i = 0; i < 16; ++i)
    {
        const auto angle = (float) i * juce::MathConstants<float>::twoPi / 16.0f;
        const auto at = [&] (float distance)
        { return sticker.getPixelAt (juce::roundToInt (78.0f + distance * std::sin (angle)), juce::roundToInt (115.5f - distance * std::cos (angle))); };
        SCOPED_TRACE (i);
        // Radius 38.5 lies inside the disc of 40, and 41.8 lies within the outline from 40 to 43.
        // At 46 nothing is drawn.
        EXPECT_EQ (at (38.5f), red);
        EXPECT_GE (at (41.8f).getBlue(), 240);
        EXPECT_LE (at (41.8f).getRed(), 16);
        EXPECT_EQ (at (46.0f).getAlpha(), 0);
    }
}

TEST (Sticker, SizesOfTheStarterCharacterAndOfPicturesTooSmallForAnOutline)
{
    const auto character = juce::ImageCache::getFromMemory (SkinArt::startercharacter_png, SkinArt::startercharacter_pngSize);
    ASSERT_EQ (character.getBounds(), juce::Rectangle<int> (365, 420));
    // 420 / 75 = 5.6 rounds down to an outline of 5, adding 10 to each dimension: 375 by 430.
    EXPECT_EQ (skinkit::sticker (character, blue).getBounds(), juce::Rectangle<int> (375, 430));

    // Under 75 high: no outline, the picture as it was, at its own size.
    juce::Image small (juce::Image::ARGB, 40, 74, true);
    small.clear ({ 10, 10, 20, 30 }, red);
    // 74 / 75 rounds down to 0, so no outline is added.
    const auto same = skinkit::sticker (small, blue);
    EXPECT_TRUE (pictures::same (same, small));

    // A null image gives a null sticker.
    EXPECT_TRUE (skinkit::sticker ({}, blue).isNull());
}

TEST (Layers, CopiesLookAsPaintingAfreshAndArePaintedOncePerAreaAndScale)
{
    skinkit::Layers layers;
    int paints = 0;
    const juce::Rectangle<int> area (10, 6, 80, 50);
    const auto picture = [&] (juce::Graphics& g)
    {
        // Counts how often the painter runs, so a test can tell cached draws from fresh paints.
        ++paints;
        g.setColour (blue.withAlpha (0.7f));
        g.fillEllipse (0.0f, 0.0f, 70.0f, 40.0f); // cut by the area
        juce::Path path;
        path.addRoundedRectangle (area.toFloat().reduced (5.0f), 6.0f);
        skinkit::fillGrain (g, path, red, 0.5f, {});
    };
    const auto direct = [&] (int scale)
    {
        return pictures::paint (
            100,
            60,
            [&] (juce::Graphics& g)
            {
                g.fillAll (juce::Colours::white);
                // The reference is painted directly with the area as clip; a draw through the
                // layer must match it.
                g.reduceClipRegion (area);
                picture (g);
            },
            scale);
    };
    const auto copied = [&] (int scale)
    {
        return pictures::paint (
            100,
            60,
            [&] (juce::Graphics& g)
            {
                g.fillAll (juce::Colours::white);
                layers.draw (g, area, picture);
            },
            scale);
    };

    // Each scale is painted once, whatever the number of draws; scale 2 is
    // still kept when it comes round again.
    for (const auto& [scale, painted] : { std::pair { 1, 1 }, std::pair { 2, 1 }, std::pair { 3, 1 }, std::pair { 2, 0 } })
    {
        const auto expected = direct (scale);
        // paints is reset after the reference, which calls picture too, so only draws through the
        // layer are counted.
        paints = 0;
        EXPECT_TRUE (nearlySame (copied (scale), expected)) << scale;
        EXPECT_TRUE (nearlySame (copied (scale), expected)) << scale;
        EXPECT_EQ (paints, painted) << scale;
    }

    paints = 0;
    pictures::paint (100, 60, [&] (juce::Graphics& g)
                     { layers.draw (g, area.translated (1, 0), picture); });
    EXPECT_EQ (paints, 1) << "another area is painted afresh";

    // Too large to keep: painted every time, and nothing outside the area.
    paints = 0;
    // A 10000-unit square is too large to keep, so each of the two draws paints it again.
    const juce::Rectangle<int> huge (-5000, -5000, 10000, 10000);

    for (int i = 0; i < 2; ++i)
        pictures::paint (20, 20, [&] (juce::Graphics& g)
                         { layers.draw (g, huge, picture); });

    EXPECT_EQ (paints, 2);
    // An empty area draws nothing.
    EXPECT_TRUE (pictures::inkBounds (pictures::paint (100, 60, [&] (juce::Graphics& g)
                                                       { layers.draw (g, { 0, 0, 0, 0 }, picture); }))
                     .isEmpty());
}

namespace
{
// The largest difference of any premultiplied channel between two pictures
// of one size.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // getPixelARGB gives premultiplied channels, so differences are measured as blended
            // values.
            const auto p = a.getPixelAt (x, y).getPixelARGB();
            const auto q = b.getPixelAt (x, y).getPixelARGB();

            for (const auto d : { p.getAlpha() - q.getAlpha(), p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                largest = juce::jmax (largest, std::abs (d));
        }

    return largest;
}

// A picture with something to resample: a ramp of colour and alpha.
juce::Image ramp (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour::fromRGBA ((juce::uint8) (255 * x / width), (juce::uint8) (255 * y / height), 90, (juce::uint8) (120 + 135 * x / width)));

    return image;
}
} // namespace

TEST (Picture, StretchedOverTheWholeBox)
{
    juce::Image wide (juce::Image::ARGB, 40, 20, false);
    wide.clear (wide.getBounds(), red);
    const skinkit::Picture picture (wide);

    for (const auto scale : { 1, 2, 3 })
    {
        const auto drawn = pictures::paint (
            60,
            80,
            [&] (juce::Graphics& g)
            { picture.drawStretched (g, { 10, 5, 30, 60 }); },
            scale);
        // The 2:1 picture fills the whole 30 by 60 box whatever its own shape.
        EXPECT_EQ (pictures::inkBounds (drawn), juce::Rectangle<int> (10, 5, 30, 60) * scale) << "scale " << scale;
    }
}

// A repaint at the same size copies the resampling kept from the first paint:
// it lands where the framework's own resampling would, a whole device pixel
// further along gives the same pixels moved, and fractions of a device pixel
// are kept apart.
TEST (Picture, RepaintsCopyTheResamplingKeptForTheirSize)
{
    const auto source = ramp (90, 70);
    const skinkit::Picture picture (source);
    const auto draw = [&] (juce::Rectangle<float> box, float scale)
    {
        juce::Image image (juce::Image::ARGB, 200, 180, true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        picture.drawStretched (g, box);
        return image;
    };

    // Shrunk by less than two, so that the framework resamples the same copy.
    for (const auto scale : { 1.0f, 1.5f, 2.0f, 2.5f })
        for (const auto& box : { juce::Rectangle<float> (3.0f, 2.0f, 60.0f, 47.5f), juce::Rectangle<float> (4.3f, 2.9f, 60.0f, 47.5f) })
        {
            SCOPED_TRACE (box.toString() + " at scale " + juce::String (scale));
            const auto first = draw (box, scale);
            // A second draw at the same box and scale must give exactly the same pixels as the
            // first.
            EXPECT_TRUE (pictures::same (draw (box, scale), first));

            juce::Image framework (juce::Image::ARGB, 200, 180, true);
            {
                juce::Graphics g (framework);
                g.addTransform (juce::AffineTransform::scale (scale));
                g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                // The framework reference scales the 90 by 70 source to the box's size and moves
                // it to the box's position.
                g.drawImageTransformed (source, juce::AffineTransform::scale (box.getWidth() / 90.0f, box.getHeight() / 70.0f).translated (box.getPosition()));
            }
            // Blended twice (into the kept copy, then onto the picture), so
            // rounded twice.
            EXPECT_LE (largestDifference (first, framework), 3);

            // Two device pixels right and one down.
            const auto moved = draw (box.translated (2.0f / scale, 1.0f / scale), scale);
            // Moving the box by 2 / scale and 1 / scale units shifts it two device pixels right
            // and one down, so the moved image cropped at (2, 1) must equal the first image
            // cropped at (0, 0).
            EXPECT_TRUE (pictures::same (moved.getClippedImage ({ 2, 1, 198, 179 }).createCopy(), first.getClippedImage ({ 0, 0, 198, 179 }).createCopy()));
        }
}

// Bands of flat colour against the framework's gradient, row by row, at
// whole and fractional device pixels per unit, with the context's origin on
// a device pixel and (as a view's origin often is) halfway between two.
TEST (VerticalGradient, MatchesTheFrameworksGradientWithoutASeam)
{
    const juce::Colour top { 0xfff7efe0 }, bottom { 0xff20305e };
    juce::Path body;
    body.addRoundedRectangle (4.0f, 6.0f, 60.0f, 80.0f, 9.0f);

    for (const auto scale : { 1.0f, 1.5f, 2.0f, 2.5f })
        for (const auto origin : { 0.0f, 0.5f })
        {
            SCOPED_TRACE ("scale " + juce::String (scale) + ", origin " + juce::String (origin));
            const auto paint = [&] (auto fill)
            {
                juce::Image image (juce::Image::ARGB, 170, 240, true);
                juce::Graphics g (image);
                // Scaling first and then translating by origin in device pixels: an origin of 0.5
                // puts unit edges halfway between device pixels.
                g.addTransform (juce::AffineTransform::scale (scale).translated (origin, origin));
                fill (g);
                return image;
            };
            const auto bands = paint ([&] (juce::Graphics& g)
                                      { skinkit::fillVerticalGradient (g, body, top, 6.0f, bottom, 86.0f); });
            const auto framework = paint ([&] (juce::Graphics& g)
                                          {
                                              g.setGradientFill (juce::ColourGradient (top, 0.0f, 6.0f, bottom, 0.0f, 86.0f, false));
                                              g.fillPath (body); });

            // Inside the corners every pixel is covered in full: no seam
            // lets the transparent ground through.
            const auto inner = (juce::Rectangle<float> (8.0f, 10.0f, 52.0f, 72.0f) * scale).translated (origin, origin).getSmallestIntegerContainer().reduced (1);
            // inner is the body inset 4 units to (8, 10, 52, 72), scaled, shifted by origin,
            // rounded outward, and shrunk by one device pixel to drop partly covered edges.
            int seams = 0;

            for (int y = inner.getY(); y < inner.getBottom(); ++y)
                for (int x = inner.getX(); x < inner.getRight(); ++x)
                    seams += bands.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;

            EXPECT_EQ (seams, 0);
            // Half-pixel origins allow up to 4 steps of difference from the framework's gradient;
            // whole-pixel origins allow 2.
            EXPECT_LE (largestDifference (bands.getClippedImage (inner), framework.getClippedImage (inner)), origin == 0.0f ? 2 : 4);
            EXPECT_EQ (pictures::inkBounds (bands), pictures::inkBounds (framework));
        }
}

TEST (VerticalGradient, FlatBeyondItsEndsAndTheFrameworksWhenTranslucent)
{
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 20.0f, 40.0f);

    const auto bands = pictures::paint (20, 40, [&] (juce::Graphics& g)
                                        { skinkit::fillVerticalGradient (g, square, red, 10.0f, blue, 30.0f); });
    // Above y = 10 the fill is flat top colour, and below y = 30 flat bottom colour.
    EXPECT_EQ (bands.getPixelAt (5, 2), red);
    EXPECT_EQ (bands.getPixelAt (5, 37), blue);

    const auto faint = red.withAlpha ((juce::uint8) 0x80);
    const auto translucent = pictures::paint (20, 40, [&] (juce::Graphics& g)
                                              { skinkit::fillVerticalGradient (g, square, faint, 10.0f, blue, 30.0f); });
    const auto framework = pictures::paint (20, 40, [&] (juce::Graphics& g)
                                            {
                                                g.setGradientFill (juce::ColourGradient (faint, 0.0f, 10.0f, blue, 0.0f, 30.0f, false));
                                                g.fillPath (square); });
    // With a translucent end colour the result must equal the framework's gradient pixel for
    // pixel.
    EXPECT_TRUE (pictures::same (translucent, framework));
}
} // namespace skinkittest
} // namespace
