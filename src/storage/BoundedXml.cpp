#include "BoundedXml.h"

#include <cstring>
#include <filesystem>
#include <utility>

namespace storage
{

namespace
{
struct Scan
{
    bool tooDeep = false;
    bool trap = false;
};

// JUCE's parser reads any "&name;" it does not know from the document type's
// entity declarations, which may refer to themselves (endless recursion), and
// skips to the next ';' looking for the name, past quotes and tags. Only the
// predefined entities and character references are let through.
bool entitiesArePlain (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (p.getAndAdvance() != '&')
            continue;

        if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("amp;"), 4) == 0
            || p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("lt;"), 3) == 0
            || p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("gt;"), 3) == 0
            || p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("quot;"), 5) == 0
            || p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("apos;"), 5) == 0)
            continue;

        if (*p != '#')
            return false;

        ++p;
        const auto hex = *p == 'x' || *p == 'X';

        if (hex)
            ++p;

        int digits = 0;

        while (hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : (*p >= '0' && *p <= '9'))
        {
            ++p;
            ++digits;
        }

        if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
            return false;
    }

    return true;
}

// Walks the markup once, counting the nesting as the parser will see it, and
// notes what sends JUCE's parser astray: a processing instruction after the
// first markup (inside an element the parser loops on it for ever), a "<"
// inside a tag (the parser may read a comment or a tag there that this walk
// does not see) and a declaration holding a "<" (the parser nests those).
// Closing tags never count below zero, so stray ones cannot make room for
// deeper nesting.
Scan scanMarkup (const juce::String& text)
{
    Scan scan;
    auto p = text.getCharPointer();
    int depth = 0;
    bool firstMarkup = true;

    const auto skipPast = [&p] (const char* terminator)
    {
        const auto found = juce::CharacterFunctions::find (p, juce::CharPointer_ASCII (terminator));

        if (found.isEmpty())
            p = found; // unterminated: the parser will refuse it
        else
            p = found + (int) std::strlen (terminator);
    };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        ++p;
        const auto first = std::exchange (firstMarkup, false);

        if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
        {
            skipPast ("-->");
        }
        else if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
        {
            skipPast ("]]>");
        }
        else if (*p == '?')
        {
            scan.trap = scan.trap || ! first;
            skipPast (">");
        }
        else if (*p == '!')
        {
            const auto end = juce::CharacterFunctions::find (p, juce::CharPointer_ASCII (">"));
            const auto open = juce::CharacterFunctions::find (p, juce::CharPointer_ASCII ("<"));
            scan.trap = scan.trap || (! open.isEmpty() && (end.isEmpty() || open < end));
            skipPast (">");
        }
        else if (*p == '/')
        {
            depth = juce::jmax (0, depth - 1);
            skipPast (">");
        }
        else
        {
            // An opening tag: find its end outside quoted values.
            juce::juce_wchar quote = 0;
            juce::juce_wchar previous = 0;

            while (! p.isEmpty())
            {
                const auto c = p.getAndAdvance();

                if (c == '<')
                    scan.trap = true;

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    if (previous != '/' && ++depth > maxXmlDepth)
                    {
                        scan.tooDeep = true;
                        return scan;
                    }

                    break;
                }

                previous = c;
            }
        }
    }

    return scan;
}
} // namespace

bool xmlDepthWithinLimit (const juce::String& text) { return ! scanMarkup (text).tooDeep; }

bool xmlSafeToParse (const juce::String& text)
{
    const auto scan = scanMarkup (text);
    return ! scan.tooDeep && ! scan.trap && entitiesArePlain (text);
}

std::unique_ptr<juce::XmlElement> parseBoundedXml (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > (size_t) maxXmlBytes || ! xmlSafeToParse (text))
        return nullptr;

    return juce::XmlDocument::parse (text);
}

std::unique_ptr<juce::XmlElement> readBoundedXml (const juce::File& file)
{
    std::error_code error;
    const std::filesystem::path path (file.getFullPathName().toStdString());

    if (file.getFullPathName().isEmpty() || ! std::filesystem::is_regular_file (path, error))
        return nullptr;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return nullptr;

    // Read one byte past the limit: a file that grew meanwhile is refused too.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, maxXmlBytes + 1);

    if ((juce::int64) bytes.getSize() > maxXmlBytes)
        return nullptr;

    return parseBoundedXml (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
}

} // namespace storage
