#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Drawing helpers shared by the pictures: fonts, soft shadows, blur, grain and
// a few shapes. Everything is deterministic: the same call gives the same
// pixels on every run, so regenerated pictures only change when the code does.
namespace artgen
{
enum class Face
{
    sans,
    sansBold,
    condensedBold,
    serifBold,
    serifBoldItalic,
    monoBold
};

juce::Font font (Face face, float height);

// A blank picture of the given size: ARGB (transparent) for cut-outs, RGB for
// opaque pictures such as the covers.
juce::Image blank (int width, int height, bool opaque = false);

// Gaussian-like blur (three box passes) of every channel of the image.
void blur (juce::Image& image, float radius);

// A soft shadow of the path under whatever is drawn next.
void shadow (juce::Image& target, const juce::Path& shape, juce::Colour colour, float radius, juce::Point<float> offset);

// Fills the path with the colour, blurred: glows and soft highlights.
void glow (juce::Image& target, const juce::Path& shape, juce::Colour colour, float radius);

// Random specks of the colour over the whole image, seeded.
void grain (juce::Image& image, juce::Colour colour, float density, juce::int64 seed, juce::Rectangle<int> area = {});

// Keeps the image only where the mask image's alpha is set.
void maskWith (juce::Image& image, const juce::Image& mask);

// The image's alpha grown by the given radius, filled with the colour.
juce::Image outlineOf (const juce::Image& image, float radius, juce::Colour colour);

juce::Path star (juce::Point<float> centre, float outer, float inner, int points, float rotation = 0.0f);
juce::Path sparkle (juce::Point<float> centre, float radius, float waist);
juce::Path blob (juce::Point<float> centre, float radius, float wobble, int lobes, juce::int64 seed);
juce::Path cloud (juce::Rectangle<float> box, juce::int64 seed);
juce::Path leaf (juce::Point<float> base, float length, float width, float angle);

// A cheerful face: eyes with a highlight, cheeks and a smile, centred on the
// point between the eyes; unit 1 puts the eyes 80 pixels apart.
void smileyFace (juce::Graphics& g, juce::Point<float> eyes, float unit, juce::Colour ink, juce::Colour cheek);

void drawTextCentred (juce::Graphics& g,
                      const juce::String& text,
                      juce::Rectangle<float> box,
                      const juce::Font& f,
                      juce::Colour colour,
                      float tracking = 0.0f);

// Text as a path, so it can be outlined, shadowed or extruded.
juce::Path textPath (const juce::String& text,
                     const juce::Font& f,
                     juce::Rectangle<float> box,
                     juce::Justification just = juce::Justification::centred,
                     float tracking = 0.0f);

// A picture drawn by a painter: the painter draws into a Graphics that covers
// the whole image and may also work on the image directly.
using Painter = std::function<void (juce::Image&)>;

juce::Image paint (int width, int height, bool opaque, const Painter& painter);
} // namespace artgen
