/*
 * Checks one pack skin's look-and-feel on alert windows and popup menus against the colour
 * constants at the top. The alert test reads the alert colour IDs, runs the shared check that
 * alert buttons are left to the framework, and confirms that a free-standing button draws the
 * skin's own key. The menu test shows a real menu, pumps messages until its window appears, and
 * counts background, item and header pixels in a snapshot. It then closes the menu and draws a
 * single highlighted item directly.
 */
#include <skins/SkinContract.h>

#include <support/MessagePump.h>
#include <support/XErrors.h>

namespace
{
namespace vol7desktopwindowstest
{
using contract::pixelsNear;

// The Vol. 7 look-and-feel on the windows the editor opens on the desktop:
// alert boxes and popup menus.
namespace
{
// Expected colours, matched either exactly (tolerance 0) or within a tolerance by count().
const juce::Colour deepOlive { 0xff3d4a28 };
const juce::Colour label { 0xff7b8562 };
const juce::Colour card { 0xffe8e0cf };
const juce::Colour olive { 0xff56693a };
const juce::Colour cream { 0xffe9e1cf };

struct Vol7DesktopWindows : ::testing::Test
{
    void SetUp() override { display::ignoreXErrors(); }

    std::unique_ptr<ui::Skin> skin = contract::makePackSkin ("vol7");
    juce::LookAndFeel& lookAndFeel = skin->getLookAndFeel();
};

// Counts matching pixels over the whole image.
int count (const juce::Image& image, juce::Colour colour, int tolerance)
{
    return pixelsNear (image, image.getBounds(), 1, colour, tolerance);
}
} // namespace

TEST_F (Vol7DesktopWindows, AlertsAreCreamWithDarkOliveTextAndTheFrameworksButtons)
{
    contract::expectAlertButtonsLeftToTheFramework (lookAndFeel);
    EXPECT_EQ (lookAndFeel.findColour (juce::AlertWindow::backgroundColourId), card);
    EXPECT_EQ (lookAndFeel.findColour (juce::AlertWindow::textColourId), deepOlive);

    // Outside an alert window the same button is the sand key on its shadow.
    juce::TextButton button ("OK");
    button.setSize (80, 24);
    // The red colour argument plays no part: the expected pixels are the key's fill at y 10 and
    // its shadow at y 22, whatever colour is passed.
    const auto key = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                      { lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, false, false); });
    EXPECT_EQ (key.getPixelAt (40, 10), juce::Colour (0xffdbd1bb));
    EXPECT_EQ (key.getPixelAt (40, 22), juce::Colour (0xffcabea5));
}

TEST_F (Vol7DesktopWindows, MenusAreCreamWithDarkOliveItemsAndAnOliveHighlight)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&lookAndFeel);
    menu.addSectionHeader ("KICKS");
    menu.addItem (1, "Kick Dusty Tape 04", true, true);
    menu.addItem (2, "Kick Round");
    menu.addItem (3, "Kick Short");

    auto& desktop = juce::Desktop::getInstance();
    const auto before = desktop.getNumComponents();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ 100, 100, 10, 10 }));
    // The menu window is waited for by pumping messages for up to patientWaitMs, and is not
    // required to appear at once.
    fixtures::pumpMessagesUntil ([&]
                                 { return desktop.getNumComponents() > before; },
                                 fixtures::patientWaitMs);
    ASSERT_GT (desktop.getNumComponents(), before);

    auto* window = desktop.getComponent (desktop.getNumComponents() - 1);
    EXPECT_EQ (&window->getLookAndFeel(), &lookAndFeel);
    const auto snapshot = window->createComponentSnapshot (window->getLocalBounds());
    // The exact card colour must cover more than half of the snapshot's pixels.
    EXPECT_GT (count (snapshot, card, 0), snapshot.getWidth() * snapshot.getHeight() / 2) << "the background";
    EXPECT_GT (count (snapshot, deepOlive, 20), 40) << "the items";
    EXPECT_GT (count (snapshot, label, 20), 10) << "the header";

    juce::PopupMenu::dismissAllActiveMenus();
    // Pumping for 50 ms after closing lets the menu window leave the desktop before the fixture
    // and skin are destroyed.
    fixtures::pumpMessagesFor (50);

    // The item under the mouse: olive with cream text.
    const auto highlighted = pictures::paint (200, 24, [&] (juce::Graphics& g)
                                              { lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, true, false, false, "Kick Round", {}, nullptr, nullptr); });
    // More than half of the 4800 pixels (200 × 24), that is over 2400, must be exactly olive.
    EXPECT_GT (count (highlighted, olive, 0), 200 * 24 / 2);
    EXPECT_GT (count (highlighted, cream, 20), 20);
    menu.setLookAndFeel (nullptr);
}
} // namespace vol7desktopwindowstest
} // namespace
