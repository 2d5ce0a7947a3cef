// The characters and the Vol. 1 photograph: organic subjects drawn in code.
// One mascot builder gives each pack its own character through palette,
// headgear and finish (flat ink outlines or puffy shading).

#include "Pictures.h"

namespace artgen
{
namespace
{
using C = juce::Colour;

// Chooses which extra shapes mascot draws: ears or petals behind the head, a dome or sprout over
// it, and for roundEars a muzzle and nose as well.
enum class Headgear
{
    bunnyEars,
    dome,
    sprout,
    petals,
    roundEars
};

// The fields are filled positionally by the pack functions below: body, belly, ink, cheek, accent,
// sticks and headgear, then optionally puffy, outlineWidth and face.
struct Mascot
{
    C body;
    C belly;
    // The outline colour in flat mode, the shadow tint in puffy mode, and the face colour given to
    // smileyFace.
    C ink;
    // Fills the inner ears and is passed to smileyFace at 0.8 alpha.
    C cheek;
    C accent;
    C sticks;
    Headgear headgear;
    bool puffy = false;
    // A width in pixels, used only by the flat finish and not scaled by the mascot's unit.
    float outlineWidth = 7.0f;
    // While this stays transparent, the head is filled with body.
    C face = juce::Colours::transparentBlack;
};

// Fills a shape either flat with an ink outline or with soft 3D shading.
void shape (juce::Image& image, juce::Graphics& g, const juce::Path& p, C colour, const Mascot& m)
{
    // Puffy finish: a radial gradient, bright at a point 30% across and 20% down the bounds,
    // darkens toward the bottom-right corner, with a thin 2 px rim in place of the ink outline.
    // The image is not used on this path.
    if (m.puffy)
    {
        const auto b = p.getBounds();
        juce::ColourGradient fill (colour.brighter (0.35f), b.getX() + b.getWidth() * 0.3f, b.getY() + b.getHeight() * 0.2f, colour.darker (0.35f), b.getRight(), b.getBottom(), true);
        g.setGradientFill (fill);
        g.fillPath (p);
        g.setColour (colour.darker (0.6f).withAlpha (0.6f));
        g.strokePath (p, juce::PathStrokeType (2.0f));
        juce::ignoreUnused (image);
        return;
    }

    // The flat stroke is centred on the edge, so half of outlineWidth lies over the fill.
    g.setColour (colour);
    g.fillPath (p);
    g.setColour (m.ink);
    g.strokePath (p, juce::PathStrokeType (m.outlineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Path ellipse (juce::Rectangle<float> r)
{
    juce::Path p;
    p.addEllipse (r);
    return p;
}

// The curve is stroked into a filled outline so that shape can fill and outline an arm like any
// other part.
juce::Path limb (juce::Point<float> from, juce::Point<float> bend, juce::Point<float> to, float thickness)
{
    juce::Path centre;
    centre.startNewSubPath (from);
    centre.quadraticTo (bend, to);
    juce::Path out;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (out, centre);
    return out;
}

// Parts are painted back to front: shadow, ears or petals, sticks, feet, body, belly, arms, head,
// dome or sprout, face, and the puffy highlight. Each part covers the ones before it, so
// reordering them changes which parts show.
void mascot (juce::Image& image, const Mascot& m)
{
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    // Ears and sprouts rise well above the head: leave room for them.
    const bool tall = m.headgear == Headgear::bunnyEars || m.headgear == Headgear::sprout;
    // The design is 380 units wide and 400 tall, or 470 with tall headgear, and unit fits it to
    // the image. For a 760 x 800 image, unit = min(2, 2) = 2; with bunny ears it is min(2, 800 /
    // 470 ≈ 1.70) = 1.70.
    const float unit = juce::jmin (w / 380.0f, h / (tall ? 470.0f : 400.0f));
    const float cx = w * 0.5f;
    const auto u = [unit] (float v)
    { return v * unit; };
    // With h = 800 and unit 2, top = 400 - 380 = 20. Tall headgear starts 40 units lower, leaving
    // room above the head.
    const float top = h * 0.5f - u (tall ? 150.0f : 190.0f);

    // The head spans 60 to 240 units below top and the body 210 to 360, so they overlap by 30
    // units, and the head, drawn later, hides the join.
    const auto headBox = juce::Rectangle<float> (u (210), u (180)).withCentre ({ cx, top + u (150) });
    const auto bodyBox = juce::Rectangle<float> (u (170), u (150)).withCentre ({ cx, top + u (285) });

    // The shadow of head and body together goes onto the image first, so every other part paints
    // over it.
    if (m.puffy)
    {
        juce::Path all;
        all.addEllipse (headBox);
        all.addEllipse (bodyBox);
        shadow (image, all, m.ink.withAlpha (0.35f), u (12), { u (6), u (12) });
    }

    juce::Graphics g (image);

    // Headgear behind the head.
    if (m.headgear == Headgear::bunnyEars)
        for (float side : { -1.0f, 1.0f })
        {
            juce::Path ear;
            // The ear is built around the origin with its base just below it. Rotating by ±0.28
            // rad before moving it to the head top tilts each ear outward from its base.
            ear.addEllipse (-u (30), -u (120), u (60), u (130));
            ear.applyTransform (juce::AffineTransform::rotation (side * 0.28f).translated (cx + side * u (52), headBox.getY() + u (30)));
            shape (image, g, ear, m.body, m);
            juce::Path inner;
            // The inner ear is narrower and gets the same transform, so it stays inside the outer
            // one.
            inner.addEllipse (-u (14), -u (100), u (28), u (90));
            inner.applyTransform (juce::AffineTransform::rotation (side * 0.28f).translated (cx + side * u (52), headBox.getY() + u (30)));
            g.setColour (m.cheek);
            g.fillPath (inner);
        }
    else if (m.headgear == Headgear::roundEars)
        for (float side : { -1.0f, 1.0f })
        {
            // The ears sit 76 units to each side; the head, drawn later, hides their lower halves.
            // The inner disc is nudged 3 units toward the middle and 4 down.
            const juce::Point<float> centre (cx + side * u (76), headBox.getY() + u (26));
            shape (image, g, ellipse (juce::Rectangle<float> (u (72), u (72)).withCentre (centre)), m.body, m);
            g.setColour (m.belly);
            g.fillEllipse (juce::Rectangle<float> (u (38), u (38)).withCentre (centre.translated (-side * u (3), u (4))));
        }
    else if (m.headgear == Headgear::petals)
    {
        juce::Path petals;

        // Twelve leaves at 30° steps around the head centre make a ring; the head covers their
        // inner ends.
        for (int i = 0; i < 12; ++i)
            petals.addPath (leaf (headBox.getCentre(), u (150), u (62), juce::MathConstants<float>::twoPi * (float) i / 12.0f));

        shape (image, g, petals, m.accent, m);
    }

    // Drumsticks held up in both hands.
    const juce::Point<float> leftHand (cx - u (110), top + u (250));
    const juce::Point<float> rightHand (cx + u (110), top + u (250));

    // Each stick runs from the hand up and outward by (40, 110) units.
    for (auto [hand, tip] : { std::pair { leftHand, leftHand + juce::Point<float> (-u (40), -u (110)) },
                              { rightHand, rightHand + juce::Point<float> (u (40), -u (110)) } })
    {
        juce::Path stick;
        // The stick starts 15% of its length beyond the hand, away from the tip. For the left
        // hand, hand - tip = (40, 110), so the butt pokes out by (6, 16.5) units.
        stick.startNewSubPath (hand + (hand - tip) * 0.15f);
        stick.lineTo (tip);
        juce::Path stroked;
        juce::PathStrokeType (u (14), juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, stick);
        shape (image, g, stroked, m.sticks, m);
        shape (image, g, ellipse (juce::Rectangle<float> (u (22), u (22)).withCentre (tip)), m.sticks.brighter (0.2f), m);
    }

    // Feet, body, belly.
    for (float side : { -1.0f, 1.0f })
        shape (image, g, ellipse (juce::Rectangle<float> (u (66), u (40)).withCentre ({ cx + side * u (44), bodyBox.getBottom() - u (4) })), m.body.darker (0.15f), m);

    shape (image, g, ellipse (bodyBox), m.body, m);
    g.setColour (m.belly);
    g.fillEllipse (bodyBox.reduced (u (34), u (30)).translated (0, u (16)));

    // Arms reach out to the hands.
    for (auto [from, to, side] : { std::tuple { juce::Point<float> (cx - u (70), top + u (270)), leftHand, -1.0f },
                                   { juce::Point<float> (cx + u (70), top + u (270)), rightHand, 1.0f } })
    {
        shape (image, g, limb (from, { from.x + side * u (30), from.y + u (20) }, to, u (30)), m.body, m);
        shape (image, g, ellipse (juce::Rectangle<float> (u (34), u (34)).withCentre (to)), m.body.brighter (0.1f), m);
    }

    // Head and face.
    shape (image, g, ellipse (headBox), m.face.isTransparent() ? m.body : m.face, m);

    if (m.headgear == Headgear::dome)
    {
        juce::Path dome;
        // JUCE measures pie angles clockwise from 12 o'clock, so ±0.95·π/2 spans the top half.
        // Inner radius 0 makes it a solid cap, trimmed 10 units short of the head box bottom.
        dome.addPieSegment (headBox.reduced (u (6)).withTrimmedBottom (u (10)), -juce::MathConstants<float>::halfPi * 0.95f, juce::MathConstants<float>::halfPi * 0.95f, 0.0f);
        shape (image, g, dome, m.accent, m);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.fillEllipse (headBox.getX() + u (50), headBox.getY() + u (24), u (44), u (20));
    }
    else if (m.headgear == Headgear::sprout)
    {
        juce::Path stem;
        stem.startNewSubPath (cx, headBox.getY() + u (4));
        // The stem rises 52 units above the head, and the two leaves near its top lean opposite
        // ways.
        stem.quadraticTo (cx - u (4), headBox.getY() - u (30), cx + u (2), headBox.getY() - u (52));
        g.setColour (m.ink);
        g.strokePath (stem, juce::PathStrokeType (u (9)));
        shape (image, g, leaf ({ cx + u (2), headBox.getY() - u (46) }, u (70), u (40), -1.1f), m.accent, m);
        shape (image, g, leaf ({ cx + u (2), headBox.getY() - u (52) }, u (62), u (36), 1.0f), m.accent.brighter (0.15f), m);
    }

    else if (m.headgear == Headgear::roundEars)
    {
        // A cub's muzzle round the smile, with a nose above it.
        g.setColour (m.belly);
        // The muzzle is centred 30 units below the head centre and the nose 16 below it, both
        // drawn before the face so the smile lies on top.
        g.fillEllipse (juce::Rectangle<float> (u (80), u (54)).withCentre ({ cx, headBox.getCentreY() + u (30) }));
        g.setColour (m.ink);
        g.fillEllipse (juce::Rectangle<float> (u (20), u (13)).withCentre ({ cx, headBox.getCentreY() + u (16) }));
    }

    // unit is passed as the face's scale, so the face grows with the rest of the mascot.
    smileyFace (g, { cx, headBox.getCentreY() + u (6) }, unit, m.ink, m.cheek.withAlpha (0.8f));

    // The highlight comes last so it shines over the face too.
    if (m.puffy)
    {
        g.setColour (juce::Colours::white.withAlpha (0.4f));
        g.fillEllipse (headBox.getX() + u (40), headBox.getY() + u (18), u (70), u (30));
    }
}
} // namespace

void starterCharacter (juce::Image& image)
{
    mascot (image, { C (0xfff6b8cc), C (0xfffbe3ea), C (0xff161414), C (0xffee7f9f), C (0xfff3a7a5), C (0xffffe29a), Headgear::bunnyEars });
}

void vol2Character (juce::Image& image)
{
    mascot (image, { C (0xfffaf8f2), C (0xff10cdbf).withAlpha (0.35f), C (0xff0b0b0b), C (0xffee8a80), C (0xffee8a80), C (0xfffff27a), Headgear::dome });
}

void vol3Character (juce::Image& image)
{
    // Only this character narrows the flat outline, to 6 px.
    mascot (image, { C (0xff77a3bf), C (0xfff7f7f2), C (0xff3f5f7a), C (0xffe27b70), C (0xff8cb57a), C (0xfff7f7f2), Headgear::sprout, false, 6.0f });
}

void vol4Character (juce::Image& image)
{
    // The only character that sets face, so its head differs from its body.
    mascot (image,
            { C (0xff6fa35a), C (0xfffbe3b0), C (0xff6b4128), C (0xffff8a7a), juce::Colours::white, C (0xfff2b544), Headgear::petals, false, 7.0f, C (0xffffc928) });
}

void vol5Character (juce::Image& image)
{
    // A puffy amber bear cub with a cream belly, cream ears and cream sticks.
    mascot (image, { C (0xfff2ad55), C (0xfff6ecda), C (0xff4a4038), C (0xffe8846a), C (0xffc9853a), C (0xfff6ecda), Headgear::roundEars, true });
}

// Drawn in fixed pixel coordinates reaching about x 404 and y 300, not scaled to the image size
// like mascot.
void vol7Character (juce::Image& image)
{
    // A garden snail with a crocheted-looking shell.
    const C vine (0xff3e481e), olive (0xff56693a), light (0xff73884b), cream (0xffe9e1cf), mustard (0xffc9a44a), ink (0xff3d4a28);
    juce::Path body;
    body.startNewSubPath (40, 282);
    body.cubicTo (40, 250, 120, 250, 200, 250);
    body.lineTo (330, 250);
    body.cubicTo (360, 250, 372, 200, 360, 150);
    body.cubicTo (352, 120, 392, 110, 396, 150);
    body.cubicTo (404, 220, 390, 290, 330, 296);
    body.lineTo (70, 300);
    body.cubicTo (50, 300, 40, 294, 40, 282);
    body.closeSubPath();
    // The shadow is painted onto the image before this function's Graphics exists, so the body
    // covers it.
    shadow (image, body, C (0xffcabea5), 6.0f, { 4, 8 });

    juce::Graphics g (image);
    g.setColour (light);
    g.fillPath (body);
    g.setColour (ink);
    g.strokePath (body, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Eye stalks.
    for (auto [base, tip] : { std::pair { juce::Point<float> (372, 132), juce::Point<float> (358, 60) }, { { 386, 134 }, { 398, 72 } } })
    {
        g.setColour (ink);
        // A wide ink line with a narrower light line on top gives each stalk an outline.
        g.drawLine (juce::Line<float> (base, tip), 9.0f);
        g.setColour (light);
        g.drawLine (juce::Line<float> (base, tip), 4.0f);
        g.setColour (cream);
        g.fillEllipse (juce::Rectangle<float> (22, 22).withCentre (tip));
        g.setColour (ink);
        g.drawEllipse (juce::Rectangle<float> (22, 22).withCentre (tip), 4.0f);
        g.fillEllipse (juce::Rectangle<float> (9, 9).withCentre (tip.translated (2, 1)));
    }

    juce::Path smile;
    // Angles run clockwise from 12 o'clock, so the span from 2.0 to 4.28 rad is centred on 3.14,
    // the bottom: a smile.
    smile.addCentredArc (384, 172, 12, 9, 0, 2.0f, 4.28f, true);
    g.strokePath (smile, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (C (0xffc98a6a).withAlpha (0.8f));
    g.fillEllipse (360, 176, 16, 10);

    // Shell: a spiral of yarn rows in alternating colours.
    const juce::Point<float> centre (200, 150);
    juce::Path shell;
    shell.addEllipse (juce::Rectangle<float> (236, 220).withCentre (centre));
    g.setColour (olive);
    g.fillPath (shell);
    const C rows[] = { cream, mustard, olive.brighter (0.3f), C (0xffc98a6a) };

    // 260 stitches follow a spiral of 3.2 turns whose radius shrinks from 108 to 10.8. The y
    // squash of 0.93 matches the 236 x 220 shell. The colour row steps once per turn: at t = 0.5,
    // (int) 1.6 % 4 picks row 1.
    for (int i = 0; i < 260; ++i)
    {
        const float t = (float) i / 260.0f;
        const float angle = t * juce::MathConstants<float>::twoPi * 3.2f;
        const float radius = 108.0f * (1.0f - t * 0.9f);
        const auto p = centre + juce::Point<float> (std::cos (angle) * radius, std::sin (angle) * radius * 0.93f);
        juce::Path stitch;
        stitch.addEllipse (-7, -10, 14, 20);
        stitch.applyTransform (juce::AffineTransform::rotation (angle + 0.4f).translated (p));
        const auto colour = rows[(int) (t * 3.2f) % 4];
        g.setColour (colour);
        g.fillPath (stitch);
        g.setColour (colour.darker (0.6f).withAlpha (0.5f));
        g.strokePath (stitch, juce::PathStrokeType (1.2f));
    }

    g.setColour (ink);
    // The rim is stroked after the stitches, so it covers the outer stitches' edges at the shell's
    // edge.
    g.strokePath (shell, juce::PathStrokeType (7.0f));

    // A leaf sprig on the shell.
    g.setColour (vine);
    g.fillPath (leaf ({ 200, 50 }, 50, 28, -0.5f));
    g.setColour (light);
    g.fillPath (leaf ({ 200, 50 }, 44, 24, 0.6f));
}

void vol1Photo (juce::Image& image)
{
    // A warm, grainy snapshot of a snare and a cymbal in a small room.
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    {
        // This Graphics is scoped so it is gone before glow paints onto the image.
        juce::Graphics g (image);
        juce::ColourGradient wall (C (0xff8a6a48), w * 0.35f, h * 0.3f, C (0xff2a221c), w, h, true);
        g.setGradientFill (wall);
        g.fillAll();

        // Window light and a lamp glow.
        g.setColour (C (0xfff3e2c0).withAlpha (0.25f));
        g.fillRect (30.0f, 24.0f, 90.0f, 120.0f);
        g.setColour (C (0xff2a221c).withAlpha (0.5f));
        // Two dark bars split the window into four panes.
        g.fillRect (73.0f, 24.0f, 4.0f, 120.0f);
        g.fillRect (30.0f, 82.0f, 90.0f, 4.0f);

        // Floor.
        g.setGradientFill (juce::ColourGradient (C (0xff5a3e2a), 0, h * 0.68f, C (0xff2a1e16), 0, h, false));
        g.fillRect (0.0f, h * 0.68f, w, h * 0.32f);
    }

    juce::Path lamp;
    lamp.addEllipse (240, 20, 80, 80);
    glow (image, lamp, C (0xffffd89a).withAlpha (0.6f), 30.0f);

    juce::Graphics g (image);

    // Cymbal on its stand.
    g.setColour (C (0xff1e1a16));
    g.drawLine (250, 120, 250, 270, 4);
    g.drawLine (250, 270, 224, 290, 3);
    g.drawLine (250, 270, 276, 290, 3);
    juce::Path cymbal;
    cymbal.addEllipse (180, 104, 140, 26);
    g.setGradientFill (juce::ColourGradient (C (0xfff0c870), 200, 104, C (0xff8a6420), 320, 130, false));
    g.fillPath (cymbal);
    g.setColour (C (0xfffff0c0).withAlpha (0.6f));
    g.drawEllipse (214, 110, 72, 14, 1.5f);

    // Snare drum.
    const auto shell = juce::Rectangle<float> (70, 176, 150, 70);
    // The lower ellipse rounds off the shell's base in the same gradient; the head ellipse at y
    // 162 sits on top.
    g.setGradientFill (juce::ColourGradient (C (0xffb8322a), shell.getX(), 0, C (0xff5a1410), shell.getRight(), 0, false));
    g.fillRect (shell);
    g.fillEllipse (shell.getX(), shell.getBottom() - 15.0f, shell.getWidth(), 30.0f);
    g.setColour (C (0xffd8d0c0));
    g.drawEllipse (shell.getX(), shell.getBottom() - 15.0f, shell.getWidth(), 30.0f, 3.0f);
    g.setColour (C (0xffe8e0d0));
    g.fillEllipse (70, 162, 150, 30);
    g.setColour (C (0xffb0a898));
    g.drawEllipse (70, 162, 150, 30, 3.0f);
    g.setColour (C (0xffd8d0c0));

    // Six lugs 26 px apart, from x 78 to 208, all inside the shell, which ends at x 220.
    for (int i = 0; i < 6; ++i)
        g.fillRect (78.0f + (float) i * 26.0f, 186.0f, 4.0f, 56.0f);

    g.setColour (C (0xff1e1a16));
    g.drawLine (100, 258, 86, 290, 4);
    g.drawLine (190, 258, 204, 290, 4);
    g.drawLine (145, 261, 145, 292, 4);

    // Sticks resting on the head.
    g.setColour (C (0xffe0c090));
    g.drawLine (110, 170, 200, 150, 5);
    g.drawLine (120, 180, 214, 172, 5);

    // Film look: warm wash, grain, vignette, a white print border.
    g.setColour (C (0xffffa040).withAlpha (0.08f));
    g.fillAll();
    grain (image, juce::Colours::white.withAlpha (0.12f), 0.25f, 101);
    grain (image, juce::Colours::black.withAlpha (0.2f), 0.25f, 102);
    juce::Graphics v (image);
    // The gradient's radius reaches the corner (0, 0), so corners darken to 55% black while the
    // centre stays clear; the 10 px border is drawn over it.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, w * 0.5f, h * 0.5f, juce::Colours::black.withAlpha (0.55f), 0, 0, true);
    v.setGradientFill (vignette);
    v.fillAll();
    v.setColour (C (0xfff3efe6));
    v.drawRect (image.getBounds(), 10);
}
} // namespace artgen
