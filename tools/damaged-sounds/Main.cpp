// Writes the damaged and hostile sound files the tests load into a pack's
// "Kicks" folder, for driving the real app over them:
//
//     zvr_damaged_sounds <pack folder>

#include <support/Fixtures.h>

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: zvr_damaged_sounds <pack folder>\n";
        return 2;
    }

    const auto pack = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    try
    {
        std::cout << fixtures::writeDamagedSounds (pack, "Kicks").size() << " files in " << pack.getChildFile ("Kicks").getFullPathName() << "\n";
    }
    catch (const std::exception& failure)
    {
        std::cerr << "zvr_damaged_sounds: " << failure.what() << "\n";
        return 1;
    }

    return 0;
}
