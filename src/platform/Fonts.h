#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The skins name macOS system fonts by family and style. On macOS those are
// used as they are; elsewhere each family and style the skins ask for is
// served by an embedded open face (the table is cmake/SkinFonts.cmake), since
// the framework does not substitute a missing family there and its text would
// come out in the wrong face, sunk below its box, or not at all.
//
// Nor does the framework stand in for a character a face lacks there: it
// draws the face's blank or box. Every face handed out here therefore draws
// such a character in a face of the machine that has it.
namespace platform
{

struct FontSubstitute
{
    juce::String family;
    juce::String style;
    juce::String substitute; // the face drawn for it here
};

// Every family and style with a face of its own, in table order.
const std::vector<FontSubstitute>& fontSubstitutes();

// The face for a family and style: the table's face, or the family's first
// face for a style the table lacks. Null for a family the table does not know,
// for the empty family and on macOS, where the system fonts serve.
// Once it has handed out a face, the framework's default look-and-feel finds
// faces through embeddedTypefaceFor until the framework shuts down.
juce::Typeface::Ptr substituteTypeface (const juce::String& family, const juce::String& style);

// The face for a font that names a family rather than holding a face (one
// built by name, or derived from an embedded face by Font::boldened and the
// like): the table's face for a family and style of the table, else the
// embedded face whose own family and style the font names ("Roboto Condensed"
// "Bold"), so that one family, style and height is always drawn in one face.
// Null for any other font and on macOS.
juce::Typeface::Ptr embeddedTypefaceFor (const juce::Font&);

// From now on the framework finds faces through this layer: fonts it gives a
// face of its own choosing (the default faces of menus, alerts and text
// fields, faces built by name) also draw the characters their face lacks.
// Handing out an embedded face does the same. Nothing on macOS.
void serveFrameworkFaces();

// A face of the machine that has the character, for text drawn without a
// face (the pixel font): sans-serif and upright first, of the given weight
// where there is a choice. Null when no face has it, and on macOS.
juce::Typeface::Ptr faceWithCharacter (juce::juce_wchar, bool bold);

// How high the capitals of a face from faceWithCharacter stand above the
// baseline, as a part of the font's height (the unit of Typeface::getAscent
// and of the face's outlines): the top of the face's "H", else the capital
// height the face declares. 0 when the face tells neither, for any other
// face, and on macOS.
float capitalHeightOf (const juce::Typeface&);

} // namespace platform
