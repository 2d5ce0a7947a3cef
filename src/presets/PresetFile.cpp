/*
 * Turns a KitPreset into a preset document and back. toXml puts the name, drive and soft level on
 * the root and adds each pad's level and mute to the pad children of the kit's value tree. save
 * writes that text through a checked temporary file. readPresetXml accepts a document only when it
 * has the right root and a kit element. fromXml rebuilds the preset from such a document for a
 * given pack, clamping every number, and load chains the two.
 */
#include "PresetFile.h"

#include <storage/BoundedXml.h>

#include <cmath>

namespace presets
{

namespace
{
// Added to each pad child by toXml; fromXml reads the same names back by their literal strings.
const juce::Identifier levelKey { "level" };
const juce::Identifier mutedKey { "muted" };

// The leading decimal number of the text; `fallback` when there is none or it
// is not finite.
double numberOr (const juce::XmlElement& element, const juce::String& attribute, double fallback)
{
    // An absent attribute skips parsing; a present one that parses to infinity or NaN also gives
    // the fallback.
    if (! element.hasAttribute (attribute))
        return fallback;

    const auto value = element.getDoubleAttribute (attribute, fallback);
    return std::isfinite (value) ? value : fallback;
}

// A non-zero leading integer or "true"/"yes" in any case counts: " 2 " is true, "on" and "" are
// false.
bool readsTrue (const juce::String& text)
{
    const auto trimmed = text.trim();
    return trimmed.getIntValue() != 0 || trimmed.equalsIgnoreCase ("true") || trimmed.equalsIgnoreCase ("yes");
}

// The first child whose tag matches the kit tree type, ignoring case; any later kit element is
// never read.
const juce::XmlElement* kitElementOf (const juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (kit::treeType.toString()))
            return child;

    return nullptr;
}

// Only the first non-blank character is looked at, so "yes", "True" and "10" are on and an empty
// text is off.
bool legacySoftOn (const juce::String& text)
{
    const auto first = text.trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}
} // namespace

int parseSoftLevel (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    // A minus sign gives 0 whatever digits follow: "-2" gives 0.
    const auto negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    int value = 0;

    // Anything above 3 is 3, so the digits stop counting there.
    while (juce::CharacterFunctions::isDigit (*p))
    {
        // Capping at 4 keeps the sum from overflowing on long digit runs: "12" goes 1, then min(4,
        // 12) = 4, clamped to 3 below.
        value = juce::jmin (4, value * 10 + (int) (*p - '0'));
        ++p;
    }

    return negative ? 0 : juce::jlimit (0, 3, value);
}

std::unique_ptr<juce::XmlElement> toXml (const KitPreset& preset)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("version", 1);
    root->setAttribute ("name", preset.name);
    root->setAttribute ("drive", (double) preset.drive);
    root->setAttribute ("softLevel", preset.softLevel);

    auto tree = kit::toValueTree (preset.kit);

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        // Pad children are taken by position from the tree kit::toValueTree builds.
        auto child = tree.getChild (pad);
        child.setProperty (levelKey, (double) preset.levels[(size_t) pad], nullptr);
        child.setProperty (mutedKey, preset.muted[(size_t) pad], nullptr);
    }

    root->addChildElement (tree.createXml().release());
    return root;
}

bool save (const PresetFolder& folder, const KitPreset& preset)
{
    // An existing folder passes; only a folder that cannot be made stops the save.
    if (! folder.folder.createDirectory())
        return false;

    // JUCE's XML text: the declaration, lines wrapped at 60, CRLF.
    juce::XmlElement::TextFormat format;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    const auto text = toXml (preset)->toString (format);
    const auto bytes = text.getNumBytesAsUTF8();

    // Through a temporary sibling that replaces the target only when all of
    // it is on disk: JUCE's stream takes a short write (a full disk, a file
    // size limit) for a good one, so the size is checked as well.
    juce::TemporaryFile temporary (folder.fileFor (preset.name));

    {
        // The inner scope closes the stream before the size is read and the temporary file is
        // moved over the target.
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (text.toRawUTF8(), bytes))
            return false;

        // Flushing before the status check lets a write error that only shows on flush fail the
        // save.
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // A size that differs from the bytes written returns false before the target is touched.
    return temporary.getFile().getSize() == (juce::int64) bytes && temporary.overwriteTargetFileWithTemporary();
}

std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file)
{
    auto root = storage::readBoundedXml (file);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (rootTag) || kitElementOf (*root) == nullptr)
        return nullptr;

    return root;
}

juce::String packIdOf (const juce::XmlElement& preset)
{
    const auto* kitElement = kitElementOf (preset);
    return kitElement != nullptr ? kit::packIdOf (juce::ValueTree::fromXml (*kitElement)) : library::vol8PackId;
}

KitPreset fromXml (const juce::XmlElement& root, const library::Pack& pack)
{
    KitPreset preset;
    const auto* kitElement = kitElementOf (root);

    // Without a kit element the preset stays default-constructed: empty name, 0 dB levels,
    // unmuted, drive 0, soft level 0.
    if (kitElement == nullptr)
        return preset;

    preset.name = root.getStringAttribute ("name");
    preset.drive = (float) juce::jlimit (0.0, 100.0, numberOr (root, "drive", 0.0));
    // Files without "softLevel" fall back to the older "soft" flag, which maps on to level 2 and
    // off to 0.
    preset.softLevel = root.hasAttribute ("softLevel") ? parseSoftLevel (root.getStringAttribute ("softLevel"))
                                                       : (legacySoftOn (root.getStringAttribute ("soft")) ? 2 : 0);
    preset.kit = kit::fromValueTree (juce::ValueTree::fromXml (*kitElement), pack);

    // Every child counts, whatever its tag; a later index wins.
    for (auto* pad : kitElement->getChildIterator())
    {
        // -1 stands for a pad child with no index.
        const auto index = pad->hasAttribute ("index") ? pad->getIntAttribute ("index") : -1;

        if (! kit::isValidPad (index))
            continue;

        // A missing level reads as 0 dB; -80 is clamped to -60 and 9 to +6.
        preset.levels[(size_t) index] = (float) juce::jlimit (-60.0, 6.0, numberOr (*pad, "level", 0.0));
        preset.muted[(size_t) index] = readsTrue (pad->getStringAttribute ("muted"));
    }

    return preset;
}

std::optional<KitPreset> load (const juce::File& file, const library::Pack& pack)
{
    if (const auto root = readPresetXml (file))
        return fromXml (*root, pack);

    return std::nullopt;
}

} // namespace presets
