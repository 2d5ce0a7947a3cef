#pragma once

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>
#include <vector>

// The hand-drawn vines of the "vol7" skin as geometry: a stem smoothed through
// a few points, a spiral tendril at its tip, leaves on alternating sides that
// shrink towards the tip and, where asked, one more leaf at the root. The
// skin grows each vine once and keeps what it draws; nothing here draws.
//
// Art pixels, y downwards; angles are atan2 (dy, dx), so a positive turn is
// clockwise on the screen.
namespace ui::vines
{

struct Vine
{
    juce::Path path; // the stem's centre line, grown from its first point to its last
    float leafLength = 0.0f; // full length of a leaf
    float leafSpacing = 0.0f; // 0 or less: no leaves along the stem
    bool firstLeafLeft = false; // of the direction of growth
    float curlRadius = 0.0f; // 0 or less: no tendril
    bool curlClockwise = false; // on the screen
    bool startLeaf = false; // one more leaf on the first point, pointing back
};

// A smooth curve through the points (at least two): Catmull-Rom segments as
// cubic Béziers, the end points standing in for their missing neighbours.
juce::Path vinePath (std::initializer_list<juce::Point<float>> points);

struct Leaf
{
    juce::Point<float> at; // the stalk end
    float angle = 0.0f; // of the axis, stalk to tip
    float length = 0.0f;
    bool light = false; // every third leaf along the stem is a lighter green
};

// What a vine draws.
struct GrownVine
{
    float stemLength = 0.0f; // before the tendril
    juce::Path stem; // the centre line with the tendril, to be stroked
    std::vector<Leaf> leaves; // along the stem from the root, then the start leaf
};

GrownVine grow (const Vine&);

// A pointed almond, widest nearer its stalk, on the leaf's axis.
juce::Path leafOutline (const Leaf&);

// The leaf's mid-rib, along its axis from 12 % to 78 % of its length.
juce::Line<float> leafRib (const Leaf&);

// The four vines along the edges of the canvas, in drawing order: top right,
// bottom right, upper middle, bottom left.
std::vector<Vine> borderVines();

// The vine under the product's name, placed from the name's point.
Vine nameVine (juce::Point<float> at);

} // namespace ui::vines
