// Makes every skin picture and writes it to the resources folder, plus a
// labelled contact sheet of all of them. The build never runs this; run it by
// hand after changing a picture and commit the PNGs it writes:
//
//     zvr_artgen <resources folder> [contact sheet.png] [part of a file name]

#include "Pictures.h"

#include <juce_events/juce_events.h>

#include <ToolArguments.h>

#include <cstdio>

namespace
{
constexpr const char* usage = "usage: zvr_artgen <resources folder> [contact sheet.png] [part of a file name]\n";

// The PNG is encoded into memory, so the caller can write it in one call and also report its size.
juce::MemoryBlock pngOf (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// With a filter the sheet shows only the chosen pictures, larger.
juce::Image contactSheet (const std::vector<artgen::Picture>& pictures, const std::vector<juce::Image>& images, bool large)
{
    // A filtered sheet uses 4 columns of 340-pixel thumbnails; the full sheet uses 8 columns of
    // 180-pixel ones, each cell 30 pixels wider than its thumbnail.
    const int columns = large ? 4 : 8;
    const int thumb = large ? 340 : 180;
    const int cell = thumb + 30;
    constexpr int label = 34;
    // This is a ceiling division: 9 pictures in 8 columns give (9 + 7) / 8 = 2 rows.
    const int rows = ((int) pictures.size() + columns - 1) / columns;
    auto sheet = artgen::blank (columns * cell, rows * (cell + label), true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff3a3a3a));

    for (size_t i = 0; i < pictures.size(); ++i)
    {
        const auto& picture = pictures[i];
        const auto& image = images[i];
        const int x = (int) (i % columns) * cell;
        const int y = (int) (i / columns) * (cell + label);
        // The thumbnail is centred across its cell and set 8 pixels below the cell's top.
        const auto box = juce::Rectangle<int> (x + (cell - thumb) / 2, y + 8, thumb, thumb);

        // A checkerboard behind each thumbnail shows what is transparent.
        for (int cy = 0; cy < thumb; cy += 10)
            for (int cx = 0; cx < thumb; cx += 10)
            {
                // Squares alternate by the parity of their 10-pixel column plus row.
                g.setColour (((cx + cy) / 10) % 2 == 0 ? juce::Colour (0xff9a9a9a) : juce::Colour (0xff6a6a6a));
                g.fillRect (box.getX() + cx, box.getY() + cy, 10, 10);
            }

        // The image is scaled to fit the square without changing its shape: 360 x 180 in 180 gives
        // scale 0.5 and a 180 x 90 image, centred in the box.
        const float scale = juce::jmin ((float) thumb / (float) image.getWidth(), (float) thumb / (float) image.getHeight());
        const auto w = (float) image.getWidth() * scale;
        const auto h = (float) image.getHeight() * scale;
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, juce::Rectangle<float> (w, h).withCentre (box.toFloat().getCentre()));

        // Only the full sheet shows the index, which is the picture's position in the list.
        const auto text = (large ? juce::String() : juce::String ((int) i) + " ") + picture.fileName;
        const auto size = juce::String (image.getWidth()) + " x " + juce::String (image.getHeight());
        g.setFont (artgen::font (artgen::Face::sans, 11.0f));
        g.setColour (juce::Colours::white);
        g.drawText (text, x + 4, y + thumb + 10, cell - 8, 14, juce::Justification::centred, true);
        g.setColour (juce::Colour (0xffb0b0b0));
        g.drawText (size, x + 4, y + thumb + 24, cell - 8, 14, juce::Justification::centred, true);
    }

    return sheet;
}
} // namespace

int main (int argc, char** argv)
{
    // The shared helper handles help and unknown options and gives back the exit code to use when
    // it answers.
    if (const auto answered = tools::answerHelpOrUnknownOption (argc, argv, usage))
        return *answered;

    if (argc < 2)
    {
        std::fputs (usage, stderr);
        return 1;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    // A relative folder is resolved against the current directory.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // Without a third argument the filter is empty, and every picture is repainted.
    const juce::String only = argc > 3 ? argv[3] : "";
    folder.createDirectory();

    const auto pictures = artgen::allPictures();
    std::vector<juce::Image> images;

    for (const auto& picture : pictures)
    {
        // Pictures that don't match are not repainted. Their file on disk is loaded instead, or a
        // blank of the declared size is used if it can't be read, so images stays index-aligned
        // with pictures.
        if (only.isNotEmpty() && ! juce::String (picture.fileName).contains (only))
        {
            images.push_back (juce::ImageFileFormat::loadFrom (folder.getChildFile (picture.fileName)));

            if (images.back().isNull())
                images.back() = artgen::blank (picture.width, picture.height);

            continue;
        }

        auto image = artgen::paint (picture.width, picture.height, picture.opaque, picture.painter);
        const auto bytes = pngOf (image);
        const auto file = folder.getChildFile (picture.fileName);

        // The first failed write ends the run with code 1, and files written before it stay on
        // disk.
        if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
        {
            std::fprintf (stderr, "zvr_artgen: cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }

        std::printf ("%-32s %4d x %-4d %7d bytes\n", picture.fileName, picture.width, picture.height, (int) bytes.getSize());
        images.push_back (image);
    }

    // The sheet is only made when a second argument names its file.
    if (argc > 2)
    {
        std::vector<artgen::Picture> shown;
        std::vector<juce::Image> shownImages;

        // Indices line up because every picture added exactly one image above.
        for (size_t i = 0; i < pictures.size(); ++i)
            if (only.isEmpty() || juce::String (pictures[i].fileName).contains (only))
            {
                shown.push_back (pictures[i]);
                shownImages.push_back (images[i]);
            }

        // A non-empty filter switches the sheet to its larger layout.
        const auto sheet = pngOf (contactSheet (shown, shownImages, only.isNotEmpty()));
        const auto sheetFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);

        if (! sheetFile.replaceWithData (sheet.getData(), sheet.getSize()))
        {
            std::fprintf (stderr, "zvr_artgen: cannot write %s\n", sheetFile.getFullPathName().toRawUTF8());
            return 1;
        }
    }

    return 0;
}
