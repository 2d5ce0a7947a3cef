#include "Editor.h"

#include "Layout.h"
#include "ViewModel.h"

#include <cmath>
#include <vector>

namespace ui
{
namespace
{
// Pixel art scaled by a fraction of a device pixel gets the edges that fall
// between device pixels smoothed into colours of neither side: a one-pixel
// line becomes two grey ones. So while the skin draws pixel art, what was
// repainted of the canvas and everything on it is drawn at the whole number
// of device pixels per art pixel at or below the window's, and enlarged by
// nearest neighbour into a picture of the canvas in device pixels: each art
// pixel then covers whole device pixels, its edges where the window's scale
// puts them, rounded to the nearest. The picture is kept between paints.
class WholePixelCanvas final : public juce::CachedComponentImage
{
public:
    WholePixelCanvas (juce::Component& canvas, std::function<bool()> drawsPixelArt)
        : owner (canvas)
        , pixelArt (std::move (drawsPixelArt))
    {
    }

    void paint (juce::Graphics& g) override
    {
        const auto physical = (double) g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto whole = std::floor (physical + tolerance);

        if (! pixelArt() || whole < 1.0 || physical - whole < tolerance)
        {
            releaseResources();
            owner.paintEntireComponent (g, false);
            return;
        }

        const auto bounds = owner.getLocalBounds();
        scale = physical;
        factor = (int) whole;
        const auto width = juce::jmax (1, firstDeviceAt (bounds.getWidth() * factor));
        const auto height = juce::jmax (1, firstDeviceAt (bounds.getHeight() * factor));

        if (picture.getWidth() != width || picture.getHeight() != height || scale != pictureScale)
        {
            picture = juce::Image (juce::Image::ARGB, width, height, true);
            pictureScale = scale;
            valid.clear();
        }

        if (! valid.containsRectangle (bounds))
        {
            juce::RectangleList<int> stale (bounds);
            stale.subtract (valid);
            redraw (stale);
            valid = bounds;
        }

        // One device pixel of the picture to one of the window.
        juce::Graphics::ScopedSaveState state (g);
        g.setColour (juce::Colours::black);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (picture, juce::AffineTransform::scale ((float) (1.0 / scale)));
    }

    bool invalidateAll() override
    {
        valid.clear();
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        valid.subtract (area);
        return true;
    }

    void releaseResources() override
    {
        picture = {};
        valid.clear();
    }

private:
    // Draws the stale art pixels at the whole scale, then puts each device
    // pixel of theirs in the picture: the drawn pixel its centre falls on.
    void redraw (const juce::RectangleList<int>& stale)
    {
        const auto area = stale.getBounds();
        juce::Image drawn (juce::Image::ARGB, area.getWidth() * factor, area.getHeight() * factor, true);
        {
            juce::Graphics g (drawn);
            g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled ((float) factor));
            g.reduceClipRegion (stale);
            owner.paintEntireComponent (g, true);
        }

        const juce::Image::BitmapData from (drawn, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (picture, juce::Image::BitmapData::writeOnly);
        std::vector<int> columns;

        for (const auto& r : stale)
        {
            const auto left = firstDeviceAt (r.getX() * factor), right = juce::jmin (picture.getWidth(), firstDeviceAt (r.getRight() * factor));
            const auto top = firstDeviceAt (r.getY() * factor), bottom = juce::jmin (picture.getHeight(), firstDeviceAt (r.getBottom() * factor));
            columns.clear();

            for (auto x = left; x < right; ++x)
                columns.push_back (sourceOf (x) - area.getX() * factor);

            for (auto y = top; y < bottom; ++y)
            {
                const auto* source = reinterpret_cast<const juce::uint32*> (from.getLinePointer (sourceOf (y) - area.getY() * factor));
                auto* target = reinterpret_cast<juce::uint32*> (to.getPixelPointer (left, y));

                for (const auto column : columns)
                    *target++ = source[column];
            }
        }
    }

    // The drawn pixel (at the whole scale) that the centre of device pixel d
    // falls on, along either axis.
    int sourceOf (int d) const { return (int) std::floor ((2.0 * d + 1.0) * factor / (2.0 * scale)); }

    // The first device pixel whose drawn pixel is p or beyond.
    int firstDeviceAt (int p) const
    {
        auto d = juce::jmax (0, (int) std::floor ((double) p * scale / factor) - 1);

        while (sourceOf (d) < p)
            ++d;

        return d;
    }

    // Scales this close to a whole number are drawn straight.
    static constexpr double tolerance = 1.0e-3;

    juce::Component& owner;
    std::function<bool()> pixelArt;
    juce::Image picture; // the canvas in device pixels
    double pictureScale = 0.0; // the scale it was drawn at
    juce::RectangleList<int> valid; // art pixels the picture holds as they are
    double scale = 1.0; // device pixels per art pixel
    int factor = 1; // the whole scale at or below it
};
} // namespace

Editor::Canvas::Canvas (Editor& owner)
    : editor (owner)
{
    setCachedComponentImage (new WholePixelCanvas (*this, [&owner]
                                                   { return owner.skins->drawsPixelArt(); }));
}

// The views (screen, pads, buttons, knobs) are painted over this by the
// framework: decorations lie above the windows and labels, below the views.
void Editor::Canvas::paint (juce::Graphics& g)
{
    auto& skin = *editor.skins;
    const auto selected = editor.selectedPad;
    const auto shownBank = editor.shownBank;
    const auto header = library::headerName (editor.pack.getId(), editor.pack.getName());
    const auto sound = editor.model.currentKit().sounds[(size_t) selected];

    skin.drawBackground (g, layout::canvasArea);
    skin.drawLogo (g, layout::logoArea);
    skin.drawName (g, layout::namePoint, header);
    skin.drawWindow (g, layout::padWindow, view::padWindowTitle (selected, sound), false);
    skin.drawWindow (g, layout::kitWindow, "KIT", false);
    {
        // The open shelf draws its own window in this one's place: drawn
        // twice, whatever a skin lays around a window (a see-through shadow)
        // would darken.
        juce::Graphics::ScopedSaveState state (g);

        if (editor.shelf.isVisible())
            g.excludeClipRegion (editor.shelf.getBounds());

        skin.drawWindow (g, layout::padsWindow, "PADS", true);
    }

    skin.drawLabel (g, "LEVEL", layout::levelLabel, juce::Justification::centred, false, false);
    skin.drawLabel (g, editor.levelText, layout::levelTextBox, juce::Justification::left, false, false);
    skin.drawLabel (g, "DRIVE", layout::driveLabel, juce::Justification::centred, false, false);
    skin.drawLabel (g, editor.driveText, layout::driveTextBox, juce::Justification::centred, false, false);
    skin.drawLabel (g, shownBank == 0 ? "C1-D#2" : "E2-G3", layout::bankRangeLabel, juce::Justification::right, true, true);

    skin.drawActivityLight (g, layout::activityLight (shownBank), editor.otherBankIsLit (editor.clock()));
    skin.drawDecorations (g, layout::canvasArea);
}

} // namespace ui
