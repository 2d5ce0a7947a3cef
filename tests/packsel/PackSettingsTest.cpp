/*
 * Checks how the settings functions keep the pack root under the "oneShots" key and the packs
 * folders under "packFolders" in Pack.xml. writeValues and storedValue work on that file directly,
 * beside the calls under test, so a test can plant any content and see exactly what a remember
 * call left on disk. Each read opens the file again, so planted content shows at once. A missing,
 * malformed or refused file reads as empty, and packSearchRoots then gives only the defaults.
 */
#include "PackSelRig.h"

#include <library/PackDiscovery.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{
namespace packsettingstest
{
using namespace packsel;

namespace
{
// Writes "Pack.xml" by hand, in the layout of a juce::PropertiesFile.
void writeValues (const std::vector<std::pair<juce::String, juce::String>>& values)
{
    juce::XmlElement root ("PROPERTIES");

    for (const auto& [name, value] : values)
    {
        auto* element = root.createNewChildElement ("VALUE");
        element->setAttribute ("name", name);
        element->setAttribute ("val", value);
    }

    // The application folder may not exist yet in a fresh test home, and the file can only be
    // written once its parent is there.
    ASSERT_TRUE (packXml().getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (root.writeTo (packXml()));
}

// The value stored in the file itself, or a marker saying why there is none.
juce::String storedValue (const juce::String& name)
{
    // A missing or unparsable file gives the "<no file>" marker, kept apart from "<absent>", which
    // means the file parsed but lacks the key.
    const auto xml = juce::parseXML (packXml());

    if (xml == nullptr)
        return "<no file>";

    for (const auto* element : xml->getChildWithTagNameIterator ("VALUE"))
        if (element->getStringAttribute ("name") == name)
            return element->getStringAttribute ("val");

    return "<absent>";
}

juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}
} // namespace

TEST_F (PackSelTest, RememberPackRootWritesTheFullPathIntoPackXmlAtOnce)
{
    fixtures::TempFolder temp;
    const auto first = temp["Q.Zan - Drum Kit Vol. 8/One Shots"];
    const auto second = temp["Elsewhere/One Shots"];
    const auto extra = temp["Packs"];

    // Remembering folders first lets the later check show that saving the root leaves the
    // "packFolders" key in place.
    settings::rememberPackFolders ({ extra });
    settings::rememberPackRoot (first);

    ASSERT_TRUE (packXml().existsAsFile());
    EXPECT_EQ (packXml().getParentDirectory(), storage::appFolder());
    EXPECT_EQ (storedValue ("oneShots"), first.getFullPathName());
    EXPECT_EQ (settings::rememberedPackRoot(), first);

    // Since storedValue returns the first VALUE with a matching name, the next check passes only
    // if the old value is replaced rather than joined by a second one.
    settings::rememberPackRoot (second);
    EXPECT_EQ (storedValue ("oneShots"), second.getFullPathName());
    EXPECT_EQ (settings::rememberedPackRoot(), second);
    EXPECT_EQ (settings::rememberedPackFolders(), juce::Array<juce::File> { extra }) << "the other key is kept";

    // Every read opens the file again: a change made by another instance shows.
    writeValues ({ { "oneShots", first.getFullPathName() } });
    EXPECT_EQ (settings::rememberedPackRoot(), first);
}

TEST_F (PackSelTest, RememberedPackRootCountsOnlyAbsolutePaths)
{
    // One planted "oneShots" text and the file it should read back as; an empty juce::File means
    // no root.
    struct Case
    {
        const char* value;
        juce::File expected;
    };

    const Case cases[] = {
        { "/srv/packs/One Shots", juce::File ("/srv/packs/One Shots") },
        { "~/Packs/One Shots", home().getChildFile ("Packs/One Shots") },
        // Taken as juce::File takes it (which drops "~/.." before expanding).
        { "~/../shared/One Shots", juce::File ("~/../shared/One Shots") },
        { "Music/One Shots", {} },
        { "./One Shots", {} },
        { "", {} },
    };

    for (const auto& c : cases)
    {
        writeValues ({ { "oneShots", c.value } });
        EXPECT_EQ (settings::rememberedPackRoot(), c.expected) << c.value;
    }

    // A file holding only the other key gives no root at all.
    writeValues ({ { "packFolders", "/srv/packs" } });
    EXPECT_EQ (settings::rememberedPackRoot(), juce::File()) << "no oneShots key";
}

TEST_F (PackSelTest, RememberedPackFoldersKeepsAbsoluteLinesOnceInFileOrder)
{
    struct Case
    {
        const char* description;
        juce::String value;
        juce::Array<juce::File> expected;
    };

    const juce::File one ("/srv/one");
    const juce::File two ("/srv/two");

    // In case two, "Packs/two" is relative and dropped, the blank line is skipped and the second
    // "/srv/one" repeats the first, leaving one folder. In the last case the trailing slash makes
    // no new folder, as juce::File drops it.
    const Case cases[] = {
        { "empty", "", {} },
        { "a relative line, a blank line, the same folder twice", "/srv/one\nPacks/two\n\n/srv/one", { one } },
        { "order of the lines", "/srv/two\n/srv/one", { two, one } },
        { "a home-relative line", "~/Packs\n/srv/one", { home().getChildFile ("Packs"), one } },
        { "Windows line ends", "/srv/one\r\n/srv/two\r\n", { one, two } },
        { "the same folder with a trailing slash", "/srv/one/\n/srv/one", { one } },
    };

    for (const auto& c : cases)
    {
        writeValues ({ { "packFolders", c.value } });
        EXPECT_EQ (settings::rememberedPackFolders(), c.expected) << c.description;
    }
}

TEST_F (PackSelTest, RememberPackFoldersWritesOneLinePerFolderAndTheSearchRootsFollowTheDefaults)
{
    const auto music = platform::userMusicFolder();
    const juce::File other ("/srv/packs");

    // Stored as one full path per line in the order given, with no newline after the last.
    settings::rememberPackFolders ({ other, music });
    EXPECT_EQ (storedValue ("packFolders"), "/srv/packs\n" + music.getFullPathName());

    // The search roots are the default roots first, then the remembered folders in stored order.
    auto expected = library::defaultSearchRoots();
    expected.addArray ({ other, music }); // ~/Music twice: repeats are not removed
    EXPECT_EQ (settings::packSearchRoots(), expected);
}

TEST_F (PackSelTest, AMissingOrUnreadablePackXmlReadsAsEmpty)
{
    struct Case
    {
        const char* description;
        const char* text; // nullptr: no file; "/": a folder in its place
    };

    const Case cases[] = {
        { "no file", nullptr },
        { "empty file", "" },
        { "not XML", "oneShots=/srv/One Shots\npackFolders=/srv" },
        { "cut off", "<PROPERTIES><VALUE name=\"oneShots\" val=\"/srv/One Shots" },
        { "another root element", "<settings><VALUE name=\"oneShots\" val=\"/srv/One Shots\"/><VALUE name=\"packFolders\" val=\"/srv\"/></settings>" },
        { "binary", "\x01\x02\xff\xfe\x00" },
        { "a folder", "/" },
    };

    for (const auto& c : cases)
    {
        // deleteRecursively also removes the folder left by the "a folder" case, so each case
        // starts with nothing at that path.
        packXml().deleteRecursively();
        ASSERT_TRUE (packXml().getParentDirectory().createDirectory().wasOk());

        if (c.text != nullptr && juce::String (c.text) == "/")
        {
            ASSERT_TRUE (packXml().createDirectory().wasOk());
        }
        else if (c.text != nullptr)
        {
            ASSERT_TRUE (packXml().replaceWithText (c.text));
        }

        // All three readers are checked, since each reads the file on its own.
        EXPECT_EQ (settings::rememberedPackRoot(), juce::File()) << c.description;
        EXPECT_TRUE (settings::rememberedPackFolders().isEmpty()) << c.description;
        EXPECT_EQ (settings::packSearchRoots(), library::defaultSearchRoots()) << c.description;
    }
}

// JUCE's own parser recurses once per level and loops for ever on some
// markup: a file the bounded reader refuses is never handed to it.
TEST_F (PackSelTest, APackXmlTheBoundedReaderRefusesReadsAsEmptyAndIsLeftAsItIs)
{
    // Both keys come before the part the reader refuses, so a reader that kept what it had read
    // before stopping would return values and fail the checks.
    const juce::String values = "<VALUE name=\"oneShots\" val=\"/srv/One Shots\"/><VALUE name=\"packFolders\" val=\"/srv\"/>";
    const auto nested = [] (int depth)
    { return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth); };

    struct Case
    {
        const char* description;
        juce::String text;
    };

    // Depth counts every open element: PROPERTIES and VALUE are two levels, so nested (63) gives
    // 65. The "over 1 MiB" text passes the limit through its comment alone, 1024 * 1024 characters
    // plus the tags.
    const Case cases[] = {
        { "over 1 MiB", "<PROPERTIES>" + values + "<!--" + juce::String::repeatedString ("x", 1024 * 1024) + "--></PROPERTIES>" },
        { "nested 65 deep", "<PROPERTIES>" + values + "<VALUE name=\"deep\">" + nested (63) + "</VALUE></PROPERTIES>" },
        { "nested 140,000 deep", "<PROPERTIES>" + values + "<VALUE name=\"deep\">" + nested (140000) + "</VALUE></PROPERTIES>" },
        { "a processing instruction inside an element", "<PROPERTIES>" + values + "<VALUE name=\"x\"><?x?></VALUE></PROPERTIES>" },
        { "an entity that refers to itself", "<!DOCTYPE PROPERTIES [<!ENTITY a \"&a;\">]><PROPERTIES>" + values + "<VALUE name=\"x\" val=\"&a;\"/></PROPERTIES>" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (packXml().getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (packXml().replaceWithText (c.text));
        const auto before = packXml().loadFileAsString();

        EXPECT_EQ (settings::rememberedPackRoot(), juce::File()) << c.description;
        EXPECT_TRUE (settings::rememberedPackFolders().isEmpty()) << c.description;
        EXPECT_EQ (settings::packSearchRoots(), library::defaultSearchRoots()) << c.description;

        // Nothing is written over it, not even a value remembered meanwhile.
        settings::rememberPackRoot (juce::File ("/srv/Other/One Shots"));
        settings::rememberPackFolders ({ juce::File ("/srv/other") });
        EXPECT_TRUE (packXml().loadFileAsString() == before) << c.description;
    }

    // A FIFO in its place is never opened: opening one blocks until a writer comes.
    ASSERT_TRUE (packXml().deleteFile());
    ASSERT_EQ (mkfifo (packXml().getFullPathName().toRawUTF8(), 0600), 0);
    // Reading must return at once with no root; opening the FIFO would block the test.
    EXPECT_EQ (settings::rememberedPackRoot(), juce::File());
    settings::rememberPackRoot (juce::File ("/srv/Other/One Shots"));
    // The remember call neither replaced nor removed the FIFO.
    EXPECT_TRUE (std::filesystem::is_fifo (packXml().getFullPathName().toStdString())) << "still the FIFO";
}
} // namespace packsettingstest
} // namespace
