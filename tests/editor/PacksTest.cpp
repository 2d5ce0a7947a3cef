/*
 * Tests the pack shelf in two settings. First a bare PackShelf: its card grid geometry, hit
 * testing, hover, wheel scrolling and keys. Then the shelf inside an editor that ShelfRig opens
 * with a pack list and a pack switch the test controls, both read from its fields at call time. A
 * pick is judged by what the editor's log records: switch requests, folder choosers, opened links
 * and alerts. The PackFolders tests drive the Vol. 8 folder chooser, where each chooser starts,
 * and which folders are refused. Points are given in window coordinates and shifted by
 * PackShelf::titleRoom to reach shelf coordinates.
 */
#include "EditorRig.h"

#include <ui/editor/Layout.h>

namespace
{
namespace packstest
{
using namespace editortest;

namespace
{
using Rect = juce::Rectangle<int>;

// Largest absolute difference over the alpha, red, green and blue channels, so a single channel
// off by more than the tolerance fails the comparison.
int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}

// The pads window's size placed at the origin, so the expected card rectangles below read as plain
// offsets inside the window.
const Rect shelfArea { 0, 0, ui::layout::padsWindow.getWidth(), ui::layout::padsWindow.getHeight() };

// A shelf's bounds for a window of that size: the room for the title above.
Rect withTitleRoom (Rect window)
{
    // Only the height grows and the top stays put, so the window part is the lower part of the
    // shelf; that is why points are shifted down by titleRoom before hitting the shelf.
    return window.withHeight (window.getHeight() + ui::PackShelf::titleRoom);
}

// Cards with the ids "card0", "card1" and so on.
std::vector<ui::PackCardLook> numberedCards (int count)
{
    // Each card is default-built apart from its id, so only positions and ids tell the cards
    // apart.
    std::vector<ui::PackCardLook> cards ((size_t) count);

    for (size_t i = 0; i < cards.size(); ++i)
        cards[i].id = "card" + juce::String ((int) i);

    return cards;
}

library::PackChoice row (const char* id, int sounds, bool installed, const char* link = "")
{
    // The id fills both of the first two PackChoice fields; the link defaults to empty, which is
    // what vol7 relies on.
    return { id, id, sounds, installed, link };
}

// A window whose pack list and pack switch the test decides.
struct ShelfRig : EditorRig
{
    // The lambdas capture this and read choices and switchWorks only when called, so a test may
    // change those fields after construction, as the pick test does with switchWorks.
    ShelfRig()
    {
        auto engine = services();
        engine.listPacks = [this]
        { return choices; };
        engine.switchToPack = [this] (const juce::String& id)
        {
            switches.add (id);
            return switchWorks;
        };
        // The editor EditorRig already opened is dropped, and a new one is opened with the
        // replaced services; otherwise the shelf would read the rig's own pack list.
        editor.reset();
        openEditor (engine);
    }

    ui::PackShelf& shelf() { return EditorProbe::shelf (*editor); }
    juce::TextButton& packs() { return EditorProbe::packsButton (*editor); }

    // Linear search by id. An unknown id throws instead of returning a reference, so a typo in a
    // test fails at once.
    const ui::PackCardLook& card (const juce::String& id)
    {
        for (const auto& c : shelf().getCards())
            if (c.id == id)
                return c;

        throw std::runtime_error ("no card " + id.toStdString());
    }

    // One row per pick branch: starter is the playing pack (42 sounds), vol3 is installed, vol8 is
    // installed with 0 sounds, vol5 has an https link, vol6 only an http link, and vol7 has no
    // link.
    std::vector<library::PackChoice> choices {
        row ("starter", 42, true),
        row ("vol3", 120, true),
        row ("vol8", 0, true),
        row ("vol5", 0, false, "https://example.com/vol5?utm_source=zvr1"),
        row ("vol6", 0, false, "http://example.com/vol6"),
        row ("vol7", 0, false),
    };
    // Ids passed to switchToPack, in call order; an empty list means the editor never asked for a
    // switch.
    juce::StringArray switches;
    // Value switchToPack returns; false makes a vol3 pick end in the "Pack not found" alert.
    bool switchWorks = true;
};
} // namespace

TEST (PackShelfLayout, CardsTwoToARow)
{
    // Left cards start at x 8 and right cards at 159, each 143 wide, which leaves an 8 px gap from
    // 151 to 158. Rows step 64 (56 high plus 8), so card 7 of 8 is in row 3 at 20 + 3 × 64 = 212.
    EXPECT_EQ (ui::PackShelf::cardBounds (0, 8, shelfArea), Rect (8, 20, 143, 56));
    EXPECT_EQ (ui::PackShelf::cardBounds (1, 8, shelfArea), Rect (159, 20, 143, 56));
    EXPECT_EQ (ui::PackShelf::cardBounds (7, 8, shelfArea), Rect (159, 212, 143, 56));
    // Nine cards need five rows and the height drops to 50, so rows step 58: card 8 is in row 4 at
    // 20 + 4 × 58 = 252.
    EXPECT_EQ (ui::PackShelf::cardBounds (0, 9, shelfArea), Rect (8, 20, 143, 50));
    EXPECT_EQ (ui::PackShelf::cardBounds (8, 9, shelfArea), Rect (8, 252, 143, 50));
    // One card, or none at all, gets the same 56 px card as eight cards.
    EXPECT_EQ (ui::PackShelf::cardBounds (0, 1, shelfArea), Rect (8, 20, 143, 56));
    EXPECT_EQ (ui::PackShelf::cardBounds (0, 0, shelfArea), Rect (8, 20, 143, 56));

    // Many cards, or a tiny shelf: no negative sizes, and never lower than
    // the card's texts; cards that do not fit keep their full height.
    EXPECT_EQ (ui::PackShelf::cardBounds (0, 10, shelfArea), Rect (8, 20, 143, 50));
    // Eleven cards return to 56 px and the 64 step: card 10 is in row 10 / 2 = 5, at 20 + 5 × 64,
    // and card 99 of 100 is in the right column of row 49.
    EXPECT_EQ (ui::PackShelf::cardBounds (10, 11, shelfArea), Rect (8, 20 + 5 * 64, 143, 56));
    EXPECT_EQ (ui::PackShelf::cardBounds (99, 100, shelfArea), Rect (159, 20 + 49 * 64, 143, 56));
    // A 10 px wide area leaves a width of 0 while the height stays 56.
    EXPECT_EQ (ui::PackShelf::cardBounds (0, 2, { 0, 0, 10, 10 }), Rect (8, 20, 0, 56));
    // The area's offset carries straight through: x 159 + 3 = 162 and y 20 + 14 = 34.
    EXPECT_EQ (ui::PackShelf::cardBounds (1, 2, shelfArea.translated (3, 14)), Rect (162, 34, 143, 56));
}

TEST (PackShelfLayout, HoverAndPickHitCardsNotTheGaps)
{
    ui::PackSkins skins;
    ui::PackShelf shelf (skins);
    shelf.setBounds (withTitleRoom (shelfArea));
    shelf.setCards (numberedCards (9));
    juce::StringArray picked;
    shelf.onPick = [&] (const ui::PackCardLook& card)
    { picked.add (card.id); };

    // Nine cards, 50 high, so rows step 58. The points lie on card edges and in the gaps: (150,
    // 69) is card 0's right column of pixels, 151 to 158 is the column gap, y 70 to 77 is the row
    // gap, and (200, 260) is the empty right cell of the last row.
    const struct Case
    {
        juce::Point<int> at;
        int card; // -1: none
    } cases[] = {
        { { 8, 20 }, 0 },
        { { 150, 69 }, 0 },
        { { 151, 40 }, -1 },
        { { 158, 40 }, -1 },
        { { 159, 40 }, 1 },
        { { 20, 70 }, -1 },
        { { 20, 78 }, 2 },
        { { 8, 252 }, 8 },
        { { 200, 260 }, -1 },
        { { 7, 20 }, -1 },
    };

    for (const auto& c : cases)
    {
        // The cases are in window coordinates.
        const auto at = c.at.translated (0, ui::PackShelf::titleRoom);
        const auto hit = shelf.cardAt (at);
        EXPECT_EQ (hit.has_value() ? (int) *hit : -1, c.card) << c.at.toString();

        // A move marks only the card under the pointer as hovered; the loop below checks every
        // other card is cleared.
        shelf.mouseMove (mouseAt (shelf, at));

        for (size_t i = 0; i < shelf.getCards().size(); ++i)
            EXPECT_EQ (shelf.getCards()[i].hovered, (int) i == c.card) << c.at.toString();

        picked.clear();
        // The right button picks too: the expected picks follow only from whether a card is hit.
        shelf.mouseUp (mouseAt (shelf, at, juce::ModifierKeys::rightButtonModifier));
        EXPECT_EQ (picked, c.card < 0 ? juce::StringArray() : juce::StringArray ("card" + juce::String (c.card)));
    }

    // Leaving the shelf must clear the hover left by the last case.
    shelf.mouseExit (mouseAt (shelf, { 0, 0 }));

    for (const auto& card : shelf.getCards())
        EXPECT_FALSE (card.hovered);
}

// However many packs there are, a card keeps the height its texts need; the
// rows that do not fit scroll with the mouse wheel, and only what shows is hit.
TEST (PackShelfLayout, ManyPacksScrollInsteadOfShrinking)
{
    // Checks every index, not only the last one, because with 11 or 30 cards the rows past the
    // view must keep their height too.
    for (const auto count : { 10, 11, 30 })
        for (int i = 0; i < count; ++i)
            EXPECT_GE (ui::PackShelf::cardBounds (i, count, shelfArea).getHeight(), ui::PackShelf::minCardHeight) << i << " of " << count;

    ui::PackSkins skins;
    ui::PackShelf shelf (skins);
    shelf.setBounds (withTitleRoom (shelfArea));
    // Read once: the checks below assume the viewport does not move when the cards change.
    const auto view = shelf.cardViewport();

    for (const auto count : { 10, 30 })
    {
        const auto cards = numberedCards (count);
        shelf.setCards (cards);
        juce::StringArray picked;
        shelf.onPick = [&] (const ui::PackCardLook& card)
        { picked.add (card.id); };

        const auto last = count - 1;
        // A negative deltaY at the viewport's centre scrolls toward the last card; half a notch
        // per call.
        const auto wheelDown = [&]
        {
            juce::MouseWheelDetails wheel {};
            wheel.deltaY = -0.5f;
            shelf.mouseWheelMove (mouseAt (shelf, view.getCentre()), wheel);
        };

        // Ten cards fit in five rows of 50, so no scroll range exists.
        if (count == 10)
        {
            // Everything fits: the wheel moves nothing.
            const auto before = shelf.cardArea (last);
            EXPECT_TRUE (view.contains (before));
            wheelDown();
            EXPECT_EQ (shelf.cardArea (last), before);
            continue;
        }

        // Below the view the last card cannot be hit, even where its area is.
        EXPECT_FALSE (view.intersects (shelf.cardArea (last)));
        // The hidden card's own centre is still no hit: cardAt answers only inside the viewport.
        EXPECT_FALSE (shelf.cardAt (shelf.cardArea (last).getCentre()).has_value());

        // Forty notches are enough to bring card 29 of 30 in; the checks below need the scroll to
        // stop there, with card 0 gone above the view.
        for (int notch = 0; notch < 40; ++notch)
            wheelDown();

        const auto area = shelf.cardArea (last);
        EXPECT_TRUE (view.contains (area)) << area.toString() << " outside " << view.toString();
        EXPECT_FALSE (view.intersects (shelf.cardArea (0)));
        // A plain mouse up on the scrolled card must pick that card, so hit testing follows the
        // scroll offset.
        shelf.mouseUp (mouseAt (shelf, area.getCentre()));
        EXPECT_EQ (picked, juce::StringArray ("card" + juce::String (last)));

        // New cards start at the top again.
        shelf.setCards (cards);
        // Matches the unscrolled bounds from cardBounds, so setCards resets the scroll even when
        // the same cards are set again.
        EXPECT_EQ (shelf.cardArea (0), ui::PackShelf::cardBounds (0, count, shelf.windowArea()));
    }
}

// Cards the view cuts say that the shelf scrolls: until the wheel has brought
// the last card in, the row below the view shows in part, a good part of a
// card. A shelf that does not scroll cuts none.
TEST (PackShelfLayout, AShelfThatScrollsShowsPartOfTheRowBeyondTheView)
{
    ui::PackSkins skins;
    ui::PackShelf shelf (skins);
    shelf.setBounds (withTitleRoom (shelfArea));
    const auto view = shelf.cardViewport();

    for (const auto count : { 1, 8, 9, 10, 11, 12, 13, 30 })
    {
        SCOPED_TRACE (juce::String (count) + " cards");
        shelf.setCards (numberedCards (count));
        // Matches the geometry above: ten cards fit at 50 px, while from eleven on the cards keep
        // 56 px and overflow.
        const auto scrolls = count > 10;

        for (int notch = 0; notch < 40; ++notch)
        {
            bool above = false, below = false, cutBelow = false;

            for (size_t i = 0; i < (size_t) count; ++i)
            {
                const auto card = shelf.cardArea (i);
                const auto shown = card.getIntersection (view);
                above = above || card.getY() < view.getY();
                below = below || card.getBottom() > view.getBottom();

                if (! shown.isEmpty() && shown != card)
                {
                    // Integer division: for a 56 px card at least 18 px must show.
                    EXPECT_GE (shown.getHeight(), card.getHeight() / 3) << "card " << i << " at notch " << notch;
                    cutBelow = cutBelow || card.getBottom() > view.getBottom();
                }
            }

            // A row that lies wholly below the view must never be the only overflow: whenever
            // anything is below, one card must be cut by the bottom edge.
            EXPECT_EQ (cutBelow, below) << "notch " << notch;

            // Shelves that fit are checked only at the first notch; for them, nothing may lie
            // above or below the view.
            if (! scrolls)
            {
                EXPECT_FALSE (above || below);
                break;
            }

            juce::MouseWheelDetails wheel {};
            wheel.deltaY = -0.5f;
            shelf.mouseWheelMove (mouseAt (shelf, view.getCentre()), wheel);
        }

        // The wheel still brings the last card in whole, with room for the
        // shadow under it.
        EXPECT_TRUE (view.contains (shelf.cardArea ((size_t) count - 1).withTrimmedBottom (-4)));
    }
}

// keyPressed returns whether it handled the key: plain Escape is handled only once onClose is set,
// and Escape with shift or ctrl, or Return, is left alone.
TEST (PackShelfLayout, EscapeClosesOnlyWithoutModifiers)
{
    ui::PackSkins skins;
    ui::PackShelf shelf (skins);
    int closes = 0;

    EXPECT_FALSE (shelf.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "no close callback";
    shelf.onClose = [&]
    { ++closes; };

    EXPECT_FALSE (shelf.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (shelf.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE (shelf.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (closes, 0);
    EXPECT_TRUE (shelf.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closes, 1);

    shelf.setBounds (withTitleRoom (shelfArea));
    // The close button sits at (248, 312, 52, 15) in window coordinates, below the title room; its
    // onClick goes through the same onClose as Escape.
    EXPECT_EQ (shelf.getCloseButton().getBounds(), Rect (248, 312, 52, 15).translated (0, ui::PackShelf::titleRoom));
    shelf.getCloseButton().onClick();
    EXPECT_EQ (closes, 2);
}

// The open shelf draws the pads window in its place: what lies around the
// window's body (a see-through shadow at its rounded corners) is laid once,
// as with the shelf closed, in every skin.
TEST (PackShelf, TheWindowUnderTheShelfIsDrawnOnce)
{
    // The snapshots cover one pixel at each of the four corners, where the shadow is see-through;
    // a window drawn twice would show there as a darker pixel.
    ShelfRig rig;
    auto& canvas = EditorProbe::canvas (*rig.editor);
    const auto window = ui::layout::padsWindow;
    const juce::Point<int> corners[] = { { window.getX(), window.getY() }, { window.getRight() - 1, window.getY() }, { window.getX(), window.getBottom() - 1 }, { window.getRight() - 1, window.getBottom() - 1 } };
    const auto cornerPixels = [&]
    {
        std::vector<juce::Colour> pixels;

        for (const auto& corner : corners)
            pixels.push_back (canvas.createComponentSnapshot ({ corner.x, corner.y, 1, 1 }, true, 1.0f).getPixelAt (0, 0));

        return pixels;
    };

    // Three skins, so the comparison is not tied to one skin's drawing.
    for (const auto* id : { "vol5", "vol3", "vol8" })
    {
        SCOPED_TRACE (id);
        EditorProbe::skins (*rig.editor).select (id);
        canvas.repaint();
        const auto closed = cornerPixels();

        rig.packs().onClick();
        ASSERT_TRUE (rig.shelf().isVisible());
        const auto open = cornerPixels();
        // The second click closes the shelf again before the next skin, so each closed snapshot is
        // taken with the shelf closed.
        rig.packs().onClick();

        // A tolerance of 2 per channel allows rounding but not a shadow laid twice.
        for (size_t i = 0; i < closed.size(); ++i)
            EXPECT_LE (channelDistance (closed[i], open[i]), 2) << corners[i].toString() << ": " << closed[i].toDisplayString (true) << " closed, " << open[i].toDisplayString (true) << " open";
    }
}

// Pad 3 is hovered first, so the check that the hovered pad is -1 shows that opening the shelf
// clears a pad hover.
TEST (PackShelf, PacksOpensAndClosesTheShelfWithCardsFromTheList)
{
    ShelfRig rig;
    rig.pad (3).onHover (true);
    EXPECT_FALSE (rig.shelf().isVisible());

    rig.packs().onClick();
    EXPECT_TRUE (rig.shelf().isVisible());
    EXPECT_TRUE (rig.packs().getToggleState());
    EXPECT_EQ (EditorProbe::hoveredPad (*rig.editor), -1);
    ASSERT_EQ (rig.shelf().getCards().size(), rig.choices.size());
    // Titles come from the ids: "starter" shows as "STARTER KIT" and "vol3" as "VOL.3"; only the
    // playing pack is current.
    EXPECT_EQ (rig.card ("starter").title, "STARTER KIT");
    EXPECT_TRUE (rig.card ("starter").current);
    EXPECT_EQ (rig.card ("starter").soundCount, 42);
    EXPECT_EQ (rig.card ("vol3").title, "VOL.3");
    EXPECT_FALSE (rig.card ("vol3").current);
    EXPECT_FALSE (rig.card ("vol5").installed);
    // The shelf covers the pads window and extends above it by titleRoom; windowArea is that same
    // rectangle in the shelf's own coordinates.
    EXPECT_EQ (rig.shelf().getBounds().withTrimmedTop (ui::PackShelf::titleRoom), ui::layout::padsWindow);
    EXPECT_EQ (rig.shelf().windowArea(), ui::layout::padsWindow.withPosition (0, ui::PackShelf::titleRoom));

    rig.packs().onClick();
    EXPECT_FALSE (rig.shelf().isVisible());
    EXPECT_FALSE (rig.packs().getToggleState());

    // Escape and CLOSE close it too.
    rig.packs().onClick();
    rig.shelf().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (rig.shelf().isVisible());
    EXPECT_FALSE (rig.packs().getToggleState());
}

// Each case builds a fresh rig, so the logs start empty. Picking the current pack does nothing;
// vol3 asks for a switch and alerts if the switch fails; vol8 opens a chooser; vol5's https link
// is opened; vol6 (http only) and vol7 (no link) open nothing. Every pick closes the shelf.
TEST (PackShelf, APickActsByTheCardsState)
{
    const struct Case
    {
        const char* card;
        bool switchWorks;
        juce::StringArray switches;
        const char* alertTitle; // nullptr: no alert
        int choosers;
        juce::StringArray opened;
    } cases[] = {
        { "starter", true, {}, nullptr, 0, {} },
        { "vol3", true, { "vol3" }, nullptr, 0, {} },
        { "vol3", false, { "vol3" }, "Pack not found", 0, {} },
        { "vol8", true, {}, nullptr, 1, {} },
        { "vol5", true, {}, nullptr, 0, { "https://example.com/vol5?utm_source=zvr1" } },
        { "vol6", true, {}, nullptr, 0, {} },
        { "vol7", true, {}, nullptr, 0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.card);
        ShelfRig rig;
        rig.switchWorks = c.switchWorks;
        rig.packs().onClick();
        // onPick is called directly with the card, so this test covers the editor's reaction and
        // not hit testing.
        rig.shelf().onPick (rig.card (c.card));

        EXPECT_FALSE (rig.shelf().isVisible());
        EXPECT_FALSE (rig.packs().getToggleState());
        EXPECT_EQ (rig.switches, c.switches);
        EXPECT_EQ ((int) rig.log->choosers.size(), c.choosers);
        EXPECT_EQ (rig.log->opened, c.opened);
        ASSERT_EQ (rig.log->alerts.size(), c.alertTitle != nullptr ? 1u : 0u);

        if (c.alertTitle != nullptr)
        {
            EXPECT_EQ (rig.log->alerts[0].title, c.alertTitle);
            EXPECT_EQ (rig.log->alerts[0].message, "Q.Zan's VOL.3 wasn't found on this computer. If it's in another folder, show ZVR-1 where: SOUND... > Find my packs...");
            EXPECT_EQ (rig.log->alerts[0].icon, juce::MessageBoxIconType::WarningIcon);
        }
    }
}

TEST (PackShelf, WithoutAPackListThereIsNoShelf)
{
    EditorRig rig;
    auto engine = rig.services();
    // With no pack list the editor hides the Packs button, and a direct toggle must not show the
    // shelf either.
    engine.listPacks = nullptr;
    rig.editor.reset();
    rig.openEditor (engine);

    EXPECT_FALSE (EditorProbe::packsButton (*rig.editor).isVisible());
    rig.editor->togglePackShelf();
    EXPECT_FALSE (EditorProbe::shelf (*rig.editor).isVisible());
}

TEST (PackFolders, Vol8ChooserStartsBesideThePlayingVol8Pack)
{
    EditorRig rig;
    rig.editor->chooseVol8Folder();
    ASSERT_EQ (rig.log->choosers.size(), 1u);
    EXPECT_EQ (rig.log->choosers[0].title, "Choose your \"Q.Zan - Drum Kit Vol. 8\" folder");
    // While the starter pack plays, the chooser starts in the user's music folder.
    EXPECT_EQ (rig.log->choosers[0].start, platform::userMusicFolder()) << "the starter pack plays";

    const auto oneShots = platform::userMusicFolder().getChildFile ("Elsewhere/Q.Zan - Drum Kit Vol. 8/One Shots");
    fixtures::makeFiles (oneShots, { "Kicks/Q.Zan V8 - Kick.wav", "Snares/Q.Zan V8 - Snare.wav", "HiHats/Q.Zan V8 - Hat.wav", "Foley/" });
    // The folder above One Shots is chosen here; the chooser accepts it, and the pack becomes
    // vol8.
    rig.log->choosers[0].onChosen (oneShots.getParentDirectory());
    EXPECT_TRUE (rig.log->alerts.empty());
    EXPECT_EQ (ProcessorProbe::pack (*rig.processor).getId(), "vol8");

    rig.editor->chooseVol8Folder();
    // Once vol8 plays from a folder, the next chooser starts in that pack folder and not in the
    // music folder.
    EXPECT_EQ (rig.log->choosers[1].start, oneShots.getParentDirectory());
    oneShots.getParentDirectory().getParentDirectory().deleteRecursively();
}

TEST (PackFolders, AFolderWithoutVol8SoundsIsRefusedWithItsName)
{
    EditorRig rig;
    const auto before = ProcessorProbe::pack (*rig.processor).getFolder();
    rig.editor->chooseVol8Folder();
    // An empty File is a cancelled chooser: no alert, and nothing changes.
    rig.log->choosers[0].onChosen (juce::File());
    EXPECT_TRUE (rig.log->alerts.empty()) << "cancelled";

    rig.log->choosers[0].onChosen (platform::userMusicFolder().getChildFile ("Holiday Photos"));
    ASSERT_EQ (rig.log->alerts.size(), 1u);
    EXPECT_EQ (rig.log->alerts[0].title, "Not the Vol. 8 folder");
    EXPECT_EQ (rig.log->alerts[0].message,
               "\"Holiday Photos isn't Q.Zan's Drum Kit Vol. 8.\nChoose the \"Q.Zan - Drum Kit Vol. 8\" folder (or its \"One Shots\" folder).");
    // After a refused folder the playing pack's folder is the same as before.
    EXPECT_EQ (ProcessorProbe::pack (*rig.processor).getFolder(), before);

    rig.editor->showPackMissing ("vol5");
    EXPECT_EQ (rig.log->alerts[1].message,
               "Q.Zan's VOL.5 wasn't found on this computer. If it's in another folder, show ZVR-1 where: SOUND... > Find my packs...");
    rig.editor->showPackMissing ("starter");
    // showPackMissing builds the message from the pack's title, so "starter" reads STARTER KIT.
    EXPECT_TRUE (rig.log->alerts[2].message.startsWith ("Q.Zan's STARTER KIT wasn't found"));
}

TEST (PackFolders, TheFolderButtonOpensTheVol8Chooser)
{
    EditorRig rig;
    EditorProbe::findFolderButton (*rig.editor).onClick();
    ASSERT_EQ (rig.log->choosers.size(), 1u);
    EXPECT_TRUE (rig.log->choosers[0].title.contains ("Vol. 8"));
}

// The dialog cannot open a folder that does not exist (its Open button stays
// grey): both choosers start in the nearest folder that does.
TEST (PackFolders, ChoosersStartInTheNearestFolderThatExists)
{
    EditorRig rig;
    const auto music = platform::userMusicFolder();
    const auto away = music.getSiblingFile ("Music away");
    // Music is moved away, so the nearest existing folder is its parent.
    ASSERT_TRUE (music.moveFileTo (away));
    rig.editor->chooseVol8Folder();
    rig.editor->choosePacksFolder();
    // Music is moved back before any check that could end the test early, so a failure never
    // leaves it moved away.
    ASSERT_TRUE (away.moveFileTo (music));

    ASSERT_EQ (rig.log->choosers.size(), 2u);
    EXPECT_EQ (rig.log->choosers[0].start, music.getParentDirectory()) << "no Music folder";
    EXPECT_EQ (rig.log->choosers[1].start, music.getParentDirectory()) << "no Music folder";

    const auto oneShots = music.getChildFile ("Gone/Deeper/Q.Zan - Drum Kit Vol. 8/One Shots");
    fixtures::makeFiles (oneShots, { "Kicks/Q.Zan V8 - Kick.wav", "Snares/Q.Zan V8 - Snare.wav", "HiHats/Q.Zan V8 - Hat.wav", "Foley/" });
    // The One Shots folder itself is accepted as well as the pack folder above it.
    rig.log->choosers[0].onChosen (oneShots);
    ASSERT_EQ (ProcessorProbe::pack (*rig.processor).getId(), "vol8");

    // Only the deeper folders are removed, so "Gone" is the nearest folder that still exists above
    // the playing pack's folder.
    music.getChildFile ("Gone/Deeper").deleteRecursively();
    rig.editor->chooseVol8Folder();
    ASSERT_EQ (rig.log->choosers.size(), 3u);
    EXPECT_EQ (rig.log->choosers[2].start, music.getChildFile ("Gone")) << "the playing pack's folder is gone";
    music.getChildFile ("Gone").deleteRecursively();
}
} // namespace packstest
} // namespace
