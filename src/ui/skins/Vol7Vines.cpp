/*
 * Turns a few points into drawable vine geometry. vinePath smooths the points into a stem of cubic
 * curves. grow measures that stem, copies it, adds a shrinking spiral at the tip of the copy and
 * places leaves along the stem by distance. leafOutline and leafRib then turn each placed leaf
 * into a filled shape and a line, while borderVines and nameVine supply fixed vines for grow.
 * Leaves are measured on the vine's own path, so the tendril added to the copy never shifts them.
 */
#include "Vol7Vines.h"

#include <cmath>

namespace ui::vines
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Lengths and points along a path are measured on its curves flattened to
// within 0.6 art pixels, the framework's default measuring tolerance.
juce::Point<float> pointAt (const juce::Path& path, float distance)
{
    return path.getPointAlongPath (distance);
}

// The direction of the stem over the art pixel around a distance, kept
// inside the stem.
float directionAt (const juce::Path& path, float length, float distance)
{
    // Both samples are clamped to the stem, so at distance 0 or at the tip the direction comes
    // from only half an art pixel of curve.
    const auto from = pointAt (path, juce::jmax (distance - 0.5f, 0.0f));
    const auto to = pointAt (path, juce::jmin (distance + 0.5f, length));
    return std::atan2 (to.y - from.y, to.x - from.x);
}

// A spiral of 1.1 turns in 24 steps, leaving the tip along the stem while its
// radius shrinks to 35 % of the first.
void addTendril (juce::Path& stem, juce::Point<float> tip, float direction, float radius, bool clockwise)
{
    const auto turn = clockwise ? 1.0f : -1.0f;
    // The centre sits one radius to the side the spiral turns towards, and start is the angle from
    // that centre back to the tip. The spiral therefore begins exactly at the tip, which is why
    // the loop starts at step 1.
    const auto centre = tip + juce::Point<float> (std::cos (direction + turn * pi / 2.0f), std::sin (direction + turn * pi / 2.0f)) * radius;
    const auto start = direction - turn * pi / 2.0f;

    for (int i = 1; i <= 24; ++i)
    {
        const auto t = (float) i / 24.0f;
        // The radius falls linearly with t; with a radius of 4 the last point is 1.4 from the
        // centre.
        const auto r = (1.0f - 0.65f * t) * radius;
        const auto angle = turn * t * 2.0f * pi * 1.1f + start;
        stem.lineTo (centre + juce::Point<float> (std::cos (angle), std::sin (angle)) * r);
    }
}
} // namespace

juce::Path vinePath (std::initializer_list<juce::Point<float>> points)
{
    const std::vector<juce::Point<float>> p (points);
    const auto n = (int) p.size();
    // Clamping the index makes point (-1) the first point and point (n) the last, so the end
    // points stand in for their missing neighbours.
    const auto point = [&] (int i)
    { return p[(size_t) juce::jlimit (0, n - 1, i)]; };

    juce::Path path;

    if (n == 0)
        return path;

    path.startNewSubPath (p.front());

    // Each control point is a neighbour-to-neighbour tangent divided by 6. With a single point the
    // loop never runs and the path is only a start point.
    for (int i = 0; i + 1 < n; ++i)
        path.cubicTo (point (i) + (point (i + 1) - point (i - 1)) / 6.0f,
                      point (i + 1) - (point (i + 2) - point (i)) / 6.0f,
                      point (i + 1));

    return path;
}

GrownVine grow (const Vine& vine)
{
    GrownVine grown;
    grown.stem = vine.path;
    const auto length = vine.path.getLength();
    grown.stemLength = length;

    if (vine.curlRadius > 0.0f)
        addTendril (grown.stem, pointAt (vine.path, length), directionAt (vine.path, length, length), vine.curlRadius, vine.curlClockwise);

    // The tip's last 0.3 spacings carry no leaf: the tendril grows from there.
    const auto spacing = vine.leafSpacing;

    // With length 100 and spacing 15, leaves sit at 9, 24, 39, 54, 69 and 84, stopping before
    // 95.5. The condition requires room for at least the first leaf.
    if (spacing > 0.0f && std::isfinite (spacing) && length - 0.3f * spacing > 0.6f * spacing)
    {
        auto side = vine.firstLeafLeft ? -1.0f : 1.0f;
        auto k = 0;

        // A leaf's length falls linearly from the full length at the root to half at the tip. The
        // leaf at 84 gets 0.58 of it, and k 1 and 4 are light.
        for (auto d = 0.6f * spacing; length - 0.3f * spacing > d; d += spacing, side = -side, ++k)
            grown.leaves.push_back ({ pointAt (vine.path, d),
                                      directionAt (vine.path, length, d) + side * 0.75f,
                                      (1.0f - 0.5f * d / length) * vine.leafLength,
                                      k % 3 == 1 });
    }

    if (vine.startLeaf)
        grown.leaves.push_back ({ pointAt (vine.path, 0.0f), directionAt (vine.path, length, 0.0f) + pi, 0.8f * vine.leafLength, false });

    return grown;
}

juce::Path leafOutline (const Leaf& leaf)
{
    const auto l = leaf.length;
    const auto w = 0.42f * l;

    juce::Path shape;
    shape.startNewSubPath (0.0f, 0.0f);
    shape.cubicTo (0.3f * l, -w, 0.75f * l, -0.8f * w, l, 0.0f);
    shape.cubicTo (0.75f * l, 0.8f * w, 0.3f * l, w, 0.0f, 0.0f);
    shape.closeSubPath();
    // The shape is drawn along the positive x axis from the origin, then rotated to the leaf's
    // angle and moved so that its stalk lands on leaf.at.
    shape.applyTransform (juce::AffineTransform::rotation (leaf.angle).translated (leaf.at));
    return shape;
}

juce::Line<float> leafRib (const Leaf& leaf)
{
    const auto along = [&] (float fraction)
    { return leaf.at + juce::Point<float> (std::cos (leaf.angle), std::sin (leaf.angle)) * (fraction * leaf.length); };

    return { along (0.12f), along (0.78f) };
}

std::vector<Vine> borderVines()
{
    // Vines 1, 2 and 4 start just outside the canvas and grow inwards, so
    // their tendrils curl inside the window.
    return {
        { vinePath ({ { 584, 104 }, { 566, 62 }, { 568, 30 }, { 556, 13 }, { 530, 9 }, { 500, 15 }, { 470, 10 }, { 446, 14 } }), 15.0f, 22.0f, false, 4.5f, true, false },
        { vinePath ({ { 576, 368 }, { 566, 330 }, { 572, 300 }, { 565, 272 } }), 13.0f, 21.0f, true, 4.0f, false, false },
        { vinePath ({ { 246, 96 }, { 240, 76 }, { 228, 66 }, { 208, 65 } }), 12.0f, 17.0f, true, 3.5f, true, true },
        { vinePath ({ { 22, 370 }, { 12, 336 }, { 16, 312 }, { 9, 290 } }), 12.0f, 19.0f, false, 3.5f, true, false },
    };
}

Vine nameVine (juce::Point<float> at)
{
    // Every point is an offset from at, so the vine moves with the name.
    return { vinePath ({ at + juce::Point<float> (10, 33), at + juce::Point<float> (34, 31), at + juce::Point<float> (60, 34), at + juce::Point<float> (86, 29), at + juce::Point<float> (95, 18) }),
             9.0f,
             17.0f,
             true,
             3.5f,
             false,
             true };
}

} // namespace ui::vines
