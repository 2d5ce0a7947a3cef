/*
 * Builds and runs the plug-in window. The constructor makes the desktop (the system one when none
 * is given), the skin registry, and the canvas with its screen, pads, buttons, knobs and hidden
 * pack shelf, then wires their callbacks, reads the saved window size, lays everything out in art
 * pixels and starts the timer. A size row becomes points per art pixel in pointsPerArtPixelHere;
 * applyWindowSize hands the resulting size to the fixed window size, and resized scales the canvas
 * by that factor. Kit model change messages reselect the skin and refresh. With an empty pack and
 * a search service, the Vol. 8 search runs after a delay.
 */
#include "Editor.h"

#include "Layout.h"
#include "ViewModel.h"

#include <processor/Parameters.h>
#include <storage/AppFolder.h>
#include <storage/SettingsFile.h>

#include <cmath>

namespace ui
{

// The name is what the settings file stores, and shortName follows "SIZE " on the button. MEDIUM,
// for example, scales each art pixel of the canvas to 2 points before any display fitting.
const std::array<Editor::Size, 3> Editor::sizes { { { "SMALL", "S", 1.5f },
                                                    { "MEDIUM", "M", 2.0f },
                                                    { "LARGE", "L", 2.5f } } };

namespace
{
// Rejects NaN, infinities, zero and negatives. It guards both the stored host scale and the value
// passed to JUCE.
bool isUsableScale (double scale)
{
    return std::isfinite (scale) && scale > 0.0;
}
} // namespace

// A null desktop falls back to the system one. Members are built in declaration order, so skins
// exists before canvas, screen and shelf take it by reference, and driveKnob exists before
// driveAttachment binds it.
Editor::Editor (juce::AudioProcessor& editedProcessor,
                juce::AudioProcessorValueTreeState& parameterTree,
                const library::Pack& playingPack,
                kit::KitModel& kitModel,
                const kit::KitLoader& kitLoader,
                PadActivity& padActivity,
                Engine services,
                std::unique_ptr<Desktop> desktopServices)
    : juce::AudioProcessorEditor (editedProcessor)
    , parameters (parameterTree)
    , pack (playingPack)
    , model (kitModel)
    , loader (kitLoader)
    , activity (padActivity)
    , engine (std::move (services))
    , desktop (desktopServices != nullptr ? std::move (desktopServices) : makeSystemDesktop())
    , skins (std::make_unique<PackSkins>())
    , canvas (*this)
    , screen (*skins)
    , shelf (*skins)
    , driveAttachment (parameters, params::driveId, driveKnob)
    , presetFolder { storage::appFolder().getChildFile ("Presets") }
{
    // Looked up before anything below can refresh and read the cached pointers.
    cacheParameters();

    // Installed before any view is added, so that every child and every menu
    // inherits it.
    skins->select (packId());
    setLookAndFeel (&skins->getLookAndFeel());

    addAndMakeVisible (canvas);
    canvas.addAndMakeVisible (screen);
    // Reads selectedPad when the light is clicked, not when it is wired, so it follows later
    // selection changes.
    screen.onLight = [this] (Light light)
    { toggleLight (selectedPad, light); };

    // Hits from before the window opened are never shown.
    for (int pad = 0; pad < kit::numPads; ++pad)
        seenHits[(size_t) pad] = activity.hitCount (pad);

    // Each pad is made after its seenHits entry, and its callbacks capture its index by value.
    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        pads[(size_t) pad] = std::make_unique<PadView> (*skins);
        wirePad (pad);
        canvas.addAndMakeVisible (*pads[(size_t) pad]);
    }

    for (auto* child : std::initializer_list<juce::Component*> { &soundButton, &shufflePadButton, &presetButton, &shuffleKitButton, &softButton, &undoButton, &redoButton, &bankAButton, &bankBButton, &sizeButton, &findFolderButton, &levelKnob, &driveKnob })
        canvas.addAndMakeVisible (child);

    // The shelf starts hidden, and the packs button shows only when the listPacks service exists.
    canvas.addChildComponent (shelf);
    shelf.onPick = [this] (const PackCardLook& card)
    { pickPack (card); };
    shelf.onClose = [this]
    { closePackShelf(); };

    canvas.addChildComponent (packsButton);
    packsButton.setVisible (engine.listPacks != nullptr);
    packsButton.setTooltip ("Play another of Q.Zan's packs, or get the ones you don't have");
    packsButton.onClick = [this]
    { togglePackShelf(); };

    // The canvas holds the keyboard whenever none of its controls does. A
    // panel that hides with the keyboard (the shelf, the folder button) hands
    // it to its parent, which would otherwise give it to its first control,
    // SIZE, for Return to press.
    canvas.setWantsKeyboardFocus (true);

    // A click leaves the keyboard where it was: with the pack shelf open,
    // Escape still closes the shelf after a button's menu or a click beside it.
    canvas.setMouseClickGrabsKeyboardFocus (false);

    // The shelf keeps JUCE's default of taking the keyboard on a click. Every other child leaves
    // it where it was.
    for (auto* child : canvas.getChildren())
        if (child != &shelf)
            child->setMouseClickGrabsKeyboardFocus (false);

    presetButton.getProperties().set ("dropdown", true);

    wireButtons();

    soundButton.setTooltip ("Pick this pad's sound (or right-click a pad)");
    shufflePadButton.setTooltip ("A new sound for this pad, from the same category");
    levelKnob.setDoubleClickReturnValue (true, 0.0);
    driveKnob.setDoubleClickReturnValue (true, 0.0);

    // heldKnobs counts knobs in a drag. jmax stops it going below zero if an end ever comes
    // without a start.
    for (auto* knob : { &levelKnob, &driveKnob })
    {
        knob->onDragStart = [this]
        { ++heldKnobs; };
        knob->onDragEnd = [this]
        { heldKnobs = juce::jmax (0, heldKnobs - 1); };
    }
    levelKnob.setTooltip ("This pad's level. Drag up / down; double-click: 0 dB");
    driveKnob.setTooltip ("Soft clipper on the whole kit. Drag up / down; double-click: off");
    shuffleKitButton.setTooltip ("New sounds on every pad that isn't locked");
    softButton.setTooltip ("Soft mode: rounder, darker drums for mellow lofi (light / medium / heavy); shuffle then picks mellower sounds");
    presetButton.setTooltip ("Load or save whole kits");
    sizeButton.setTooltip ("Window size");

    desktop->onClosed = [this]
    { repaintWindow(); };

    // sizeIndex must be read before applyWindowSize uses it, and the views laid out before the
    // first bank is shown.
    readWindowSize();
    model.addChangeListener (this);
    attachSelectedPad();
    layOut();

    // Shows bank A's pads and moves the selection into bank A.
    showBank (0);
    applyWindowSize();
    startTimer (timerIntervalMs);

    // searching is set now, so isSearching reports true during the delay as well as the search
    // itself.
    if (pack.isEmpty() && engine.findVol8Folder)
    {
        searching = true;
        waitForSearch (juce::Time::getMillisecondCounterHiRes() + searchDelayMs);
    }
}

// Menus and alert boxes still open go first: they use a skin's look-and-feel.
Editor::~Editor()
{
    // The timer stops first, so no tick refreshes views during teardown. The model listener is
    // removed, so no change message reaches a half-destroyed editor.
    stopTimer();
    desktop->dismissAll();
    model.removeChangeListener (this);
    setLookAndFeel (nullptr);
}

// getRawParameterValue gives null for an unknown id. The pointers point into the parameter tree
// and are read without further lookups.
void Editor::cacheParameters()
{
    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        padValues[(size_t) pad] = { parameters.getRawParameterValue (params::muteId (pad)),
                                    parameters.getRawParameterValue (params::soloId (pad)),
                                    parameters.getParameter (params::levelId (pad)) };
    }

    softValue = parameters.getRawParameterValue (params::softLevelId);
    driveValue = parameters.getRawParameterValue (params::driveId);
    driveParameter = parameters.getParameter (params::driveId);
}

juce::String Editor::packId() const
{
    return pack.getId();
}

void Editor::wirePad (int pad)
{
    auto& view = *pads[(size_t) pad];

    // A click both selects the pad and asks the activity to play it at 1.0.
    view.onClick = [this, pad]
    {
        selectPad (pad);
        activity.request (pad, 1.0f);
    };
    view.onLight = [this, pad] (Light light)
    { toggleLight (pad, light); };
    view.onMenu = [this, pad]
    {
        selectPad (pad);
        showSoundMenu (pad, *pads[(size_t) pad]);
    };
    // A leave only clears hoveredPad if it still names this pad. If pad 3's enter arrives before
    // pad 2's leave, the leave returns without clearing 3 or refreshing.
    view.onHover = [this, pad] (bool entered)
    {
        if (entered)
            hoveredPad = pad;
        else if (hoveredPad == pad)
            hoveredPad = -1;
        else
            return;

        refresh();
    };
}

void Editor::wireButtons()
{
    // Uses the pad selected at click time.
    soundButton.onClick = [this]
    { showSoundMenu (selectedPad, soundButton); };
    shufflePadButton.onClick = [this]
    { shufflePad(); };
    shuffleKitButton.onClick = [this]
    { shuffleKit(); };
    undoButton.onClick = [this]
    { undo(); };
    redoButton.onClick = [this]
    { redo(); };
    bankAButton.onClick = [this]
    { showBank (0); };
    bankBButton.onClick = [this]
    { showBank (1); };
    sizeButton.onClick = [this]
    { showSizeMenu(); };
    softButton.onClick = [this]
    { showSoftMenu(); };
    findFolderButton.onClick = [this]
    { chooseVol8Folder(); };
    presetButton.onClick = [this]
    { showPresetMenu(); };
}

// All bounds are in art pixels, and the canvas transform scales them. The shelf reaches titleRoom
// above the pads window to hold its title.
void Editor::layOut()
{
    screen.setBounds (layout::screenArea);
    findFolderButton.setBounds (layout::findFolderBounds);
    soundButton.setBounds (layout::soundBounds);
    shufflePadButton.setBounds (layout::shufflePadBounds);
    levelKnob.setBounds (layout::levelKnobBounds);
    presetButton.setBounds (layout::presetBounds);
    shuffleKitButton.setBounds (layout::shuffleKitBounds);
    softButton.setBounds (layout::softBounds);
    undoButton.setBounds (layout::undoBounds);
    redoButton.setBounds (layout::redoBounds);
    driveKnob.setBounds (layout::driveKnobBounds);
    sizeButton.setBounds (layout::sizeBounds);
    packsButton.setBounds (layout::packsBounds);
    bankAButton.setBounds (layout::bankABounds);
    bankBButton.setBounds (layout::bankBBounds);
    shelf.setBounds (layout::padsWindow.withTop (layout::padsWindow.getY() - PackShelf::titleRoom));

    for (int pad = 0; pad < kit::numPads; ++pad)
        pads[(size_t) pad]->setBounds (layout::padBounds (pad));
}

// An unreadable or unknown value gives the small size; only the size menu
// writes the key.
void Editor::readWindowSize()
{
    // XML storage; a change is written 3 seconds after it is made.
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 3000;
    settings = storage::openPropertiesFile (storage::appFolder().getChildFile ("Settings.xml"), options);

    // Falls back to the small name. A value matching no row leaves sizeIndex at its current value.
    const auto value = settings->getValue (windowSizeKey, sizes[0].name);

    for (size_t row = 0; row < sizes.size(); ++row)
        if (value == sizes[row].name)
            sizeIndex = (int) row;
}

//==============================================================================
void Editor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // select reports a changed skin, and only then is its look-and-feel installed. Refresh and
    // repaint happen either way.
    if (skins->select (packId()))
        setLookAndFeel (&skins->getLookAndFeel());

    refresh();
    canvas.repaint();
}

// Same or invalid pads do nothing. The repaint covers only the pad window grown by 12 art pixels
// and clipped to the canvas.
void Editor::selectPad (int pad)
{
    if (pad == selectedPad || ! kit::isValidPad (pad))
        return;

    selectedPad = pad;
    attachSelectedPad();
    refresh();
    canvas.repaint (layout::padWindow.expanded (12).getIntersection (layout::canvasArea));
}

// The old attachment goes first, so the knob is never bound to two level parameters at once.
void Editor::attachSelectedPad()
{
    levelAttachment.reset();
    levelAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, params::levelId (selectedPad), levelKnob);
}

// Any nonzero bank means B. A pad is shown when its integer division by padsPerBank equals the
// bank.
void Editor::showBank (int bank)
{
    shownBank = bank != 0 ? 1 : 0;

    for (int pad = 0; pad < kit::numPads; ++pad)
        pads[(size_t) pad]->setVisible (pad / kit::padsPerBank == shownBank);

    bankAButton.setToggleState (shownBank == 0, juce::dontSendNotification);
    bankBButton.setToggleState (shownBank == 1, juce::dontSendNotification);
    // A hidden pad can no longer be hovered.
    hoveredPad = -1;

    // Keeps the position within the bank. If padsPerBank were 8, pad 3 becomes pad 11 on bank B.
    selectPad (selectedPad % kit::padsPerBank + kit::padsPerBank * shownBank);
    refresh();
    canvas.repaint();
}

//==============================================================================
float Editor::pointsPerArtPixelHere (int row) const
{
    // Out-of-range rows are clamped to the first or last size.
    const auto base = sizes[(size_t) juce::jlimit (0, (int) sizes.size() - 1, row)].pointsPerArtPixel;

    // An unusable host scale skips display fitting entirely.
    if (! isUsableScale (hostScale))
        return base;

    auto display = desktop->displayFor (*this);

    // Inside a HiDPI host the display reports points of the host's own
    // scale: the editor's points are that many times larger.
    if (display.has_value())
    {
        // Converts the display into editor points. With a host scale of 2 and a display of scale 1
        // and width 2000, the result is scale 2 and width 1000.
        display->scale *= hostScale;
        display->userArea = display->userArea / (double) hostScale;
    }

    return fitPointsPerArtPixel (base, display);
}

void Editor::applyWindowSize()
{
    pointsPerArtPixel = pointsPerArtPixelHere (sizeIndex);
    sizeButton.setButtonText (juce::String ("SIZE ") + sizes[(size_t) sizeIndex].shortName);

    // The content size is set even when unchanged.
    const auto size = windowSizeFor (pointsPerArtPixel);
    const auto sameSize = size.x == getWidth() && size.y == getHeight();
    fixedWindowSize.setContentSize (size.x, size.y);

    // An unchanged size brings no resize, so resized is called directly and the canvas takes the
    // current factor.
    if (sameSize)
        resized();
}

void Editor::resized()
{
    // Canvas bounds stay in art pixels; the transform alone sets its drawn size.
    canvas.setBounds (layout::canvasArea);
    canvas.setTransform (juce::AffineTransform::scale (pointsPerArtPixel));
}

void Editor::setScaleFactor (float newScale)
{
    // Stored even when unusable; pointsPerArtPixelHere then ignores it.
    hostScale = newScale;

    if (isUsableScale (newScale))
        juce::AudioProcessorEditor::setScaleFactor (newScale);

    applyWindowSize();
}

//==============================================================================
// Once a menu, alert or chooser has closed, all of the window draws itself
// again, the standalone wrapper's frame with it, without waiting for the
// window system to tell what the closed window uncovered.
void Editor::repaintWindow()
{
    getTopLevelComponent()->repaint();
}

//==============================================================================
// JUCE's timer thread counts a new timer's time from its own last wake-up, so
// a delayed call can come up to a wait slice early: it waits again for the
// rest. This is real time, whatever the editor's clock says.
void Editor::waitForSearch (double dueMs)
{
    // Rounds up, so the call is not early by a fraction. 300.4 ms left gives 301, and jmax keeps
    // it at least 1.
    const auto leftMs = (int) std::ceil (dueMs - juce::Time::getMillisecondCounterHiRes());

    // The SafePointer lets the callback return quietly when the editor has been destroyed before
    // it fires.
    juce::Timer::callAfterDelay (juce::jmax (1, leftMs), [safe = juce::Component::SafePointer<Editor> (this), dueMs]
                                 {
                                     if (safe == nullptr)
                                         return;

                                     // An early wake waits again for the rest instead of
                                     // searching.
                                     if (juce::Time::getMillisecondCounterHiRes() < dueMs)
                                         safe->waitForSearch (dueMs);
                                     else
                                         safe->runDelayedSearch(); });
}

void Editor::runDelayedSearch()
{
    // The editor is checked again after the service returns, as it may be gone by then.
    const juce::Component::SafePointer<Editor> safe (this);
    engine.findVol8Folder();

    if (safe == nullptr)
        return;

    // Clears the pending state so the next refresh shows the search's outcome.
    searching = false;
    refresh();
}

} // namespace ui
