#pragma once

#include "Desktop.h"
#include "PackShelf.h"
#include "Views.h"

#include <kit/KitLoader.h>
#include <kit/KitModel.h>
#include <kit/Shuffle.h>
#include <library/Pack.h>
#include <library/PackDiscovery.h>
#include <platform/FixedWindowSize.h>
#include <presets/KitPreset.h>
#include <processor/PadActivity.h>
#include <ui/skin/PackSkins.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct EditorProbe;

namespace ui
{

namespace view
{
struct Snapshot;
}

// The plug-in window. It reads the parameters, the playing pack, the kit
// model, the loader and the pad activity through references that the
// processor hands it, and reaches the rest of the processor only through the
// services of its Engine. The host destroys it before the processor.
//
// Everything is drawn on one canvas of 580 x 360 art pixels through the skin
// registry, scaled to the window size. Two sources keep it current: the kit
// model's change messages and a 33 ms timer; refresh() is the one place that
// pushes model, parameters, loader and activity into the views.
//
// Message thread only. The pack and the model are read under their own locks
// and copied; no lock is held while calling JUCE, a skin or a service.
class Editor : public juce::AudioProcessorEditor
    , private juce::ChangeListener
    , private juce::Timer
{
public:
    // The processor's services, called on the message thread only. Any of
    // them may be empty.
    struct Engine
    {
        // The host transport was playing at the last audio block.
        std::function<bool()> isHostPlaying;
        // Plays the Vol. 8 one-shots folder at or just under the folder.
        std::function<bool (const juce::File&)> usePackFolder;
        // The pack shelf's rows, in pack order.
        std::function<std::vector<library::PackChoice>()> listPacks;
        // Plays the pack with this id.
        std::function<bool (const juce::String&)> switchToPack;
        // Searches the user's folders for the Vol. 8 folder while the pack is
        // empty; true when the playing pack holds sounds afterwards.
        std::function<bool()> findVol8Folder;
        // Remembers a folder of packs; the names of the packs found in it.
        std::function<juce::StringArray (const juce::File&)> addPacksFolder;
    };

    struct Size
    {
        const char* name;
        const char* shortName;
        float pointsPerArtPixel;
    };

    static const std::array<Size, 3> sizes;

    static constexpr int searchDelayMs = 300;
    static inline const juce::Identifier windowSizeKey { "windowSize" };
    static constexpr int timerIntervalMs = 33;

    Editor (juce::AudioProcessor& editedProcessor,
            juce::AudioProcessorValueTreeState& parameters,
            const library::Pack& pack,
            kit::KitModel& model,
            const kit::KitLoader& loader,
            PadActivity& activity,
            Engine engine,
            std::unique_ptr<Desktop> desktop = makeSystemDesktop());
    ~Editor() override;

    // The automatic Vol. 8 search is pending or running.
    bool isSearching() const noexcept { return searching; }

    const Engine& getEngine() const noexcept { return engine; }

    void resized() override;

    // The host's own scale (a HiDPI host) multiplies the display's.
    void setScaleFactor (float newScale) override;

    // Points per art pixel for size row `sizeIndex` on the display the window
    // is on.
    float pointsPerArtPixelHere (int sizeIndex) const;
    void applyWindowSize();

    void showBank (int bank);
    void attachSelectedPad();
    void refresh();
    void toggleLight (int pad, Light light);

    // Kit commands.
    void shufflePad();
    void shuffleKit();
    void undo();
    void redo();

    // Menus, each built apart from showing it; a result of 0 or less (the
    // menu dismissed) does nothing.
    static constexpr int findPacksItemId = 100000;

    struct SoundMenu
    {
        juce::PopupMenu menu;
        // Item id n is sounds[n - 1].
        std::shared_ptr<juce::StringArray> sounds = std::make_shared<juce::StringArray>();
    };

    SoundMenu buildSoundMenu (int pad);
    void soundMenuChosen (int pad, const juce::StringArray& sounds, int result);
    void showSoundMenu (int pad, juce::Component& anchor);

    juce::PopupMenu buildSoftMenu();
    void softMenuChosen (int result);
    void showSoftMenu();

    juce::PopupMenu buildSizeMenu() const;
    void sizeMenuChosen (int result);
    void showSizeMenu();

    // Folders, packs and the pack shelf.
    void choosePacksFolder();
    void packsFolderChosen (const juce::File& folder);
    void chooseVol8Folder();
    void vol8FolderChosen (const juce::File& folder);
    void showPackMissing (const juce::String& packId);
    void togglePackShelf();
    void closePackShelf();
    void pickPack (const PackCardLook& card);

    // Presets.
    struct PresetMenu
    {
        juce::PopupMenu menu;
        // Item id 4 + i is files[i], as listed when the menu was built.
        juce::Array<juce::File> files;
    };

    void savePreset (const juce::String& name, bool overwrite);
    void loadPreset (const juce::File& file);
    void loadDefaultKit();
    PresetMenu buildPresetMenu();
    void presetMenuChosen (const juce::Array<juce::File>& files, int result);
    void showPresetMenu();
    void askForPresetName();
    void presetNameGiven (int result, const juce::String& text);

    // The drawing surface: background, logo, header, windows, knob texts,
    // bank range and the other-bank light, all through the skin registry.
    class Canvas : public juce::Component
    {
    public:
        explicit Canvas (Editor& owner);
        void paint (juce::Graphics&) override;

    private:
        Editor& editor;
    };

private:
    friend struct ::EditorProbe;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    void cacheParameters();
    juce::String packId() const;
    void selectPad (int pad);
    void wirePad (int pad);
    void wireButtons();
    void layOut();
    void readWindowSize();

    view::Snapshot snapshot() const;
    bool otherBankIsLit (double now) const;
    kit::ScoreFunction shuffleScore() const;

    juce::PopupMenu::Options menuOptions (juce::Component& anchor);
    void showMenu (juce::PopupMenu, juce::Component& anchor, std::function<void (Editor&, int)> onResult);
    void chooseFolder (const juce::String& title, const juce::File& start, void (Editor::*chosen) (const juce::File&));
    void report (juce::MessageBoxIconType, const juce::String& title, const juce::String& message);

    // All of the window, painted again: a closed window may have left its
    // picture on it.
    void repaintWindow();

    void waitForSearch (double dueMs);
    void runDelayedSearch();

    juce::AudioProcessorValueTreeState& parameters;
    const library::Pack& pack;
    kit::KitModel& model;
    const kit::KitLoader& loader;
    PadActivity& activity;
    Engine engine;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<PackSkins> skins;
    Canvas canvas;
    ScreenView screen;
    std::array<std::unique_ptr<PadView>, kit::numPads> pads;
    juce::TextButton soundButton { "SOUND..." };
    juce::TextButton shufflePadButton { "SHUFFLE PAD" };
    juce::TextButton presetButton;
    juce::TextButton shuffleKitButton { "SHUFFLE KIT" };
    juce::TextButton softButton { "SOFT" };
    juce::TextButton undoButton { "UNDO" };
    juce::TextButton redoButton { "REDO" };
    juce::TextButton bankAButton { "A" };
    juce::TextButton bankBButton { "B" };
    juce::TextButton sizeButton;
    juce::TextButton findFolderButton { "FIND VOL. 8 FOLDER" };
    juce::TextButton packsButton { "PACKS" };
    PackShelf shelf;
    std::map<juce::String, juce::String> packLinks; // pack id to product page
    juce::Slider levelKnob { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Slider driveKnob { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> levelAttachment;
    juce::AudioProcessorValueTreeState::SliderAttachment driveAttachment;
    std::array<int, kit::numPads> seenHits {};
    std::array<double, kit::numPads> hitTimes {};
    int selectedPad = 0;
    int shownBank = 0;
    int hoveredPad = -1;
    int sizeIndex = 0;
    float pointsPerArtPixel = 1.5f;
    int ticks = 0;
    bool searching = false;
    juce::String levelText;
    juce::String driveText;
    presets::PresetFolder presetFolder;
    juce::Component::SafePointer<juce::Component> namePrompt; // owned by the desktop
    int namePromptSerial = 0; // the prompt whose answer counts
    std::unique_ptr<juce::PropertiesFile> settings;
    juce::TooltipWindow tooltipWindow { this };
    std::function<double()> clock { []
                                    { return juce::Time::getMillisecondCounterHiRes(); } };

    // The other-bank light as the last tick saw it.
    bool otherBankWasLit = false;

    // Knobs being dragged: the selection does not follow played pads then.
    int heldKnobs = 0;

    // The host's scale factor; 1 outside HiDPI hosts.
    float hostScale = 1.0f;

    // Sets the editor's size for applyWindowSize; the standalone app's
    // window takes that size and no other.
    platform::FixedWindowSize fixedWindowSize { *this };

    // Looked up once: refresh reads them 30 times a second.
    struct PadParameters
    {
        std::atomic<float>* mute = nullptr;
        std::atomic<float>* solo = nullptr;
        juce::RangedAudioParameter* level = nullptr;
    };

    std::array<PadParameters, kit::numPads> padValues {};
    std::atomic<float>* softValue = nullptr;
    std::atomic<float>* driveValue = nullptr;
    juce::RangedAudioParameter* driveParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

} // namespace ui
