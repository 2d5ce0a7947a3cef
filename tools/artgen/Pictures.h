#pragma once

#include "Painting.h"

#include <vector>

namespace artgen
{
struct Picture
{
    const char* fileName;
    int width;
    int height;
    bool opaque;
    Painter painter;
    // Still a stand-in that shows only what the picture is for.
    bool provisional = false;
};

// Every picture of the skins, in the order of the embedded table.
std::vector<Picture> allPictures();

// A labelled stand-in of the right size.
Painter placeholder (const char* label, juce::Colour colour);

void coverStarter (juce::Image&);
void coverVol1 (juce::Image&);
void coverVol2 (juce::Image&);
void coverVol3 (juce::Image&);
void coverVol4 (juce::Image&);
void coverVol5 (juce::Image&);
void coverVol6 (juce::Image&);
void coverVol7 (juce::Image&);
void coverVol8 (juce::Image&);
} // namespace artgen
