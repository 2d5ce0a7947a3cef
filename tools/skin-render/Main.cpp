// zvr_skin_render: draws skins to PNG files at the editor's three sizes, for
// looking at a skin without a host.
//
//     zvr_skin_render <output folder> [pixel | drawn | fonts | editor]
//
// "pixel" (the default) and "drawn" (the drawn skin with a sample style and
// hooks) draw every element of the skin in each of its states, and its alert
// box when there is a display. "fonts" writes only the font specimen sheet.
// "editor" draws the real window on generated packs, at each size, for every
// pack id: each through the skin the registry picks for it. Files go to
// <output folder>/<pixel | drawn | fonts | editor>/.

#include "EditorWindows.h"
#include "SampleDrawnSkin.h"
#include "Scenes.h"

#include <EditorScene.h>
#include <ui/skin/PixelFont.h>
#include <ui/skin/PixelSkin.h>

#include <ToolArguments.h>

#include <dlfcn.h>
#include <iostream>
#include <optional>

namespace
{
constexpr const char* usage = "usage: zvr_skin_render <output folder> [pixel | drawn | fonts | editor]\n";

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

    const juce::String skinName = argc > 2 ? argv[2] : "pixel";

    // The windows' packs and settings go to a home folder of their own, made
    // before JUCE resolves any special location.
    std::optional<scene::FreshHome> home;

    if (skinName == "editor")
        home.emplace();

    juce::ScopedJuceInitialiser_GUI gui;

    auto skin = makeSkin (skinName);

    if (skin == nullptr && skinName != "fonts" && skinName != "editor")
    {
        std::cerr << "unknown skin \"" << skinName << "\"\n"
                  << usage;
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]).getChildFile (skinName);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << '\n';
        return 1;
    }

    if (skinName == "fonts")
    {
        const render::Sheet specimen { "specimen", render::specimenWidth, render::specimenHeight(), render::drawFontSpecimen };
        return write (renderSheet (specimen, 2.0f), folder.getChildFile ("specimen-2.0x.png")) ? 0 : 1;
    }

    if (skinName == "editor")
    {
        const auto written = render::writeEditorWindows ([&folder] (const juce::String& name, const juce::Image& image)
                                                         { return write (image, folder.getChildFile (name + ".png")); });
        return written ? 0 : 1;
    }

    bool ok = true;

    for (const auto& size : ui::Editor::sizes)
    {
        for (const auto& sheet : render::catalogue (*skin))
        {
            const auto scale = size.pointsPerArtPixel;
            ok = write (renderSheet (sheet, scale), folder.getChildFile (sheet.name + "-" + juce::String (scale, 1) + "x.png")) && ok;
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
