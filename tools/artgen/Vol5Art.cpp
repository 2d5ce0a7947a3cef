// The Vol. 5 pictures: puffy, rendered-looking 3D pieces in warm cream, brown
// and amber. Pads, screen and knob keep their drawn face inside margins of 6
// (left), 4 (top), 10 (right) and 16 (bottom) pixels, where the shadow falls.

#include "Pictures.h"

namespace artgen
{
namespace
{
using C = juce::Colour;

const C brown (0xff4a4038), amber (0xfff2ad55), cream (0xfff6ecda), ochre (0xffc9853a);

juce::Rectangle<float> faceOf (const juce::Image& image)
{
    return { 6.0f, 4.0f, (float) image.getWidth() - 16.0f, (float) image.getHeight() - 20.0f };
}

juce::Path roundedPath (juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}

// Contact shadow plus a wider soft one, both falling down and to the right.
void marginShadow (juce::Image& image, const juce::Path& shape)
{
    shadow (image, shape, C (0xff5a4330).withAlpha (0.28f), 9.0f, { 2.5f, 7.0f });
    shadow (image, shape, C (0xff3a2c20).withAlpha (0.35f), 3.0f, { 1.0f, 3.0f });
}

// A raised rounded slab: a darker lip at the bottom, a lit top surface, a
// gloss near the top edge and a soft inner rim.
void slab (juce::Image& image, juce::Rectangle<float> face, float corner, C colour, float lip, float shine)
{
    marginShadow (image, roundedPath (face, corner));
    const auto top = face.withTrimmedBottom (lip);

    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (colour.darker (0.25f), 0, face.getBottom() - lip * 2.0f, colour.darker (0.55f), 0, face.getBottom(), false));
        g.fillRoundedRectangle (face, corner);
        juce::ColourGradient surface (colour.brighter (0.22f), 0, top.getY(), colour.darker (0.06f), 0, top.getBottom(), false);
        surface.addColour (0.55, colour);
        g.setGradientFill (surface);
        g.fillRoundedRectangle (top, corner);
    }

    // Ambient darkening towards the rim makes the surface read as rounded.
    juce::Image rim = blank (image.getWidth(), image.getHeight());
    {
        juce::Graphics g (rim);
        g.setColour (colour.darker (0.5f).withAlpha (0.55f));
        g.fillRoundedRectangle (top, corner);
        g.setColour (juce::Colours::transparentBlack);
    }
    juce::Image hole = blank (image.getWidth(), image.getHeight());
    {
        juce::Graphics g (hole);
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (top.reduced (top.getHeight() * 0.05f), corner * 0.9f);
    }
    blur (hole, top.getHeight() * 0.08f);
    {
        // Keep the dark rim only where the blurred inner shape is thin.
        juce::Image::BitmapData r (rim, juce::Image::BitmapData::readWrite);
        const juce::Image::BitmapData h (hole, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < rim.getHeight(); ++y)
            for (int x = 0; x < rim.getWidth(); ++x)
            {
                const float keep = 1.0f - h.getPixelColour (x, y).getFloatAlpha();
                auto* p = r.getPixelPointer (x, y);

                for (int c = 0; c < 4; ++c)
                    p[c] = (juce::uint8) ((float) p[c] * keep * 0.6f);
            }
    }
    {
        juce::Graphics g (image);
        g.drawImageAt (rim, 0, 0);
    }

    glow (image,
          roundedPath (top.reduced (top.getWidth() * 0.12f, 0).withHeight (top.getHeight() * 0.16f).translated (0, top.getHeight() * 0.07f),
                       top.getHeight() * 0.08f),
          juce::Colours::white.withAlpha (shine),
          top.getHeight() * 0.04f);

    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawRoundedRectangle (top.reduced (1.5f), corner - 1.5f, 1.5f);
    g.setColour (colour.darker (0.8f).withAlpha (0.5f));
    g.drawRoundedRectangle (face.reduced (0.5f), corner, 1.0f);
}

enum class PadState
{
    rest,
    lit,
    faded
};

Painter pad (C colour, PadState state)
{
    return [colour, state] (juce::Image& image)
    {
        const auto face = faceOf (image);
        auto c = colour;

        if (state == PadState::lit)
            c = colour.brighter (0.18f).withMultipliedSaturation (1.15f);
        else if (state == PadState::faded)
            c = colour.withMultipliedSaturation (0.35f).interpolatedWith (cream, 0.35f);

        slab (image, face, 30.0f, c, 14.0f, state == PadState::faded ? 0.35f : 0.6f);

        if (state == PadState::lit)
        {
            const auto top = face.withTrimmedBottom (14.0f);
            juce::Path core;
            core.addEllipse (top.reduced (top.getWidth() * 0.2f, top.getHeight() * 0.22f));
            glow (image, core, juce::Colours::white.withAlpha (0.45f), 26.0f);
            juce::Graphics g (image);
            g.setColour (C (0xfffff2c0).withAlpha (0.8f));
            g.drawRoundedRectangle (top.reduced (3.0f), 27.0f, 3.0f);
        }
    };
}
} // namespace

Painter vol5Pad (juce::Colour colour, int state)
{
    return pad (colour, state == 0 ? PadState::rest : state == 1 ? PadState::lit
                                                                 : PadState::faded);
}

void vol5PadBlank (juce::Image& image)
{
    slab (image, faceOf (image), 30.0f, C (0xffe6dccb), 14.0f, 0.4f);
}

void vol5Screen (juce::Image& image)
{
    const auto face = faceOf (image);
    slab (image, face, 44.0f, C (0xfff3e8d4), 16.0f, 0.5f);

    // The glass: a recessed warm display with an inner shadow along its top.
    const auto glass = face.withTrimmedBottom (16.0f).reduced (16.0f);
    juce::Graphics g (image);
    juce::ColourGradient lcd (C (0xfffbe6bd), 0, glass.getY(), C (0xfff3d39a), 0, glass.getBottom(), false);
    g.setGradientFill (lcd);
    g.fillRoundedRectangle (glass, 30.0f);

    juce::Image inner = blank (image.getWidth(), image.getHeight());
    {
        juce::Graphics ig (inner);
        juce::Path ring;
        ring.addRectangle (image.getBounds().toFloat());
        ring.addRoundedRectangle (glass.translated (0, 5), 30.0f);
        ring.setUsingNonZeroWinding (false);
        ig.setColour (C (0xff6b4a26).withAlpha (0.55f));
        ig.fillPath (ring);
    }
    blur (inner, 8.0f);
    {
        juce::Image clip = blank (image.getWidth(), image.getHeight());
        juce::Graphics cg (clip);
        cg.setColour (juce::Colours::white);
        cg.fillRoundedRectangle (glass, 30.0f);
        maskWith (inner, clip);
    }
    g.drawImageAt (inner, 0, 0);

    // Faint horizontal lines, like an old warm LCD.
    g.setColour (C (0xff8a5a20).withAlpha (0.05f));

    for (float y = glass.getY() + 4.0f; y < glass.getBottom() - 4.0f; y += 4.0f)
        g.fillRect (glass.getX() + 12.0f, y, glass.getWidth() - 24.0f, 1.5f);

    g.setColour (C (0xff7a5a3a).withAlpha (0.6f));
    g.drawRoundedRectangle (glass, 30.0f, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.fillRoundedRectangle (glass.reduced (30.0f, 0).withHeight (16.0f).translated (0, 10.0f), 8.0f);
}

void vol5Knob (juce::Image& image)
{
    // Face 100 x 101 at (6, 4). The skin turns its pointer about the centre of
    // the face's top nine tenths, so the cap is centred there and kept inside
    // them (a little wider than high, as a cap seen from above); the side
    // shows below it, down to the face's bottom edge.
    const auto face = faceOf (image);
    const float rx = face.getWidth() * 0.5f - 1.0f;
    const float ry = face.getHeight() * 0.45f - 1.0f;
    const juce::Point<float> cap (face.getCentreX(), face.getY() + face.getHeight() * 0.45f);
    const float side = face.getBottom() - (cap.y + ry);
    const auto capBox = [&] (float scale)
    { return juce::Rectangle<float> (2 * rx * scale, 2 * ry * scale).withCentre (cap); };

    juce::Path body;
    body.addEllipse (capBox (1.0f).translated (0, side));
    body.addRectangle (cap.x - rx, cap.y, 2 * rx, side);
    body.addEllipse (capBox (1.0f));
    marginShadow (image, body);

    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (C (0xff7a4e22), cap.x - rx, 0, C (0xff5a381a), cap.x + rx, 0, false));
    g.fillPath (body);

    juce::ColourGradient top (C (0xfff6c27a), cap.x - rx * 0.4f, cap.y - ry * 0.6f, ochre.darker (0.1f), cap.x + rx * 0.6f, cap.y + ry, true);
    g.setGradientFill (top);
    g.fillEllipse (capBox (1.0f));

    for (int i = 1; i < 6; ++i)
    {
        g.setColour (C (0xff8a5a28).withAlpha (0.08f));
        g.drawEllipse (capBox (0.3f + 0.12f * (float) i), 1.0f);
    }

    g.setColour (C (0xfffff0d0).withAlpha (0.55f));
    g.drawEllipse (capBox (1.0f).reduced (2.0f), 2.0f);
    g.setColour (brown.withAlpha (0.7f));
    g.drawEllipse (capBox (1.0f), 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.fillEllipse (cap.x - rx * 0.55f, cap.y - ry * 0.75f, rx * 0.8f, ry * 0.35f);
}

namespace
{
// Text with a stacked extrusion, a soft shadow and a glossy face.
void puffyText (juce::Image& image, const juce::Path& text, C face, C side, float depth, float outline)
{
    juce::Path stack;

    for (int d = 0; d <= (int) depth; ++d)
        stack.addPath (text, juce::AffineTransform::translation ((float) d * 0.35f, (float) d));

    juce::Path outlined;
    juce::PathStrokeType (outline, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outlined, stack);
    outlined.addPath (stack);
    marginShadow (image, outlined);

    juce::Graphics g (image);
    g.setColour (cream);
    g.fillPath (outlined);
    g.setColour (side);
    g.fillPath (stack);
    const auto b = text.getBounds();
    g.setGradientFill (juce::ColourGradient (face.brighter (0.45f), 0, b.getY(), face.darker (0.05f), 0, b.getBottom(), false));
    g.fillPath (text);
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    g.strokePath (text, juce::PathStrokeType (outline * 0.18f), juce::AffineTransform::translation (0, outline * 0.1f));
}
} // namespace

void vol5Logo (juce::Image& image)
{
    // A puffy amber badge with a chunky cream five.
    const auto area = juce::Rectangle<float> (30, 24, 412, 356);
    slab (image, area, 110.0f, amber, 34.0f, 0.55f);
    auto five = textPath ("5", font (Face::sansBold, 330.0f), area.withTrimmedBottom (34.0f).translated (0, -6));
    puffyText (image, five, cream, C (0xffb07a3a), 18.0f, 14.0f);
}

void vol5Title (juce::Image& image)
{
    // Centred in the picture, as the skin centres the picture in its box;
    // the extrusion adds a little on the right, so the letters start that
    // much left of the middle.
    constexpr float depth = 7.0f;
    const auto middle = (float) image.getWidth() / 2.0f - 0.35f * depth / 2.0f;
    auto text = textPath ("DRUM KIT", font (Face::sansBold, 60.0f), { 0, 0, 600, 80 }, juce::Justification::centred, 0.16f);
    text.applyTransform (text.getTransformToScaleToFit (juce::Rectangle<float> (570, 46).withCentre ({ middle, 30 }), true, juce::Justification::centred));
    puffyText (image, text, amber, brown, depth, 8.0f);
}
} // namespace artgen
