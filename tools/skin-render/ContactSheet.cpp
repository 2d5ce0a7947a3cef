/*
 * Builds one image from rows of thumbnails by walking the same layout twice. The first walk, with
 * callbacks that do nothing, only measures the sheet's height. The sheet is then made at that
 * height and the second walk draws each heading and each shrunk picture with its caption. Because
 * both walks share one layout function, the measured height always matches where things are drawn.
 */
#include "ContactSheet.h"

#include <ui/skin/SkinKit.h>

namespace render
{

namespace
{
constexpr int margin = 16;
constexpr int gap = 12;
constexpr int headingHeight = 28;
constexpr int captionHeight = 18;

const juce::Colour paper { 0xfff4f4f0 };
const juce::Colour ink { 0xff202020 };

juce::Point<int> sizeOf (const Thumbnail& thumbnail, float shrink)
{
    return { juce::roundToInt ((float) thumbnail.picture.getWidth() * shrink), juce::roundToInt ((float) thumbnail.picture.getHeight() * shrink) };
}

// Places each thumbnail of each row, wrapping at maxWidth; calls place with
// the thumbnail and its picture's area, and heading with each heading's area.
template <typename PlaceHeading, typename PlaceThumbnail>
int layOut (const std::vector<ContactRow>& rows, float shrink, int maxWidth, PlaceHeading heading, PlaceThumbnail place)
{
    int y = margin;

    for (const auto& row : rows)
    {
        heading (row.heading, juce::Rectangle<int> (margin, y, maxWidth - 2 * margin, headingHeight));
        y += headingHeight;

        int x = margin;
        int lineHeight = 0;

        for (const auto& thumbnail : row.thumbnails)
        {
            const auto size = sizeOf (thumbnail, shrink);

            // A thumbnail wraps only when its line already holds one (x > margin), so a picture
            // wider than the sheet gets a line of its own and may run past the right edge. With
            // maxWidth 1800, a 300-wide picture at x = 1500 would end at 1800, which is past 1784,
            // so it moves down.
            if (x > margin && x + size.x > maxWidth - margin)
            {
                x = margin;
                // The next line starts below the tallest picture of this line, plus the strip kept
                // for its captions and the gap.
                y += lineHeight + captionHeight + gap;
                lineHeight = 0;
            }

            place (thumbnail, juce::Rectangle<int> (x, y, size.x, size.y));
            x += size.x + gap;
            lineHeight = juce::jmax (lineHeight, size.y);
        }

        // The row's last line is closed the same way, so the next heading sits below its captions.
        y += lineHeight + captionHeight + gap;
    }

    return y + margin;
}
} // namespace

juce::Image contactSheet (const std::vector<ContactRow>& rows, float shrink, int maxWidth)
{
    // Measuring pass: only the returned height is used.
    const auto height = layOut (
        rows,
        shrink,
        maxWidth,
        [] (const juce::String&, juce::Rectangle<int>) {},
        [] (const Thumbnail&, juce::Rectangle<int>) {});

    juce::Image sheet (juce::Image::RGB, maxWidth, height, true);
    juce::Graphics g (sheet);
    g.fillAll (paper);

    layOut (
        rows,
        shrink,
        maxWidth,
        [&] (const juce::String& text, juce::Rectangle<int> area)
        { ui::skinkit::drawText (g, text, ui::skinkit::font ("Avenir Next", 18.0f, "Bold"), ink, area.toFloat(), juce::Justification::centredLeft); },
        [&] (const Thumbnail& thumbnail, juce::Rectangle<int> area)
        {
            ui::skinkit::Picture (thumbnail.picture).drawFitted (g, area.toFloat());
            // The caption fills the captionHeight strip directly under the picture's area, which
            // the layout left free.
            ui::skinkit::drawText (g, thumbnail.caption, ui::skinkit::font ("Avenir Next", 12.0f, "Medium"), ink, area.withY (area.getBottom()).withHeight (captionHeight).toFloat(), juce::Justification::centredLeft);
        });

    return sheet;
}

} // namespace render
