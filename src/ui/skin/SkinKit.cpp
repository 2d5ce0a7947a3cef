#include "SkinKit.h"

#include "ui/skin/SkinArt.h"

namespace ui::skinkit
{

juce::Image coverFor (const juce::String& packId)
{
    struct Cover
    {
        const char* packId;
        const char* data;
        int size;
    };

    static const Cover covers[] = {
        { "starter", SkinArt::coverstarter_png, SkinArt::coverstarter_pngSize },
        { "vol1", SkinArt::covervol1_png, SkinArt::covervol1_pngSize },
        { "vol2", SkinArt::covervol2_png, SkinArt::covervol2_pngSize },
        { "vol3", SkinArt::covervol3_png, SkinArt::covervol3_pngSize },
        { "vol4", SkinArt::covervol4_png, SkinArt::covervol4_pngSize },
        { "vol5", SkinArt::covervol5_png, SkinArt::covervol5_pngSize },
        { "vol6", SkinArt::covervol6_png, SkinArt::covervol6_pngSize },
        { "vol7", SkinArt::covervol7_png, SkinArt::covervol7_pngSize },
        { "vol8", SkinArt::covervol8_png, SkinArt::covervol8_pngSize },
    };

    for (const auto& cover : covers)
        if (packId == cover.packId)
            return juce::ImageCache::getFromMemory (cover.data, cover.size);

    return {};
}

} // namespace ui::skinkit
