#pragma once

#include "KitPreset.h"

#include <optional>

// The ".dorvkit" file: root "DorvanixPreset" with "version", "name", "drive"
// and "softLevel", and one "Kit" element holding 32 "Pad" elements with
// "index", "sound", "locked", "level" and "muted", in these orders. Files from
// outside are read through the bounded XML reader and every number is
// clamped to its range; a non-finite number counts as absent.
namespace presets
{

// Writes the preset to folder.fileFor (preset.name), creating the folder.
// The text goes to a temporary sibling first and then replaces the target,
// so a failed or short write leaves an earlier preset of that name as it
// was, and no temporary file behind.
bool save (const PresetFolder& folder, const KitPreset& preset);

// The XML that save writes.
std::unique_ptr<juce::XmlElement> toXml (const KitPreset& preset);

// The file's document element when the file is a preset: readable by the
// bounded reader, root "DorvanixPreset" (any case) and a "Kit" element; else
// null.
std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file);

// The pack of a preset's kit ("vol8" when its "Kit" names none).
juce::String packIdOf (const juce::XmlElement& preset);

// The preset of such a document for the playing pack: a pad the kit does not
// name keeps the pack's default sound, a sound the pack does not hold leaves
// its pad empty.
KitPreset fromXml (const juce::XmlElement& preset, const library::Pack& pack);

// readPresetXml, then fromXml; empty when the file is no preset.
std::optional<KitPreset> load (const juce::File& file, const library::Pack& pack);

// "softLevel" as the C library's atoi reads it, but saturating, then
// clamped to 0 .. 3: "2.9" gives 2, "-2" gives 0, a huge number 3.
int parseSoftLevel (const juce::String& text);

} // namespace presets
