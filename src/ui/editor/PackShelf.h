#pragma once

#include <ui/skin/Skin.h>

#include <functional>
#include <optional>
#include <vector>

namespace ui
{

// The pack chooser: an overlay over the pads window with one card per pack,
// two to a row, drawn through the skin. It shows the cards it is given and
// sends picks and closes out; the editor decides what they do.
class PackShelf : public juce::Component
{
public:
    explicit PackShelf (Skin& registry);

    // A skin may draw a window's title across the window's top edge: the
    // shelf's bounds keep this much room above the window it draws.
    static constexpr int titleRoom = 14;

    // The window: the bounds less the title room.
    juce::Rectangle<int> windowArea() const { return getLocalBounds().withTrimmedTop (titleRoom); }

    std::function<void (const PackCardLook&)> onPick;
    std::function<void()> onClose; // CLOSE or Escape

    void setCards (std::vector<PackCardLook>);
    const std::vector<PackCardLook>& getCards() const noexcept { return cards; }

    // A card never gets lower than its three lines of text need.
    static constexpr int minCardHeight = 50;
    static constexpr int maxCardHeight = 56;

    // Card i of n in a shelf window, in art pixels: two to a row, 56 high or
    // less to fit the window, but never below minCardHeight; when they do not
    // fit at that height they stay 56 high, and the rows below the window are
    // scrolled into view.
    static juce::Rectangle<int> cardBounds (int index, int count, juce::Rectangle<int> window);

    // Where the cards show: the window between its title and the CLOSE row.
    juce::Rectangle<int> cardViewport() const;

    // Card i where it is drawn now, scrolled with the shelf.
    juce::Rectangle<int> cardArea (size_t index) const;

    // The card under a point, if any: left and top edges inside, and only
    // where the cards show.
    std::optional<size_t> cardAt (juce::Point<int>) const;

    juce::TextButton& getCloseButton() noexcept { return closeButton; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void hover (std::optional<size_t> card);
    int maxScroll() const;

    Skin& skin;
    std::vector<PackCardLook> cards;
    int scroll = 0; // art pixels the cards are moved up by
    juce::TextButton closeButton { "CLOSE" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PackShelf)
};

} // namespace ui
