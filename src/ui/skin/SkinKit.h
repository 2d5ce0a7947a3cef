#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

// Drawing tools the skins share. All sizes are art pixels.
namespace ui::skinkit
{

// A font of a family the skins name ("Futura", "Avenir Next", ...) at a
// height in the font's own units, with a style name ("Bold", "Demi Bold").
// The empty family, and a family with no face here, give the framework's
// default face.
juce::Font font (const juce::String& name, float height, const juce::String& style);

// One line of text in a box, with no ellipsis where it does not fit.
void drawText (juce::Graphics&, const juce::String& text, const juce::Font&, juce::Colour, juce::Rectangle<float> box, juce::Justification);

// The width of the text's glyphs laid out on one line, spaces included.
float textWidth (const juce::Font&, const juce::String& text);

// The font, narrowed to as little as `leastScale` of its width and then made
// smaller, as far as the text needs to fit `width` on one line.
juce::Font fitted (juce::Font, const juce::String& text, float width, float leastScale);

// One line of text in a box, whole: where the font is too wide for the box,
// narrowed to as little as 0.7 of its width and then made smaller (drawText
// would drop the letters past the box's end).
void drawTextFitted (juce::Graphics&, const juce::String& text, const juce::Font&, juce::Colour, juce::Rectangle<float> box, juce::Justification);

// Words split at every single space (runs of spaces stay): a word with a
// digit unchanged, "db" in any case as "dB", every other word lower-cased.
juce::String softLabel (const juce::String& text);

// A sound name at the top of `area`, at the largest size from maxSize down to
// minSize (steps of 1) at which it fits on one line; else at minSize on at
// most two lines, never squeezed.
void drawName (juce::Graphics&,
               const juce::String& text,
               juce::Rectangle<float> area,
               const juce::String& fontName,
               const juce::String& fontStyle,
               float maxSize,
               float minSize,
               juce::Colour);

// A waveform overview mirrored about the area's centre line: left of the
// playhead in `colour`, right of it in `dim`, with a one-unit playhead line.
// A negative playhead draws it all in `colour` with no line; fewer than two
// peaks draw only a dim centre line.
void drawWaveform (juce::Graphics&,
                   const std::vector<float>& peaks,
                   juce::Rectangle<float> area,
                   float playhead,
                   juce::Colour colour,
                   juce::Colour dim);

// The embedded cover picture of a pack (an exact match of the id), decoded
// once through the image cache; a null image for any other id.
juce::Image coverFor (const juce::String& packId);

// The pack's cover in a rounded square at the left of a card, always framed
// (an empty frame for a pack with no cover); returns the card beside it.
juce::Rectangle<float> drawCardCover (juce::Graphics&,
                                      const juce::String& packId,
                                      juce::Rectangle<float> card,
                                      float corner,
                                      juce::Colour outline,
                                      bool dimmed);

// Fills the path with a vertical gradient from `top` at y = topY to `bottom`
// at y = bottomY, flat beyond them. Between opaque colours it is drawn as
// bands of flat colour, one device row high or more, each reaching a device
// row into the next so that no seam shows where one ends inside a row: flat
// fills cost a fraction of the framework's gradient, which blends every
// pixel. Translucent colours get the framework's gradient.
void fillVerticalGradient (juce::Graphics&, const juce::Path&, juce::Colour top, float topY, juce::Colour bottom, float bottomY);

// A pack card's count line: "GET THIS PACK" for a pack that is not
// installed, else its number of sounds, or "NOT FOUND: CLICK" for none.
juce::String cardCountLine (bool installed, int soundCount);

// A window title whose parts are three spaces apart, with a middle dot
// between them.
juce::String dottedTitle (const juce::String& title);

// Perceived brightness, 0 to 1.
float brightnessOf (juce::Colour);

// Whether an alert window is among the component's parents: the skins leave
// the buttons of alerts to the framework's drawing.
bool insideAlertWindow (const juce::Component&);

// A button that opens a menu: its property "dropdown" is true.
bool isDropdown (const juce::Component&);

// Fills a path with film grain of a colour (its alpha does not count) at the
// opacity `amount` (0 to 1). The grain repeats every 64 units, shifted by
// `offset`, so areas filled in separate calls with one offset join up. At
// whole numbers of device pixels per grain period (1.5, 2, 2.5 per unit and
// the like) the grain comes from a tile drawn at that size and is copied, not
// resampled. The context's fill is left as it was.
void fillGrain (juce::Graphics&, const juce::Path&, juce::Colour, float amount, juce::Point<float> offset);

// The 256 x 256 pixel tile of one 64-unit square of grain that fillGrain
// repeats; made once per colour value and kept. Its grain wraps at the edges.
juce::Image grainTile (juce::Colour);

// The picture cut out of a sticker sheet: an outline of the colour, even all
// round, a 75th of the picture's height wide (whole pixels, rounded down),
// under the picture. The result is larger by that width on every side; a
// picture under 75 pixels high gets no outline. A null picture gives null.
juce::Image sticker (const juce::Image& picture, juce::Colour outline);

// A picture with copies of itself halved again and again, all made once when
// it is built. The framework's high-quality resampling is bilinear: shrunk by
// two or more it skips source pixels and aliases. Drawing starts from the
// smallest copy that still has as many pixels as the device area it covers.
class Picture
{
public:
    Picture() = default;
    explicit Picture (const juce::Image&);

    // A picture of embedded PNG bytes, decoded through the image cache; a null
    // picture when they do not decode.
    static Picture fromMemory (const void* data, int size);

    bool isNull() const { return copies.empty(); }
    juce::Image getImage() const { return isNull() ? juce::Image() : copies.front(); }

    // As large as fits in `box`, keeping its aspect ratio, centred in it, at
    // high resampling quality. A null picture or an empty box draws nothing.
    void drawFitted (juce::Graphics&, juce::Rectangle<float> box, float opacity = 1.0f) const;

    // As small as covers all of `box`, keeping its aspect ratio, centred on
    // it, cut at the smallest whole rectangle holding the box.
    void drawCovering (juce::Graphics&, juce::Rectangle<float> box, float opacity = 1.0f) const;

    // Stretched over the whole of `box`, at high resampling quality. The copy
    // resampled for a size in device pixels (and a fraction of a device pixel
    // to start at) is kept, a few at a time, and later paints copy it pixel
    // for pixel: a picture drawn at one size on every paint is resampled
    // once. The context's origin is taken to be on a whole device pixel;
    // where it is not, the copy lands on the nearest one.
    void drawStretched (juce::Graphics&, juce::Rectangle<float> box, float opacity = 1.0f) const;

private:
    struct Resampled
    {
        float scale;
        juce::Point<float> size, phase; // device pixels
        juce::Image image;
    };

    // The picture stretched over `placed`, from the copy nearest its device size.
    void drawPlaced (juce::Graphics&, juce::Rectangle<float> placed, float opacity) const;

    // The smallest copy still at least as large as the device pixels it covers.
    const juce::Image& nearestCopy (float deviceWidth, float deviceHeight) const;

    const Resampled& resampledFor (float scale, juce::Rectangle<float> deviceBox) const;

    std::vector<juce::Image> copies; // the picture itself first, then each half of the one before
    mutable std::vector<Resampled> resampled; // the most recently made last
};

// Pictures that depend on nothing but where they are drawn, painted once at
// the device's resolution and copied on every later paint: a copy of a
// whole number of device pixels is not resampled, so it looks as painting
// afresh would. Kept per area and device scale, a few at a time.
class Layers
{
public:
    // What `paint` draws, in the context's own units, inside `area` (and
    // clipped to it). An area too large to keep is painted afresh each time.
    void draw (juce::Graphics&, juce::Rectangle<int> area, const std::function<void (juce::Graphics&)>& paint);

private:
    std::map<std::tuple<int, int, int, int, float>, juce::Image> copies;
};

} // namespace ui::skinkit

namespace ui
{

// Maps a pack id to its cover picture; a null image when the pack has none.
using CoverLookup = std::function<juce::Image (const juce::String& packId)>;

} // namespace ui
