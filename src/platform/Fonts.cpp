#include "Fonts.h"

#if ! JUCE_MAC
    #include "platform/FontFiles.h"

    #include <juce_gui_basics/juce_gui_basics.h>
#endif

#include <cstring>

namespace platform
{
namespace
{
struct Row
{
    const char* family;
    const char* style;
    const char* substitute;
    const char* fileName; // the embedded file, found by its original name
};

const Row rows[] = {
#include "platform/FontSubstitutes.inc"
};

#if ! JUCE_MAC
const char* embeddedBytes (const char* fileName, int& size)
{
    for (int i = 0; i < FontFiles::namedResourceListSize; ++i)
        if (std::strcmp (FontFiles::originalFilenames[i], fileName) == 0)
            return FontFiles::getNamedResource (FontFiles::namedResourceList[i], size);

    size = 0;
    return nullptr;
}

// A face made from embedded bytes cannot be found by name afterwards, so the
// faces are kept here, one per row, made once.
const std::vector<juce::Typeface::Ptr>& embeddedFaces()
{
    static const auto faces = []
    {
        std::vector<juce::Typeface::Ptr> made;

        for (const auto& row : rows)
        {
            int size = 0;
            const auto* bytes = embeddedBytes (row.fileName, size);
            made.push_back (bytes != nullptr ? juce::Typeface::createSystemTypefaceFor (bytes, (size_t) size) : nullptr);
        }

        return made;
    }();

    return faces;
}

// The table's face for a family and style, or the family's first face.
juce::Typeface::Ptr tableFace (const juce::String& family, const juce::String& style)
{
    const auto& faces = embeddedFaces();
    juce::Typeface::Ptr firstOfFamily;

    for (size_t i = 0; i < std::size (rows); ++i)
    {
        if (family != rows[i].family)
            continue;

        if (style == rows[i].style)
            return faces[i];

        if (firstOfFamily == nullptr)
            firstOfFamily = faces[i];
    }

    return firstOfFamily;
}

juce::Typeface::Ptr embeddedFaceNamed (const juce::String& name, const juce::String& style)
{
    for (const auto& face : embeddedFaces())
        if (face != nullptr && face->getName() == name && face->getStyle() == style)
            return face;

    return nullptr;
}

// The framework gives a font that has no face yet (one built by name, or
// derived from another by Font::boldened and the like) the face the default
// look-and-feel finds for its name, and its renderer keeps glyphs by family,
// style and height rather than by face. A bold "Roboto Condensed" looked up
// among the installed fonts would draw in some other face where none is
// installed, and leave that face's glyphs under the key of the embedded bold
// face. While embedded faces are handed out, this look-and-feel is the default
// and answers such names with the embedded faces.
class EmbeddedFontsLookAndFeel : public juce::LookAndFeel_V4
    , private juce::DeletedAtShutdown
{
public:
    EmbeddedFontsLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (this);
        juce::Typeface::clearTypefaceCache(); // drops the faces found for names so far
    }

    ~EmbeddedFontsLookAndFeel() override { clearSingletonInstance(); }

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
    {
        if (auto face = embeddedTypefaceFor (font))
            return face;

        return juce::LookAndFeel_V4::getTypefaceForFont (font);
    }

    JUCE_DECLARE_SINGLETON (EmbeddedFontsLookAndFeel, false)
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedFontsLookAndFeel)
#endif
} // namespace

const std::vector<FontSubstitute>& fontSubstitutes()
{
    static const auto table = []
    {
        std::vector<FontSubstitute> made;

        for (const auto& row : rows)
#if JUCE_MAC
            made.push_back ({ row.family, row.style, juce::String (row.family) + " " + row.style });
#else
            made.push_back ({ row.family, row.style, row.substitute });
#endif

        return made;
    }();

    return table;
}

juce::Typeface::Ptr substituteTypeface (const juce::String& family, const juce::String& style)
{
#if JUCE_MAC
    juce::ignoreUnused (family, style);
    return nullptr;
#else
    auto face = tableFace (family, style);

    if (face != nullptr)
        EmbeddedFontsLookAndFeel::getInstance();

    return face;
#endif
}

juce::Typeface::Ptr embeddedTypefaceFor (const juce::Font& font)
{
#if JUCE_MAC
    juce::ignoreUnused (font);
    return nullptr;
#else
    if (auto face = tableFace (font.getTypefaceName(), font.getTypefaceStyle()))
        return face;

    return embeddedFaceNamed (font.getTypefaceName(), font.getTypefaceStyle());
#endif
}

} // namespace platform
