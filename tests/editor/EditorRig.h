#pragma once

#include <support/EditorProbe.h>
#include <support/Fixtures.h>
#include <support/MessagePump.h>
#include <support/ProcessorProbe.h>

#include <DemoPack.h>
#include <platform/UserFolders.h>
#include <storage/AppFolder.h>

#include <gtest/gtest.h>

#include <memory>

namespace editortest
{

// What the window asked of the desktop, and the display it is told it is on.
struct DesktopLog
{
    std::optional<ui::DisplayInfo> display;

    struct Menu
    {
        juce::PopupMenu menu;
        std::function<void (int)> onResult;
    };

    struct Chooser
    {
        juce::String title;
        juce::File start;
        std::function<void (const juce::File&)> onChosen;
    };

    std::vector<Menu> menus;
    std::vector<ui::Alert> alerts;
    std::vector<const juce::LookAndFeel*> alertLooks;
    std::vector<std::function<void (int, const juce::String&)>> answers;
    std::vector<Chooser> choosers;
    juce::StringArray opened;
    int dismissals = 0;

    // The desktop the window was given.
    ui::Desktop* desktop = nullptr;

    // Answers the last menu shown.
    void choose (int result) { menus.back().onResult (result); }

    // As the desktop tells once a menu, alert or chooser has gone.
    void windowClosed()
    {
        if (desktop->onClosed)
            desktop->onClosed();
    }

    // Answers the last alert shown, as if its button `result` was pressed
    // with `text` in its field.
    void answer (int result, const juce::String& text = {})
    {
        if (answers.back())
            answers.back() (result, text);
    }
};

class FakeDesktop final : public ui::Desktop
{
public:
    explicit FakeDesktop (std::shared_ptr<DesktopLog> l)
        : log (std::move (l))
    {
        log->desktop = this;
    }

    std::optional<ui::DisplayInfo> displayFor (const juce::Component&) override { return log->display; }

    void showMenu (juce::PopupMenu menu, const juce::PopupMenu::Options&, std::function<void (int)> onResult) override
    {
        log->menus.push_back ({ std::move (menu), std::move (onResult) });
    }

    juce::Component* showAlert (const ui::Alert& alert, const juce::Component&, juce::LookAndFeel& lookAndFeel, std::function<void (int, const juce::String&)> onResult) override
    {
        log->alerts.push_back (alert);
        log->alertLooks.push_back (&lookAndFeel);
        log->answers.push_back (std::move (onResult));
        return nullptr;
    }

    bool chooseFolder (const juce::String& title, const juce::File& start, const juce::Component&, std::function<void (const juce::File&)> onChosen) override
    {
        log->choosers.push_back ({ title, start, std::move (onChosen) });
        return true;
    }

    void open (const juce::String& target) override { log->opened.add (target); }
    void dismissAll() override { ++log->dismissals; }

private:
    std::shared_ptr<DesktopLog> log;
};

// A synthesised pack in ~/Music, written once per test program: the processor
// plays it at start-up.
inline void ensureStarterPack()
{
    const auto music = platform::userMusicFolder();

    if (! music.getChildFile (demo::starterFolderName).isDirectory())
    {
        ASSERT_NE (demo::writeStarterKit (music), juce::File());
    }
}

inline juce::File settingsFile() { return storage::appFolder().getChildFile ("Settings.xml"); }

// A mouse event at a point of a component, as the framework would send it.
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<int> point, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), point.toFloat(), mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, point.toFloat(), now, 1, false };
}

// A real processor on the starter pack, prepared and loaded, with its window
// on a fake desktop and a clock the test moves.
struct EditorRig
{
    explicit EditorRig (std::optional<ui::DisplayInfo> display = std::nullopt)
    {
        ensureStarterPack();
        processor = std::make_unique<PluginProcessor> (juce::File());
        processor->prepareToPlay (sampleRate, blockSize);
        EXPECT_TRUE (ProcessorProbe::waitUntilLoaded (*processor));
        log->display = display;
        openEditor();
    }

    ~EditorRig()
    {
        editor.reset();
        processor.reset();
    }

    // The processor's own services, but for the host's transport, which the
    // test sets.
    ui::Editor::Engine services()
    {
        auto& p = *processor;
        ui::Editor::Engine engine;
        engine.isHostPlaying = [this]
        { return hostPlaying; };
        engine.usePackFolder = [&p] (const juce::File& folder)
        { return p.setPackFolder (folder); };
        engine.listPacks = [&p]
        { return p.getPackChoices(); };
        engine.switchToPack = [&p] (const juce::String& id)
        { return p.playPackId (id); };
        engine.addPacksFolder = [&p] (const juce::File& folder)
        { return ProcessorProbe::addPacksFolder (p, folder); };
        return engine;
    }

    void openEditor() { openEditor (services()); }

    void openEditor (ui::Editor::Engine engine)
    {
        editor = EditorProbe::makeEditor (*processor, std::move (engine), std::make_unique<FakeDesktop> (log));
        EditorProbe::setClock (*editor, [this]
                               { return now; });
    }

    // One timer tick, `ms` after the last.
    void tick (double ms = ui::Editor::timerIntervalMs)
    {
        now += ms;
        EditorProbe::tick (*editor);
    }

    // One audio block; MIDI notes for the given pads at its start.
    void block (std::initializer_list<int> padsHit = {})
    {
        juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), blockSize);
        juce::MidiBuffer midi;

        for (const auto pad : padsHit)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + pad, (juce::uint8) 100), 0);

        processor->processBlock (buffer, midi);
    }

    kit::KitModel& model() { return ProcessorProbe::model (*processor); }
    juce::AudioProcessorValueTreeState& parameters() { return ProcessorProbe::parameters (*processor); }
    PadActivity& activity() { return ProcessorProbe::activity (*processor); }
    float raw (const juce::String& id) { return parameters().getRawParameterValue (id)->load(); }

    // Sets a parameter as a host would.
    void set (const juce::String& id, float value)
    {
        auto* parameter = parameters().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    ui::PadView& pad (int index) { return EditorProbe::pad (*editor, index); }
    int selected() const { return EditorProbe::selectedPad (*editor); }
    int bank() const { return EditorProbe::shownBank (*editor); }

    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 256;

    std::shared_ptr<DesktopLog> log = std::make_shared<DesktopLog>();
    bool hostPlaying = false;
    double now = 1.0e6; // well past 0, which means "never hit"
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<ui::Editor> editor;
};

} // namespace editortest
