// zvr_skin_render: draws skins to PNG files at the editor's three sizes, for
// looking at a skin without a host.
//
//     zvr_skin_render <output folder> [pixel | drawn | packs | fonts | editor | names]
//     zvr_skin_render <output folder> contact [pack id ...]
//
// "pixel" (the default) and "drawn" (the drawn skin with a sample style and
// hooks) draw every element of the skin in each of its states, and its alert
// box when there is a display; "packs" does the same for every pack skin of
// the registry's table, each in a folder named after its pack id. "fonts"
// writes only the font specimen sheet. "editor" draws the real window on
// generated packs, at each size, for every pack id: each through the skin the
// registry picks for it. "names" draws the real window in the pixel look with
// sound and preset names in scripts the pixel font lacks. "contact" writes
// one contact sheet of the pack skins named (all of the registry's table when
// none is): per pack the real window at each size and with the shelf, and its
// element sheets, as thumbnails.
// Files go to <output folder>/<pixel | drawn | packs | fonts | editor |
// names | contact>/.

#include "ContactSheet.h"
#include "EditorWindows.h"
#include "SampleDrawnSkin.h"
#include "Scenes.h"

#include <EditorScene.h>
#include <ui/skin/PackSkins.h>
#include <ui/skin/PixelFont.h>
#include <ui/skin/PixelSkin.h>

#include <ToolArguments.h>

#include <dlfcn.h>
#include <iostream>
#include <optional>

namespace
{
constexpr const char* usage = "usage: zvr_skin_render <output folder> [pixel | drawn | packs | fonts | editor | names]\n"
                              "       zvr_skin_render <output folder> contact [pack id ...]\n";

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

// The contact sheet of the pack skins with those ids: the real window at each
// size and with the shelf (the scene draws every pack id; the others are
// dropped), then the element sheets at the smallest size.
juce::Image packContactSheet (const juce::StringArray& packIds)
{
    std::vector<render::ContactRow> rows;

    for (const auto& id : packIds)
        rows.push_back ({ id, {} });

    const auto kept = render::writeEditorWindows ([&] (const juce::String& name, const juce::Image& image)
                                                  {
                                                      for (size_t i = 0; i < rows.size(); ++i)
                                                          if (name.startsWith (packIds[(int) i] + "-"))
                                                              rows[i].thumbnails.push_back ({ name, image });
                                                      return true; });

    if (! kept)
        return {};

    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& factory : ui::PackSkins::packSkinFactories())
            if (factory.packId == packIds[(int) i])
            {
                const auto skin = factory.make();
                const auto scale = ui::Editor::sizes[0].pointsPerArtPixel;

                for (const auto& sheet : render::catalogue (*skin))
                    rows[i].thumbnails.push_back ({ sheet.name + "-" + juce::String (scale, 1) + "x", renderSheet (sheet, scale) });
            }

    return render::contactSheet (rows, 1.0f / 3.0f, 1800);
}

// Every sheet of the catalogue at each window size, and the alert box when
// there is a display.
bool writeSheets (ui::Skin& skin, const juce::File& folder)
{
    bool ok = true;

    for (const auto& size : ui::Editor::sizes)
    {
        for (const auto& sheet : render::catalogue (skin))
        {
            const auto scale = size.pointsPerArtPixel;
            ok = write (renderSheet (sheet, scale), folder.getChildFile (sheet.name + "-" + juce::String (scale, 1) + "x.png")) && ok;
        }
    }

    if (haveDisplay())
    {
        for (const auto scale : { 1.0f, 2.0f })
            ok = write (render::renderAlert (skin, scale), folder.getChildFile ("alert-" + juce::String (scale, 1) + "x.png")) && ok;
    }
    else
    {
        std::cout << "no display: alert box skipped (run under xvfb-run to draw it)\n";
    }

    return ok;
}
} // namespace

int main (int argc, char** argv)
{
    if (const auto answered = tools::answerHelpOrUnknownOption (argc, argv, usage))
        return *answered;

    const auto contact = argc > 2 && juce::String (argv[2]) == "contact";

    if (argc < 2 || (argc > 3 && ! contact))
    {
        std::cerr << usage;
        return 2;
    }

    const juce::String skinName = argc > 2 ? argv[2] : "pixel";

    // The windows' packs and settings go to a home folder of their own, made
    // before JUCE resolves any special location.
    std::optional<scene::FreshHome> home;

    if (skinName == "editor" || skinName == "names" || contact)
        home.emplace();

    juce::ScopedJuceInitialiser_GUI gui;

    auto skin = makeSkin (skinName);

    if (skin == nullptr && skinName != "fonts" && skinName != "editor" && skinName != "names" && skinName != "packs" && ! contact)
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

    if (skinName == "names")
    {
        const auto written = render::writeNameWindows ([&folder] (const juce::String& name, const juce::Image& image)
                                                       { return write (image, folder.getChildFile (name + ".png")); });
        return written ? 0 : 1;
    }

    if (contact)
    {
        juce::StringArray packIds;

        for (int i = 3; i < argc; ++i)
            packIds.add (argv[i]);

        if (packIds.isEmpty())
            for (const auto& factory : ui::PackSkins::packSkinFactories())
                packIds.add (factory.packId);

        const auto sheet = packContactSheet (packIds);
        return sheet.isValid() && write (sheet, folder.getChildFile ("contact-sheet.png")) ? 0 : 1;
    }

    if (skinName == "packs")
    {
        bool ok = true;

        for (const auto& factory : ui::PackSkins::packSkinFactories())
        {
            const auto packFolder = folder.getChildFile (factory.packId);
            const auto packSkin = factory.make();
            ok = packFolder.createDirectory() && writeSheets (*packSkin, packFolder) && ok;
        }

        return ok ? 0 : 1;
    }

    const auto ok = writeSheets (*skin, folder);
    skin.reset();
    return ok ? 0 : 1;
}
