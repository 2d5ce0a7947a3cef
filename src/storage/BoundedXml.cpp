#include "BoundedXml.h"

#include <filesystem>

namespace storage
{

bool xmlDepthWithinLimit (const juce::String& text)
{
    auto p = text.getCharPointer();
    int depth = 0;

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

        if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
            skipPast ("-->");
        else if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
            skipPast ("]]>");
        else if (*p == '?' || *p == '!')
            skipPast (">");
        else if (*p == '/')
        {
            --depth;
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
                        return false;

                    break;
                }

                previous = c;
            }
        }
    }

    return true;
}

std::unique_ptr<juce::XmlElement> parseBoundedXml (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > (size_t) maxXmlBytes || ! xmlDepthWithinLimit (text))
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
