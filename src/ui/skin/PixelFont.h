#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>

// The primitives of the pixel skin: a three-colour palette, a 5 x 7 bitmap
// font at whole-number scales, an 11 x 11 status light and a 7 x 7 padlock.
// Everything is drawn with solid rectangle fills only, so it stays crisp when
// the canvas is scaled.
namespace pixel
{

inline const juce::Colour navy { 0xff1f2a4d };
inline const juce::Colour cream { 0xfff2ecd9 };
inline const juce::Colour steel { 0xff8fa3c8 };

// Seven rows top to bottom, five columns left to right, '#' set.
using Glyph = std::array<const char*, 7>;

// Upper-case letters, digits and 21 signs; no space, no lower case.
const std::map<char, Glyph>& glyphs();

// Top-left corner at (x, y). Upper-cases the text; every character, drawn or
// not, advances the pen by 6 * scale, so n characters cover 6 * n * scale -
// scale pixels across and 7 * scale down. A character the table lacks is
// drawn in a face of the machine that has it, inside its 5 x 7 cell, a
// capital as tall as the cell (a mark above it may reach over the cell);
// spaces and characters no face has stay blank.
void text (juce::Graphics&, const juce::String& text, int x, int y, juce::Colour colour, int scale);

// An 11 x 11 light with a letter: b on a, inverted (a on b) when on.
void light (juce::Graphics&, int x, int y, char letter, bool on, juce::Colour a, juce::Colour b);

// The 7 x 7 padlock, top-left corner at (x, y).
void padlock (juce::Graphics&, int x, int y, juce::Colour colour);

} // namespace pixel
