// zvr_skin_render: draws a skin's elements and the composed window to PNG files
// at the editor's three sizes, for looking at a skin without a host.
//
//     zvr_skin_render <output folder> [skin]
//
// Skins: "pixel" (the default) and "drawn" (the drawn skin with a sample style
// and hooks). "fonts" writes only the font specimen sheet. Files go to
// <output folder>/<skin>/.

#include "SampleDrawnSkin.h"
#include "Scenes.h"
#include "Window.h"

#include <ui/skin/PixelFont.h>
#include <ui/skin/PixelSkin.h>

#include <ToolArguments.h>

#include <dlfcn.h>
#include <iostream>

namespace
{
constexpr const char* usage = "usage: zvr_skin_render <output folder> [pixel | drawn | fonts]\n";

// The editor's sizes, in points per art pixel.
constexpr float scales[] = { 1.5f, 2.0f, 2.5f };

// Stand-in covers drawn in code: each known pack gets a square of its own
// colour with its id on it, so that placement, scaling and dimming show.
juce::Image placeholderCover (const juce::String& packId)
{
    static const juce::StringArray known { "starter", "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7", "vol8" };
    const auto index = known.indexOf (packId);

    if (index < 0)
        return {};

    juce::Image image (juce::Image::ARGB, 160, 160, true);
    juce::Graphics g (image);
    const auto hue = (float) index / (float) known.size();
    g.fillAll (juce::Colour::fromHSV (hue, 0.55f, 0.85f, 1.0f));
    g.setColour (juce::Colour::fromHSV (hue, 0.7f, 0.45f, 1.0f));
    g.fillEllipse (30.0f, 20.0f, 100.0f, 100.0f);
    pixel::text (g, packId, 12, 126, juce::Colours::white, 3);
    return image;
}

std::unique_ptr<ui::Skin> makeSkin (const juce::String& name)
{
    if (name == "pixel")
        return ui::makePixelSkin (placeholderCover);

    if (name == "drawn")
        return render::makeSampleDrawnSkin();

    return nullptr;
}

bool write (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
    {
        std::cerr << "cannot write " << file.getFullPathName() << '\n';
        return false;
    }

    std::cout << file.getFullPathName() << '\n';
    return true;
}

juce::String sizeName (const juce::Image& image)
{
    return juce::String (image.getWidth()) + "x" + juce::String (image.getHeight());
}

juce::Image renderSheet (const render::Sheet& sheet, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) sheet.width * scale), juce::roundToInt ((float) sheet.height * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    sheet.draw (g);
    return image;
}

// Alert boxes are desktop windows. Without a window manager (Xvfb) some of
// their window properties are refused, and Xlib's default handler would end
// the process, so errors are ignored once the framework has its display.
bool haveDisplay()
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return false;

    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*)
                 { return 0; });

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    if (const auto answered = tools::answerHelpOrUnknownOption (argc, argv, usage))
        return *answered;

    if (argc < 2 || argc > 3)
    {
        std::cerr << usage;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI gui;

    const juce::String skinName = argc > 2 ? argv[2] : "pixel";

    if (skinName == "fonts")
    {
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]).getChildFile (skinName);
        const render::Sheet specimen { "specimen", render::specimenWidth, render::specimenHeight(), render::drawFontSpecimen };

        if (! folder.createDirectory())
        {
            std::cerr << "cannot create " << folder.getFullPathName() << '\n';
            return 1;
        }

        return write (renderSheet (specimen, 2.0f), folder.getChildFile ("specimen-2.0x.png")) ? 0 : 1;
    }

    auto skin = makeSkin (skinName);

    if (skin == nullptr)
    {
        std::cerr << "unknown skin \"" << skinName << "\"\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]).getChildFile (skinName);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << '\n';
        return 1;
    }

    bool ok = true;

    const std::pair<const char*, render::WindowState> windows[] = {
        { "window", render::playingKit() },
        { "window-not-found", render::packNotFound() },
        { "window-shelf", render::shelfOpen() },
    };

    const char* sizeNames[] = { "S", "M", "L" };

    for (size_t i = 0; i < std::size (scales); ++i)
    {
        for (auto [name, state] : windows)
        {
            state.sizeShortName = sizeNames[i];
            const auto image = render::renderWindow (*skin, state, scales[i]);
            ok = write (image, folder.getChildFile (juce::String (name) + "-" + sizeName (image) + ".png")) && ok;
        }

        for (const auto& sheet : render::catalogue (*skin))
        {
            const auto image = renderSheet (sheet, scales[i]);
            ok = write (image, folder.getChildFile (sheet.name + "-" + juce::String (scales[i], 1) + "x.png")) && ok;
        }
    }

    if (haveDisplay())
    {
        for (const auto scale : { 1.0f, 2.0f })
            ok = write (render::renderAlert (*skin, scale), folder.getChildFile ("alert-" + juce::String (scale, 1) + "x.png")) && ok;
    }
    else
    {
        std::cout << "no display: alert box skipped (run under xvfb-run to draw it)\n";
    }

    skin.reset();
    return ok ? 0 : 1;
}
