/*
 * Checks the vine geometry: the Catmull-Rom stem path, how grow places leaves, tapers them and
 * curls a tendril past the last one, and the outline and rib of a single leaf. The helpers measure
 * results from the outside. They wrap angle differences, take the stem's direction over a one-unit
 * chord and flatten outlines into points, so each test compares numbers rather than pictures. grow
 * is the call under test almost everywhere; the five vine cases pin its stem lengths and leaf
 * counts.
 */
#include <ui/skins/Vol7Vines.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

#include <cmath>

namespace
{
namespace vol7vinestest
{
namespace vines = ui::vines;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// An angle brought into -pi to pi.
float wrapped (float angle)
{
    // std::remainder against a full turn picks the nearest multiple, so 4 rad becomes 4 - 2pi,
    // about -2.28, and a difference of 0.75 rad stays 0.75 whichever side of the seam the two
    // angles fall.
    return std::remainder (angle, 2.0f * pi);
}

// The direction of growth where a leaf sits: over the art pixel around it.
float directionAt (const juce::Path& path, float distance)
{
    // Both ends are clamped to the path, so at distance 0 or at the tip the chord shrinks to a
    // half unit on one side instead of reading past the ends.
    const auto from = path.getPointAlongPath (juce::jmax (0.0f, distance - 0.5f));
    const auto to = path.getPointAlongPath (juce::jmin (path.getLength(), distance + 0.5f));
    return std::atan2 (to.y - from.y, to.x - from.x);
}

juce::Point<float> lastPoint (const juce::Path& path)
{
    // The current position is the end of the last element, so for a grown stem it is the end of
    // the tendril, or the path's own end when there is no curl.
    return path.getCurrentPosition();
}

vines::Vine straightVine (float length, float spacing)
{
    // A horizontal stem from the origin to (length, 0) with leaves 10 long. The curl is on, so
    // tests can compare it with a copy whose radius is set to 0. The start leaf is off, so tests
    // turn it on themselves.
    return { vines::vinePath ({ { 0, 0 }, { length, 0 } }), 10.0f, spacing, false, 3.0f, true, false };
}

// The points of a path flattened finely.
std::vector<juce::Point<float>> outlinePoints (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    // The very fine tolerance keeps the flattened chords within the 0.01 the bounds checks allow.
    juce::PathFlatteningIterator i (path, {}, 0.001f);

    // Only each chord's end point is kept, which is enough to trace the whole outline for bounds
    // and for the widest point.
    while (i.next())
        points.push_back ({ i.x2, i.y2 });

    return points;
}
} // namespace

// With the end points repeated, the neighbours before p0 and after p2 are p0 and p2 themselves.
// The first segment's controls are then (0,0) + (12,6)/6 = (2,1) and (12,6) - (30,0)/6 = (7,6).
TEST (Vines, ThePathIsCatmullRomThroughEveryPointWithTheEndsRepeated)
{
    const juce::Point<float> p[] = { { 0, 0 }, { 12, 6 }, { 30, 0 } };
    const auto path = vines::vinePath ({ p[0], p[1], p[2] });

    // Each segment: first control point, second control point, end point.
    const juce::Point<float> expected[][3] = {
        { p[0] + (p[1] - p[0]) / 6.0f, p[1] - (p[2] - p[0]) / 6.0f, p[1] },
        { p[1] + (p[2] - p[0]) / 6.0f, p[2] - (p[2] - p[1]) / 6.0f, p[2] },
    };

    juce::Path::Iterator i (path);
    ASSERT_TRUE (i.next());
    EXPECT_EQ (i.elementType, juce::Path::Iterator::startNewSubPath);
    EXPECT_EQ (juce::Point<float> (i.x1, i.y1), p[0]);

    for (const auto& segment : expected)
    {
        ASSERT_TRUE (i.next());
        ASSERT_EQ (i.elementType, juce::Path::Iterator::cubicTo);
        EXPECT_EQ (juce::Point<float> (i.x1, i.y1), segment[0]);
        EXPECT_EQ (juce::Point<float> (i.x2, i.y2), segment[1]);
        EXPECT_EQ (juce::Point<float> (i.x3, i.y3), segment[2]);
    }

    // After the second cubic there must be no closeSubPath, so the stem is not drawn back to its
    // start.
    EXPECT_FALSE (i.next()) << "an open path";
}

TEST (Vines, StemLengthsAndLeafCountsOfTheFiveVines)
{
    struct Case
    {
        const char* name;
        vines::Vine vine;
        float stemLength;
        size_t leavesAlongTheStem;
        bool startLeaf;
    };

    const auto border = vines::borderVines();
    ASSERT_EQ (border.size(), 4u);

    const Case cases[] = {
        { "top right", border[0], 211.8f, 9, false },
        { "bottom right", border[1], 99.1f, 4, false },
        { "upper middle", border[2], 57.0f, 3, true },
        { "bottom left", border[3], 83.2f, 4, false },
        { "name", vines::nameVine ({ 74, 20 }), 91.4f, 5, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto grown = vines::grow (c.vine);
        EXPECT_NEAR (grown.stemLength, c.stemLength, 0.1f) << "about, to one decimal";
        // The start leaf, when asked for, comes after all the leaves along the stem, which is why
        // it is read with back() below.
        ASSERT_EQ (grown.leaves.size(), c.leavesAlongTheStem + (c.startLeaf ? 1 : 0));

        // Along the stem: alternate sides at 0.75 rad, every third leaf the
        // lighter green, each one shorter than the one before.
        const auto side = c.vine.firstLeafLeft ? -1.0f : 1.0f;

        for (size_t k = 0; k < c.leavesAlongTheStem; ++k)
        {
            const auto& leaf = grown.leaves[k];
            // Leaf k sits 0.6 + k spacings along the stem. For the top right vine, spacing 22, the
            // first leaf is at 13.2 and the second at 35.2.
            const auto distance = c.vine.leafSpacing * (0.6f + (float) k);
            EXPECT_LT (leaf.at.getDistanceFrom (c.vine.path.getPointAlongPath (distance)), 0.01f) << k;
            EXPECT_NEAR (wrapped (leaf.angle - directionAt (c.vine.path, distance)), (k % 2 == 0 ? side : -side) * 0.75f, 1e-3f) << k;
            // Leaves taper linearly with distance to half the vine's leaf length at the tip. A
            // leaf halfway along is 0.75 of it.
            EXPECT_NEAR (leaf.length, (1.0f - 0.5f * distance / grown.stemLength) * c.vine.leafLength, 1e-3f) << k;
            // k % 3 == 1 makes the second, fifth and eighth leaves light.
            EXPECT_EQ (leaf.light, k % 3 == 1) << k;
        }

        // The tip's last 0.3 spacings carry no leaf.
        EXPECT_LT (c.vine.leafSpacing * (0.6f + (float) (c.leavesAlongTheStem - 1)), grown.stemLength - 0.3f * c.vine.leafSpacing);
        // This bounds the count from both sides. For the bottom right vine, spacing 21, the fourth
        // leaf at 75.6 is before 99.1 - 6.3 = 92.8, and a fifth at 96.6 would not be.
        EXPECT_GE (c.vine.leafSpacing * (0.6f + (float) c.leavesAlongTheStem), grown.stemLength - 0.3f * c.vine.leafSpacing);

        if (c.startLeaf)
        {
            const auto& leaf = grown.leaves.back();
            EXPECT_EQ (leaf.at, c.vine.path.getPointAlongPath (0.0f));
            // The start leaf points straight back against the growth, half a turn from the stem's
            // direction at 0.
            EXPECT_NEAR (wrapped (leaf.angle - directionAt (c.vine.path, 0.0f)), pi, 1e-3f);
            EXPECT_FLOAT_EQ (leaf.length, 0.8f * c.vine.leafLength);
            EXPECT_FALSE (leaf.light);
        }
    }
}

TEST (Vines, TheFirstLeavesOfTheRightEdgeVinesSitOnOppositeSides)
{
    const auto border = vines::borderVines();

    struct Case
    {
        vines::Vine vine;
        float distance, turn;
    };

    // Top right: to the right of the growth (clockwise on the screen) at
    // 0.6 x 22; bottom right: to the left at 0.6 x 21.
    for (const auto& c : { Case { border[0], 13.2f, 0.75f }, Case { border[1], 12.6f, -0.75f } })
    {
        // front() is the first leaf along the stem, the one at 0.6 spacings.
        const auto first = vines::grow (c.vine).leaves.front();
        EXPECT_LT (first.at.getDistanceFrom (c.vine.path.getPointAlongPath (c.distance)), 0.01f);
        EXPECT_NEAR (wrapped (first.angle - directionAt (c.vine.path, c.distance)), c.turn, 1e-3f);
    }
}

TEST (Vines, TheNameVineFollowsItsPoint)
{
    const auto here = vines::grow (vines::nameVine ({ 74, 20 }));
    // The second vine is (100, -50) from the first, so every leaf should move by exactly that
    // offset.
    const auto there = vines::grow (vines::nameVine ({ 174, -30 }));

    EXPECT_NEAR (there.stemLength, here.stemLength, 0.01f);
    ASSERT_EQ (there.leaves.size(), here.leaves.size());

    for (size_t k = 0; k < here.leaves.size(); ++k)
        EXPECT_LT (there.leaves[k].at.getDistanceFrom (here.leaves[k].at + juce::Point<float> (100, -50)), 0.01f) << k;

    // The name vine's path starts (10, 33) from the point it is given.
    EXPECT_EQ (vines::nameVine ({ 74, 20 }).path.getPointAlongPath (0.0f), juce::Point<float> (84, 53));
}

TEST (Vines, TheTendrilCurlsInsideItsRadiusToTheSideAsked)
{
    // The top right vine curls clockwise, the bottom right one the other way.
    const auto border = vines::borderVines();

    for (const auto& vine : { border[0], border[1] })
    {
        const auto grown = vines::grow (vine);
        const auto tip = vine.path.getPointAlongPath (grown.stemLength);
        const auto direction = directionAt (vine.path, grown.stemLength);
        const auto turn = vine.curlClockwise ? 1.0f : -1.0f;
        // The centre lies a quarter turn from the tip's direction toward the curl side, one curl
        // radius away, so the tendril keeps turning the way it leaves the stem.
        const auto centre = tip + juce::Point<float> (std::cos (direction + turn * pi / 2.0f), std::sin (direction + turn * pi / 2.0f)) * vine.curlRadius;

        // 24 straight steps, the radius shrinking evenly to 35 % of the first,
        // 1.1 turns on from the tip.
        std::vector<juce::Point<float>> steps;

        // Only lineTo elements are taken. The stem's cubic segments are skipped, so the steps are
        // the tendril alone.
        for (juce::Path::Iterator i (grown.stem); i.next();)
            if (i.elementType == juce::Path::Iterator::lineTo)
                steps.push_back ({ i.x1, i.y1 });

        ASSERT_EQ (steps.size(), 24u);

        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR (steps[i].getDistanceFrom (centre), (1.0f - 0.65f * (float) (i + 1) / 24.0f) * vine.curlRadius, 1e-3f) << i;

        const auto end = lastPoint (grown.stem);
        EXPECT_NEAR (end.getDistanceFrom (centre), 0.35f * vine.curlRadius, 1e-3f);
        // The tip is seen from the centre at direction - turn x pi/2. After 1.1 turns, 2.2pi wraps
        // to 0.2pi on the curl's side.
        EXPECT_NEAR (wrapped (std::atan2 (end.y - centre.y, end.x - centre.x) - (direction - turn * pi / 2.0f)), turn * 0.2f * pi, 1e-3f);
    }

    // Top right: R = 4.5, so the last point is 1.575 from the centre.
    EXPECT_FLOAT_EQ (border[0].curlRadius * 0.35f, 1.575f);
}

TEST (Vines, ShortStemsNoSpacingAndNoCurl)
{
    struct Case
    {
        const char* name;
        float length, spacing;
        size_t leaves;
    };

    // Leaves need a stem longer than 0.9 spacings; a spacing of 0 or less,
    // or not a number, gives none at all.
    const Case cases[] = {
        { "just long enough", 17.2f, 19.0f, 1 },
        { "0.9 spacings", 17.1f, 19.0f, 0 },
        { "shorter than a leaf", 4.0f, 19.0f, 0 },
        { "no spacing", 80.0f, 0.0f, 0 },
        { "negative spacing", 80.0f, -5.0f, 0 },
        { "spacing not a number", 80.0f, std::nanf (""), 0 },
        { "three leaves", 80.0f, 25.0f, 3 },
    };

    for (const auto& c : cases)
    {
        // The first case passes because 0.9 x 19 = 17.1 and 17.2 is longer. At exactly 17.1 no
        // leaf fits.
        auto vine = straightVine (c.length, c.spacing);
        EXPECT_EQ (vines::grow (vine).leaves.size(), c.leaves) << c.name;

        // The start leaf is there whatever the stem.
        vine.startLeaf = true;
        const auto grown = vines::grow (vine);
        ASSERT_EQ (grown.leaves.size(), c.leaves + 1) << c.name;
        EXPECT_EQ (grown.leaves.back().at, juce::Point<float> (0, 0)) << c.name;
        // Taken alone, the start leaf's angle should have a magnitude of pi on a stem growing
        // along +x, since it points toward -x.
        EXPECT_NEAR (std::abs (wrapped (grown.leaves.back().angle)), pi, 1e-3f) << c.name << ": pointing back";
    }

    // Without a curl the stem is the path itself; the leaves do not move.
    auto curled = straightVine (80.0f, 25.0f);
    auto uncurled = curled;
    uncurled.curlRadius = 0.0f;
    const auto withTendril = vines::grow (curled);
    const auto without = vines::grow (uncurled);

    // With a zero radius the stem ends at the path's end, (80, 0).
    EXPECT_EQ (lastPoint (without.stem), juce::Point<float> (80, 0));
    EXPECT_NE (lastPoint (withTendril.stem), juce::Point<float> (80, 0));
    ASSERT_EQ (without.leaves.size(), withTendril.leaves.size());

    for (size_t k = 0; k < without.leaves.size(); ++k)
    {
        // Exact equality shows the leaves are placed along the path alone and never along the
        // tendril.
        EXPECT_EQ (without.leaves[k].at, withTendril.leaves[k].at);
        EXPECT_EQ (without.leaves[k].angle, withTendril.leaves[k].angle);
        EXPECT_EQ (without.leaves[k].length, withTendril.leaves[k].length);
    }
}

TEST (Vines, LeafOutlineAndRibForGivenStems)
{
    struct Case
    {
        // A leaf here is its stalk point, the angle of its axis and its length.
        vines::Leaf leaf;
        juce::Rectangle<float> bounds;
        juce::Line<float> rib;
    };

    // Length 10: x from 0 to 10 along the axis, 2.84 either side of it.
    const Case cases[] = {
        { { { 0, 0 }, 0.0f, 10.0f }, { 0.0f, -2.84f, 10.0f, 5.68f }, { 1.2f, 0.0f, 7.8f, 0.0f } },
        { { { 5, 5 }, pi / 2.0f, 10.0f }, { 2.16f, 5.0f, 5.68f, 10.0f }, { 5.0f, 6.2f, 5.0f, 12.8f } },
        { { { 100, 40 }, pi, 20.0f }, { 80.0f, 34.32f, 20.0f, 11.36f }, { 97.6f, 40.0f, 84.4f, 40.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.leaf.at.toString() + " angle " + juce::String (c.leaf.angle));
        // Every case scales with the leaf's length: it spans 0 to the length along the axis and
        // 0.284 of it to either side. The rib runs from 0.12 to 0.78 of the length, so the leaf 20
        // long at angle pi gives 97.6 to 84.4.
        const auto points = outlinePoints (vines::leafOutline (c.leaf));
        auto bounds = juce::Rectangle<float>::findAreaContainingPoints (points.data(), (int) points.size());
        EXPECT_NEAR (bounds.getX(), c.bounds.getX(), 0.01f);
        EXPECT_NEAR (bounds.getY(), c.bounds.getY(), 0.01f);
        EXPECT_NEAR (bounds.getRight(), c.bounds.getRight(), 0.01f);
        EXPECT_NEAR (bounds.getBottom(), c.bounds.getBottom(), 0.01f);

        const auto rib = vines::leafRib (c.leaf);
        EXPECT_LT (rib.getStart().getDistanceFrom (c.rib.getStart()), 1e-4f);
        EXPECT_LT (rib.getEnd().getDistanceFrom (c.rib.getEnd()), 1e-4f);
    }

    // Widest at about 4.9 of 10, nearer the stalk than the tip, with the
    // curve's extreme well inside its control points at 4.2.
    const auto points = outlinePoints (vines::leafOutline ({ { 0, 0 }, 0.0f, 10.0f }));
    // The point furthest from the axis on either side marks the widest part of the leaf.
    const auto widest = *std::max_element (points.begin(), points.end(), [] (auto a, auto b)
                                           { return std::abs (a.y) < std::abs (b.y); });
    EXPECT_NEAR (widest.x, 4.9f, 0.1f);
    EXPECT_NEAR (std::abs (widest.y), 2.84f, 0.01f);
}
} // namespace vol7vinestest
} // namespace
