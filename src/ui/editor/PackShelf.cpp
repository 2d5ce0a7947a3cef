#include "PackShelf.h"

namespace ui
{

PackShelf::PackShelf (Skin& registry)
    : skin (registry)
{
    addAndMakeVisible (closeButton);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    setWantsKeyboardFocus (true);
}

void PackShelf::setCards (std::vector<PackCardLook> newCards)
{
    cards = std::move (newCards);
    scroll = 0;
    repaint();
}

juce::Rectangle<int> PackShelf::cardBounds (int index, int count, juce::Rectangle<int> window)
{
    const auto rows = juce::jmax (1, (count + 1) / 2);
    const auto width = (window.getWidth() - 24) / 2;
    const auto fitting = (juce::jmax (window.getHeight() - 12, 22) - 8 * rows - 30) / rows;

    // Cards that scroll keep their full height: rows of 50 would fill the
    // view exactly and hide that there is more, rows of 56 leave the next
    // row cut in half at the view's edge.
    const auto height = fitting < minCardHeight ? maxCardHeight : juce::jmin (maxCardHeight, fitting);
    return { window.getX() + 8 + (index % 2) * (width + 8), window.getY() + 20 + (index / 2) * (height + 8), juce::jmax (0, width), height };
}

juce::Rectangle<int> PackShelf::cardViewport() const
{
    return windowArea().withTrimmedTop (16).withTrimmedBottom (22);
}

juce::Rectangle<int> PackShelf::cardArea (size_t index) const
{
    return cardBounds ((int) index, (int) cards.size(), windowArea()).translated (0, -scroll);
}

// Room below the last card for its shadow.
int PackShelf::maxScroll() const
{
    if (cards.empty())
        return 0;

    const auto last = cardBounds ((int) cards.size() - 1, (int) cards.size(), windowArea());
    return juce::jmax (0, last.getBottom() + 4 - cardViewport().getBottom());
}

std::optional<size_t> PackShelf::cardAt (juce::Point<int> point) const
{
    if (maxScroll() > 0 && ! cardViewport().contains (point))
        return std::nullopt;

    for (size_t i = 0; i < cards.size(); ++i)
        if (cardArea (i).contains (point))
            return i;

    return std::nullopt;
}

void PackShelf::resized()
{
    const auto window = windowArea();
    closeButton.setBounds (window.getRight() - 62, window.getBottom() - 20, 52, 15);
}

void PackShelf::paint (juce::Graphics& g)
{
    skin.drawWindow (g, windowArea(), "CHOOSE A PACK", false);

    // Cards that scroll are cut at the edges of the view, not at the window's.
    const auto scrolls = maxScroll() > 0;

    if (scrolls)
        g.reduceClipRegion (cardViewport());

    for (size_t i = 0; i < cards.size(); ++i)
        if (! scrolls || cardArea (i).intersects (cardViewport()))
            skin.drawPackCard (g, cardArea (i), cards[i]);
}

void PackShelf::hover (std::optional<size_t> card)
{
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i].hovered = card == i;

    setMouseCursor (card.has_value() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void PackShelf::mouseMove (const juce::MouseEvent& e)
{
    hover (cardAt (e.getPosition()));
}

void PackShelf::mouseExit (const juce::MouseEvent&)
{
    hover (std::nullopt);
}

// Any button picks, wherever the press began.
void PackShelf::mouseUp (const juce::MouseEvent& e)
{
    if (const auto card = cardAt (e.getPosition()); card.has_value() && onPick)
        onPick (cards[*card]);
}

// A row per notch of the wheel, either way.
void PackShelf::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto limit = maxScroll();

    if (limit == 0 || wheel.deltaY == 0.0f)
        return;

    const auto row = cardBounds (0, (int) cards.size(), windowArea()).getHeight() + 8;
    scroll = juce::jlimit (0, limit, scroll + (wheel.deltaY < 0.0f ? row : -row));
    hover (cardAt (e.getPosition()));
}

bool PackShelf::keyPressed (const juce::KeyPress& key)
{
    const auto plainEscape = key.getKeyCode() == juce::KeyPress::escapeKey
                             && ! key.getModifiers().isAnyModifierKeyDown();

    if (! plainEscape || ! onClose)
        return false;

    onClose();
    return true;
}

} // namespace ui
