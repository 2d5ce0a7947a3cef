#include "Editor.h"

#include "Layout.h"
#include "ViewModel.h"

namespace ui
{

Editor::Canvas::Canvas (Editor& owner)
    : editor (owner)
{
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
