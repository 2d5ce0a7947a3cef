#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace storage
{

// Preset files and host states come from outside. JUCE's XML parser recurses
// once per nesting level, so anything larger or deeper than these limits is
// refused before it is parsed.
inline constexpr juce::int64 maxXmlBytes = 1024 * 1024;
inline constexpr int maxXmlDepth = 64;

// True when the elements of `text` nest no deeper than maxXmlDepth. Comments,
// CDATA sections, declarations and quoted attribute values are skipped;
// closing tags never take the count below zero.
bool xmlDepthWithinLimit (const juce::String& text);

// True when `text` nests no deeper than maxXmlDepth and holds nothing that
// makes JUCE 7's parser loop for ever or recurse without end: a processing
// instruction other than the leading XML declaration, a "<" inside a tag, a
// declaration holding a "<" (an internal document type subset), or an
// entity other than the five predefined ones and character references.
// Files this program writes never hold any of these.
bool xmlSafeToParse (const juce::String& text);

// The document element of `text`, or null when the text is too large, too
// deep, not safe to parse or not XML.
std::unique_ptr<juce::XmlElement> parseBoundedXml (const juce::String& text);

// The same for a file; only a regular file of at most maxXmlBytes is read.
std::unique_ptr<juce::XmlElement> readBoundedXml (const juce::File& file);

} // namespace storage
