#pragma once

#include <support/EditorProbe.h>
#include <support/Fixtures.h>
#include <support/MessagePump.h>
#include <support/ProcessorProbe.h>

#include <library/PackDiscovery.h>
#include <platform/UserFolders.h>
#include <processor/PackSettings.h>
#include <storage/AppFolder.h>
#include <ui/editor/Editor.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace services
{

using fixtures::nowMs;
using fixtures::pumpMessagesFor;
using fixtures::pumpMessagesUntil;

inline const juce::String vol8FolderName { "Q.Zan - Drum Kit Vol. 8" };

inline juce::File below (const juce::File& folder, const juce::String& relativePath)
{
    return relativePath.isEmpty() ? folder : folder.getChildFile (relativePath);
}

using fixtures::makeFiles;

// "Q.Zan - Drum Kit Vol. 8/One Shots" below `folder`, laid out so that it
// passes the one-shots test; returns the one-shots folder.
inline juce::File makeVol8 (const juce::File& folder)
{
    const auto oneShots = folder.getChildFile (vol8FolderName).getChildFile ("One Shots");
    makeFiles (oneShots, { "Kicks/Q.Zan V8 - Kick.wav", "Snares/Q.Zan V8 - Snare.wav", "HiHats/Q.Zan V8 - Hat.wav", "Foley/" });
    return oneShots;
}

// A pack with sounds that is not Vol. 8: "Q.Zan Vol 3" below `folder`.
inline juce::File makeVol3 (const juce::File& folder)
{
    const auto pack = folder.getChildFile ("Q.Zan Vol 3");
    makeFiles (pack, { "Kicks/Kick Round.wav", "Snares/Snare Tight.wav" });
    return pack;
}

inline juce::File packXml() { return storage::appFolder().getChildFile ("Pack.xml"); }

// The settings file's text; empty when there is none.
inline juce::String packXmlText()
{
    return packXml().existsAsFile() ? packXml().loadFileAsString() : juce::String();
}

inline juce::String storedValue (const juce::String& key) { return settings::packSettings()->getValue (key); }

inline juce::File homeFolder() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory); }

// The folders the Vol. 8 search starts from, in its order.
inline juce::File musicFolder() { return platform::userMusicFolder(); }
inline juce::File downloadsFolder() { return homeFolder().getChildFile ("Downloads"); }
inline juce::File desktopFolder() { return juce::File::getSpecialLocation (juce::File::userDesktopDirectory); }
inline juce::File documentsFolder() { return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory); }

// The tests of one program share a home: every test starts and ends with
// empty user folders and no settings file.
inline void clearUserFolders()
{
    // Only ever the test process's own home.
    ASSERT_TRUE (homeFolder().getFileName().startsWith ("zvr-test-home-")) << homeFolder().getFullPathName();

    for (const auto& folder : { musicFolder(), downloadsFolder(), desktopFolder(), documentsFolder() })
        folder.deleteRecursively();

    packXml().deleteFile();
}

struct UserFoldersTest : testing::Test
{
    void SetUp() override { clearUserFolders(); }
    void TearDown() override { clearUserFolders(); }
};

// A processor started with a missing Vol. 8 folder and no starter pack
// anywhere: its pack is empty.
inline std::unique_ptr<PluginProcessor> emptyProcessor()
{
    return std::make_unique<PluginProcessor> (juce::File());
}

inline std::unique_ptr<ui::Editor> makeEditor (PluginProcessor& processor, ui::Editor::Engine engine)
{
    return EditorProbe::makeEditor (processor, std::move (engine));
}

} // namespace services
