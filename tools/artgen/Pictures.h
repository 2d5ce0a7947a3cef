/*
 * Pairs each output file with the size, opacity and painter that draw it, and declares the
 * painters themselves. allPictures builds the list of Picture records that the generator walks.
 * Most painters are plain functions taking the target image; vol5Pad instead returns a Painter
 * closed over a colour and state, so one function yields several table entries.
 */
#pragma once

#include "Painting.h"

#include <vector>

namespace artgen
{
// One entry of the list: a file, the image size to create and the painter that fills it.
struct Picture
{
    const char* fileName;
    int width;
    int height;
    // In the table, true for the covers and the crochet, which cover every pixel; false for
    // cut-outs with transparent surroundings.
    bool opaque;
    // Called once with an image of width by height; it draws all of the picture's pixels itself.
    Painter painter;
};

// Every picture of the skins, in the order of the embedded table.
std::vector<Picture> allPictures();

void coverStarter (juce::Image&);
void coverVol1 (juce::Image&);
void coverVol2 (juce::Image&);
void coverVol3 (juce::Image&);
void coverVol4 (juce::Image&);
void coverVol5 (juce::Image&);
void coverVol6 (juce::Image&);
void coverVol7 (juce::Image&);
void coverVol8 (juce::Image&);

// state 0 rest, 1 lit, 2 faded
Painter vol5Pad (juce::Colour colour, int state);
void vol5PadBlank (juce::Image&);
void vol5Screen (juce::Image&);
void vol5Knob (juce::Image&);
void vol5Logo (juce::Image&);
void vol5Title (juce::Image&);

void vol6CatPortrait (juce::Image&);
void vol6Vase (juce::Image&);
void vol6Books (juce::Image&);
void vol6Turntable (juce::Image&);
void vol6Cat (juce::Image&);
void vol6Snake (juce::Image&);
void vol6Monstera (juce::Image&);
void vol6Logo (juce::Image&);
void vol6Character (juce::Image&);

void vol4CloudA (juce::Image&);
void vol4CloudB (juce::Image&);
void vol4CloudC (juce::Image&);
void vol4BeeA (juce::Image&);
void vol4BeeB (juce::Image&);
void vol4BeeC (juce::Image&);
void vol4FlowerRed (juce::Image&);
void vol4FlowerBlue (juce::Image&);
void vol4DrumMachine (juce::Image&);
void vol4Logo (juce::Image&);

void vol3Logo (juce::Image&);
void vol3DrumMachine (juce::Image&);
void starterFlower (juce::Image&);
void starterSparkle (juce::Image&);
void vol7Crochet (juce::Image&);
void vol7Title (juce::Image&);

void starterCharacter (juce::Image&);
void vol2Character (juce::Image&);
void vol3Character (juce::Image&);
void vol4Character (juce::Image&);
void vol5Character (juce::Image&);
void vol7Character (juce::Image&);
void vol1Photo (juce::Image&);
} // namespace artgen
