/*
 * Drawing helpers the skins share: faces chosen by name with a plain fallback, text squeezed or
 * shrunk to a width, waveforms split at a playhead, vertical gradients laid in flat device rows,
 * pack cover cards, tiled grain, outlined stickers, pictures kept at halving sizes, and layers
 * painted once into images. Several keep caches across calls: static maps of grain tiles per
 * colour, which are never emptied, a Picture's halved copies built at construction plus up to four
 * resampled images, and a Layers' up to twelve painted images. The grain, picture and layer paths
 * read the context's physical pixel scale so that their images land pixel for pixel on the device,
 * and fall back to ordinary resampled drawing when the scale or size does not allow it.
 */
#include "SkinKit.h"

#include "platform/Fonts.h"
#include "platform/TextCase.h"
#include "ui/skin/SkinArt.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace ui::skinkit
{

// On macOS a non-empty name goes to the font system directly; elsewhere the platform layer is
// asked for a face matching name and style. When neither gives a font, the default face is used at
// the height, bold only if the style contains "bold" in any case.
juce::Font font (const juce::String& name, float height, const juce::String& style)
{
#if JUCE_MAC
    if (name.isNotEmpty())
        return juce::Font (name, style, height);
#else
    // Embedded faces cannot be found by name: build from the face itself and
    // never set a name or style on the font afterwards.
    if (auto face = platform::substituteTypeface (name, style))
        return juce::Font (face).withHeight (height);
#endif

    return juce::Font (height, style.containsIgnoreCase ("bold") ? juce::Font::bold : juce::Font::plain);
}

// Leaves the colour and font set on the context; the false flag means overflowing text is cut off
// rather than ended with an ellipsis.
void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Colour colour, juce::Rectangle<float> box, juce::Justification justification)
{
    g.setColour (colour);
    g.setFont (f);
    g.drawText (text, box, justification, false);
}

// Width of the text laid out as one line, with whitespace included in the bounding box, so
// trailing spaces add to it.
float textWidth (const juce::Font& f, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (f, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

// Squeezes the font horizontally until the text fits, down to leastScale, and beyond that shrinks
// the height too. For a natural width of 100 and leastScale 0.7, width 80 gives scale 0.8, a
// squeeze only; width 50 gives 0.5, so the height is multiplied by 0.5 / 0.7 ≈ 0.71 and the
// squeeze held at 0.7, and 100 × 0.71 × 0.7 ≈ 50. A width of zero or less returns the font
// unchanged.
juce::Font fitted (juce::Font f, const juce::String& text, float width, float leastScale)
{
    const auto natural = textWidth (f, text);

    if (natural <= width || width <= 0.0f)
        return f;

    const auto scale = width / natural;

    if (scale >= leastScale)
        return f.withHorizontalScale (scale);

    return f.withHeight (f.getHeight() * scale / leastScale).withHorizontalScale (leastScale);
}

void drawTextFitted (juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Colour colour, juce::Rectangle<float> box, juce::Justification justification)
{
    drawText (g, text, fitted (f, text, box.getWidth(), 0.7f), colour, box, justification);
}

// Words containing a digit are left as they are, any "db" in any case becomes "dB", and every
// other word goes through platform::lowerCase; the words are then joined with single spaces. So in
// "GAIN 12 DB" the 12 is untouched and the last word becomes "dB".
juce::String softLabel (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, " ", "");

    for (auto& piece : pieces)
    {
        if (piece.containsAnyOf ("0123456789"))
            continue;

        piece = piece.equalsIgnoreCase ("db") ? juce::String ("dB") : platform::lowerCase (piece);
    }

    return pieces.joinIntoString (" ");
}

// Tries whole-point steps from maxSize downward and draws at the first size whose one-line width
// fits, in a box size + 2 high at the top of the area. When none fits, the text is drawn at
// minSize, wrapped over at most two lines in a box minSize × 2.4 high, with no horizontal squeeze
// (minimum scale 1).
void drawName (juce::Graphics& g,
               const juce::String& text,
               juce::Rectangle<float> area,
               const juce::String& fontName,
               const juce::String& fontStyle,
               float maxSize,
               float minSize,
               juce::Colour colour)
{
    g.setColour (colour);

    // A fractional gap can stop the loop above minSize: from 14 with minSize 9.5 it tries 14, 13,
    // 12, 11 and 10, then goes to the fallback.
    for (auto size = maxSize; size >= minSize; size -= 1.0f)
    {
        const auto f = font (fontName, size, fontStyle);

        if (textWidth (f, text) <= area.getWidth())
        {
            g.setFont (f);
            g.drawText (text, area.withHeight (juce::jmax (0.0f, size + 2.0f)), juce::Justification::centredLeft, false);
            return;
        }
    }

    g.setFont (font (fontName, minSize, fontStyle));
    g.drawFittedText (text,
                      juce::roundToInt (area.getX()),
                      juce::roundToInt (area.getY()),
                      juce::roundToInt (area.getWidth()),
                      juce::roundToInt (juce::jmax (0.0f, minSize * 2.4f)),
                      juce::Justification::topLeft,
                      2,
                      1.0f);
}

void drawWaveform (juce::Graphics& g,
                   const std::vector<float>& peaks,
                   juce::Rectangle<float> area,
                   float playhead,
                   juce::Colour colour,
                   juce::Colour dim)
{
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    const auto centre = y + h / 2.0f;
    const auto half = h / 2.0f;

    // With fewer than two peaks there is no span to spread them over, so only a one-pixel dim line
    // at the rounded centre is drawn.
    if (peaks.size() < 2)
    {
        g.setColour (dim);

        if (w > 0.0f)
            g.fillRect (juce::Rectangle<float> (x, (float) juce::roundToInt (centre), w, 1.0f));

        return;
    }

    // Peaks are spread evenly from the left edge to the right edge: five peaks over a width of 100
    // fall 25 apart, with the last exactly at x + w. With a height of 40 the half is 20, so the
    // thinnest band is 0.4 each way.
    const auto last = (float) (peaks.size() - 1);
    const auto xAt = [&] (size_t i)
    { return x + (float) i * w / last; };
    const auto heightAt = [&] (size_t i)
    { return juce::jmax (peaks[i], 0.02f) * half; };

    // A silent stretch keeps a thin band, so the shape never breaks apart.
    juce::Path shape;
    // The outline runs along the top edge from left to right and back along the bottom edge from
    // right to left, so one closed subpath covers both halves.
    shape.startNewSubPath (x, centre);

    for (size_t i = 0; i < peaks.size(); ++i)
        shape.lineTo (xAt (i), centre - heightAt (i));

    for (auto i = peaks.size(); i-- > 0;)
        shape.lineTo (xAt (i), centre + heightAt (i));

    shape.closeSubPath();

    // A negative playhead means not playing, so the whole shape is filled in the full colour.
    if (playhead < 0.0f)
    {
        g.setColour (colour);
        g.fillPath (shape);
        return;
    }

    // The played part is clipped to x..px and the rest to px..x + w, both in whole pixels, so the
    // two fills meet at the rounded playhead; with x 10, w 100 and playhead 0.25, px is 35. The
    // saved states restore the clip between the two fills.
    const auto px = x + playhead * w;

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (juce::roundToInt (juce::jmin (x, px)), juce::roundToInt (y), juce::roundToInt (juce::jmax (0.0f, px - x)), juce::roundToInt (h));
        g.setColour (colour);
        g.fillPath (shape);
    }

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (juce::roundToInt (px), juce::roundToInt (y), juce::roundToInt (juce::jmax (0.0f, x + w - px)), juce::roundToInt (h));
        g.setColour (dim);
        g.fillPath (shape);
    }

    // The playhead line goes on top, one pixel wide at the rounded position; a zero-height area
    // skips it.
    if (h > 0.0f)
    {
        g.setColour (colour);
        g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (px), y, 1.0f, h));
    }
}

// Translucent ends use the ordinary gradient fill. Opaque ends are drawn as flat bands clipped to
// the path, each band covering the device rows whose centres sample to the same colour, so every
// device row gets one flat colour.
void fillVerticalGradient (juce::Graphics& g, const juce::Path& path, juce::Colour top, float topY, juce::Colour bottom, float bottomY)
{
    juce::Graphics::ScopedSaveState state (g);

    if (! top.isOpaque() || ! bottom.isOpaque())
    {
        g.setGradientFill (juce::ColourGradient (top, 0.0f, topY, bottom, 0.0f, bottomY, false));
        g.fillPath (path);
        return;
    }

    if (! g.reduceClipRegion (path))
        return;

    // Banding covers only the part of the path that the clip leaves visible.
    const auto bounds = path.getBounds().getIntersection (g.getClipBounds().toFloat().expanded (1.0f));
    // Height of one device row in user units: at scale 2 it is 0.5, and row 10 is sampled at y =
    // 5.25.
    const auto rowHeight = 1.0f / g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto colourAt = [&] (float y)
    {
        // The proportion is clamped to 0..1; when bottomY is not below topY, the colour switches
        // from top to bottom at topY.
        const auto proportion = bottomY > topY ? juce::jlimit (0.0f, 1.0f, (y - topY) / (bottomY - topY)) : (y < topY ? 0.0f : 1.0f);
        return top.interpolatedWith (bottom, proportion);
    };

    // Rows counted from the context's origin, taken to be on a device row.
    const auto rowOf = [&] (int row)
    { return colourAt (((float) row + 0.5f) * rowHeight); };
    const auto fillRows = [&] (int first, int end, juce::Colour colour)
    {
        const auto bandTop = juce::jmax (bounds.getY(), (float) first * rowHeight);
        const auto bandBottom = juce::jmin (bounds.getBottom(), (float) end * rowHeight);
        g.setColour (colour);
        g.fillRect (juce::Rectangle<float> (bounds.getX(), bandTop, bounds.getWidth(), bandBottom - bandTop));
    };

    const auto firstRow = (int) std::floor (bounds.getY() / rowHeight);
    const auto endRow = (int) std::ceil (bounds.getBottom() / rowHeight);
    auto bandStart = firstRow;
    auto bandColour = rowOf (firstRow);

    // Neighbouring rows of equal colour merge into one band, and a new band starts at each change
    // of colour.
    for (auto row = firstRow + 1; row < endRow; ++row)
    {
        const auto colour = rowOf (row);

        if (colour == bandColour)
            continue;

        // Each band reaches one row into the next; the next band is filled later and paints over
        // that row, so no sliver is left uncovered between them.
        fillRows (bandStart, row + 1, bandColour);
        bandStart = row;
        bandColour = colour;
    }

    fillRows (bandStart, endRow, bandColour);
}

// Looks the pack id up among the embedded covers and returns an empty image for any other id.
// ImageCache keeps the decoded images, so repeated calls for a pack need not decode again.
juce::Image coverFor (const juce::String& packId)
{
    struct Cover
    {
        const char* packId;
        const char* data;
        int size;
    };

    static const Cover covers[] = {
        { "starter", SkinArt::coverstarter_png, SkinArt::coverstarter_pngSize },
        { "vol1", SkinArt::covervol1_png, SkinArt::covervol1_pngSize },
        { "vol2", SkinArt::covervol2_png, SkinArt::covervol2_pngSize },
        { "vol3", SkinArt::covervol3_png, SkinArt::covervol3_pngSize },
        { "vol4", SkinArt::covervol4_png, SkinArt::covervol4_pngSize },
        { "vol5", SkinArt::covervol5_png, SkinArt::covervol5_pngSize },
        { "vol6", SkinArt::covervol6_png, SkinArt::covervol6_pngSize },
        { "vol7", SkinArt::covervol7_png, SkinArt::covervol7_pngSize },
        { "vol8", SkinArt::covervol8_png, SkinArt::covervol8_pngSize },
    };

    for (const auto& cover : covers)
        if (packId == cover.packId)
            return juce::ImageCache::getFromMemory (cover.data, cover.size);

    return {};
}

// Places the cover in a rounded square inset 6 from the card's top and left, with a side of the
// card height less 12, and returns what remains to its right after a gap of 4. For a 200 × 60 card
// at the origin, the side is 48, the square (6, 6, 48, 48) and the returned area (58, 0, 142, 60).
// Without a cover, only the outline is drawn.
juce::Rectangle<float> drawCardCover (juce::Graphics& g,
                                      const juce::String& packId,
                                      juce::Rectangle<float> card,
                                      float corner,
                                      juce::Colour outline,
                                      bool dimmed)
{
    const auto side = juce::jmax (0.0f, card.getHeight() - 12.0f);
    const juce::Rectangle<float> square (card.getX() + 6.0f, card.getY() + 6.0f, side, side);

    if (const auto image = coverFor (packId); image.isValid())
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addRoundedRectangle (square, corner);
        g.reduceClipRegion (clip);
        g.setOpacity (dimmed ? 0.4f : 1.0f);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

        // Cover the whole square; the clip cuts off what overflows.
        const auto scale = juce::jmax (side / (float) image.getWidth(), side / (float) image.getHeight());
        // A 300 × 200 cover in a 48 square has scale max (0.16, 0.24) = 0.24, so it is drawn 72 ×
        // 48, centred, with 12 cut off on each side.
        const auto drawnWidth = (float) image.getWidth() * scale;
        const auto drawnHeight = (float) image.getHeight() * scale;
        g.drawImageTransformed (image,
                                juce::AffineTransform::scale (scale).translated (square.getCentreX() - drawnWidth / 2.0f,
                                                                                 square.getCentreY() - drawnHeight / 2.0f));
    }

    g.setColour (outline);
    g.drawRoundedRectangle (square, corner, 0.8f);

    const auto left = card.getX() + 10.0f + side;
    return { left, card.getY(), juce::jmax (0.0f, card.getRight() - left), card.getHeight() };
}

// Installed with 12 sounds gives "12 SOUNDS" and installed with none gives "NOT FOUND: CLICK"; not
// installed gives "GET THIS PACK" whatever the count.
juce::String cardCountLine (bool installed, int soundCount)
{
    if (! installed)
        return "GET THIS PACK";

    return soundCount > 0 ? juce::String (soundCount) + " SOUNDS" : juce::String ("NOT FOUND: CLICK");
}

juce::String dottedTitle (const juce::String& title)
{
    // Each run of three spaces, taken from left to right, becomes two spaces, the character 0xB7
    // and two more spaces; six spaces in a row make two such groups.
    return title.replace ("   ", "  " + juce::String::charToString ((juce::juce_wchar) 0xb7) + "  ");
}

float brightnessOf (juce::Colour c)
{
    const auto r = c.getFloatRed();
    const auto g = c.getFloatGreen();
    const auto b = c.getFloatBlue();
    // A weighted root of the squared channels; the weights sum to 1, so white gives 1 and black 0.
    // Alpha is ignored.
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

bool insideAlertWindow (const juce::Component& component)
{
    // Only the ancestors are checked, so an alert window itself answers false.
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (dynamic_cast<const juce::AlertWindow*> (parent) != nullptr)
            return true;

    return false;
}

bool isDropdown (const juce::Component& component)
{
    // A component without the "dropdown" property counts as not a dropdown.
    return (bool) component.getProperties().getWithDefault ("dropdown", false);
}

namespace
{
// Side of one grain period in user units; the tiles repeat at this spacing whatever their pixel
// size.
constexpr float grainPeriod = 64.0f;

// A tile of one grain period, `size` pixels square, drawn afresh at that size.
juce::Image makeGrainTile (juce::Colour colour, int size)
{
    juce::Image tile (juce::Image::ARGB, size, size, true);
    juce::Graphics g (tile);
    // The transform maps one period onto the tile, and the fixed seed draws the same grains at
    // every size, so tiles of any size or colour show one pattern.
    g.addTransform (juce::AffineTransform::scale ((float) size / grainPeriod));
    juce::Random random (7);

    for (int grain = 0; grain < 819; ++grain)
    {
        const auto x = grainPeriod * random.nextFloat();
        const auto y = grainPeriod * random.nextFloat();
        // In period units, strokes are 0.6 to 2.4 long and 0.35 to 0.7 thick, with opacity 0.4 to
        // 1, each leaning up and to the right.
        const auto length = 1.8f * random.nextFloat() + 0.6f;
        const auto thickness = 0.35f * random.nextFloat() + 0.35f;
        const auto alpha = 0.6f * random.nextFloat() + 0.4f;

        g.setColour (colour.withAlpha (alpha));

        // Nine copies, one per neighbouring period, so that what leaves one
        // edge comes back in at the opposite one.
        for (const auto dx : { -grainPeriod, 0.0f, grainPeriod })
            for (const auto dy : { -grainPeriod, 0.0f, grainPeriod })
                g.drawLine (x + dx, y + dy, x + dx + 0.55f * length, y + dy - length, thickness);
    }

    return tile;
}

// The tile of a colour made for a context of so many device pixels per unit
// that one period is a whole number of them, with the fill's opacity already
// in its pixels: drawn with it, the grain is copied pixel for pixel, neither
// resampled nor faded on the way. Null for any other scale. Kept per colour
// value, opacity and size.
juce::Image deviceGrainTile (juce::Colour colour, juce::uint8 opacity, float pixelsPerUnit)
{
    const auto exactSize = grainPeriod * pixelsPerUnit;
    const auto size = juce::roundToInt (exactSize);

    // At scale 2 the tile is 128 pixels and at 1.25 it is 80. At 1.1, 70.4 is not whole, and at
    // 0.2 the rounded 13 is under 16, so both return null and the caller falls back to the
    // repeating fill.
    if (size < 16 || size > 1024 || std::abs (exactSize - (float) size) > 0.001f)
        return {};

    // Never emptied: each new colour, opacity and whole size adds a tile.
    static std::map<std::tuple<std::uint32_t, juce::uint8, int>, juce::Image> tiles;
    const auto key = std::make_tuple (colour.getARGB(), opacity, size);

    if (const auto found = tiles.find (key); found != tiles.end())
        return found->second;

    auto tile = makeGrainTile (colour, size);
    // The opacity is baked into the tile because fillGrain draws it at opacity 1.
    tile.multiplyAllAlphas ((float) opacity / 255.0f);
    return tiles.emplace (key, tile).first->second;
}
} // namespace

// One 256-pixel tile per colour value, drawn at a quarter of its size by fillGrain's fallback so
// that one tile spans one period; the map is never emptied.
juce::Image grainTile (juce::Colour colour)
{
    static std::map<std::uint32_t, juce::Image> tiles;

    if (const auto found = tiles.find (colour.getARGB()); found != tiles.end())
        return found->second;

    return tiles.emplace (colour.getARGB(), makeGrainTile (colour, 256)).first->second;
}

// Overlays the path with grain in the colour; amount is clamped to 0..1 and stored as a byte, so
// 0.2 gives 51. Both branches start the pattern at offset and repeat it every period, so the grain
// lies in the same place whichever branch runs.
void fillGrain (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float amount, juce::Point<float> offset)
{
    const auto alpha = (juce::uint8) (amount <= 0.0f ? 0 : amount >= 1.0f ? 255
                                                                          : juce::roundToInt (amount * 255.0f));
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    juce::Graphics::ScopedSaveState state (g);

    if (alpha == 0)
        return;

    if (const auto tile = deviceGrainTile (colour, alpha, scale); tile.isValid())
    {
        // One tile pixel to a device pixel: each copy of the tile is only
        // shifted, which low quality rounds to whole pixels, so it is copied
        // and not resampled. Copies side by side cost less than a repeating
        // fill, which finds every pixel's place in the tile by a division.
        if (! g.reduceClipRegion (path))
            return;

        // Only the copies that can show: the path may be far larger than the picture.
        const auto bounds = path.getBounds().getIntersection (g.getClipBounds().toFloat().expanded (1.0f));
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.setOpacity (1.0f);

        // Finds the first tile origin at or before start that lies a whole number of periods from
        // shift: with shift 10 and start 100, floor (90 / 64) = 1 gives 74, then 138, 202 and so
        // on.
        const auto first = [] (float start, float shift)
        { return shift + grainPeriod * std::floor ((start - shift) / grainPeriod); };

        for (auto y = first (bounds.getY(), offset.y); y < bounds.getBottom(); y += grainPeriod)
            for (auto x = first (bounds.getX(), offset.x); x < bounds.getRight(); x += grainPeriod)
                g.drawImageTransformed (tile, juce::AffineTransform::scale (1.0f / scale).translated (x, y));

        return;
    }

    // Fallback for scales with no whole-pixel tile: a repeating fill from the 256-pixel tile
    // shrunk by four, with the opacity set on the fill.
    juce::FillType fill (grainTile (colour), juce::AffineTransform::scale (0.25f).translated (offset));
    fill.setOpacity ((float) alpha / 255.0f);
    g.setFillType (fill);
    g.fillPath (path);
}

// Outlines the picture's shape in the given colour. The width is a 75th of the height, rounded
// down, and the image grows by that width on every side: a 300-high picture gets 4 pixels and
// becomes 8 larger each way, while one under 75 high gets none. An invalid picture gives an empty
// image.
juce::Image sticker (const juce::Image& picture, juce::Colour outline)
{
    if (! picture.isValid())
        return {};

    const auto width = picture.getHeight() / 75;
    juce::Image made (juce::Image::ARGB, picture.getWidth() + 2 * width, picture.getHeight() + 2 * width, true);
    juce::Graphics g (made);
    g.setColour (outline);

    // The picture's shape stamped at 24 points round a circle of that radius.
    for (int i = 0; i < 24; ++i)
    {
        const auto angle = (float) i * juce::MathConstants<float>::twoPi / 24.0f;
        const auto dx = width + juce::roundToInt ((float) width * std::cos (angle));
        const auto dy = width + juce::roundToInt ((float) width * std::sin (angle));
        // True draws the picture as an alpha mask filled with the outline colour; the picture
        // itself then goes on top, at the centre.
        g.drawImageTransformed (picture, juce::AffineTransform::translation ((float) dx, (float) dy), true);
    }

    g.drawImageAt (picture, width, width);
    return made;
}

namespace
{
// Each pixel the mean of a 2 x 2 block of premultiplied pixels; an odd last
// row or column is averaged with itself.
juce::Image halved (const juce::Image& source)
{
    const auto width = source.getWidth();
    const auto height = source.getHeight();
    // A 3 × 3 source gives 2 × 2; the image is left uncleared because every pixel is written.
    juce::Image half (juce::Image::ARGB, (width + 1) / 2, (height + 1) / 2, false);
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (half, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < half.getHeight(); ++y)
    {
        const int rows[] = { 2 * y, juce::jmin (2 * y + 1, height - 1) };

        for (int x = 0; x < half.getWidth(); ++x)
        {
            const int columns[] = { 2 * x, juce::jmin (2 * x + 1, width - 1) };
            int sums[4] = {};

            for (const auto row : rows)
                for (const auto column : columns)
                {
                    const auto& p = *reinterpret_cast<const juce::PixelARGB*> (from.getPixelPointer (column, row));
                    sums[0] += p.getAlpha();
                    sums[1] += p.getRed();
                    sums[2] += p.getGreen();
                    sums[3] += p.getBlue();
                }

            auto& q = *reinterpret_cast<juce::PixelARGB*> (to.getPixelPointer (x, y));
            // Adding 2 before dividing by 4 rounds the mean to the nearest value. Premultiplied
            // channels can be averaged directly, since transparent pixels add no colour.
            q.setARGB ((juce::uint8) ((sums[0] + 2) / 4), (juce::uint8) ((sums[1] + 2) / 4), (juce::uint8) ((sums[2] + 2) / 4), (juce::uint8) ((sums[3] + 2) / 4));
        }
    }

    return half;
}
} // namespace

// Keeps the image in ARGB, then halves it again and again until either side reaches 1: 100 × 40
// gives 50 × 20, 25 × 10, 13 × 5, 7 × 3, 4 × 2 and 2 × 1. An invalid image leaves no copies.
Picture::Picture (const juce::Image& image)
{
    if (! image.isValid())
        return;

    copies.push_back (image.convertedToFormat (juce::Image::ARGB));

    while (copies.back().getWidth() > 1 && copies.back().getHeight() > 1)
        copies.push_back (halved (copies.back()));
}

Picture Picture::fromMemory (const void* data, int size)
{
    return Picture (juce::ImageCache::getFromMemory (data, size));
}

// Fits the whole picture inside the box at its own aspect, centred: 200 × 100 in a 100 × 100 box
// is drawn 100 × 50.
void Picture::drawFitted (juce::Graphics& g, juce::Rectangle<float> box, float opacity) const
{
    if (isNull() || box.isEmpty())
        return;

    const auto& image = copies.front();
    const auto scale = juce::jmin (box.getWidth() / (float) image.getWidth(), box.getHeight() / (float) image.getHeight());
    drawPlaced (g, juce::Rectangle<float> ((float) image.getWidth() * scale, (float) image.getHeight() * scale).withCentre (box.getCentre()), opacity);
}

// Covers the box at the picture's aspect, centred, and clips the overflow at the whole pixels
// around the box: 200 × 100 in a 100 × 100 box is drawn 200 × 100, with half its width cut away.
void Picture::drawCovering (juce::Graphics& g, juce::Rectangle<float> box, float opacity) const
{
    if (isNull() || box.isEmpty())
        return;

    const auto& image = copies.front();
    const auto scale = juce::jmax (box.getWidth() / (float) image.getWidth(), box.getHeight() / (float) image.getHeight());

    juce::Graphics::ScopedSaveState state (g);

    if (g.reduceClipRegion (box.getSmallestIntegerContainer()))
        drawPlaced (g, juce::Rectangle<float> ((float) image.getWidth() * scale, (float) image.getHeight() * scale).withCentre (box.getCentre()), opacity);
}

// Draws from the smallest kept copy that is still at least as large, in device pixels, as the
// placed rectangle, resampled at high quality, so a large shrink starts from a halved copy.
void Picture::drawPlaced (juce::Graphics& g, juce::Rectangle<float> placed, float opacity) const
{
    const auto deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& copy = nearestCopy (placed.getWidth() * deviceScale, placed.getHeight() * deviceScale);

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (copy,
                            juce::AffineTransform::scale (placed.getWidth() / (float) copy.getWidth(), placed.getHeight() / (float) copy.getHeight())
                                .translated (placed.getX(), placed.getY()));
}

// Stretches the picture to the box, ignoring its aspect. The device-pixel image from resampledFor
// is drawn unscaled at the box's whole device position. A non-positive scale, or a box whose
// device area with a pixel of margin on each side exceeds 4096 squared, goes through drawPlaced
// instead.
void Picture::drawStretched (juce::Graphics& g, juce::Rectangle<float> box, float opacity) const
{
    // Larger copies are not kept: the picture is resampled on every paint.
    constexpr float largestKept = 4096.0f * 4096.0f;

    if (isNull() || box.isEmpty())
        return;

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto deviceBox = box * scale;

    if (! (scale > 0.0f) || (deviceBox.getWidth() + 2.0f) * (deviceBox.getHeight() + 2.0f) > largestKept)
    {
        drawPlaced (g, box, opacity);
        return;
    }

    // Unscaled at a whole device pixel: copied, not resampled.
    const auto& copy = resampledFor (scale, deviceBox);
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // The fractional part of the device position is already inside the image, so drawing at the
    // floored position still puts the picture where the box is.
    g.drawImageTransformed (copy.image,
                            juce::AffineTransform::scale (1.0f / scale)
                                .translated (std::floor (deviceBox.getX()) / scale, std::floor (deviceBox.getY()) / scale));
}

// Walks down the copies while the next one is at least the wanted size both ways: with widths 400,
// 200 and 100 and a wanted 120, it stops at 200. When even the first copy is smaller, the first is
// returned.
const juce::Image& Picture::nearestCopy (float deviceWidth, float deviceHeight) const
{
    auto copy = copies.begin();

    while (std::next (copy) != copies.end() && (float) std::next (copy)->getWidth() >= deviceWidth && (float) std::next (copy)->getHeight() >= deviceHeight)
        ++copy;

    return *copy;
}

const Picture::Resampled& Picture::resampledFor (float scale, juce::Rectangle<float> deviceBox) const
{
    // At most four device-resolution images are kept, matched on exactly equal scale, size and
    // phase; when full, the oldest is dropped. The returned reference holds only until a later
    // call adds an entry, since erasing and appending move the elements.
    constexpr size_t mostKept = 4;
    const juce::Point<float> size (deviceBox.getWidth(), deviceBox.getHeight());
    const auto phase = deviceBox.getPosition() - juce::Point<float> (std::floor (deviceBox.getX()), std::floor (deviceBox.getY()));

    for (const auto& r : resampled)
        if (r.scale == scale && r.size == size && r.phase == phase)
            return r;

    const auto& source = nearestCopy (size.x, size.y);
    // The size takes in the fraction by which the box starts past a whole pixel: a 10.3-wide box
    // at x 5.6 has phase 0.6 and an image 11 wide.
    juce::Image image (juce::Image::ARGB, (int) std::ceil (phase.x + size.x), (int) std::ceil (phase.y + size.y), true);
    {
        juce::Graphics g (image);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (source, juce::AffineTransform::scale (size.x / (float) source.getWidth(), size.y / (float) source.getHeight()).translated (phase));
    }

    if (resampled.size() >= mostKept)
        resampled.erase (resampled.begin());

    resampled.push_back ({ scale, size, phase, image });
    return resampled.back();
}

// Paints once per area and device scale into an image with one pixel per device pixel, then draws
// that image instead of painting again. Nothing marks an entry stale, so paint must draw the same
// thing every time for a given area and scale. A thirteenth distinct key drops all twelve at once.
void Layers::draw (juce::Graphics& g, juce::Rectangle<int> area, const std::function<void (juce::Graphics&)>& paint)
{
    constexpr float largest = 4096.0f; // device pixels a side
    constexpr size_t kept = 12;

    juce::Graphics::ScopedSaveState state (g);

    // An area outside the clip paints nothing and caches nothing.
    if (! g.reduceClipRegion (area))
        return;

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto width = (float) area.getWidth() * scale;
    const auto height = (float) area.getHeight() * scale;

    // A non-positive scale, or an area wider or taller than 4096 device pixels, is painted
    // straight into the context on every call.
    if (! (scale > 0.0f) || width > largest || height > largest)
    {
        paint (g);
        return;
    }

    const auto key = std::make_tuple (area.getX(), area.getY(), area.getWidth(), area.getHeight(), scale);
    auto found = copies.find (key);

    if (found == copies.end())
    {
        if (copies.size() >= kept)
            copies.clear();

        juce::Image copy (juce::Image::ARGB, juce::jmax (1, (int) std::ceil (width)), juce::jmax (1, (int) std::ceil (height)), true);
        juce::Graphics made (copy);
        // Moves the area's top-left corner to the image origin, then scales so that one user unit
        // covers scale pixels.
        made.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
        paint (made);
        found = copies.emplace (key, copy).first;
    }

    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // Scaling by 1 / scale maps the cached image back onto the area, one image pixel to one device
    // pixel, starting at the area's top-left corner.
    g.drawImageTransformed (found->second, juce::AffineTransform::scale (1.0f / scale).translated (area.toFloat().getTopLeft()));
}

} // namespace ui::skinkit
