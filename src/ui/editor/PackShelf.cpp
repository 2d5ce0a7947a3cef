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

juce::Rectangle<int> PackShelf::cardBounds (int index, int count, juce::Rectangle<int> shelf)
{
    const auto rows = juce::jmax (1, (count + 1) / 2);
    const auto width = (shelf.getWidth() - 24) / 2;
    const auto height = juce::jlimit (0, 56, (juce::jmax (shelf.getHeight() - 12, 22) - 8 * rows - 30) / rows);
    return { 8 + (index % 2) * (width + 8), 20 + (index / 2) * (height + 8), juce::jmax (0, width), height };
}

std::optional<size_t> PackShelf::cardAt (juce::Point<int> point) const
{
    for (size_t i = 0; i < cards.size(); ++i)
        if (cardBounds ((int) i, (int) cards.size(), getLocalBounds()).contains (point))
            return i;

    return std::nullopt;
}

void PackShelf::resized()
{
    closeButton.setBounds (getWidth() - 62, getHeight() - 20, 52, 15);
}

void PackShelf::paint (juce::Graphics& g)
{
    skin.drawWindow (g, getLocalBounds(), "CHOOSE A PACK", false);

    for (size_t i = 0; i < cards.size(); ++i)
        skin.drawPackCard (g, cardBounds ((int) i, (int) cards.size(), getLocalBounds()), cards[i]);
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
