#include "Editor.h"

#include "Layout.h"
#include "ViewModel.h"

#include <platform/TextCase.h>
#include <platform/WindowEvents.h>

namespace ui
{

view::Snapshot Editor::snapshot() const
{
    view::Snapshot s;
    const auto kit = model.currentKit();

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        auto& state = s.pads[(size_t) pad];
        const auto& values = padValues[(size_t) pad];
        state.sound = kit.sounds[(size_t) pad];
        state.locked = kit.locked[(size_t) pad];
        state.muted = values.mute->load() > 0.5f;
        state.soloed = values.solo->load() > 0.5f;
        state.missing = loader.missing[(size_t) pad].load();
        state.hitTime = hitTimes[(size_t) pad];

        if (state.sound.isNotEmpty() && ! state.missing)
            state.peaks = loader.getOverview (pad).peaks;
    }

    s.selectedPad = selectedPad;
    s.hoveredPad = hoveredPad;
    s.packEmpty = pack.isEmpty();
    s.searching = searching;
    s.now = clock();

    auto screenOverview = loader.getOverview (view::screenPad (s));
    s.screenPeaks = std::move (screenOverview.peaks);
    s.screenSeconds = screenOverview.seconds;
    return s;
}

void Editor::refresh()
{
    const auto s = snapshot();
    const auto anySoloed = view::anySolo (s);

    for (int pad = 0; pad < kit::numPads; ++pad)
        pads[(size_t) pad]->setLook (view::padLook (s, pad, anySoloed));

    findFolderButton.setVisible (s.packEmpty && ! searching);
    screen.setInfo (view::screenInfo (s, clock()));

    const auto soft = softValue->load();
    softButton.setButtonText (view::softText (soft));
    softButton.setToggleState (view::softOn (soft), juce::dontSendNotification);
    presetButton.setButtonText (view::presetText (model.getPresetName()));
    undoButton.setEnabled (model.canUndo());
    redoButton.setEnabled (model.canRedo());

    const auto newLevelText = platform::upperCase (padValues[(size_t) selectedPad].level->getCurrentValueAsText());
    const auto newDriveText = view::driveText (driveValue->load(), driveParameter->getCurrentValueAsText());

    if (newLevelText != levelText || newDriveText != driveText)
    {
        levelText = newLevelText;
        driveText = newDriveText;
        canvas.repaint (layout::knobTextArea);
    }
}

void Editor::timerCallback()
{
    const auto now = clock();
    int played = -1;

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        const auto hits = activity.hitCount (pad);

        if (hits != seenHits[(size_t) pad])
        {
            seenHits[(size_t) pad] = hits;
            hitTimes[(size_t) pad] = now;
            played = pad;
        }
    }

    const auto dragging = heldKnobs > 0;

    // While the host plays, the selection stays where the user put it.
    if (played >= 0 && played != selectedPad && ! dragging && ! (engine.isHostPlaying && engine.isHostPlaying()))
    {
        if (played / kit::padsPerBank != shownBank)
            showBank (played / kit::padsPerBank);

        selectPad (played);
    }

    refresh();

    // About once a second: the window may have moved to another display.
    if (ticks++ >= 29)
    {
        ticks = 0;

        if (pointsPerArtPixelHere (sizeIndex) != pointsPerArtPixel)
            applyWindowSize();
    }

    // The canvas decides on each paint where the light stands and whether it
    // is on; an unchanged light is not painted again.
    const auto lit = otherBankIsLit (now);

    if (lit != otherBankWasLit)
    {
        otherBankWasLit = lit;
        const auto lights = layout::activityLight (0).getUnion (layout::activityLight (1));
        canvas.repaint (lights.expanded (1).getIntersection (layout::canvasArea));
    }

    // Key presses and exposes that Xlib took in early would otherwise wait
    // for the next event from the server. Last: a key may close the window.
    platform::dispatchStrandedWindowEvents();
}

bool Editor::otherBankIsLit (double now) const
{
    view::Snapshot hits;
    hits.now = now;

    for (int pad = 0; pad < kit::numPads; ++pad)
        hits.pads[(size_t) pad].hitTime = hitTimes[(size_t) pad];

    return view::otherBankLit (hits, shownBank);
}

} // namespace ui
