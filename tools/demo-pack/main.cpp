#include "DemoPack.h"

#include <library/PackDiscovery.h>
#include <library/PackReader.h>
#include <platform/UserFolders.h>

#include <ToolArguments.h>

#include <algorithm>
#include <iostream>

namespace
{
constexpr const char* usage = "usage: zvr-make-demo-pack <parent folder> | --unless-installed\n";

int writeInto (const juce::File& parent)
{
    const auto pack = demo::writeStarterKit (parent);

    if (pack == juce::File())
    {
        std::cerr << "could not write the starter kit below " << parent.getFullPathName() << "\n";
        return 1;
    }

    std::cout << pack.getFullPathName() << "\n";
    return 0;
}

// The starter kit goes into the user's Music folder only when the app would
// find nothing to play there, and never over a folder of the same name.
int writeUnlessInstalled()
{
    const auto music = platform::userMusicFolder();
    const auto existing = music.getChildFile (demo::starterFolderName);

    if (existing.exists())
    {
        std::cout << "kept " << existing.getFullPathName() << "\n";
        return 0;
    }

    // A folder named like a pack that holds no sound (a download's zip)
    // gives the app nothing to play.
    const auto installed = library::findInstalledPacks (library::defaultSearchRoots());
    const auto anySound = std::any_of (installed.begin(), installed.end(), [] (const library::InstalledPack& pack)
                                       { return library::holdsSound (pack); });
    const auto vol8 = library::defaultPackRoot();

    if (anySound || (library::isVol8OneShots (vol8) && library::holdsSound (vol8)))
    {
        std::cout << "packs found; no starter kit written\n";
        return 0;
    }

    return writeInto (music);
}
} // namespace

// zvr-make-demo-pack <parent folder>: writes the synthesised starter kit there.
// zvr-make-demo-pack --unless-installed: writes it into the Music folder when
// no pack of the maker is installed.
int main (int argc, char** argv)
{
    if (const auto answered = tools::answerHelpOrUnknownOption (argc, argv, usage, { "--unless-installed" }))
        return *answered;

    if (argc != 2)
    {
        std::cerr << usage;
        return 2;
    }

    const auto argument = juce::String::fromUTF8 (argv[1]);

    if (argument == "--unless-installed")
        return writeUnlessInstalled();

    return writeInto (juce::File::getCurrentWorkingDirectory().getChildFile (argument));
}
