#include "EditorScene.h"

#include <DemoPack.h>
#include <library/SoundNames.h>
#include <platform/UserFolders.h>
#include <storage/AppFolder.h>
#include <support/EditorProbe.h>
#include <support/ProcessorProbe.h>

#include <cstdlib>
#include <stdexcept>

namespace scene
{

namespace
{
// The generated sounds' own rate: the loader has nothing to resample.
constexpr double sampleRate = demo::demoSampleRate;
constexpr int blockSize = 512;

// No display, so the window keeps its size row's own scale; menus, alerts
// and choosers are never shown.
class NoDisplayDesktop final : public ui::Desktop
{
public:
    std::optional<ui::DisplayInfo> displayFor (const juce::Component&) override { return std::nullopt; }
    void showMenu (juce::PopupMenu, const juce::PopupMenu::Options&, std::function<void (int)>) override {}
    juce::Component* showAlert (const ui::Alert&, const juce::Component&, juce::LookAndFeel&, std::function<void (int, const juce::String&)>) override { return nullptr; }
    bool chooseFolder (const juce::String&, const juce::File&, const juce::Component&, std::function<void (const juce::File&)>) override { return false; }
    void open (const juce::String&) override {}
    void dismissAll() override {}
};

// Where a volume's pack folder goes, and how its sounds are named: Vol. 8 in
// its one-shots folder, as its discovery wants it, the others at the top.
juce::File volumeFolder (const juce::File& music, const juce::String& number)
{
    const auto folder = music.getChildFile ("Q.Zan - Drum Kit Vol. " + number);
    return number == "8" ? folder.getChildFile ("One Shots") : folder;
}

// A third of the starter kit's sounds, a different third for neighbouring
// volumes, in the starter kit's category folders.
bool writeVolume (const juce::File& starter, const juce::File& music, const juce::String& number)
{
    const auto folder = volumeFolder (music, number);
    const auto& sounds = demo::starterSounds();

    for (size_t i = 0; i < sounds.size(); ++i)
    {
        if ((i + (size_t) number.getIntValue()) % 3 != 0)
            continue;

        const auto& sound = sounds[i];
        const auto source = starter.getChildFile (sound.category).getChildFile (juce::String (sound.name) + ".wav");
        const auto target = folder.getChildFile (sound.category).getChildFile ("Q.Zan V" + number + " - " + sound.name + ".wav");

        if (! target.getParentDirectory().createDirectory() || ! source.copyFileTo (target))
            return false;
    }

    return true;
}

void storeWindowSize (int sizeIndex)
{
    const auto file = storage::appFolder().getChildFile ("Settings.xml");
    file.getParentDirectory().createDirectory();

    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    juce::PropertiesFile settings (file, options);
    settings.setValue ("windowSize", ui::Editor::sizes[(size_t) sizeIndex].name);
    settings.save();
}
} // namespace

FreshHome::FreshHome()
{
    std::string pattern = "/tmp/zvr-scene-home-XXXXXX";

    if (mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot make a home folder in /tmp");

    setenv ("HOME", pattern.c_str(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_MUSIC_DIR");
    folder = juce::File (pattern);

    // JUCE opens ":0.0" when DISPLAY is unset, whatever X server runs there;
    // without a DISPLAY the process gets one that cannot exist.
    if (std::getenv ("DISPLAY") == nullptr)
        setenv ("DISPLAY", ":65535", 1);
}

FreshHome::~FreshHome()
{
    folder.deleteRecursively();
}

const juce::StringArray& packIds()
{
    static const juce::StringArray ids { library::starterPackId, "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7", "vol8", "vol9" };
    return ids;
}

bool writePacks()
{
    const auto music = platform::userMusicFolder();
    const auto starter = demo::writeStarterKit (music);

    if (starter == juce::File())
        return false;

    for (const auto& id : packIds())
        if (id != library::starterPackId && ! writeVolume (starter, music, id.fromFirstOccurrenceOf ("vol", false, false)))
            return false;

    return true;
}

//==============================================================================
EditorScene::EditorScene (const juce::String& packId)
    : processor (std::make_unique<PluginProcessor> (juce::File()))
{
    // Switched before the processor has a rate, so that the loader's first
    // pass is the one for this pack: no overview of another pack lingers.
    if (packId.isNotEmpty() && ! processor->playPackId (packId))
        error = "pack \"" + packId + "\" is not installed";

    processor->prepareToPlay (sampleRate, blockSize);

    if (! ProcessorProbe::waitUntilLoaded (*processor))
        error = "the kit of \"" + packId + "\" did not load";

    // The loaded sounds reach the player at the start of a block.
    playBlock ({});
}

EditorScene::~EditorScene()
{
    editor.reset();
    processor.reset();
}

ui::Editor& EditorScene::openEditor (int sizeIndex)
{
    editor.reset();
    storeWindowSize (sizeIndex);

    ui::Editor::Engine engine;
    engine.isHostPlaying = []
    { return false; };
    engine.listPacks = [this]
    { return processor->getPackChoices(); };
    engine.switchToPack = [this] (const juce::String& id)
    { return processor->playPackId (id); };

    editor = EditorProbe::makeEditor (*processor, std::move (engine), std::make_unique<NoDisplayDesktop>());
    EditorProbe::setClock (*editor, [this]
                           { return now; });
    editor->refresh();

    if (EditorProbe::sizeIndex (*editor) != sizeIndex)
        error = juce::String ("the window did not open at size ") + ui::Editor::sizes[(size_t) sizeIndex].name;

    return *editor;
}

int EditorScene::loadedPads() const
{
    const auto& loader = ProcessorProbe::loader (*processor);
    int loaded = 0;

    for (int pad = 0; pad < kit::numPads; ++pad)
        if (! loader.missing[(size_t) pad].load() && ! loader.getOverview (pad).peaks.empty())
            ++loaded;

    return loaded;
}

int EditorScene::findPadToHit() const
{
    const auto& loader = ProcessorProbe::loader (*processor);

    for (int pad = 1; pad < kit::padsPerBank; ++pad)
        if (loader.getOverview (pad).seconds >= 0.3)
            return pad;

    return -1;
}

void EditorScene::hitPad (int pad, double msLater)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36 + pad, (juce::uint8) 100), 0);
    playBlock (midi);

    now += ui::Editor::timerIntervalMs;
    EditorProbe::tick (*editor);
    now += msLater;
    editor->refresh();
}

juce::Rectangle<int> EditorScene::padBounds (int pad)
{
    auto& view = EditorProbe::pad (*editor, pad);
    return editor->getLocalArea (&view, view.getLocalBounds().toFloat()).getSmallestIntegerContainer();
}

juce::Image EditorScene::snapshot()
{
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

void EditorScene::playBlock (const juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), blockSize);
    auto events = midi;
    processor->processBlock (buffer, events);
}

} // namespace scene
