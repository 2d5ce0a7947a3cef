// The Vol. 3, starter and Vol. 7 pictures that are geometric: logos, the
// drum machine strip, the flower and sparkle, the crochet and the title.

#include "Pictures.h"

namespace artgen
{
namespace
{
using C = juce::Colour;

// Fills, then strokes on top, so half the stroke width overlaps the fill and the rest grows the
// shape outwards; the round joins and caps keep corners soft.
void outlined (juce::Graphics& g, const juce::Path& p, C fill, C line, float width)
{
    g.setColour (fill);
    g.fillPath (p);
    g.setColour (line);
    g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Wraps a rounded rectangle as a Path so it can go through outlined, which only takes paths.
juce::Path roundRect (juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}

namespace vol3
{
const C white (0xfff7f7f2), deepBlue (0xff3f5f7a), blue (0xff77a3bf), darkBlue (0xff5f8aa6), coral (0xffe27b70), green (0xff8cb57a),
    pale (0xffb4c8d1), leafGreen (0xff4f7d4f);
}
} // namespace

// Sized for its 326 by 420 table entry: the badge spans 12 to 314 across and 12 to 408 down, a 12
// px margin all round, and its shadow moved 8 down still ends at 416.
void vol3Logo (juce::Image& image)
{
    using namespace vol3;
    juce::Graphics g (image);

    // A drum with a sprout growing from it, inside a tall rounded badge.
    const auto badge = juce::Rectangle<float> (12, 12, 302, 396);
    // The shadow goes first so the badge covers all but an 8 px strip of it along the bottom.
    g.setColour (deepBlue.withAlpha (0.25f));
    g.fillRoundedRectangle (badge.translated (0, 8), 60);
    outlined (g, roundRect (badge, 60), white, blue, 8.0f);

    const float cx = badge.getCentreX();
    juce::Path sunDot;
    // A 40 px dot whose left edge sits 84 px in from the badge's right edge, near the top-right
    // corner.
    sunDot.addEllipse (badge.getRight() - 84, badge.getY() + 34, 40, 40);
    g.setColour (coral);
    g.fillPath (sunDot);

    // Sprout.
    juce::Path stem;
    // The stem starts at y 250, inside the top hoop (244 to 270) drawn later, so its foot is
    // hidden under the drum.
    stem.startNewSubPath (cx, 250);
    stem.cubicTo (cx - 6, 200, cx + 8, 170, cx, 130);
    g.setColour (leafGreen);
    g.strokePath (stem, juce::PathStrokeType (9.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    outlined (g, leaf ({ cx, 150 }, 96, 58, -1.0f), green, leafGreen, 6.0f);
    outlined (g, leaf ({ cx, 134 }, 84, 52, 0.95f), green.brighter (0.15f), leafGreen, 6.0f);
    g.setColour (leafGreen.withAlpha (0.6f));
    // These veins start at the two leaf bases (150 and 134) and run up-left and up-right, the ways
    // the two leaves lean.
    g.drawLine (cx, 150, cx - 62, 112, 3.0f);
    g.drawLine (cx, 134, cx + 56, 102, 3.0f);

    // Drum: shell, hoops and tension rods.
    const auto shell = juce::Rectangle<float> (cx - 104, 262, 208, 96);
    // Shell 208 wide from y 262 to 358; the hoops drawn after it overlap its top and bottom edges.
    outlined (g, roundRect (shell, 14), blue, deepBlue, 7.0f);
    g.setColour (white);

    // Five white rods 40 px apart, at 22, 62, 102, 142 and 182 px into the shell; the last ends at
    // 191 of 208.
    for (int i = 0; i < 5; ++i)
        g.fillRoundedRectangle (shell.getX() + 22.0f + (float) i * 40.0f, shell.getY() + 14.0f, 9.0f, shell.getHeight() - 28.0f, 4.0f);

    outlined (g, roundRect ({ cx - 114, 244, 228, 26 }, 13), white, deepBlue, 7.0f);
    outlined (g, roundRect ({ cx - 114, 346, 228, 26 }, 13), white, deepBlue, 7.0f);
    g.setColour (coral);
    // Drawn last, so the coral label sits over the middle rod.
    g.fillRoundedRectangle (cx - 34, 300, 68, 20, 10);
}

void vol3DrumMachine (juce::Image& image)
{
    using namespace vol3;
    juce::Graphics g (image);
    // The 360 by 65 picture: the body spans 3 to 58 down, and its shadow moved 4 down ends at 62.
    const auto body = juce::Rectangle<float> (3, 3, 354, 55);
    g.setColour (deepBlue.withAlpha (0.25f));
    g.fillRoundedRectangle (body.translated (0, 4), 14);
    outlined (g, roundRect (body, 14), white, blue, 3.0f);

    // Same colour for fill and line gives a solid screen grown by half the 1 px stroke.
    outlined (g, roundRect ({ 14, 13, 62, 35 }, 6), deepBlue, deepBlue, 1.0f);
    g.setColour (white.withAlpha (0.85f));
    g.fillRect (21.0f, 21.0f, 34.0f, 4.0f);
    g.fillRect (21.0f, 30.0f, 44.0f, 3.0f);
    g.fillRect (21.0f, 38.0f, 24.0f, 3.0f);

    // Eight pads 27 px apart from x 88; the last spans 277 to 299, 12 px short of the knob's left
    // edge at 311.
    for (int i = 0; i < 8; ++i)
    {
        const auto pad = juce::Rectangle<float> (88.0f + (float) i * 27.0f, 15.0f, 22.0f, 31.0f);
        const auto fill = i == 2 ? coral : i == 5 ? green
                                                  : blue;
        // Pad 2 is coral and pad 5 green; blue pads get the darker blue border, the others their
        // own fill darkened.
        outlined (g, roundRect (pad, 6), fill, fill == blue ? darkBlue : fill.darker (0.3f), 2.5f);

        if (i == 5)
        {
            g.setColour (white);
            g.fillPath (leaf (pad.getCentre().translated (-3, 7), 14, 8, 0.6f));
        }
    }

    // The knob sits clear of the last pad.
    const juce::Point<float> knob (326, 30);
    g.setColour (blue);
    g.fillEllipse (juce::Rectangle<float> (30, 30).withCentre (knob));
    g.setColour (white);
    g.drawLine (knob.x, knob.y, knob.x + 7, knob.y - 9, 3.0f);
    g.setColour (coral);
    // The dot sits 20 px from the knob centre, so with its 3.5 px radius it clears the 15 px knob
    // rim.
    g.fillEllipse (juce::Rectangle<float> (7, 7).withCentre (knob + juce::Point<float> (12, -16)));
}

namespace
{
namespace starter
{
const C ink (0xff161414), cream (0xfff2ead8), pink (0xfff3a7a5), rose (0xffee8fb0), butter (0xffffe29a), leaf (0xff9ad8b8);
}
} // namespace

void starterFlower (juce::Image& image)
{
    using namespace starter;
    juce::Graphics g (image);
    // x 62.5 is the centre of the 125 px wide picture.
    const juce::Point<float> head (62.5f, 56);

    juce::Path stem;
    stem.startNewSubPath (head.x, head.y);
    stem.quadraticTo (head.x + 6, 98, head.x - 2, 128);
    // The 11 px ink stroke under the 5 px green one leaves a 3 px ink outline on each side.
    g.setColour (ink);
    g.strokePath (stem, juce::PathStrokeType (11.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // Qualified because, with both namespaces in scope, plain leaf would clash with the
    // artgen::leaf shape function.
    g.setColour (starter::leaf);
    g.strokePath (stem, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    outlined (g, artgen::leaf ({ head.x + 3, 112 }, 34, 18, 1.1f), starter::leaf, ink, 4.0f);

    juce::Path petals;

    // Five 24 px circles centred 27 px out, the first straight up and then clockwise; stroking the
    // joined path outlines every circle, so their inner arcs show as lines between petals.
    for (int i = 0; i < 5; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 5.0f;
        const auto c = head + juce::Point<float> (std::sin (a), -std::cos (a)) * 27.0f;
        petals.addEllipse (c.x - 24, c.y - 24, 48, 48);
    }

    outlined (g, petals, rose, ink, 5.0f);
    g.setColour (pink.brighter (0.3f));

    for (int i = 0; i < 5; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 5.0f;
        const auto c = head + juce::Point<float> (std::sin (a), -std::cos (a)) * 32.0f;
        // The circle's centre is 3 px up and left of the point 32 px out, putting a highlight
        // towards each petal's upper left.
        g.fillEllipse (c.x - 9, c.y - 9, 12, 12);
    }

    juce::Path middle;
    // A 17 px radius disc that hides where the petal circles cross near the head.
    middle.addEllipse (head.x - 17, head.y - 17, 34, 34);
    outlined (g, middle, butter, ink, 5.0f);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.fillEllipse (head.x - 9, head.y - 11, 9, 7);
}

void starterSparkle (juce::Image& image)
{
    using namespace starter;
    // Sized so that the glow fades out before the picture's edges.
    const juce::Point<float> centre (52, 80);
    // The glow is painted straight into the image before any Graphics is made; the sparkles drawn
    // after sit on top of it.
    glow (image, sparkle (centre, 48.0f, 0.16f), pink.withAlpha (0.9f), 8.0f);
    juce::Graphics g (image);
    outlined (g, sparkle (centre, 42.0f, 0.14f), cream, ink, 4.0f);
    g.setColour (juce::Colours::white);
    // Three layers at one centre: a 48 px glow, a 42 px outlined sparkle and a 22 px white core.
    g.fillPath (sparkle (centre, 22.0f, 0.2f));
    outlined (g, sparkle ({ 88, 22 }, 17.0f, 0.18f), pink, ink, 3.0f);
    outlined (g, sparkle ({ 86, 124 }, 11.0f, 0.2f), butter, ink, 2.5f);
}

namespace
{
namespace vol7
{
const C paper (0xffdfd6c3), vine (0xff3e481e), card (0xffe8e0cf), deepOlive (0xff3d4a28), olive (0xff56693a), lightOlive (0xff73884b),
    cream (0xffe9e1cf), faded (0xffa0a484), mustard (0xffc9a44a);
}

// One crocheted stitch: a small slanted loop of yarn with a lit top.
void stitch (juce::Graphics& g, juce::Point<float> at, float angle, float size, C colour)
{
    juce::Path loop;
    loop.addEllipse (-size * 0.32f, -size * 0.5f, size * 0.64f, size);
    loop.applyTransform (juce::AffineTransform::rotation (angle).translated (at));
    const auto b = loop.getBounds();
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.35f), b.getX(), b.getY(), colour.darker (0.45f), b.getRight(), b.getBottom(), false));
    g.fillPath (loop);
    g.setColour (colour.darker (0.7f).withAlpha (0.55f));
    g.strokePath (loop, juce::PathStrokeType (0.9f));
}
} // namespace

void vol7Crochet (juce::Image& image)
{
    using namespace vol7;
    juce::Graphics g (image);
    // The 420 by 280 picture is exactly six by four cells of 70 px; the fill shows only in the
    // gaps between squares.
    g.fillAll (deepOlive.darker (0.3f));

    // Granny squares: rings of clustered stitches, each square its own mix.
    const C yarns[] = { cream, lightOlive, mustard, olive, faded, C (0xffc98a6a) };
    const float cell = 70.0f;
    // Fixed seed, so each run gives the same squares; the number of random draws per square is
    // fixed, so changing it reshuffles every square and fibre after it.
    juce::Random random (707);

    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
        {
            const juce::Point<float> centre ((float) col * cell + cell * 0.5f, (float) row * cell + cell * 0.5f);
            // Each square starts its yarn cycle at a random one of the six colours; rings and
            // centre take colours from there.
            const int first = random.nextInt (6);

            // Rings are drawn outside in, so inner stitches overlap the outer ones. Ring 3 has
            // half width 31.5, inside the cell's 35, and 8 stitches per side; ring 0 has 6 and 2.
            for (int ring = 3; ring >= 0; --ring)
            {
                const float half = 6.0f + (float) ring * 8.5f;
                const C colour = ring == 3 ? cream : yarns[(first + ring) % 6];
                const int perSide = 2 + ring * 2;

                for (int side = 0; side < 4; ++side)
                    for (int k = 0; k < perSide; ++k)
                    {
                        // Spreads the stitches evenly along a side without reaching the corners:
                        // with 2 per side, t is -0.5 and 0.5.
                        const float t = ((float) k + 0.5f) / (float) perSide * 2.0f - 1.0f;
                        juce::Point<float> p;
                        float angle = 0;

                        // Sides run top, right, bottom and left, going clockwise; the left and
                        // right stitches turn a quarter turn to lie along their edge.
                        switch (side)
                        {
                            case 0:
                                p = { t * half, -half };
                                angle = 0.0f;
                                break;
                            case 1:
                                p = { half, t * half };
                                angle = juce::MathConstants<float>::halfPi;
                                break;
                            case 2:
                                p = { -t * half, half };
                                angle = 0.0f;
                                break;
                            default:
                                p = { -half, -t * half };
                                angle = juce::MathConstants<float>::halfPi;
                                break;
                        }

                        // Each stitch leans a fixed 0.35 rad plus up to 0.15 either way.
                        const float jitter = (random.nextFloat() - 0.5f) * 0.3f;
                        stitch (g, centre + p, angle + 0.35f + jitter, 10.0f, colour);
                    }
            }

            // Two crossed stitches in the square's first yarn fill its centre.
            stitch (g, centre, 0.3f, 9.0f, yarns[first]);
            stitch (g, centre, 1.9f, 9.0f, yarns[first]);
        }

    // Fuzz: short fibres over everything.
    for (int i = 0; i < 1400; ++i)
    {
        // 1400 fibres, 3 px long at random angles and 15 to 30 percent opaque, drawn over all
        // squares with the same random sequence.
        const float x = random.nextFloat() * (float) image.getWidth();
        const float y = random.nextFloat() * (float) image.getHeight();
        const float a = random.nextFloat() * juce::MathConstants<float>::twoPi;
        g.setColour (cream.withAlpha (0.15f + 0.15f * random.nextFloat()));
        g.drawLine (x, y, x + 3.0f * std::cos (a), y + 3.0f * std::sin (a), 0.6f);
    }
}

void vol7Title (juce::Image& image)
{
    using namespace vol7;
    // The text is laid out over the whole image at 120 px, then scaled keeping its proportions
    // into the box 14 to 418 across, which leaves the right side for the sprig.
    auto text = textPath ("Vol. 7", font (Face::serifBoldItalic, 120.0f), image.getBounds().toFloat());
    text.applyTransform (text.getTransformToScaleToFit ({ 14, 14, 404, 118 }, true, juce::Justification::centred));
    shadow (image, text, C (0xffcabea5), 3.0f, { 4, 6 });
    juce::Graphics g (image);
    g.setColour (deepOlive);
    g.fillPath (text);
    g.setColour (cream.withAlpha (0.35f));
    // The thin light stroke, moved 1.5 px up and left, catches the top-left edges of the letters.
    g.strokePath (text, juce::PathStrokeType (1.5f), juce::AffineTransform::translation (-1.5f, -1.5f));

    // A sprig curling round the end of the title.
    juce::Path sprig;
    sprig.startNewSubPath (436, 146);
    sprig.cubicTo (480, 136, 508, 96, 496, 30);
    g.setColour (vine);
    g.strokePath (sprig, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    for (int i = 0; i < 5; ++i)
    {
        // Leaves at 0.15, 0.34, 0.53, 0.72 and 0.91 of the sprig's length, alternating colour and
        // side.
        const float t = 0.15f + 0.19f * (float) i;
        const auto p = sprig.getPointAlongPath (t * sprig.getLength());
        g.setColour (i % 2 == 0 ? olive : lightOlive);
        g.fillPath (leaf (p, 26, 14, i % 2 == 0 ? -1.1f : 0.9f));
    }
}
} // namespace artgen
