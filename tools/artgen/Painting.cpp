/*
 * Helpers for drawing the artgen pictures. Fonts are read from DejaVu TrueType files at a fixed
 * system path and cached per face in one static map, which lives for the whole run. The image
 * effects work on pixels directly: a separable box blur, shadows and glows made by blurring a
 * filled mask, seeded grain, alpha masking and outlines. The path builders return shapes that
 * painters fill or stroke. Text is turned into paths placed by their glyph bounds. paint makes a
 * blank image and hands it to a Painter, so each picture starts from a cleared canvas.
 */
#include "Painting.h"

#include <map>
#include <vector>

namespace artgen
{
namespace
{
// The return after the switch only runs for a value outside the listed enumerators, which then
// gets the plain sans file.
const char* fileOf (Face face)
{
    switch (face)
    {
        case Face::sans:
            return "DejaVuSans.ttf";
        case Face::sansBold:
            return "DejaVuSans-Bold.ttf";
        case Face::condensedBold:
            return "DejaVuSansCondensed-Bold.ttf";
        case Face::serifBold:
            return "DejaVuSerif-Bold.ttf";
        case Face::serifBoldItalic:
            return "DejaVuSerif-BoldItalic.ttf";
        case Face::monoBold:
            return "DejaVuSansMono-Bold.ttf";
    }

    return "DejaVuSans.ttf";
}

juce::Typeface::Ptr typefaceFor (Face face)
{
    // The first request for a face loads its file, and later requests reuse the cached typeface. A
    // missing file ends the whole process with exit code 1 instead of falling back to another
    // font.
    static std::map<Face, juce::Typeface::Ptr> faces;
    auto& slot = faces[face];

    if (slot == nullptr)
    {
        const juce::File file (juce::String ("/usr/share/fonts/truetype/dejavu/") + fileOf (face));
        juce::MemoryBlock data;

        if (! file.loadFileAsData (data))
        {
            std::fprintf (stderr, "artgen: missing font %s (install fonts-dejavu-core)\n", file.getFullPathName().toRawUTF8());
            std::exit (1);
        }

        slot = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    return slot;
}

// One box-blur pass along rows (or columns) of one channel, with zero outside.
void boxPass (std::vector<float>& plane, int width, int height, int radius, bool alongRows)
{
    // Passing along rows walks each of the height rows across width pixels; passing along columns
    // swaps the two counts.
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    std::vector<float> line ((size_t) length);
    // The window holds 2 * radius + 1 samples, so radius 2 averages five values.
    const float scale = 1.0f / (float) (2 * radius + 1);

    for (int l = 0; l < lines; ++l)
    {
        // The plane is row-major, so line l is either row l or column l of it.
        auto at = [&] (int i) -> float&
        { return alongRows ? plane[(size_t) (l * width + i)] : plane[(size_t) (i * width + l)]; };

        // The line is copied first because results are written back into the plane while the
        // window still needs the old values.
        for (int i = 0; i < length; ++i)
            line[(size_t) i] = at (i);

        float sum = 0.0f;

        // The starting window for i = 0 spans -radius..radius, and indices outside the line count
        // as zero.
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length)
                sum += line[(size_t) i];

        // The window slides along: after writing i, it drops i - radius and adds i + radius + 1.
        // For radius 1 and the line a b c d, the outputs are (a+b)/3, (a+b+c)/3, (b+c+d)/3,
        // (c+d)/3, so the edges fade toward zero.
        for (int i = 0; i < length; ++i)
        {
            at (i) = sum * scale;
            const int out = i - radius;
            const int in = i + radius + 1;

            if (out >= 0)
                sum -= line[(size_t) out];

            if (in < length)
                sum += line[(size_t) in];
        }
    }
}
} // namespace

juce::Font font (Face face, float height)
{
    return juce::Font (typefaceFor (face)).withHeight (height);
}

juce::Image blank (int width, int height, bool opaque)
{
    return juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

void blur (juce::Image& image, float radius)
{
    // The box radius is 0.6 of the requested radius, rounded and at least 1; radius 10 gives a
    // 13-sample window. Three box passes in each direction give a bell-shaped falloff.
    const int box = juce::jmax (1, juce::roundToInt (radius * 0.6f));
    const int width = image.getWidth();
    const int height = image.getHeight();
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    std::vector<float> plane ((size_t) (width * height));

    // Each byte of a pixel is blurred as its own plane, whether pixelStride is 1 for a mask or 3
    // or 4 for colour.
    for (int channel = 0; channel < data.pixelStride; ++channel)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                plane[(size_t) (y * width + x)] = data.getPixelPointer (x, y)[channel];

        for (int pass = 0; pass < 3; ++pass)
        {
            boxPass (plane, width, height, box, true);
            boxPass (plane, width, height, box, false);
        }

        // Values are rounded to the nearest integer and clamped to 0..255 before being stored back
        // as bytes.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                data.getPixelPointer (x, y)[channel] =
                    (juce::uint8) juce::jlimit (0, 255, (int) (plane[(size_t) (y * width + x)] + 0.5f));
    }
}

void shadow (juce::Image& target, const juce::Path& shape, juce::Colour colour, float radius, juce::Point<float> offset)
{
    // The mask is the same size as the target so that drawing it at 0,0 lines the shadow up with
    // the shape.
    juce::Image mask (juce::Image::SingleChannel, target.getWidth(), target.getHeight(), true, juce::SoftwareImageType());

    {
        // This Graphics is scoped so that it is gone before blur reads and rewrites the mask's
        // pixels.
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillPath (shape, juce::AffineTransform::translation (offset));
    }

    blur (mask, radius);
    juce::Graphics g (target);
    g.setColour (colour);
    // With the last argument true, the single-channel mask acts as alpha for the current colour.
    g.drawImageAt (mask, 0, 0, true);
}

void glow (juce::Image& target, const juce::Path& shape, juce::Colour colour, float radius)
{
    // A glow is a shadow with no offset.
    shadow (target, shape, colour, radius, {});
}

void grain (juce::Image& image, juce::Colour colour, float density, juce::int64 seed, juce::Rectangle<int> area)
{
    // An empty area means the whole image.
    if (area.isEmpty())
        area = image.getBounds();

    // Seeding keeps the grain the same on every run, so rerunning the tool repaints identical
    // dots.
    juce::Random random (seed);
    juce::Graphics g (image);
    // For example, a 100 x 50 area at density 0.1 gives 500 one-pixel dots. Dots can land on the
    // same pixel.
    const int count = (int) ((float) area.getWidth() * (float) area.getHeight() * density);

    for (int i = 0; i < count; ++i)
    {
        const int x = area.getX() + random.nextInt (area.getWidth());
        const int y = area.getY() + random.nextInt (area.getHeight());
        // Each dot keeps between 0.3 and 1.0 of the colour's alpha.
        g.setColour (colour.withMultipliedAlpha (0.3f + 0.7f * random.nextFloat()));
        g.fillRect (x, y, 1, 1);
    }
}

void maskWith (juce::Image& image, const juce::Image& mask)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData alpha (mask, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // Pixels outside the mask get alpha 0 and so turn fully black or transparent.
            const float a = x < mask.getWidth() && y < mask.getHeight() ? alpha.getPixelColour (x, y).getFloatAlpha() : 0.0f;
            auto* p = data.getPixelPointer (x, y);

            // Every channel is scaled by the same factor, which suits JUCE's premultiplied ARGB.
            for (int c = 0; c < data.pixelStride; ++c)
                p[c] = (juce::uint8) (p[c] * a + 0.5f);
        }
}

juce::Image outlineOf (const juce::Image& image, float radius, juce::Colour colour)
{
    const int w = image.getWidth();
    const int h = image.getHeight();
    // The search reaches one pixel past the radius, so radius 2.5 searches 4 pixels each way.
    const int r = (int) std::ceil (radius + 1.0f);
    std::vector<float> alpha ((size_t) (w * h));

    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[(size_t) (y * w + x)] = data.getPixelColour (x, y).getFloatAlpha();
    }

    juce::Image result = blank (w, h);
    juce::Image::BitmapData out (result, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float best = 0.0f;

            // This is a dilation of the alpha. For each pixel it keeps the largest neighbour alpha
            // weighted by a reach that falls from 1 to 0 over one pixel around distance radius.
            // Rows stop being searched once best reaches 1.
            for (int dy = -r; dy <= r && best < 1.0f; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                {
                    const int sx = x + dx;
                    const int sy = y + dy;

                    if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                        continue;

                    // For radius 2: distance 1 gives reach 1, distance 2 gives 0.5, and distance 3
                    // gives 0.
                    const float reach = juce::jlimit (0.0f, 1.0f, radius + 0.5f - std::sqrt ((float) (dx * dx + dy * dy)));
                    best = juce::jmax (best, alpha[(size_t) (sy * w + sx)] * reach);
                }

            // The result holds only the outline colour, with none of the source pixels.
            out.setPixelColour (x, y, colour.withMultipliedAlpha (best));
        }

    return result;
}

juce::Path star (juce::Point<float> centre, float outer, float inner, int points, float rotation)
{
    juce::Path p;
    // addStar takes the inner radius before the outer one, the reverse of this function's
    // parameters.
    p.addStar (centre, points, inner, outer, rotation);
    return p;
}

// Makes a four-pointed shape with curves between the top, right, bottom and left tips. The control
// points sit at waist * radius on the diagonals, so a smaller waist pinches the star thinner.
juce::Path sparkle (juce::Point<float> centre, float radius, float waist)
{
    juce::Path p;
    const float w = radius * waist;
    p.startNewSubPath (centre.x, centre.y - radius);
    p.quadraticTo (centre.x + w, centre.y - w, centre.x + radius, centre.y);
    p.quadraticTo (centre.x + w, centre.y + w, centre.x, centre.y + radius);
    p.quadraticTo (centre.x - w, centre.y + w, centre.x - radius, centre.y);
    p.quadraticTo (centre.x - w, centre.y - w, centre.x, centre.y - radius);
    p.closeSubPath();
    return p;
}

juce::Path blob (juce::Point<float> centre, float radius, float wobble, int lobes, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<juce::Point<float>> points;
    // At least three points are used, whatever lobes asks for.
    const int count = juce::jmax (3, lobes);

    for (int i = 0; i < count; ++i)
    {
        const float angle = juce::MathConstants<float>::twoPi * (float) i / (float) count;
        // Each point's distance varies by up to the wobble fraction; wobble 0.2 gives 0.8 to 1.2
        // times the radius.
        const float r = radius * (1.0f + wobble * (random.nextFloat() * 2.0f - 1.0f));
        // Angle 0 points up, and the points go clockwise on screen because y grows downward.
        points.push_back (centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * r);
    }

    juce::Path p;
    // The outline passes through the midpoints between neighbours and uses the points themselves
    // as control points, so it stays smooth. At i = count it returns to mid(0).
    const auto mid = [&] (int i)
    { return (points[(size_t) (i % count)] + points[(size_t) ((i + 1) % count)]) * 0.5f; };
    p.startNewSubPath (mid (0));

    for (int i = 1; i <= count; ++i)
        p.quadraticTo (points[(size_t) (i % count)], mid (i));

    p.closeSubPath();
    return p;
}

juce::Path cloud (juce::Rectangle<float> box, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Path p;
    // The cloud is a flat rounded bar with its base 28% of the height above the bottom, plus five
    // circles along it.
    const float base = box.getBottom() - box.getHeight() * 0.28f;
    p.addRoundedRectangle (box.getX() + box.getWidth() * 0.04f,
                           base - box.getHeight() * 0.05f,
                           box.getWidth() * 0.92f,
                           box.getHeight() * 0.33f,
                           box.getHeight() * 0.16f);
    const int puffs = 5;

    for (int i = 0; i < puffs; ++i)
    {
        const float t = ((float) i + 0.5f) / (float) puffs;
        const float bulge = std::sin (t * juce::MathConstants<float>::pi);
        // The circles are biggest in the middle and vary randomly from 0.85 to 1.15 times. With t
        // = 0.5, bulge is 1 and r is about half the box height; the first puff has t = 0.1 and r
        // near 0.29 of the height.
        const float r = box.getHeight() * (0.2f + 0.3f * bulge) * (0.85f + 0.3f * random.nextFloat());
        const float cx = box.getX() + box.getWidth() * (0.12f + 0.76f * t);
        const float cy = base - r * 0.35f;
        p.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    }

    return p;
}

juce::Path leaf (juce::Point<float> base, float length, float width, float angle)
{
    juce::Path p;
    // The leaf is built pointing up from the origin, then rotated by angle and moved so its stem
    // sits at base.
    p.startNewSubPath (0.0f, 0.0f);
    p.cubicTo (width * 0.9f, -length * 0.25f, width * 0.6f, -length * 0.8f, 0.0f, -length);
    p.cubicTo (-width * 0.6f, -length * 0.8f, -width * 0.9f, -length * 0.25f, 0.0f, 0.0f);
    p.closeSubPath();
    p.applyTransform (juce::AffineTransform::rotation (angle).translated (base));
    return p;
}

void smileyFace (juce::Graphics& g, juce::Point<float> eyes, float unit, juce::Colour ink, juce::Colour cheek)
{
    // All sizes are in design units times unit, so unit 0.5 makes each eye 10 x 14.
    const auto u = [unit] (float v)
    { return v * unit; };

    for (float side : { -1.0f, 1.0f })
    {
        g.setColour (ink);
        g.fillEllipse (juce::Rectangle<float> (u (20), u (28)).withCentre ({ eyes.x + side * u (40), eyes.y }));
        g.setColour (juce::Colours::white);
        g.fillEllipse (juce::Rectangle<float> (u (8), u (8)).withCentre ({ eyes.x + side * u (40) - u (3), eyes.y - u (6) }));
        g.setColour (cheek);
        g.fillEllipse (juce::Rectangle<float> (u (30), u (16)).withCentre ({ eyes.x + side * u (66), eyes.y + u (26) }));
    }

    juce::Path smile;
    // JUCE measures arc angles clockwise from twelve o'clock, so 2.0 to 4.28 radians is the lower
    // part of the ellipse, roughly centred on six o'clock.
    smile.addCentredArc (eyes.x, eyes.y + u (18), u (18), u (14), 0, 2.0f, 4.28f, true);
    g.setColour (ink);
    g.strokePath (smile, juce::PathStrokeType (u (6), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawTextCentred (juce::Graphics& g,
                      const juce::String& text,
                      juce::Rectangle<float> box,
                      const juce::Font& f,
                      juce::Colour colour,
                      float tracking)
{
    g.setColour (colour);
    g.fillPath (textPath (text, f, box, juce::Justification::centred, tracking));
}

juce::Path textPath (const juce::String& text,
                     const juce::Font& f,
                     juce::Rectangle<float> box,
                     juce::Justification just,
                     float tracking)
{
    juce::GlyphArrangement glyphs;
    // The text is laid out at the origin first, and its measured bounds include whitespace.
    glyphs.addLineOfText (f.withExtraKerningFactor (tracking), text, 0.0f, 0.0f);
    const auto bounds = glyphs.getBoundingBox (0, -1, true);
    const auto placed = bounds.withPosition (0.0f, 0.0f);
    auto target = placed;

    // For a box from x 0 to 200 and text 80 wide, centring puts the text at x 60.
    if (just.testFlags (juce::Justification::horizontallyCentred))
        target.setX (box.getCentreX() - placed.getWidth() * 0.5f);
    else if (just.testFlags (juce::Justification::right))
        target.setX (box.getRight() - placed.getWidth());
    else
        target.setX (box.getX());

    if (just.testFlags (juce::Justification::verticallyCentred))
        target.setY (box.getCentreY() - placed.getHeight() * 0.5f);
    else if (just.testFlags (juce::Justification::bottom))
        target.setY (box.getBottom() - placed.getHeight());
    else
        target.setY (box.getY());

    // The glyphs move by the gap between the target and their measured bounds, so the ink box, not
    // the baseline, lands in the box.
    glyphs.moveRangeOfGlyphs (0, -1, target.getX() - bounds.getX(), target.getY() - bounds.getY());
    juce::Path p;
    glyphs.createPath (p);
    return p;
}

juce::Image paint (int width, int height, bool opaque, const Painter& painter)
{
    // The painter draws into a freshly cleared image of the requested size and format.
    auto image = blank (width, height, opaque);
    painter (image);
    return image;
}
} // namespace artgen
