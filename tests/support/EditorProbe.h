/*
 * Gives tests and benchmarks direct reach into a ui::Editor. It builds one wired to a
 * PluginProcessor's parameters, pack, model, loader and activity through ProcessorProbe. It drives
 * the editor's timer and model-change callbacks synchronously, and reads or returns references to
 * its inner state and child components. Every accessor is a static function over an Editor
 * reference, so the editor must outlive any reference returned.
 */
#pragma once

#include <support/ProcessorProbe.h>
#include <ui/editor/Editor.h>

#include <memory>

// What tests and benchmarks need to see of the editor's insides.
struct EditorProbe
{
    using Editor = ui::Editor;

    // A window on the processor's parameters, pack, kit model, loader and pad
    // activity, with the given services and desktop.
    static std::unique_ptr<Editor> makeEditor (PluginProcessor& p, Editor::Engine engine, std::unique_ptr<ui::Desktop> desktop = ui::makeSystemDesktop())
    {
        // The engine and desktop are moved in, so the caller's engine is consumed; when no desktop
        // is given, the one from ui::makeSystemDesktop is used.
        return std::make_unique<Editor> (p,
                                         ProcessorProbe::parameters (p),
                                         ProcessorProbe::pack (p),
                                         ProcessorProbe::model (p),
                                         ProcessorProbe::loader (p),
                                         ProcessorProbe::activity (p),
                                         std::move (engine),
                                         std::move (desktop));
    }

    // Replaces the editor's time source, so a test decides the times the editor records and
    // compares, such as pad hit times.
    static void setClock (Editor& e, std::function<double()> clock) { e.clock = std::move (clock); }
    // Runs one timer tick at once, without waiting for the message loop's timer.
    static void tick (Editor& e) { e.timerCallback(); }
    // Calls the change callback as if the editor's own model had broadcast a change.
    static void modelChanged (Editor& e) { e.changeListenerCallback (&e.model); }

    static int selectedPad (const Editor& e) { return e.selectedPad; }
    static int shownBank (const Editor& e) { return e.shownBank; }
    static int hoveredPad (const Editor& e) { return e.hoveredPad; }
    static int sizeIndex (const Editor& e) { return e.sizeIndex; }
    static float pointsPerArtPixel (const Editor& e) { return e.pointsPerArtPixel; }
    static const juce::String& levelText (const Editor& e) { return e.levelText; }
    static const juce::String& driveText (const Editor& e) { return e.driveText; }
    // pad must index an existing entry of hitTimes; it is cast to size_t as given.
    static double hitTime (const Editor& e, int pad) { return e.hitTimes[(size_t) pad]; }

    // skins is dereferenced here, so it must be set when this is called.
    static ui::PackSkins& skins (Editor& e) { return *e.skins; }
    static Editor::Canvas& canvas (Editor& e) { return e.canvas; }
    static ui::ScreenView& screen (Editor& e) { return e.screen; }
    // The pad index is cast to size_t as given, and the stored pointer is dereferenced, so pad
    // must name an existing, set entry.
    static ui::PadView& pad (Editor& e, int pad) { return *e.pads[(size_t) pad]; }
    static juce::Slider& levelKnob (Editor& e) { return e.levelKnob; }
    static juce::Slider& driveKnob (Editor& e) { return e.driveKnob; }

    // The text buttons by their role.
    static juce::TextButton& soundButton (Editor& e) { return e.soundButton; }
    static juce::TextButton& shufflePadButton (Editor& e) { return e.shufflePadButton; }
    static juce::TextButton& presetButton (Editor& e) { return e.presetButton; }
    static juce::TextButton& shuffleKitButton (Editor& e) { return e.shuffleKitButton; }
    static juce::TextButton& softButton (Editor& e) { return e.softButton; }
    static juce::TextButton& undoButton (Editor& e) { return e.undoButton; }
    static juce::TextButton& redoButton (Editor& e) { return e.redoButton; }
    static juce::TextButton& bankAButton (Editor& e) { return e.bankAButton; }
    static juce::TextButton& bankBButton (Editor& e) { return e.bankBButton; }
    static juce::TextButton& sizeButton (Editor& e) { return e.sizeButton; }
    static juce::TextButton& findFolderButton (Editor& e) { return e.findFolderButton; }
    static juce::TextButton& packsButton (Editor& e) { return e.packsButton; }
    static ui::PackShelf& shelf (Editor& e) { return e.shelf; }
};
