// The Vol. 6 pictures: a flat living room. Flat colours of the skin's palette
// with charcoal outlines, small enough to read at a few dozen pixels.

#include "Pictures.h"

namespace artgen
{
namespace
{
using C = juce::Colour;

const C charcoal (0xff3b3a3d), cream (0xffe6dccb), sage (0xffaec49c), slate (0xff6a7394), olive (0xff7e8b6f), wood (0xffc0915f),
    walnut (0xff9a6c45), terracotta (0xffcf8763), mustard (0xffd9b04a), dark (0xff4b4a4d), leafGreen (0xff5f7a4a);

constexpr float line = 5.0f;

// Fills first and strokes second, so the charcoal stroke sits centred on the edge with half its
// width over the fill; in the other order the fill would hide the inner half of the outline. Each
// later call covers earlier ones, so every picture below draws its shapes from back to front.
void flat (juce::Graphics& g, const juce::Path& p, C fill, float width = line)
{
    g.setColour (fill);
    g.fillPath (p);
    g.setColour (charcoal);
    // Curved joints and rounded caps keep the corners of outlined polygons, such as the pot's
    // trapezoid and the snake-plant blades, from showing sharp mitred spikes.
    g.strokePath (p, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Returns a new path rather than drawing, so a caller can transform it first, as vol6Books does
// with its leaning book.
juce::Path rect (float x, float y, float w, float h, float corner = 6.0f)
{
    juce::Path p;
    p.addRoundedRectangle (x, y, w, h, corner);
    return p;
}

juce::Path ellipse (float x, float y, float w, float h)
{
    juce::Path p;
    p.addEllipse (x, y, w, h);
    return p;
}

// A pot that narrows towards its foot, with a rim band.
void pot (juce::Graphics& g, juce::Rectangle<float> box, C colour)
{
    juce::Path body;
    // The foot is narrower than the mouth by 14% of the width on each side: a 40-wide box gives an
    // inset of 5.6, so the foot is 28.8 wide.
    const float inset = box.getWidth() * 0.14f;
    body.startNewSubPath (box.getX(), box.getY());
    body.lineTo (box.getRight(), box.getY());
    body.lineTo (box.getRight() - inset, box.getBottom());
    body.lineTo (box.getX() + inset, box.getBottom());
    body.closeSubPath();
    flat (g, body.createPathWithRoundedCorners (6.0f), colour);
    // The rim band is drawn after the body so it covers the body's top outline. It overhangs 6
    // pixels on each side, starts 4 above the box and is a fifth of the box height tall, e.g. 8
    // for a 40-high box.
    flat (g, rect (box.getX() - 6, box.getY() - 4, box.getWidth() + 12, box.getHeight() * 0.2f, 5), colour.brighter (0.1f));
}
} // namespace

void vol6CatPortrait (juce::Image& image)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    flat (g, rect (6, 6, w - 12, h - 12, 4), wood);
    // The mat is inset 24 while the wood is inset 6, so 18 pixels of frame show around the
    // picture.
    flat (g, rect (24, 24, w - 48, h - 48, 2), sage.interpolatedWith (cream, 0.4f));

    // The cat's head and shoulders.
    const float cx = w * 0.5f;
    juce::Path body;
    // This ellipse reaches 18 pixels past the image bottom (h - 92 + 110), which the clip below
    // trims to the mat.
    body.addEllipse (cx - 58, h - 92, 116, 110);
    juce::Path head;
    head.addEllipse (cx - 44, 78, 88, 78);
    // Each ear is a triangle added as its own sub-path of the head, so one flat() call fills and
    // outlines head and ears together.
    head.startNewSubPath (cx - 42, 100);
    head.lineTo (cx - 38, 52);
    head.lineTo (cx - 10, 82);
    head.closeSubPath();
    head.startNewSubPath (cx + 42, 100);
    head.lineTo (cx + 38, 52);
    head.lineTo (cx + 10, 82);
    head.closeSubPath();

    {
        juce::Graphics::ScopedSaveState save (g);
        // Clips 2 pixels inside the mat's edge (26 against 24) so shoulders and chest stay off the
        // frame; the scope restores the full clip before the head is drawn.
        g.reduceClipRegion (juce::Rectangle<int> (26, 26, (int) w - 52, (int) h - 52));
        flat (g, body, mustard.darker (0.1f));
        g.setColour (cream);
        g.fillEllipse (cx - 26, h - 84, 52, 60);
    }

    flat (g, head, mustard.darker (0.1f));
    g.setColour (mustard.darker (0.1f));
    // Refilling the head ellipse inset by 4 in fur colour paints over the ear outlines where they
    // cross the face, leaving only the head's outer edge outlined.
    g.fillEllipse (cx - 40, 82, 80, 70);
    g.setColour (terracotta.brighter (0.3f));
    g.fillPath (juce::Path (juce::Path().createPathWithRoundedCorners (0)), {});
    g.setColour (charcoal);

    // side is -1 or +1, mirroring eyes and whiskers about cx; with side -1 the eye is centred at
    // cx - 17.
    for (float side : { -1.0f, 1.0f })
    {
        g.fillEllipse (cx + side * 17 - 6, 104, 12, 14);
        g.drawLine (cx + side * 14, 128, cx + side * 44, 122 + side * 0.0f, 2.0f);
        g.drawLine (cx + side * 14, 132, cx + side * 44, 136, 2.0f);
    }

    g.setColour (terracotta);
    juce::Path nose;
    // A downward-pointing nose whose tip at y 129 is where the mouth line below begins.
    nose.addTriangle (cx - 6, 122, cx + 6, 122, cx, 129);
    g.fillPath (nose);
    g.setColour (charcoal);
    g.strokePath (nose, juce::PathStrokeType (2.0f));
    g.drawLine (cx, 129, cx, 136, 2.0f);
    g.setColour (walnut);
    g.fillEllipse (cx - 6, 10, 12, 8);
}

void vol6Vase (juce::Image& image)
{
    juce::Graphics g (image);

    // Dried stems first, so the vase covers their ends.
    juce::Random random (61);

    for (int i = 0; i < 5; ++i)
    {
        // Tips step 26 apart with up to 10 of jitter: stem 0 lands in 30..40 and stem 4 in
        // 134..144, each with a tip height of 12..42.
        const float tx = 30.0f + 26.0f * (float) i + 10.0f * random.nextFloat();
        const float ty = 12.0f + 30.0f * random.nextFloat();
        juce::Path stem;
        // Every stem starts at (83, 120), on the vase's centre line below its neck at 96, so the
        // vase drawn afterwards hides all the stem ends.
        stem.startNewSubPath (83, 120);
        stem.quadraticTo ((83 + tx) * 0.5f, 70, tx, ty);
        g.setColour (walnut);
        g.strokePath (stem, juce::PathStrokeType (3.0f));
        // Even stems get cream seed heads, odd ones mustard, so neighbours always differ.
        g.setColour (i % 2 == 0 ? cream.darker (0.05f) : mustard.brighter (0.3f));
        g.fillEllipse (tx - 9, ty - 14, 18, 28);
        g.setColour (charcoal);
        g.drawEllipse (tx - 9, ty - 14, 18, 28, 2.5f);
    }

    juce::Path vase;
    // The neck runs from 62 to 104 and the curves mirror each other about x 83, bulging out to
    // about 146 and 20.
    vase.startNewSubPath (62, 96);
    vase.lineTo (104, 96);
    vase.cubicTo (100, 112, 150, 132, 146, 170);
    vase.cubicTo (142, 204, 116, 214, 83, 214);
    vase.cubicTo (50, 214, 24, 204, 20, 170);
    vase.cubicTo (16, 132, 66, 112, 62, 96);
    vase.closeSubPath();
    flat (g, vase, terracotta);
    g.setColour (terracotta.darker (0.25f));
    g.fillRect (24.0f, 160.0f, 118.0f, 8.0f);
    g.setColour (cream.withAlpha (0.5f));
    g.fillEllipse (40, 140, 12, 40);
}

void vol6Books (juce::Image& image)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::translation (14.0f, 0.0f));
    const C colours[] = { slate, olive, mustard, terracotta, sage };
    float y = 200.0f;
    const float heights[] = { 30, 24, 34, 26 };
    const float widths[] = { 170, 150, 160, 140 };
    const float shifts[] = { 10, 24, 14, 30 };

    for (int i = 0; i < 4; ++i)
    {
        y -= heights[i];
        // Drawing each book 2 shorter than its step leaves a 2-pixel gap between stacked books.
        // Only the first four colours are used here.
        flat (g, rect (shifts[i], y, widths[i], heights[i] - 2, 3), colours[i]);
        g.setColour (cream.withAlpha (0.8f));
        g.fillRect (shifts[i] + 16, y + heights[i] * 0.3f, widths[i] * 0.5f, 4.0f);
        g.setColour (charcoal.withAlpha (0.6f));
        g.fillRect (shifts[i] + widths[i] - 20, y + 3, 3.0f, heights[i] - 8);
    }

    // On the top book: one book standing at its right end and one leaning
    // against that, its top corner touching the standing book's side.
    flat (g, rect (138, 20, 28, y - 22, 3), sage);
    g.setColour (cream);
    g.fillRect (144.0f, 44.0f, 16.0f, 4.0f);
    // The book is built at the origin and rotated 0.35 rad about it; the translation then uses its
    // rotated bounds to put its right edge at 138, the standing book's left side, and its bottom 2
    // above the top book.
    juce::Path leaning = rect (0, 0, 26, 74, 3);
    leaning.applyTransform (juce::AffineTransform::rotation (0.35f));
    leaning.applyTransform (juce::AffineTransform::translation (138.0f - leaning.getBounds().getRight(), y - 2.0f - leaning.getBounds().getBottom()));
    flat (g, leaning, terracotta.brighter (0.15f));

    // A small plant pot on top.
    pot (g, { 40, 42, 40, 40 }, cream);
    g.setColour (leafGreen);

    // Three leaves share one base at (60, 40), just above the pot's top at 42, and differ only in
    // angle.
    for (float a : { -0.7f, 0.0f, 0.7f })
    {
        const auto l = leaf ({ 60, 40 }, 34, 16, a);
        flat (g, l, leafGreen, 3.0f);
    }
}

void vol6Turntable (juce::Image& image)
{
    juce::Graphics g (image);
    // The plinth spans y 34..80; the two feet below hang from 80 to 88.
    flat (g, rect (6, 34, 288, 46, 8), walnut);
    g.setColour (charcoal);
    g.fillRect (22.0f, 80.0f, 16.0f, 8.0f);
    g.fillRect (262.0f, 80.0f, 16.0f, 8.0f);
    g.setColour (wood.brighter (0.15f));
    g.fillRect (10.0f, 38.0f, 280.0f, 5.0f);

    // The platter and record, seen from a low angle.
    flat (g, ellipse (28, 18, 180, 36), dark);
    g.setColour (charcoal.darker (0.2f));

    // Each ring is inset 14 across and 2.8 down per step and shrinks by twice that, so every ring
    // stays centred on the platter's centre (118, 36) and keeps its 5:1 flattening. Ring 3 is 64
    // by 13.2.
    for (int i = 0; i < 4; ++i)
        g.drawEllipse (44.0f + (float) i * 14.0f, 21.0f + (float) i * 2.8f, 148.0f - (float) i * 28.0f, 30.0f - (float) i * 5.6f, 1.5f);

    // The label is centred on (118, 36) too: 100 + 18 and 30 + 6.
    flat (g, ellipse (100, 30, 36, 12), terracotta, 2.5f);

    // Tone arm.
    g.setColour (charcoal);
    // The arm starts inside this pivot disc and ends at the headshell block drawn at 168..180.
    g.fillEllipse (232, 20, 26, 14);
    juce::Path arm;
    arm.startNewSubPath (245, 24);
    arm.lineTo (236, 10);
    arm.lineTo (176, 30);
    g.strokePath (arm, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.fillRect (168.0f, 27.0f, 12.0f, 7.0f);

    // Three buttons at x 206, 222 and 238; only the first is mustard.
    for (int i = 0; i < 3; ++i)
    {
        g.setColour (i == 0 ? mustard : cream);
        g.fillEllipse (236.0f + (float) i * 16.0f - 30.0f, 58.0f, 10.0f, 10.0f);
        g.setColour (charcoal);
        g.drawEllipse (236.0f + (float) i * 16.0f - 30.0f, 58.0f, 10.0f, 10.0f, 2.0f);
    }
}

void vol6Cat (juce::Image& image)
{
    juce::Graphics g (image);
    const C fur (0xff5c5a60);

    // A sitting cat seen from the side, its tail curled round its feet.
    juce::Path tail;
    // The tail comes before the body so the body covers its root; the 22-wide charcoal stroke
    // under the 13-wide fur stroke leaves a 4.5-pixel outline on each side.
    tail.startNewSubPath (150, 236);
    tail.cubicTo (220, 240, 230, 190, 200, 170);
    g.setColour (charcoal);
    g.strokePath (tail, juce::PathStrokeType (22.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (fur);
    g.strokePath (tail, juce::PathStrokeType (13.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    juce::Path body;
    body.startNewSubPath (70, 96);
    body.cubicTo (40, 140, 30, 210, 50, 246);
    body.lineTo (170, 246);
    body.cubicTo (190, 200, 160, 130, 118, 96);
    body.closeSubPath();
    flat (g, body, fur);

    juce::Path head;
    head.addEllipse (46, 38, 86, 74);
    head.addTriangle (52, 64, 56, 8, 88, 44);
    head.addTriangle (126, 64, 122, 8, 92, 44);
    flat (g, head, fur);
    g.setColour (fur);
    // As in the portrait, the fur ellipse inset by 4 hides the ear outlines inside the face.
    g.fillEllipse (50, 42, 78, 66);
    g.setColour (terracotta.brighter (0.3f));
    g.fillPath (juce::Path(), {});
    g.setColour (cream);
    g.fillEllipse (78, 120, 50, 90);
    g.setColour (mustard);
    g.fillEllipse (68, 66, 14, 12);
    g.fillEllipse (98, 66, 14, 12);
    g.setColour (charcoal);
    // Slit pupils, 4 by 10, centred in the 14 by 12 eyes.
    g.fillEllipse (73, 67, 4, 10);
    g.fillEllipse (103, 67, 4, 10);
    g.setColour (terracotta);
    g.fillEllipse (86, 82, 8, 6);
    g.setColour (charcoal);
    g.drawLine (70, 240, 70, 212, 3);
    g.drawLine (110, 240, 110, 214, 3);
}

void vol6Snake (juce::Image& image)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth();
    // Each blade's tip is at 250 minus its height, so the middle blade reaches y 14.
    const float heights[] = { 150, 200, 236, 180, 130 };
    const float spread[] = { -0.32f, -0.14f, 0.0f, 0.16f, 0.34f };

    for (int i = 0; i < 5; ++i)
    {
        juce::Path blade;
        // Bases sit within 20.4 of the centre, while tips below move 70 times the spread, so the
        // blades fan out from a tight clump.
        const float bx = w * 0.5f + spread[i] * 60.0f;
        const float top = 250.0f - heights[i];
        blade.startNewSubPath (bx - 11, 200);
        blade.quadraticTo (bx - 14 + spread[i] * 40, 120, bx + spread[i] * 70, top);
        blade.quadraticTo (bx + 14 + spread[i] * 40, 120, bx + 11, 200);
        blade.closeSubPath();
        flat (g, blade, i % 2 == 0 ? olive : leafGreen, 3.5f);

        juce::Graphics::ScopedSaveState save (g);
        // The clip keeps the bands and the mustard edge inside the blade; the save is undone at
        // the end of every pass, before the next blade is drawn.
        g.reduceClipRegion (blade);
        g.setColour (sage.withAlpha (0.7f));

        for (float y = top + 20; y < 200; y += 18)
            g.drawLine (bx - 20, y, bx + 20, y - 6, 3.0f);

        g.setColour (mustard.withAlpha (0.8f));
        // Clipped to the blade, only the inner 3 pixels of this 6-wide stroke show, a mustard edge
        // over the inside of the charcoal outline.
        g.strokePath (blade, juce::PathStrokeType (6.0f));
    }

    // The pot is drawn last; its rim starts at 192, covering every blade base at 200.
    pot (g, { 26, 196, w - 52, 58 }, cream);
}

void vol6Monstera (juce::Image& image)
{
    juce::Graphics g (image);
    const float w = (float) image.getWidth();

    struct Leaf
    {
        // The point where the leaf's local origin is placed and the stem ends.
        juce::Point<float> tip;
        float size;
        float angle;
    };

    // Leaves draw in this order, so later ones overlap earlier ones.
    const Leaf leaves[] = { { { 86, 160 }, 40, -0.75f }, { { 135, 150 }, 40, 0.75f }, { { 110, 118 }, 50, 0.0f }, { { 80, 222 }, 30, -1.2f }, { { 144, 214 }, 30, 1.15f } };

    for (const auto& l : leaves)
    {
        // Stem from the pot to the leaf.
        juce::Path stem;
        stem.startNewSubPath (w * 0.5f, 236);
        // The control point 40 below the leaf keeps each stem rising from the pot before it bends
        // towards the leaf.
        stem.quadraticTo (w * 0.5f, l.tip.y + 40, l.tip.x, l.tip.y);
        g.setColour (charcoal);
        g.strokePath (stem, juce::PathStrokeType (7.0f));
        g.setColour (olive);
        g.strokePath (stem, juce::PathStrokeType (3.5f));

        // A heart-shaped leaf with slits cut towards its midrib.
        const float z = l.size;
        juce::Path shape;
        // The leaf is built pointing up (negative y) from its base at -0.15z to its tip at -1.65z,
        // mirrored about x 0.
        shape.startNewSubPath (0, -0.15f * z);
        shape.cubicTo (0.35f * z, 0.12f * z, 1.0f * z, -0.1f * z, 0.95f * z, -0.7f * z);
        shape.cubicTo (0.9f * z, -1.2f * z, 0.4f * z, -1.5f * z, 0, -1.65f * z);
        shape.cubicTo (-0.4f * z, -1.5f * z, -0.9f * z, -1.2f * z, -0.95f * z, -0.7f * z);
        shape.cubicTo (-1.0f * z, -0.1f * z, -0.35f * z, 0.12f * z, 0, -0.15f * z);
        shape.closeSubPath();
        juce::Path slits (shape);

        for (int k = 0; k < 3; ++k)
            for (float side : { -1.0f, 1.0f })
            {
                // Three rows of cuts at -0.3z, -0.68z and -1.06z (-12, -27.2 and -42.4 for size
                // 40), each a triangle from 0.3z out to 1.3z, past the leaf edge at about 0.95z.
                const float y = -z * (0.3f + 0.38f * (float) k);
                juce::Path cut;
                cut.startNewSubPath (side * z * 0.3f, y);
                cut.lineTo (side * z * 1.3f, y - z * 0.5f);
                cut.lineTo (side * z * 1.3f, y - z * 0.16f);
                cut.closeSubPath();
                slits.addPath (cut);
            }

        // With even-odd filling, each cut that overlaps the leaf cancels it there and leaves a
        // gap; cut parts outside the leaf become filled, which the clip below discards.
        slits.setUsingNonZeroWinding (false);
        // Rotates about the leaf's base, then moves the base to its point.
        const auto place = juce::AffineTransform::rotation (l.angle).translated (l.tip);
        shape.applyTransform (place);
        slits.applyTransform (place);

        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (shape);
        g.setColour (leafGreen);
        g.fillPath (slits);
        g.setColour (charcoal);
        g.strokePath (slits, juce::PathStrokeType (3.5f));
        juce::Path rib;
        rib.startNewSubPath (0, -0.15f * z);
        // The midrib stops at 1.5z, short of the tip at 1.65z.
        rib.lineTo (0, -z * 1.5f);
        rib.applyTransform (place);
        g.setColour (olive.brighter (0.3f));
        g.strokePath (rib, juce::PathStrokeType (3.0f));
    }

    // The pot's rim starts at 228, covering every stem's start at 236.
    pot (g, { 50, 232, w - 100, 62 }, terracotta);
}

void vol6Character (juce::Image& image)
{
    // The cat of the room, stretched out on the sofa with headphones on.
    juce::Graphics g (image);
    const C fur (0xff5c5a60);

    // The legs come first so the seat, whose bottom is at 320, covers their tops from 316.
    for (float x : { 60.0f, 384.0f })
    {
        g.setColour (walnut);
        g.fillRect (x, 316.0f, 16.0f, 34.0f);
    }

    // Back, seat, two arms, then the cushion, each covering the one before.
    flat (g, rect (60, 90, 340, 150, 30), slate.darker (0.15f));
    flat (g, rect (40, 200, 380, 120, 20), slate);
    flat (g, rect (20, 160, 70, 160, 26), slate.brighter (0.1f));
    flat (g, rect (370, 160, 70, 160, 26), slate.brighter (0.1f));
    flat (g, rect (300, 120, 70, 90, 18), mustard);
    g.setColour (charcoal);
    g.drawLine (230, 206, 230, 316, 3);

    // Tail hanging over the front of the seat.
    juce::Path tail;
    tail.startNewSubPath (300, 220);
    tail.cubicTo (330, 250, 300, 300, 326, 320);
    g.setColour (charcoal);
    g.strokePath (tail, juce::PathStrokeType (24.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (fur);
    g.strokePath (tail, juce::PathStrokeType (15.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    flat (g, ellipse (130, 150, 200, 80), fur);
    g.setColour (cream);
    g.fillEllipse (160, 196, 120, 26);

    juce::Path head;
    head.addEllipse (84, 108, 110, 96);
    head.addTriangle (90, 140, 92, 78, 130, 112);
    head.addTriangle (188, 140, 186, 78, 148, 112);
    flat (g, head, fur);
    g.setColour (fur);
    // The inset ellipse hides the ear outlines inside the face, as in the other cats.
    g.fillEllipse (88, 112, 102, 88);

    // Closed, happy eyes.
    g.setColour (charcoal);

    for (float x : { 118.0f, 160.0f })
    {
        juce::Path eye;
        // Angles are clockwise from twelve o'clock, so an arc from -1.3 to 1.3 passes over the top
        // and bulges upward.
        eye.addCentredArc (x, 152, 10, 7, 0, -1.3f, 1.3f, true);
        g.strokePath (eye, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (terracotta);
    g.fillEllipse (133, 162, 12, 8);

    // Headphones.
    juce::Path band;
    // The band's ends at ±1.45 rad land near x 77 and 201, about 7 above the centre, inside the
    // two cups drawn next.
    band.addCentredArc (139, 150, 62, 62, 0, -1.45f, 1.45f, true);
    g.setColour (charcoal);
    g.strokePath (band, juce::PathStrokeType (10.0f));
    flat (g, rect (68, 132, 24, 46, 10), terracotta, 4.0f);
    flat (g, rect (186, 132, 24, 46, 10), terracotta, 4.0f);

    // Music notes drifting up.
    for (auto [x, y] : { std::pair { 230.0f, 80.0f }, { 270.0f, 46.0f } })
    {
        // Each note is a head, a stem rising 34 from its right side, and a flag at the stem top.
        g.setColour (charcoal);
        g.fillEllipse (x, y, 18, 14);
        g.fillRect (x + 14, y - 34, 4.0f, 40.0f);
        g.fillRect (x + 14, y - 34, 16.0f, 6.0f);
    }
}

void vol6Logo (juce::Image& image)
{
    juce::Graphics g (image);

    // A record sliding out of its sleeve.
    const juce::Point<float> centre (262, 170);
    // The record is 280 across, centred on (262, 170), so it spans x 122..402.
    flat (g, ellipse (centre.x - 140, centre.y - 140, 280, 280), charcoal.brighter (0.1f), 8.0f);
    g.setColour (dark.brighter (0.2f));

    for (int i = 1; i < 6; ++i)
    {
        // Grooves run from radius 116 down to 60, outside the label's radius of 44.
        const float r = 130.0f - (float) i * 14.0f;
        g.drawEllipse (centre.x - r, centre.y - r, 2 * r, 2 * r, 2.5f);
    }

    flat (g, ellipse (centre.x - 44, centre.y - 44, 88, 88), terracotta, 6.0f);
    g.setColour (charcoal);
    g.fillEllipse (centre.x - 8, centre.y - 8, 16, 16);
    g.setColour (cream.withAlpha (0.25f));
    juce::Path shine;
    // A short arc from -0.9 to -0.2 rad, at the upper left, as a highlight.
    shine.addCentredArc (centre.x, centre.y, 110, 110, 0, -0.9f, -0.2f, true);
    g.strokePath (shine, juce::PathStrokeType (10.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The sleeve, drawn after the record, spans x 14..294, so only the record's right part shows,
    // as if sliding out.
    flat (g, rect (14, 30, 280, 280, 10), slate, 8.0f);
    g.setColour (sage);
    g.fillEllipse (60, 76, 120, 120);
    g.setColour (mustard);
    g.fillRect (60.0f, 226.0f, 188.0f, 14.0f);
    g.setColour (cream);
    g.fillRect (60.0f, 252.0f, 120.0f, 10.0f);
    // The "6" goes in the same box as the sage circle.
    drawTextCentred (g, "6", { 60, 76, 120, 120 }, font (Face::sansBold, 96.0f), charcoal);
}
} // namespace artgen
