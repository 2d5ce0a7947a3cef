// The picture generator must be repeatable, so that the committed pictures
// only change when their painters do, and the committed pictures must be what
// the generator makes now.

#include "support/Fixtures.h"
#include "ui/skin/SkinArt.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
namespace artgeneratortest
{
namespace
{
struct Run
{
    int exitCode = -1;
    juce::String output;
};

// Runs the generator into the folder; it prints one line per picture.
Run generateInto (const juce::File& folder)
{
    juce::ChildProcess process;
    Run run;

    if (! process.start (juce::StringArray { ZVR_ARTGEN, folder.getFullPathName() },
                         juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    run.output = process.readAllProcessOutput();

    if (process.waitForProcessToFinish (120 * 1000))
        run.exitCode = (int) process.getExitCode();

    return run;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.isNull() || b.isNull() || a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                return false;

    return true;
}
} // namespace

TEST (ArtGenerator, TwoRunsWriteTheSameBytesAndTheCommittedPictures)
{
    fixtures::TempFolder first, second;

    for (const auto* folder : { &first, &second })
    {
        const auto run = generateInto (folder->root());
        ASSERT_EQ (run.exitCode, 0) << run.output;
    }

    const juce::File committed (ZVR_RESOURCES_DIR);
    EXPECT_EQ (first.root().getNumberOfChildFiles (juce::File::findFiles), SkinArt::namedResourceListSize);

    for (int i = 0; i < SkinArt::namedResourceListSize; ++i)
    {
        const juce::String name (SkinArt::originalFilenames[i]);
        SCOPED_TRACE (name);
        juce::MemoryBlock a, b;
        ASSERT_TRUE (first[name].loadFileAsData (a));
        ASSERT_TRUE (second[name].loadFileAsData (b));
        EXPECT_TRUE (a == b) << "the generator is not repeatable";

        // Pixels rather than bytes: another zlib may pack the same picture
        // differently.
        EXPECT_TRUE (samePixels (juce::ImageFileFormat::loadFrom (first[name]),
                                 juce::ImageFileFormat::loadFrom (committed.getChildFile (name))))
            << "resources/" << name << " differs from what the generator makes: regenerate it";
    }
}
} // namespace artgeneratortest
} // namespace
