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
    repaint();
}

juce::Rectangle<int> PackShelf::cardBounds (int index, int count, juce::Rectangle<int> window)
{
    const auto rows = juce::jmax (1, (count + 1) / 2);
    const auto width = (window.getWidth() - 24) / 2;
    const auto height = juce::jlimit (0, 56, (juce::jmax (window.getHeight() - 12, 22) - 8 * rows - 30) / rows);
    return { window.getX() + 8 + (index % 2) * (width + 8), window.getY() + 20 + (index / 2) * (height + 8), juce::jmax (0, width), height };
}

std::optional<size_t> PackShelf::cardAt (juce::Point<int> point) const
{
    for (size_t i = 0; i < cards.size(); ++i)
        if (cardBounds ((int) i, (int) cards.size(), windowArea()).contains (point))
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

    for (size_t i = 0; i < cards.size(); ++i)
        skin.drawPackCard (g, cardBounds ((int) i, (int) cards.size(), windowArea()), cards[i]);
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
