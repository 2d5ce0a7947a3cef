#include "SettingsFile.h"

#include "BoundedXml.h"

namespace storage
{

std::unique_ptr<juce::PropertiesFile> openPropertiesFile (const juce::File& file, juce::PropertiesFile::Options options)
{
    // exists() is true for folders and other non-regular entries too; the
    // bounded reader refuses those.
    if (file.exists() && readBoundedXml (file) == nullptr)
    {
        options.doNotSave = true;
        return std::make_unique<juce::PropertiesFile> (juce::File(), options);
    }

    return std::make_unique<juce::PropertiesFile> (file, options);
}

} // namespace storage
