// The Vol. 4 pictures: a sunny meadow. Soft painted shapes with warm brown
// ink outlines, cut out over the skin's sky and hill.

#include "Pictures.h"

#include <vector>

namespace artgen
{
namespace
{
using C = juce::Colour;

const C ink (0xff6b4128), cream (0xfff6ecd8), mustard (0xfff2b544), butter (0xfffbe3b0), darkGreen (0xff4c7448),
    green (0xff5d8a52), leafGreen (0xff6fa35a), sky (0xffeb9550);

// Every meadow outline goes through here, giving the same brown ink stroke, 4 px unless asked
// otherwise.
void inked (juce::Graphics& g, const juce::Path& p, C fill, float width = 4.0f)
{
    g.setColour (fill);
    g.fillPath (p);
    g.setColour (ink);
    g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Painted cloud: overlapping puffs, each lit from the upper left, a warm
// underside from the sunset and a soft edge, so it sits in the orange sky
// without a hard cut.
void paintCloud (juce::Image& image, juce::int64 seed)
{
    // bottom keeps the cloud's base 18 px above the image bottom, room for the shadow pushed 7 px
    // down.
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    const float bottom = h - 18.0f;
    juce::Random random (seed);
    std::vector<juce::Rectangle<float>> puffs;

    // Shrinks the radius so the puff stays 10 px inside the left and right edges and 6 px below
    // the top. cy was already set from the unclamped radius, so a clamped puff shrinks about its
    // centre.
    const auto addPuff = [&] (float cx, float r, float cy)
    {
        r = juce::jmin (r, cx - 10.0f, w - 10.0f - cx, cy - 6.0f);
        puffs.push_back (juce::Rectangle<float> (2 * r, 2 * r).withCentre ({ cx, cy }));
    };

    // Big puffs behind, a row of small ones along the flat base in front.
    for (int i = 0; i < 3; ++i)
    {
        // Three big puffs near a quarter, half and three quarters across, the middle one larger
        // (0.38 of the height against 0.28), each within 10 percent. Centred 0.95 r above the base
        // line, each dips 5 percent of its radius below it: for a 150 high image the middle radius
        // is 51 to 63.
        const float t = 0.25f + 0.25f * (float) i + 0.06f * (random.nextFloat() - 0.5f);
        const float r = h * (i == 1 ? 0.38f : 0.28f) * (0.9f + 0.2f * random.nextFloat());
        addPuff (w * t, r, bottom - r * 0.95f);
    }

    for (int i = 0; i < 6; ++i)
    {
        // Six small puffs spread evenly from 0.12 to 0.88 of the width, the same span as the base,
        // each resting on the base line.
        const float t = 0.12f + 0.76f * (float) i / 5.0f;
        const float r = h * 0.2f * (0.85f + 0.3f * random.nextFloat());
        addPuff (w * t, r, bottom - r);
    }

    // A flat base joins the puffs.
    const float baseHeight = h * 0.2f;
    const auto base = juce::Rectangle<float> (w * 0.12f, bottom - baseHeight, w * 0.76f, baseHeight);
    juce::Path shape;
    // Corner radius of half the height makes the base a pill; the shape is the union of base and
    // puffs.
    shape.addRoundedRectangle (base, baseHeight * 0.5f);

    for (const auto& p : puffs)
        shape.addEllipse (p);

    // The shadow goes straight into the image; the cloud is built on its own layer so the blur
    // below softens only the cloud.
    shadow (image, shape, C (0xffc0603a).withAlpha (0.28f), 8.0f, { 0, 7 });
    juce::Image layer = blank (image.getWidth(), image.getHeight());

    {
        juce::Graphics g (layer);

        g.setColour (C (0xfffbe6d2));
        g.fillRoundedRectangle (base, baseHeight * 0.5f);

        for (const auto& p : puffs)
        {
            // Each puff is white on top, palest warm cream mid-way and warmer at the bottom.
            juce::ColourGradient fill (C (0xffffffff), 0, p.getY(), C (0xfffbe0ca), 0, p.getBottom(), false);
            fill.addColour (0.5, C (0xfffff6ea));
            g.setGradientFill (fill);
            g.fillEllipse (p);
            g.setColour (C (0xffe8b898).withAlpha (0.35f));
            g.drawEllipse (p.reduced (1.0f), 1.5f);
        }

        // Clipping to the cloud shape lets the warm underside be a plain full-image fill: clear at
        // 0.35 of the height above the base, about three quarters opaque at it.
        g.reduceClipRegion (shape);
        juce::ColourGradient under (C (0x00f0a080), 0, bottom - h * 0.35f, C (0xc0ee9c7c), 0, bottom, false);
        g.setGradientFill (under);
        g.fillRect (image.getBounds());
    }

    blur (layer, 1.6f);
    juce::Graphics g (image);
    g.drawImageAt (layer, 0, 0);
}

// The ellipse spans y from -length to 0, so its lower end sits at the origin and rotation turns
// the wing about its root.
juce::Path wingShape (juce::Point<float> root, float length, float angle)
{
    juce::Path p;
    p.addEllipse (-length * 0.32f, -length, length * 0.64f, length);
    p.applyTransform (juce::AffineTransform::rotation (angle).translated (root));
    return p;
}

// A side-on bee flying to the right; flap tilts the wings.
void bee (juce::Image& image, float flap, bool mirrored)
{
    juce::Graphics g (image);

    // Flips across the image width; the coordinates below stay as if facing right.
    if (mirrored)
        g.addTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated ((float) image.getWidth(), 0));

    // Both wings grow from the middle of the back and lean backwards, so the
    // front one stays clear of the face.
    const juce::Point<float> centre (58, 62);
    g.setColour (juce::Colours::white.withAlpha (0.75f));
    // The back wing leans 0.6 rad back and the front one barely; flap adds to both.
    const auto back = wingShape (centre.translated (-10, -14), 38, -0.6f + flap);
    const auto front = wingShape (centre.translated (-2, -16), 40, 0.05f + flap);
    // The back wing and sting go before the body so it covers their roots; the front wing is drawn
    // last, over the body.
    g.fillPath (back);
    g.setColour (ink.withAlpha (0.7f));
    g.strokePath (back, juce::PathStrokeType (2.5f));

    juce::Path body;
    body.addEllipse (centre.x - 36, centre.y - 24, 72, 48);
    juce::Path sting;
    sting.addTriangle (centre.x - 34, centre.y - 6, centre.x - 34, centre.y + 8, centre.x - 48, centre.y + 2);
    inked (g, sting, ink);
    inked (g, body, mustard);

    {
        // The save state ends the clip to the body after the stripes and shine.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (body);
        g.setColour (ink);

        // Stripes 52 tall over a 48 tall body, so the clip trims their ends to the body's curve.
        for (float x : { -20.0f, -2.0f })
            g.fillRect (centre.x + x, centre.y - 26, 10.0f, 52.0f);

        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.fillEllipse (centre.x - 20, centre.y - 20, 40, 12);
    }

    g.setColour (ink);
    // The stripes covered the inner half of the first outline, so it is stroked again.
    g.strokePath (body, juce::PathStrokeType (4.0f));
    g.fillEllipse (centre.x + 18, centre.y - 10, 8, 10);
    g.setColour (juce::Colours::white);
    g.fillEllipse (centre.x + 20, centre.y - 9, 3, 3);
    g.setColour (C (0xffff8a7a).withAlpha (0.7f));
    g.fillEllipse (centre.x + 10, centre.y + 1, 9, 6);

    // A smile: a short arc through the lowest point of a small ellipse below
    // and ahead of the eye.
    g.setColour (ink);
    juce::Path smile;
    // The arc runs from 2.2 to 4.1 rad, about 0.95 either side of pi, which in JUCE's
    // clockwise-from-top angles is the bottom.
    smile.addCentredArc (centre.x + 25, centre.y + 2, 4.5f, 4.5f, 0, 2.2f, 4.1f, true);
    g.strokePath (smile, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Antennae.
    juce::Path antennae;
    antennae.startNewSubPath (centre.x + 24, centre.y - 20);
    antennae.quadraticTo (centre.x + 30, centre.y - 40, centre.x + 42, centre.y - 42);
    antennae.startNewSubPath (centre.x + 18, centre.y - 22);
    antennae.quadraticTo (centre.x + 18, centre.y - 44, centre.x + 28, centre.y - 50);
    g.strokePath (antennae, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The 7 px knobs are centred on the two antenna ends.
    g.fillEllipse (centre.x + 39, centre.y - 46, 7, 7);
    g.fillEllipse (centre.x + 25, centre.y - 54, 7, 7);

    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.fillPath (front);
    g.setColour (ink.withAlpha (0.7f));
    g.strokePath (front, juce::PathStrokeType (2.5f));
}

// A flower on a stem with two leaves; petals round a dark centre.
void flower (juce::Image& image, C petal, int petals, float petalLength, float petalWidth, C middle)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    // The head sits in the middle across and at 36 percent of the height; the stem runs to it from
    // the bottom centre.
    const juce::Point<float> head (w * 0.5f, h * 0.36f);

    juce::Path stem;
    stem.startNewSubPath (w * 0.5f, h);
    stem.quadraticTo (w * 0.44f, h * 0.7f, head.x, head.y);
    g.setColour (ink);
    // 14 px of ink under 8 px of green leaves a 3 px outline either side.
    g.strokePath (stem, juce::PathStrokeType (14.0f));
    g.setColour (leafGreen);
    g.strokePath (stem, juce::PathStrokeType (8.0f));

    inked (g, leaf ({ w * 0.47f, h * 0.86f }, h * 0.3f, h * 0.13f, -1.0f), leafGreen);
    inked (g, leaf ({ w * 0.48f, h * 0.76f }, h * 0.26f, h * 0.11f, 1.05f), green);

    juce::Path ring;

    // Each petal is an ellipse rising from the head, turned by i of petals turns; joined into one
    // path and inked once.
    for (int i = 0; i < petals; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / (float) petals;
        juce::Path p;
        p.addEllipse (-petalWidth * 0.5f, -petalLength, petalWidth, petalLength);
        ring.addPath (p, juce::AffineTransform::rotation (a).translated (head));
    }

    inked (g, ring, petal);

    // Shading strokes along each petal.
    g.setColour (petal.darker (0.35f).withAlpha (0.6f));

    for (int i = 0; i < petals; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / (float) petals;
        // Same direction as the petal's rotation, so the shading line runs along its middle from
        // 45 to 80 percent of its length.
        const auto dir = juce::Point<float> (std::sin (a), -std::cos (a));
        g.drawLine (juce::Line<float> (head + dir * (petalLength * 0.45f), head + dir * (petalLength * 0.8f)), 3.0f);
    }

    g.setColour (ink);
    // Ink disc 0.78 and centre 0.7 of the petal length wide: a 70 px petal leaves an ink ring 2.8
    // px wide.
    g.fillEllipse (juce::Rectangle<float> (petalLength * 0.78f, petalLength * 0.78f).withCentre (head));
    g.setColour (middle);
    g.fillEllipse (juce::Rectangle<float> (petalLength * 0.7f, petalLength * 0.7f).withCentre (head));
    g.setColour (middle.brighter (0.4f));

    for (int i = 0; i < 7; ++i)
    {
        // Seven dots 0.9 rad apart, 6.3 rad in all, a little over one turn.
        const float a = (float) i * 0.9f;
        const auto p = head + juce::Point<float> (std::sin (a), std::cos (a)) * petalLength * 0.18f;
        g.fillEllipse (p.x - 3, p.y - 3, 6, 6);
    }
}
} // namespace

void vol4CloudA (juce::Image& image)
{
    // The clouds differ only by seed and image size; one seed always gives the same puffs.
    paintCloud (image, 401);
}

void vol4CloudB (juce::Image& image)
{
    paintCloud (image, 402);
}

void vol4CloudC (juce::Image& image)
{
    paintCloud (image, 405);
}

void vol4BeeA (juce::Image& image)
{
    bee (image, 0.0f, false);
}

void vol4BeeB (juce::Image& image)
{
    // Wings tilted 0.35 rad forward and the bee flipped to face left.
    bee (image, -0.35f, true);
}

void vol4BeeC (juce::Image& image)
{
    // Facing us: a round bee with both wings up, for the selected pad.
    juce::Graphics g (image);
    // x 59.5 is the centre of the 119 px wide picture.
    const juce::Point<float> c (59.5f, 66);
    g.setColour (juce::Colours::white.withAlpha (0.8f));

    // The wings mirror each other, roots 16 px either side and leaning 0.7 rad outwards; the fill
    // colour is reset after each wing's stroke.
    for (float side : { -1.0f, 1.0f })
    {
        const auto wing = wingShape (c.translated (side * 16, -18), 42, side * 0.7f);
        g.fillPath (wing);
        g.setColour (ink.withAlpha (0.7f));
        g.strokePath (wing, juce::PathStrokeType (2.5f));
        g.setColour (juce::Colours::white.withAlpha (0.8f));
    }

    juce::Path body;
    body.addEllipse (c.x - 36, c.y - 32, 72, 80);
    inked (g, body, mustard);

    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (body);
        g.setColour (ink);
        // Two stripes low on the body, clipped to it, leaving the upper part for the face.
        g.fillRect (c.x - 40, c.y + 16, 80.0f, 9.0f);
        g.fillRect (c.x - 40, c.y + 34, 80.0f, 9.0f);
    }

    g.setColour (ink);
    g.strokePath (body, juce::PathStrokeType (4.0f));
    // Unit 0.36 puts the eyes 28.8 px apart, 4 px above the body centre.
    smileyFace (g, c.translated (0, -4), 0.36f, ink, C (0xffff8a7a).withAlpha (0.7f));

    juce::Path antennae;
    antennae.startNewSubPath (c.x - 8, c.y - 30);
    antennae.quadraticTo (c.x - 12, c.y - 48, c.x - 24, c.y - 54);
    antennae.startNewSubPath (c.x + 8, c.y - 30);
    antennae.quadraticTo (c.x + 12, c.y - 48, c.x + 24, c.y - 54);
    g.strokePath (antennae, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.fillEllipse (c.x - 29, c.y - 59, 9, 9);
    g.fillEllipse (c.x + 20, c.y - 59, 9, 9);
}

void vol4FlowerRed (juce::Image& image)
{
    flower (image, C (0xffe0483a), 6, 70.0f, 58.0f, C (0xff4a2a1c));
}

void vol4FlowerBlue (juce::Image& image)
{
    flower (image, C (0xff5a8ed8), 8, 66.0f, 34.0f, mustard);
}

void vol4DrumMachine (juce::Image& image)
{
    juce::Graphics g (image);

    // A chunky sampler seen slightly from above: top face and front edge.
    juce::Path front;
    // Drawn first: the top spans y 12 to 182 and covers the front's upper 12 px, leaving a 18 px
    // edge below.
    front.addRoundedRectangle (14.0f, 170.0f, 272.0f, 30.0f, 10.0f);
    inked (g, front, C (0xffb9ab95));
    juce::Path top;
    top.addRoundedRectangle (10.0f, 12.0f, 280.0f, 170.0f, 16.0f);
    inked (g, top, C (0xffe9dfcc));

    // Screen and knobs on the left, four by four pads on the right.
    juce::Path screen;
    screen.addRoundedRectangle (28.0f, 32.0f, 96.0f, 52.0f, 6.0f);
    inked (g, screen, darkGreen, 3.0f);
    g.setColour (cream.withAlpha (0.8f));
    g.fillRect (38.0f, 44.0f, 52.0f, 5.0f);
    g.fillRect (38.0f, 56.0f, 70.0f, 3.0f);
    g.fillRect (38.0f, 66.0f, 40.0f, 3.0f);

    for (int i = 0; i < 3; ++i)
    {
        juce::Path knob;
        knob.addEllipse (30.0f + (float) i * 32.0f, 100.0f, 24.0f, 24.0f);
        inked (g, knob, C (0xff8c7a66), 3.0f);
        g.setColour (cream);
        // A cream pointer from near each knob's top towards its centre, all at the same angle.
        g.drawLine (42.0f + (float) i * 32.0f, 104.0f, 42.0f + (float) i * 32.0f, 112.0f, 3.0f);
    }

    for (int i = 0; i < 4; ++i)
    {
        juce::Path button;
        button.addRoundedRectangle (30.0f + (float) i * 24.0f, 140.0f, 18.0f, 10.0f, 3.0f);
        inked (g, button, i == 0 ? C (0xffe0483a) : C (0xffcfc3ae), 2.5f);
    }

    const C pads[] = { mustard, butter, C (0xffe0483a), C (0xff5a8ed8) };

    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            juce::Path pad;
            // A 4 by 4 grid of 29 px pads 35 px apart from x 140; the right column ends at 274,
            // inside the top's 290.
            pad.addRoundedRectangle (140.0f + (float) col * 35.0f, 30.0f + (float) row * 35.0f, 29.0f, 29.0f, 6.0f);
            // Pad row 3 column 1 is red and row 1 column 2 blue; the rest alternate butter on even
            // rows and cream on odd ones.
            inked (g, pad, row == 3 && col == 1 ? pads[2] : row == 1 && col == 2 ? pads[3]
                                                        : row % 2 == 0           ? butter
                                                                                 : cream,
                   3.0f);
        }

    g.setColour (ink.withAlpha (0.5f));

    // Twelve dots 18 px apart along the front edge, from x 40 to 243.
    for (int i = 0; i < 12; ++i)
        g.fillEllipse (40.0f + (float) i * 18.0f, 181.0f, 5.0f, 5.0f);
}

void vol4Logo (juce::Image& image)
{
    juce::Graphics g (image);
    // Centre of the 420 wide image, a little above half of its 390 height.
    const juce::Point<float> centre (210, 190);
    juce::Path petals;

    // Fourteen leaves from one centre, evenly turned, make the petals; their 30 percent ink copy
    // moved 4 right and 8 down is the shadow.
    for (int i = 0; i < 14; ++i)
        petals.addPath (leaf (centre, 170, 62, juce::MathConstants<float>::twoPi * (float) i / 14.0f));

    g.setColour (ink.withAlpha (0.3f));
    g.fillPath (petals, juce::AffineTransform::translation (4, 8));
    inked (g, petals, juce::Colours::white, 6.0f);
    g.setColour (C (0xffe8ddd0));

    for (int i = 0; i < 14; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 14.0f;
        const auto dir = juce::Point<float> (std::sin (a), -std::cos (a));
        // Rays from 90 to 150 px out; the inner part is hidden under the 75 px radius face.
        g.drawLine (juce::Line<float> (centre + dir * 90.0f, centre + dir * 150.0f), 5.0f);
    }

    juce::Path face;
    face.addEllipse (juce::Rectangle<float> (150, 150).withCentre (centre));
    inked (g, face, C (0xffffc928), 6.0f);
    g.setColour (C (0xffffe27a));
    g.fillEllipse (centre.x - 50, centre.y - 62, 60, 34);
    // Unit 0.85 puts the eyes 68 px apart, 8 px above the face centre.
    smileyFace (g, centre.translated (0, -8), 0.85f, ink, C (0xffff8a7a).withAlpha (0.7f));
}
} // namespace artgen
