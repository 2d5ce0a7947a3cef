#include "KitPreset.h"
#include "PresetFile.h"

#include <processor/Parameters.h>

#include <cmath>

namespace presets
{
namespace
{
// Linux takes at most 255 bytes of UTF-8 per file name. A preset is written
// through a temporary sibling named after it plus "_temp" and up to 8 hex
// digits, so the name leaves room for those too.
constexpr size_t maxFileNameBytes = 255;
constexpr size_t temporarySuffixBytes = 13;

void setAsGesture (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    auto* parameter = parameters.getParameter (id);

    if (parameter == nullptr)
        return;

    // A non-finite value is the bottom of the range (silence for a level,
    // 0 % for the drive) and never reaches the host or the audio thread as
    // such.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (std::isfinite (value) ? parameter->convertTo0to1 (value) : 0.0f);
    parameter->endChangeGesture();
}

// The longest start of the text that takes at most maxBytes of UTF-8, cut
// between characters.
juce::String withinBytes (const juce::String& text, size_t maxBytes)
{
    size_t bytes = 0;
    int characters = 0;

    for (auto c = text.getCharPointer(); ! c.isEmpty(); ++characters)
    {
        bytes += juce::CharPointer_UTF8::getBytesRequiredFor (c.getAndAdvance());

        if (bytes > maxBytes)
            return text.substring (0, characters);
    }

    return text;
}

// What is left of a name once characters a file name cannot hold are gone
// and it is cut to length may start or end with a blank, or end with a dot,
// which reads as an empty extension: they go.
juce::String withoutLooseEnds (const juce::String& name)
{
    auto tidy = name.trim();

    while (tidy.endsWithChar ('.'))
        tidy = tidy.dropLastCharacters (1).trimEnd();

    return tidy;
}
} // namespace

bool apply (const KitPreset& preset,
            std::uint64_t generation,
            kit::KitModel& model,
            juce::AudioProcessorValueTreeState& parameters,
            const juce::File& file)
{
    if (! model.load (preset.kit, generation) || ! model.setPresetName (preset.name, file, generation))
        return false;

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        setAsGesture (parameters, params::levelId (pad), preset.levels[(size_t) pad]);
        setAsGesture (parameters, params::muteId (pad), preset.muted[(size_t) pad] ? 1.0f : 0.0f);
    }

    setAsGesture (parameters, params::driveId, preset.drive);
    setAsGesture (parameters, params::softLevelId, (float) preset.softLevel);
    return true;
}

juce::String packIdOf (const juce::File& file)
{
    const auto xml = readPresetXml (file);
    return xml != nullptr ? packIdOf (*xml) : juce::String (library::vol8PackId);
}

juce::File PresetFolder::fileFor (const juce::String& name) const
{
    const auto maxNameBytes = maxFileNameBytes - temporarySuffixBytes - fileExtension.getNumBytesAsUTF8();
    auto fileName = withoutLooseEnds (withinBytes (juce::File::createLegalFileName (name.trim()), maxNameBytes));

    if (fileName.isEmpty())
        fileName = "Untitled";

    // Joined by hand: getChildFile reads a name that starts with "~" as a
    // home folder. A legal file name holds no separator.
    return juce::File (juce::File::addTrailingSeparator (folder.getFullPathName()) + fileName + fileExtension);
}

} // namespace presets
