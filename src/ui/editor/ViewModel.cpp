/*
 * Turns one Snapshot of pad states, selection, hover and clock readings into the records the views
 * draw: a PadLook per pad, a ScreenInfo for the screen, and the texts of the soft, preset and
 * drive controls. Each function reads only its arguments and returns a value, so the editor may
 * call them in any order once it holds the snapshot. padLook expects its anySoloed flag from
 * anySolo over the same snapshot. screenInfo shows either the pack messages or the pad that
 * screenPad picks.
 */
#include "ViewModel.h"

#include <library/SoundNames.h>
#include <platform/TextCase.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace ui::view
{

namespace
{
// Screen text while the pack is empty and a search is still running; the next list is shown once
// the search has stopped.
const juce::StringArray searchLines { "LOOKING FOR YOUR", "Q.ZAN - DRUM KIT VOL. 8", "FOLDER..." };
const juce::StringArray notFoundLines { "VOL.8 SOUNDS NOT FOUND", "SHOW ZVR-1 WHERE YOUR", "Q.ZAN - DRUM KIT VOL. 8", "FOLDER IS:" };

juce::String twoDigits (int number) { return juce::String (number).paddedLeft ('0', 2); }

juce::String categoryOf (int pad, const juce::String& soundId)
{
    // An empty pad has no id to read, so its home slot's category stands in; otherwise the
    // category is the id's text before the first slash, and an id with no slash is used whole.
    return soundId.isEmpty() ? kit::homeSlot (pad).category : soundId.upToFirstOccurrenceOf ("/", false, false);
}
} // namespace

int screenPad (const Snapshot& snapshot)
{
    // The hovered index wins only when kit::isValidPad accepts it; otherwise the screen follows
    // the selection.
    return kit::isValidPad (snapshot.hoveredPad) ? snapshot.hoveredPad : snapshot.selectedPad;
}

bool anySolo (const Snapshot& snapshot)
{
    for (const auto& pad : snapshot.pads)
        if (pad.soloed)
            return true;

    return false;
}

bool isLit (double hitTime, double now)
{
    // A pad stays lit for litMs after its hit: with a hit at 1000 ms it is lit at 1119 ms and dark
    // at 1120 ms.
    return now - hitTime < litMs;
}

juce::String noteName (int pad)
{
    // Offset 36 maps the pad index to a MIDI note number, so pads past the first bank keep
    // climbing the scale.
    return juce::MidiMessage::getMidiNoteName (36 + pad, true, true, 3);
}

juce::String padWindowTitle (int pad, const juce::String& soundId)
{
    // The number restarts at 01 in each bank, while the note name uses the absolute pad, so the
    // note tells the banks apart.
    return "PAD " + twoDigits (pad % kit::padsPerBank + 1) + "   " + library::categoryLabel (categoryOf (pad, soundId)) + "   " + noteName (pad);
}

PadLook padLook (const Snapshot& snapshot, int pad, bool anySoloed)
{
    // Precondition: pad is an index below kit::numPads; it is not checked here.
    const auto& state = snapshot.pads[(size_t) pad];

    PadLook look;
    look.number = pad % kit::padsPerBank + 1;
    look.noteName = noteName (pad);
    look.selected = pad == snapshot.selectedPad;
    look.lit = isLit (state.hitTime, snapshot.now);
    look.hovered = pad == snapshot.hoveredPad;
    look.locked = state.locked;
    look.muted = state.muted;
    look.soloed = state.soloed;
    // A pad is silenced when muted, or when some other pad is soloed and this one is not: with
    // only pad 3 soloed, unmuted pad 4 is silenced.
    look.silenced = state.muted || (anySoloed && ! state.soloed);
    look.emptyOrMissing = state.sound.isEmpty() || state.missing;

    // Empty or missing pads keep an empty overview, so no peaks are drawn for them.
    if (! look.emptyOrMissing)
        look.overview = state.peaks;

    return look;
}

ScreenInfo screenInfo (const Snapshot& snapshot, double playheadNow)
{
    ScreenInfo info;

    if (snapshot.packEmpty)
    {
        // In this case every field but the lines keeps its default value.
        info.lines = snapshot.searching ? searchLines : notFoundLines;
        return info;
    }

    const auto pad = screenPad (snapshot);
    const auto& state = snapshot.pads[(size_t) pad];

    // A missing sound leaves the name empty; otherwise the name is the display form of the id's
    // last path segment.
    if (! state.missing)
        info.name = library::soundDisplayName (state.sound.fromLastOccurrenceOf ("/", false, false));

    // The caption appears only while hovering a pad other than the selected one.
    if (kit::isValidPad (snapshot.hoveredPad) && snapshot.hoveredPad != snapshot.selectedPad)
        info.caption = "PREVIEW " + twoDigits (pad % kit::padsPerBank + 1) + " " + noteName (pad);

    info.overview = snapshot.screenPeaks;

    const auto lengthMs = snapshot.screenSeconds * 1000.0;
    // playheadNow is a separate clock reading. With a 0.5 s sound hit at 1000 ms and playheadNow
    // at 1250 ms, the playhead is 250 / 500 = 0.25.
    const auto elapsed = playheadNow - state.hitTime;

    // A zero length, a read taken before the hit, or one at or past the end leaves the playhead at
    // its default.
    if (lengthMs > 0.0 && elapsed >= 0.0 && elapsed < lengthMs)
        info.playhead = (float) (elapsed / lengthMs);

    info.locked = state.locked;
    info.muted = state.muted;
    info.soloed = state.soloed;
    info.missing = state.missing;
    return info;
}

bool otherBankLit (const Snapshot& snapshot, int shownBank)
{
    // Showing bank 0 checks pads padsPerBank to 2 × padsPerBank − 1; showing any other bank checks
    // the first bank.
    const auto first = shownBank == 0 ? kit::padsPerBank : 0;

    for (int pad = first; pad < first + kit::padsPerBank; ++pad)
        if (isLit (snapshot.pads[(size_t) pad].hitTime, snapshot.now))
            return true;

    return false;
}

juce::String softText (float softLevelRaw)
{
    // softOn rounds the same way, so the text and the state agree: 0.4 gives "SOFT" and off, 1.6
    // gives "SOFT 2" and on.
    const auto soft = juce::roundToInt (softLevelRaw);
    return soft <= 0 ? juce::String ("SOFT") : "SOFT " + juce::String (soft);
}

bool softOn (float softLevelRaw)
{
    return juce::roundToInt (softLevelRaw) > 0;
}

juce::String presetText (const juce::String& presetName)
{
    return presetName.isEmpty() ? juce::String ("PRESET...") : platform::upperCase (presetName);
}

juce::String driveText (float driveRaw, const juce::String& parameterText)
{
    // Any driveRaw at or below zero reads OFF, whatever parameterText says.
    return driveRaw <= 0.0f ? juce::String ("OFF") : platform::upperCase (parameterText);
}

} // namespace ui::view
