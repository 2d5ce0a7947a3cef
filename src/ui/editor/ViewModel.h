#pragma once

#include <kit/Kit.h>
#include <ui/skin/Skin.h>

#include <array>
#include <vector>

// What the window shows, worked out from a snapshot of the model, the
// parameters, the loader and the hit times. The functions are pure; the
// editor copies the snapshot under the locks in one place and hands the
// records to the views.
namespace ui::view
{

inline constexpr double litMs = 120.0;

struct PadState
{
    juce::String sound; // sound id; empty for an empty pad
    bool locked = false;
    bool muted = false;
    bool soloed = false;
    bool missing = false; // a sound id whose file could not be read
    double hitTime = 0.0; // clock ms of the tick that noticed the last hit; 0 = never
    std::vector<float> peaks; // the loader's overview; only fetched for pads that play
};

struct Snapshot
{
    std::array<PadState, kit::numPads> pads;
    int selectedPad = 0;
    int hoveredPad = -1;
    bool packEmpty = false;
    bool searching = false;
    double now = 0.0; // clock ms at the start of the refresh

    // The overview of the pad the screen shows, fetched for it alone.
    std::vector<float> screenPeaks;
    double screenSeconds = 0.0;
};

// The pad the screen shows: the hovered one, else the selected one.
int screenPad (const Snapshot&);

bool anySolo (const Snapshot&);

bool isLit (double hitTime, double now);

// "C1" for pad 0 to "G3" for pad 31: the MIDI note's name, middle C as C3.
juce::String noteName (int pad);

// "PAD 01   KICK   C1": the pad window's title for the selected pad. An empty
// pad is named by its home category.
juce::String padWindowTitle (int pad, const juce::String& soundId);

PadLook padLook (const Snapshot&, int pad, bool anySoloed);

// `playheadNow` is a clock reading taken for the playhead alone.
ScreenInfo screenInfo (const Snapshot&, double playheadNow);

// Some pad of the bank that is not shown is lit.
bool otherBankLit (const Snapshot&, int shownBank);

// Soft button: "SOFT", or "SOFT 1" to "SOFT 3" for the rounded raw value.
juce::String softText (float softLevelRaw);
bool softOn (float softLevelRaw);

juce::String presetText (const juce::String& presetName);

// The drive knob's text: "OFF" at no drive, else the parameter's own text.
juce::String driveText (float driveRaw, const juce::String& parameterText);

} // namespace ui::view
