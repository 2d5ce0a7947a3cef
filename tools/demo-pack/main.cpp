#include "DemoPack.h"

#include <iostream>

// Writes the synthesised starter kit: zvr-make-demo-pack <parent folder>
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: zvr-make-demo-pack <parent folder>\n";
        return 2;
    }

    const auto parent = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto pack = demo::writeStarterKit (parent);

    if (pack == juce::File())
    {
        std::cerr << "could not write the starter kit below " << parent.getFullPathName() << "\n";
        return 1;
    }

    std::cout << pack.getFullPathName() << "\n";
    return 0;
}
