#include "KitPreset.h"

#include <processor/Parameters.h>
#include <storage/BoundedXml.h>

#include <cmath>

namespace presets
{
namespace
{
void setAsGesture (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    auto* parameter = parameters.getParameter (id);

    // A non-finite value never reaches the host or the audio thread.
    if (parameter == nullptr || ! std::isfinite (value))
        return;

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    parameter->endChangeGesture();
}
} // namespace

void apply (const KitPreset& preset, kit::KitModel& model, juce::AudioProcessorValueTreeState& parameters)
{
    {
        const juce::ScopedLock sl (model.lock);
        model.locked = preset.kit.locked;
    }

    model.change (preset.kit);
    model.sendChangeMessage(); // the locks may have changed even when the sounds did not
    model.setPresetName (preset.name);

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        setAsGesture (parameters, params::levelId (pad), preset.levels[(size_t) pad]);
        setAsGesture (parameters, params::muteId (pad), preset.muted[(size_t) pad] ? 1.0f : 0.0f);
    }

    setAsGesture (parameters, params::driveId, preset.drive);
    setAsGesture (parameters, params::softLevelId, (float) preset.softLevel);
}

juce::String packIdOf (const juce::File& file)
{
    if (const auto root = storage::readBoundedXml (file); root != nullptr && root->getTagName().equalsIgnoreCase (rootTag))
        for (auto* child : root->getChildIterator())
            if (child->getTagName().equalsIgnoreCase (kit::treeType.toString()))
                return kit::packIdOf (juce::ValueTree::fromXml (*child));

    return library::vol8PackId;
}

juce::File PresetFolder::fileFor (const juce::String& name) const
{
    auto fileName = juce::File::createLegalFileName (name.trim());

    if (fileName.isEmpty())
        fileName = "Untitled";

    return folder.getChildFile (fileName + fileExtension);
}

} // namespace presets
