// The nine pack covers: 160 x 160, opaque, each in its pack skin's palette.

#include "Pictures.h"

#include <array>
#include <map>

namespace artgen
{
namespace
{
using C = juce::Colour;

juce::Path rounded (juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}

// Centres text in box using the font for face and size; tracking defaults to none.
void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, Face face, float size, C colour, float tracking = 0.0f)
{
    drawTextCentred (g, text, box, font (face, size), colour, tracking);
}

// A raised pad: soft shadow, body, top highlight, rim.
void puffyPad (juce::Image& image, juce::Rectangle<float> r, C colour, float corner)
{
    shadow (image, rounded (r, corner), C (0x80000000).withAlpha (0.35f), 5.0f, { 0.0f, 3.0f });
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.35f), r.getX(), r.getY(), colour.darker (0.25f), r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, corner);
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    g.fillRoundedRectangle (r.reduced (r.getWidth() * 0.18f, 0).withHeight (r.getHeight() * 0.18f).translated (0, r.getHeight() * 0.08f),
                            r.getHeight() * 0.09f);
    g.setColour (colour.darker (0.6f).withAlpha (0.6f));
    g.drawRoundedRectangle (r, corner, 1.0f);
}
} // namespace

void coverStarter (juce::Image& image)
{
    const C ground (0xff161414), cream (0xfff2ead8), pink (0xfff3a7a5);
    const C pastels[] = { C (0xfff6a8c0), C (0xffffcfa3), C (0xffa9e5cf), C (0xffc9b6ec) };

    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (C (0xff2a211c), 80, 40, ground, 0, 160, true));
        g.fillAll();
    }

    grain (image, cream.withAlpha (0.10f), 0.12f, 11);

    // The 3 x 3 grid spans x 30 to 130 and y 16 to 101. Colours cycle by (row + col * 2) % 4; for
    // example row 0, col 1 gets pastel 2.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            const auto r = juce::Rectangle<float> (30.0f + (float) col * 35.0f, 16.0f + (float) row * 30.0f, 30.0f, 25.0f);
            const auto colour = pastels[(row + col * 2) % 4];
            // Only the centre pad is shown pressed: 2 px lower and brighter, under the sparkle.
            const bool hit = row == 1 && col == 1;
            puffyPad (image, hit ? r.translated (0, 2) : r, hit ? colour.brighter (0.25f) : colour, 6.0f);
        }

    // The glow goes onto the image before the Graphics below is made, so the cream sparkle lands
    // on top of it.
    glow (image, sparkle ({ 82.5f, 59.5f }, 16.0f, 0.18f), pink.withAlpha (0.9f), 6.0f);
    juce::Graphics g (image);
    g.setColour (cream);
    g.fillPath (sparkle ({ 82.5f, 59.5f }, 12.0f, 0.16f));
    g.setColour (pink);
    g.fillPath (sparkle ({ 128.0f, 16.0f }, 7.0f, 0.18f));
    g.fillPath (sparkle ({ 22.0f, 98.0f }, 5.0f, 0.18f));

    label (g, "STARTER", { 0, 106, 160, 28 }, Face::sansBold, 22.0f, cream, 0.08f);
    label (g, "DRUM KIT", { 0, 134, 160, 14 }, Face::sans, 10.0f, pink, 0.35f);
}

void coverVol1 (juce::Image& image)
{
    const C sage (0xff5f7961), cream (0xffeee9e2), ink (0xff1d1d1b), green (0xff4c604d);

    {
        juce::Graphics g (image);
        g.fillAll (sage);
    }

    grain (image, cream.withAlpha (0.35f), 0.10f, 12);
    // The card gets a solid green copy 5 px down and right, then grain limited to the card's own
    // rectangle.
    const auto card = juce::Rectangle<float> (22, 14, 116, 132);
    {
        juce::Graphics g (image);
        g.setColour (green);
        g.fillRect (card.translated (5, 5));
        g.setColour (cream);
        g.fillRect (card);
    }
    grain (image, C (0xff8a7a5a).withAlpha (0.25f), 0.06f, 13, card.toNearestInt());

    const auto cabinet = juce::Rectangle<float> (54, 24, 52, 76);
    shadow (image, rounded (cabinet, 4.0f), ink.withAlpha (0.4f), 4.0f, { 2.0f, 3.0f });
    juce::Graphics g (image);
    g.setColour (ink);
    g.fillRoundedRectangle (cabinet, 4.0f);

    // Each cone is an outer ring, a shaded disc at 80% of its diameter, a cream rim and a centre
    // cap at 25%.
    const auto cone = [&] (juce::Point<float> c, float r)
    {
        g.setColour (C (0xff3b3d36));
        g.fillEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));
        g.setGradientFill (juce::ColourGradient (C (0xff5b5d55), c.x - r * 0.4f, c.y - r * 0.4f, ink, c.x + r, c.y + r, true));
        g.fillEllipse (juce::Rectangle<float> (1.6f * r, 1.6f * r).withCentre (c));
        g.setColour (cream.withAlpha (0.8f));
        g.drawEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c), 1.2f);
        g.setColour (C (0xff2a2c26));
        g.fillEllipse (juce::Rectangle<float> (0.5f * r, 0.5f * r).withCentre (c));
    };

    cone ({ 80, 42 }, 9.0f);
    // With radius 17 at y 76, the larger cone reaches y 93, inside the cabinet's bottom at 100.
    cone ({ 80, 76 }, 17.0f);

    g.setColour (ink);
    // The two rules frame the title and subtitle between y 108 and 136.
    g.fillRect (30.0f, 108.0f, 100.0f, 1.5f);
    g.fillRect (30.0f, 136.0f, 100.0f, 1.5f);
    label (g, "VOL. 1", { 30, 110, 100, 18 }, Face::condensedBold, 17.0f, ink, 0.05f);
    label (g, "DRUM KIT", { 30, 127, 100, 9 }, Face::condensedBold, 8.0f, green, 0.35f);
}

void coverVol2 (juce::Image& image)
{
    const C black (0xff0b0b0b), cream (0xfffaf8f2), teal (0xff10cdbf), pink (0xffee8a80), red (0xffd8453a), yellow (0xfffff27a);

    {
        juce::Graphics g (image);
        g.fillAll (black);
        g.setColour (C (0xff1b1b1b));

        // The lines slope at 45°. Starting at i = -160 means the first line ends at (0, 0), so the
        // lower-left half is striped too.
        for (int i = -160; i < 160; i += 14)
            g.drawLine ((float) i, 160.0f, (float) i + 160.0f, 0.0f, 5.0f);
    }

    // The sticker: a pink dome over a red band, a cream rim and a teal shadow.
    juce::Path sticker;
    sticker.startNewSubPath (30, 72);
    // The arc runs from 9 o'clock over the top to 3 o'clock around (80, 72) with radius 50, a dome
    // on the 30 to 130 base. The lines below close it with rounded bottom corners at y 96.
    sticker.addCentredArc (80, 72, 50, 50, 0, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    sticker.lineTo (130, 90);
    sticker.quadraticTo (130, 96, 124, 96);
    sticker.lineTo (36, 96);
    sticker.quadraticTo (30, 96, 30, 90);
    sticker.closeSubPath();
    juce::Path rim;
    // The 12 px stroke joined with the sticker fill makes a cream border 6 px wide outside it. A
    // teal copy shifted (6, 6) sits behind.
    juce::PathStrokeType (12.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (rim, sticker);
    rim.addPath (sticker);

    juce::Graphics g (image);
    g.setColour (teal);
    g.fillPath (rim, juce::AffineTransform::translation (6, 6));
    g.setColour (cream);
    g.fillPath (rim);

    {
        // Clipping to the sticker trims the red band's square corners to the sticker's rounded
        // ones. The saved state is restored at the brace, so later drawing is not clipped.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (sticker);
        g.setColour (pink);
        g.fillPath (sticker);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.fillEllipse (48, 34, 24, 12);
        g.setColour (red);
        g.fillRect (30.0f, 72.0f, 100.0f, 24.0f);
        g.setColour (red.darker (0.3f));
        g.fillRect (30.0f, 72.0f, 100.0f, 2.0f);
    }

    g.setColour (cream);
    g.fillRoundedRectangle (62.0f, 77.0f, 36.0f, 14.0f, 3.0f);
    label (g, "DRUM KIT", { 62, 77, 36, 14 }, Face::sansBold, 6.0f, black, 0.1f);

    // The teal copy 2 px lower is drawn first, so it shows as a shadow under the cream title.
    label (g, "VOL. 2", { 0, 112, 160, 30 }, Face::sansBold, 26.0f, teal, 0.02f);
    label (g, "VOL. 2", { 0, 110, 160, 30 }, Face::sansBold, 26.0f, cream, 0.02f);
    g.setColour (yellow);
    g.fillPath (star ({ 136, 26 }, 9, 4, 5));
    g.fillPath (star ({ 22, 126 }, 6, 2.5f, 5));
}

void coverVol3 (juce::Image& image)
{
    const C grey (0xffe8e8e1), white (0xfff7f7f2), blue (0xff77a3bf), deep (0xff3f5f7a), coral (0xffe27b70), green (0xff8cb57a),
        soft (0xffb4c8d1);

    {
        juce::Graphics g (image);
        g.fillAll (grey);
    }

    const auto window = juce::Rectangle<float> (16, 14, 128, 96);
    shadow (image, rounded (window, 10), deep.withAlpha (0.18f), 6.0f, { 0, 3 });
    juce::Graphics g (image);
    g.setColour (white);
    g.fillRoundedRectangle (window, 10);
    g.setColour (blue);
    g.drawRoundedRectangle (window, 10, 1.2f);

    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
        {
            // A 2 x 4 grid of 24 px tiles at 28 px steps, spanning x 26 to 134. Tile 2 is coral
            // and tile 5 is green with a white leaf.
            const auto r = juce::Rectangle<float> (26.0f + (float) col * 28.0f, 26.0f + (float) row * 28.0f, 24.0f, 24.0f);
            const int index = row * 4 + col;
            const auto fill = index == 2 ? coral : index == 5 ? green
                                                              : soft;
            g.setColour (fill);
            g.fillRoundedRectangle (r, 6);
            // Plain tiles get a blue outline; the two coloured ones get a darker shade of their
            // own fill.
            g.setColour (fill == soft ? blue : fill.darker (0.3f));
            g.drawRoundedRectangle (r, 6, 1.2f);

            if (index == 5)
            {
                g.setColour (white);
                g.fillPath (leaf (r.getCentre().translated (-3, 6), 13, 8, 0.6f));
            }
        }

    // A knob with a white pointer and a coral dot riding outside it.
    const juce::Point<float> knob (124, 96);
    g.setColour (blue);
    g.fillEllipse (juce::Rectangle<float> (28, 28).withCentre (knob));
    g.setColour (white);
    g.drawLine (knob.x, knob.y, knob.x + 8, knob.y - 8, 2.5f);
    g.setColour (coral);
    // The dot is (13, -13) from the knob centre, about 18.4 px away, so it sits outside the knob's
    // 14 px radius.
    g.fillEllipse (juce::Rectangle<float> (6, 6).withCentre (knob + juce::Point<float> (13, -13)));

    label (g, "Vol-3", { 0, 114, 160, 28 }, Face::sansBold, 24.0f, deep);
    label (g, "Drum-Kit", { 0, 140, 160, 14 }, Face::sansBold, 10.0f, blue, 0.1f);
}

void coverVol4 (juce::Image& image)
{
    const C top (0xffd75f3e), bottom (0xfff3c272), hill (0xff4c7448), brown (0xff6b4128), cream (0xfff6ecd8), petal (0xffffffff),
        yellow (0xffffc928);

    {
        juce::Graphics g (image);
        // The sky gradient ends at y 140 with an extra stop at 0.55; below 140 it keeps the bottom
        // colour.
        juce::ColourGradient skyFill (top, 0, 0, bottom, 0, 140, false);
        skyFill.addColour (0.55, C (0xffeb9550));
        g.setGradientFill (skyFill);
        g.fillAll();
    }

    for (auto [box, seed] : { std::pair { juce::Rectangle<float> (-14, 18, 80, 36), 41 }, { { 96, 40, 76, 32 }, 42 } })
    {
        // The shadow and the fill are both made with cloud from the same box and number.
        shadow (image, cloud (box, seed), C (0x60c0603a), 4.0f, { 0, 3 });
        juce::Graphics g (image);
        g.setColour (cream);
        g.fillPath (cloud (box, seed));
    }

    {
        juce::Path ground;
        ground.startNewSubPath (0, 128);
        // The hill is lower in the middle, bulging up from y 128 at the left edge and 124 at the
        // right.
        ground.quadraticTo (80, 104, 160, 124);
        ground.lineTo (160, 160);
        ground.lineTo (0, 160);
        ground.closeSubPath();
        juce::Graphics g (image);
        g.setColour (hill);
        g.fillPath (ground);
        g.setColour (hill.darker (0.3f));
        g.strokePath (ground, juce::PathStrokeType (1.5f));
    }

    // A smiling daisy.
    const juce::Point<float> centre (80, 72);
    juce::Path petals;

    // The petals are 38 long around (80, 72) and reach y 110, so they cover the top of the stem
    // drawn from y 100.
    for (int i = 0; i < 12; ++i)
        petals.addPath (leaf (centre, 38, 15, juce::MathConstants<float>::twoPi * (float) i / 12.0f));

    shadow (image, petals, brown.withAlpha (0.35f), 4.0f, { 1, 3 });
    juce::Graphics g (image);
    g.setColour (C (0xff3f8a36));
    g.drawLine (80, 100, 80, 130, 4);
    g.setColour (petal);
    g.fillPath (petals);
    g.setColour (brown.withAlpha (0.5f));
    g.strokePath (petals, juce::PathStrokeType (1.0f));
    g.setColour (yellow);
    g.fillEllipse (juce::Rectangle<float> (34, 34).withCentre (centre));
    g.setColour (brown);
    g.drawEllipse (juce::Rectangle<float> (34, 34).withCentre (centre), 1.5f);
    smileyFace (g, centre.translated (0, -4), 0.17f, brown, C (0xffff8a7a).withAlpha (0.6f));

    const auto pill = juce::Rectangle<float> (40, 128, 80, 24);
    g.setColour (brown.withAlpha (0.4f));
    // The pill is drawn twice: a brown copy 2 px lower, then the cream one over it.
    g.fillRoundedRectangle (pill.translated (0, 2), 12);
    g.setColour (cream);
    g.fillRoundedRectangle (pill, 12);
    g.setColour (brown);
    g.drawRoundedRectangle (pill, 12, 1.5f);
    label (g, "VOL. 4", pill, Face::sansBold, 15.0f, brown);

    // Two small bees.
    for (auto [p, s] : { std::pair { juce::Point<float> (132, 22), 1.0f }, { { 24, 96 }, 0.8f } })
    {
        g.setColour (C (0xccffffff));
        g.fillEllipse (p.x - 3 * s, p.y - 7 * s, 6 * s, 6 * s);
        g.fillEllipse (p.x + 1 * s, p.y - 8 * s, 6 * s, 6 * s);
        g.setColour (yellow);
        g.fillEllipse (p.x - 6 * s, p.y - 3 * s, 13 * s, 8 * s);
        g.setColour (brown);
        g.fillRect (p.x - 2 * s, p.y - 3 * s, 2 * s, 8 * s);
        g.fillRect (p.x + 2 * s, p.y - 3 * s, 2 * s, 8 * s);
    }
}

void coverVol5 (juce::Image& image)
{
    const C cream (0xfff6e7cc), brown (0xff5a3a22), amber (0xfff0a030);
    const C pads[] = { C (0xffe8842c), C (0xff4f86c6), C (0xff5cc4a0), C (0xff9ccc3c) };

    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (C (0xfffff4de), 80, 50, C (0xffe2c9a0), 0, 190, true));
        g.fillAll();
    }

    for (int i = 0; i < 4; ++i)
    {
        // i % 2 picks the column and i / 2 the row of a 2 x 2 grid of pads.
        const auto r = juce::Rectangle<float> (30.0f + (float) (i % 2) * 52.0f, 14.0f + (float) (i / 2) * 46.0f, 46.0f, 40.0f);
        // The face is the pad without its bottom 6 px, so the darker full pad shows as a 6 px base
        // under it.
        const auto face = r.withTrimmedBottom (6);
        shadow (image, rounded (r, 10), brown.withAlpha (0.45f), 6.0f, { 2, 4 });
        juce::Graphics g (image);
        g.setColour (pads[i].darker (0.45f));
        g.fillRoundedRectangle (r, 10);
        g.setGradientFill (juce::ColourGradient (pads[i].brighter (0.4f), face.getX(), face.getY(), pads[i], face.getX(), face.getBottom(), false));
        g.fillRoundedRectangle (face, 10);
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        g.fillRoundedRectangle (face.reduced (9, 0).withHeight (6).translated (0, 4), 3);
    }

    auto title = textPath ("VOL.5", font (Face::sansBold, 34.0f), { 0, 108, 160, 40 });
    auto extruded = title;

    // Four copies of the title, stepped (0.5, 1) px apart out to (2, 4), make a brown extrusion;
    // the gradient title is then filled on top.
    for (int d = 1; d <= 4; ++d)
        extruded.addPath (title, juce::AffineTransform::translation ((float) d * 0.5f, (float) d));

    shadow (image, extruded, brown.withAlpha (0.5f), 4.0f, { 1, 3 });
    juce::Graphics g (image);
    g.setColour (brown);
    g.fillPath (extruded);
    g.setGradientFill (juce::ColourGradient (amber.brighter (0.5f), 0, 112, amber, 0, 140, false));
    g.fillPath (title);
    g.setColour (cream.withAlpha (0.7f));
    g.strokePath (title, juce::PathStrokeType (0.8f));
}

void coverVol6 (juce::Image& image)
{
    const C wall (0xffd9c7b3), slate (0xff6a7394), sage (0xffaec49c), olive (0xff7e8b6f), cream (0xffe6dccb), wood (0xffc0915f),
        dark (0xff3b3a3d);

    {
        juce::Graphics g (image);
        g.fillAll (wall);
        g.setColour (C (0xffe0d2c2));

        for (float x : { 30.0f, 92.0f })
        {
            // Each shaft is 34 px wide and slants 30 px to the left between top and bottom.
            juce::Path shaft;
            shaft.startNewSubPath (x, 0);
            shaft.lineTo (x + 34, 0);
            shaft.lineTo (x + 4, 160);
            shaft.lineTo (x - 30, 160);
            shaft.closeSubPath();
            g.fillPath (shaft);
        }

        // A low wooden cabinet with the turntable on top.
        g.setColour (wood);
        g.fillRect (14, 100, 132, 40);
        g.setColour (wood.darker (0.3f));
        g.drawLine (14, 118, 146, 118, 1);
        g.drawLine (80, 100, 80, 140, 1);
        g.fillRect (20, 140, 6, 14);
        g.fillRect (134, 140, 6, 14);
        g.setColour (olive);
        g.fillEllipse (40, 106, 8, 8);
        g.fillEllipse (112, 106, 8, 8);
    }

    const auto plinth = juce::Rectangle<float> (26, 70, 108, 30);
    shadow (image, rounded (plinth, 3), dark.withAlpha (0.4f), 4, { 0, 2 });
    juce::Graphics g (image);
    g.setColour (slate);
    g.fillRoundedRectangle (plinth, 3);
    g.setColour (dark);
    g.fillEllipse (36, 66, 62, 16);
    g.setColour (C (0xff3b3a37));

    // Four grooves shrink by 8 px in width and 2 px in height each, all centred on the label at
    // (67, 74).
    for (int i = 0; i < 4; ++i)
        g.drawEllipse (juce::Rectangle<float> (54.0f - (float) i * 8.0f, 12.0f - (float) i * 2.0f).withCentre ({ 67, 74 }), 0.6f);

    g.setColour (olive);
    g.fillEllipse (juce::Rectangle<float> (14, 4).withCentre ({ 67, 74 }));
    g.setColour (cream);
    // The tonearm runs down-left from a pivot at about (118, 68).
    g.drawLine (118, 68, 104, 80, 2.0f);
    g.fillEllipse (115, 64, 7, 7);

    // A monstera leaf leaning in from the left.
    juce::Path monstera;
    monstera.addPath (leaf ({ 20, 100 }, 52, 40, -0.35f));
    g.setColour (C (0xff4f6b3a));
    g.fillPath (monstera);
    g.setColour (wall.withAlpha (0.9f));

    // Wall-coloured strokes across the leaf cut four slits into it.
    for (int i = 0; i < 4; ++i)
        g.drawLine (6.0f + (float) i * 2.5f, 90.0f - (float) i * 10.0f, 0.0f + (float) i * 1.5f, 86.0f - (float) i * 10.0f, 2.0f);

    g.setColour (C (0xff3c522c));
    g.drawLine (20, 100, 3, 52, 1.2f);

    label (g, "VOL. 6", { 0, 12, 160, 30 }, Face::sansBold, 24.0f, slate, 0.06f);
    label (g, "DRUM KIT", { 0, 40, 160, 12 }, Face::sans, 9.0f, sage.darker (0.4f), 0.4f);
}

void coverVol7 (juce::Image& image)
{
    const C sand (0xffdfd6c3), cream (0xffe8e0cf), olive (0xff56693a), light (0xff73884b), ink (0xff3d4a28);

    {
        juce::Graphics g (image);
        g.fillAll (sand);
    }

    grain (image, C (0xff5a4a30).withAlpha (0.35f), 0.14f, 17);
    const auto card = juce::Rectangle<float> (30, 34, 100, 84);
    shadow (image, rounded (card, 8), C (0xff4a3a20).withAlpha (0.35f), 6.0f, { 0, 4 });
    juce::Graphics g (image);
    g.setColour (cream);
    g.fillRoundedRectangle (card, 8);

    // Vines growing along the left and bottom edges.
    juce::Random random (71);
    juce::Path vine;
    vine.startNewSubPath (-4, 20);
    vine.cubicTo (22, 50, 4, 90, 24, 120);
    vine.cubicTo (44, 150, 100, 130, 164, 150);
    g.setColour (C (0xff3e481e));
    g.strokePath (vine, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    for (int i = 0; i < 16; ++i)
    {
        // Leaves sit at the middles of 16 equal stretches of the vine's length. They alternate
        // sides, and every third is light. Those before t = 0.45 are turned a further 1.2 rad.
        const float t = ((float) i + 0.5f) / 16.0f;
        const auto p = vine.getPointAlongPath (t * vine.getLength());
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const auto shape = leaf (p, 10.0f + 5.0f * random.nextFloat(), 7.0f, side * (0.8f + 0.4f * random.nextFloat()) + (t > 0.45f ? 0.0f : 1.2f));
        g.setColour (i % 3 == 0 ? light : olive);
        g.fillPath (shape);
    }

    // The 84 px card is split: the title in its top 54 px, the subtitle in 54 to 70, and a rule at
    // 52.
    label (g, "VOL. 7", card.withTrimmedBottom (30), Face::sansBold, 24.0f, olive, 0.02f);
    label (g, "DRUM KIT", card.withTrimmedTop (54).withTrimmedBottom (14), Face::sansBold, 9.0f, ink, 0.4f);
    g.setColour (light);
    g.fillRect (card.getCentreX() - 20, card.getY() + 52, 40.0f, 2.0f);
}

void coverVol8 (juce::Image& image)
{
    const C navy (0xff1f2a4d), cream (0xfff2ecd9), steel (0xff8fa3c8);
    juce::Graphics g (image);
    g.fillAll (navy);

    // Dithered steel border, hard pixels like the pixel skin.
    for (int y = 0; y < 160; y += 2)
        for (int x = 0; x < 160; x += 2)
        {
            const bool edge = x < 10 || y < 10 || x >= 150 || y >= 150;

            // The outer 10 px are dithered in 2 px cells where (x + y) / 2 is even. For example,
            // (0, 0) is filled and (2, 0) is not.
            if (edge && ((x + y) / 2) % 2 == 0)
            {
                g.setColour (steel);
                g.fillRect (x, y, 2, 2);
            }
        }

    g.setColour (cream);
    g.drawRect (12, 12, 136, 136, 2);

    // A hat with a star, drawn in 5-pixel blocks: c crown, s star, b brim,
    // d dithered brim, o outline.
    static const char* const hat[] = {
        "......oooooo......",
        "....oocccccccoo...",
        "...occccsccccco...",
        "...occcssscccco...",
        "...osssssssssso...",
        "...occsssssscco...",
        "...occssocssccoo..",
        "ooooooooooooooooo.",
        "obdbdbdbdbdbdbdbdo",
        "oooooooooooooooooo",
    };
    const int cell = 5;
    // 18 cells of 5 px make the hat 90 wide, so left = 80 - 45 = 35 centres it.
    const int left = 80 - 9 * cell;

    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 18; ++col)
        {
            const char c = hat[row][col];

            if (c == '.')
                continue;

            // 'c' and 'b' are cream, 'd' is steel, 's' is yellow, and any other letter ('o') is
            // brightened navy.
            g.setColour (c == 'c' || c == 'b' ? cream : c == 'd' ? steel
                                                    : c == 's'   ? C (0xffffd54a)
                                                                 : navy.brighter (0.6f));
            g.fillRect (left + col * cell, 22 + row * cell, cell, cell);
        }

    // Pixel lettering in a 5 x 7 grid, one block per set cell.
    static const std::map<char, std::array<const char*, 7>> glyphs {
        { 'V', { "#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.." } },
        { 'O', { ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." } },
        { 'L', { "#....", "#....", "#....", "#....", "#....", "#....", "#####" } },
        { '.', { ".....", ".....", ".....", ".....", ".....", ".##..", ".##.." } },
        { '8', { ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###." } },
        { 'D', { "####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####." } },
        { 'R', { "####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#" } },
        { 'U', { "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." } },
        { 'M', { "#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#" } },
        { 'K', { "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#" } },
        { 'I', { ".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###." } },
        { 'T', { "#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.." } },
        { 'N', { "#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#" } },
        { 'E', { "#####", "#....", "#....", "####.", "#....", "#....", "#####" } },
        { 'S', { ".####", "#....", "#....", ".###.", "....#", "....#", "####." } },
        { 'H', { "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#" } },
    };

    const auto pixelText = [&] (const juce::String& text, int y, int scale, C colour)
    {
        // Each glyph is 5 cells wide with a 1-cell gap, so n letters take (6n - 1) × scale. For
        // "VOL. 8" at scale 3 that is 105 px, starting at x 28.
        const int width = (6 * text.length() - 1) * scale;
        int x = 80 - width / 2;
        g.setColour (colour);

        for (const auto c : text)
        {
            const auto glyph = glyphs.find ((char) c);

            // A character missing from glyphs, such as a space, draws nothing but still advances 6
            // × scale.
            if (glyph != glyphs.end())
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (glyph->second[(size_t) row][col] == '#')
                            g.fillRect (x + col * scale, y + row * scale, scale, scale);

            x += 6 * scale;
        }
    };

    // The three lines, 7 cells tall, fill y 80 to 101, 112 to 126 and 130 to 137, so they do not
    // overlap.
    pixelText ("VOL. 8", 80, 3, cream);
    pixelText ("DRUM KIT", 112, 2, steel);
    pixelText ("ONE SHOTS", 130, 1, steel);
}
} // namespace artgen
