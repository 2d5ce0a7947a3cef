/*
 * Checks, for each pack skin in palettes(), that popup menus and alert windows drawn with that
 * skin's look-and-feel use the palette's colours and menu font. The fixture builds the skin from
 * the palette's pack id and keeps a reference to its look-and-feel. The menu test shows a real
 * menu on the desktop, snapshots the newest desktop window and counts pixels near the expected
 * colours. The alert test compares the skin's button drawing inside an alert with a plain
 * LookAndFeel_V4's, then checks that the same button draws differently once it is outside the
 * alert. TearDown closes any menu left open, so the next test starts its desktop window count from
 * the same state.
 */
#include <skins/SkinContract.h>

#include <support/XErrors.h>

namespace
{
namespace menusandalertstest
{
// Menus and alert windows of the pack look-and-feels of their own, shown on
// the desktop: the framework draws them in the look-and-feel's colours and
// font, and leaves the alert's buttons to its own drawing.
namespace
{
// One pack's expected look; the brace lists in palettes() fill these fields by position, so the
// order of the initialisers there must follow the order of the fields here.
struct Palette
{
    const char* packId;
    // menuBackground is checked at one pixel, menuText and header by counting nearby pixels,
    // highlight and highlightText on a drawn item, alertBackground and alertText on an alert
    // snapshot, and button against the buttonColourId found on alert buttons.
    juce::Colour menuBackground, menuText, header, highlight, highlightText, alertBackground, alertText, button;
    // The menu font's family and style: the palettes are listed while the
    // tests are registered, before the framework's GUI is set up, so no font
    // is made then.
    const char* menuFontFamily;
    const char* menuFontStyle;
};

// Each entry becomes one instantiation named by its packId, so the ids must be unique and valid as
// gtest parameter names.
std::vector<Palette> palettes()
{
    return {
        { "starter",
          juce::Colour (0xff1f1c1c),
          juce::Colour (0xfff2ead8),
          juce::Colour (0xff958a84),
          juce::Colour (0xfff3a7a5),
          juce::Colour (0xff161414),
          juce::Colour (0xff1f1c1c),
          juce::Colour (0xfff2ead8),
          juce::Colour (0xff2a2626),
          "Futura",
          "Medium" },
        { "vol4",
          juce::Colour (0xfff6ecd8),
          juce::Colour (0xff6b4128),
          juce::Colour (0xffd9673f),
          juce::Colour (0xfff2b544),
          juce::Colour (0xff6b4128),
          juce::Colour (0xfff6ecd8),
          juce::Colour (0xff6b4128),
          juce::Colour (0xfff6ecd8),
          "Avenir Next",
          "Demi Bold" },
        { "vol5",
          juce::Colour (0xfff6ecda),
          juce::Colour (0xff4a4038),
          juce::Colour (0xffc9853a),
          juce::Colour (0xfff2ad55),
          juce::Colour (0xff4a4038),
          juce::Colour (0xfff6ecda),
          juce::Colour (0xff4a4038),
          juce::Colour (0xfff6ecda),
          "Arial Rounded MT Bold",
          "Regular" },
        { "vol6",
          juce::Colour (0xffe6dccb),
          juce::Colour (0xff3b3a3d),
          juce::Colour (0xff9a6c45),
          juce::Colour (0xffaec49c),
          juce::Colour (0xff3b3a3d),
          juce::Colour (0xffe6dccb),
          juce::Colour (0xff3b3a3d),
          juce::Colour (0xffe6dccb),
          "Futura",
          "Medium" },
    };
}

// Members are initialised in declaration order, so skin exists before lookAndFeel is bound to it;
// the fixture owns the skin, so the reference stays valid for the whole test.
struct PackMenusAndAlerts : ::testing::TestWithParam<Palette>
{
    void SetUp() override
    {
        // Called first, before the test body creates any window.
        display::ignoreXErrors();
        ASSERT_NE (skin, nullptr);
    }

    // showMenuAsync leaves the menu window on the desktop after the test body returns; closing it
    // here keeps later tests' desktop counts and newestWindow() lookups pointing at their own
    // windows.
    void TearDown() override { juce::PopupMenu::dismissAllActiveMenus(); }

    std::unique_ptr<ui::Skin> skin = contract::makePackSkin (GetParam().packId);
    juce::LookAndFeel& lookAndFeel = skin->getLookAndFeel();
};

// The desktop's newest window.
juce::Component* newestWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    // Returns the last desktop component, or null when there is none; this depends on new windows
    // being appended at the end, which the menu test's before-and-after count also assumes.
    return desktop.getNumComponents() > 0 ? desktop.getComponent (desktop.getNumComponents() - 1) : nullptr;
}
} // namespace

TEST_P (PackMenusAndAlerts, AMenuShowsInTheColoursAndFont)
{
    const auto& palette = GetParam();
    juce::PopupMenu sub;
    sub.addItem (11, "Kick 1");
    sub.addItem (12, "Kick 2", true, true);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&lookAndFeel);
    menu.addSectionHeader ("MY PRESETS");
    menu.addItem (1, "Default Kit", true, true);
    menu.addItem (2, "(none saved yet)", false, false);
    menu.addSubMenu ("Kicks", sub);

    // Comparing the count before and after ties the newest window to this menu; the ASSERT_EQ
    // requires showMenuAsync to add exactly one window straight away, with no message pumping.
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ 100, 100, 20, 20 }));
    ASSERT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore + 1);

    auto* window = newestWindow();
    ASSERT_NE (window, nullptr);
    // The popup window must carry the look-and-feel set on the PopupMenu, not the default one.
    EXPECT_EQ (&window->getLookAndFeel(), &lookAndFeel);

    const auto snapshot = window->createComponentSnapshot (window->getLocalBounds());
    const auto bounds = snapshot.getBounds();
    // These size guards keep the probe at x 3 and half the height, and the pixel counts, inside a
    // real menu image.
    ASSERT_GT (bounds.getWidth(), 20);
    ASSERT_GT (bounds.getHeight(), 40);

    // The ground, and text of the menu's own colours on it: the header, the
    // items and the faint disabled one.
    EXPECT_EQ (snapshot.getPixelAt (3, bounds.getHeight() / 2), palette.menuBackground);
    // pixelsNear counts pixels within a tolerance of 40 of a colour; thresholds of 20 and 10 ask
    // only for some visible text, not for exact glyph shapes.
    EXPECT_GT (contract::pixelsNear (snapshot, bounds, 1, palette.menuText, 40), 20) << "item text";
    EXPECT_GT (contract::pixelsNear (snapshot, bounds, 1, palette.header, 40), 10) << "header text";

    // The items' font.
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 14.0f);
    // The fonts are compared by typeface pointer, and this one is built at test time from the
    // palette's strings, so the test passes only if skinkit::font hands back the same typeface
    // object the look-and-feel holds.
    EXPECT_EQ (lookAndFeel.getPopupMenuFont().getTypefacePtr(), ui::skinkit::font (palette.menuFontFamily, 14.0f, palette.menuFontStyle).getTypefacePtr());

    // A highlighted item is drawn on the highlight colour with its text colour.
    const auto item = pictures::paint (160, 24, [&] (juce::Graphics& g)
                                       { lookAndFeel.drawPopupMenuItem (g, { 0, 0, 160, 24 }, false, true, true, false, false, "Default Kit", {}, nullptr, nullptr); });
    // The arguments are: not a separator, active, highlighted, not ticked, no submenu. Pixel (2,
    // 12) is near the left edge at mid-height, where only the highlight fill should be.
    EXPECT_EQ (item.getPixelAt (2, 12), palette.highlight);
    EXPECT_GT (contract::pixelsNear (item, item.getBounds(), 1, palette.highlightText, 40), 20);
}

TEST_P (PackMenusAndAlerts, AnAlertTakesTheColoursAndLeavesItsButtonsToTheFramework)
{
    const auto& palette = GetParam();
    juce::AlertWindow alert ("Pack not found", "Vol. 4 is not installed.", juce::MessageBoxIconType::NoIcon);
    alert.setLookAndFeel (&lookAndFeel);
    alert.addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));

    // The OK button made by addButton; it must exist before its size and properties can be
    // changed.
    auto* ok = display::lastTextButtonOf (alert);
    ASSERT_NE (ok, nullptr);
    ok->setSize (80, 24);
    // The menu look asked for by a button inside an alert changes nothing.
    ok->getProperties().set ("dropdown", true);

    // A button one level deeper, inside a plain component within the alert, must still draw as an
    // alert button, so the check has to look past the direct parent.
    juce::Component holder;
    alert.addAndMakeVisible (holder);
    juce::TextButton nested ("Cancel");
    nested.setSize (80, 24);
    holder.addAndMakeVisible (nested);

    juce::LookAndFeel_V4 framework;

    // Each button is drawn idle, hovered and pressed.
    for (auto* button : { ok, &nested })
        for (const auto& [over, down] : { std::pair { false, false }, std::pair { true, false }, std::pair { true, true } })
        {
            SCOPED_TRACE (button->getButtonText() + " over " + juce::String ((int) over) + " down " + juce::String ((int) down));
            // The colour is found through the button's own look-and-feel chain, which it inherits
            // from the alert.
            const auto colour = button->findColour (juce::TextButton::buttonColourId);
            EXPECT_EQ (colour, palette.button);

            const auto ours = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                               {
                                                   lookAndFeel.drawButtonBackground (g, *button, colour, over, down);
                                                   lookAndFeel.drawButtonText (g, *button, over, down); });
            const auto theirs = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                                 {
                                                     // The qualified calls pick the framework's own
                                                     // implementations, V4 for the background and V2 for
                                                     // the text, and skip any override; the skin's images
                                                     // must match these exactly.
                                                     framework.juce::LookAndFeel_V4::drawButtonBackground (g, *button, colour, over, down);
                                                     framework.juce::LookAndFeel_V2::drawButtonText (g, *button, over, down); });
            EXPECT_TRUE (pictures::same (ours, theirs));
        }

    // Out of the alert the same button is the skin's again.
    holder.removeChildComponent (&nested);
    // Once removed, nested has no alert above it, so giving it the skin directly shows the skin's
    // own button, which must differ from the framework's.
    nested.setLookAndFeel (&lookAndFeel);
    const auto outside = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                          { lookAndFeel.drawButtonBackground (g, nested, palette.button, false, false); });
    const auto frameworks = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                             { framework.juce::LookAndFeel_V4::drawButtonBackground (g, nested, palette.button, false, false); });
    EXPECT_FALSE (pictures::same (outside, frameworks));
    // Cleared so the button keeps no pointer to the skin's look-and-feel after the test.
    nested.setLookAndFeel (nullptr);

    // The window in the alert colours, its message in the alert's text colour.
    alert.setSize (300, 150);
    const auto snapshot = alert.createComponentSnapshot (alert.getLocalBounds());
    // Alpha is forced to 0xff before the comparison, so only the RGB of the pixel at (4, 75) has
    // to match alertBackground.
    EXPECT_EQ (snapshot.getPixelAt (4, 75).withAlpha ((juce::uint8) 0xff), palette.alertBackground);
    EXPECT_GT (contract::pixelsNear (snapshot, snapshot.getBounds(), 1, palette.alertText, 40), 30);
    alert.setLookAndFeel (nullptr);
}

// Test names are the pack ids.
INSTANTIATE_TEST_SUITE_P (OwnLookAndFeels, PackMenusAndAlerts, ::testing::ValuesIn (palettes()), [] (const auto& test)
                          { return std::string (test.param.packId); });
} // namespace menusandalertstest
} // namespace
