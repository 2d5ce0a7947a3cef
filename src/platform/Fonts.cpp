#include "Fonts.h"

#if ! JUCE_MAC
    #include "platform/FontFiles.h"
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
#endif
}

} // namespace platform
