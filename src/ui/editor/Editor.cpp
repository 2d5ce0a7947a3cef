#include "Editor.h"

#include <cmath>

namespace ui
{

namespace
{
// The art canvas (580 x 360) at the small window scale.
constexpr int initialWidth = 870;
constexpr int initialHeight = 540;
} // namespace

Editor::Editor (juce::AudioProcessor& editedProcessor,
                juce::AudioProcessorValueTreeState& parameterTree,
                const library::Pack& playingPack,
                kit::KitModel& kitModel,
                const kit::KitLoader& kitLoader,
                PadActivity& padActivity,
                Engine services)
    : juce::AudioProcessorEditor (editedProcessor)
    , parameters (parameterTree)
    , pack (playingPack)
    , model (kitModel)
    , loader (kitLoader)
    , activity (padActivity)
    , engine (std::move (services))
{
    setSize (initialWidth, initialHeight);

    if (pack.isEmpty() && engine.findVol8Folder)
    {
        searching = true;
        waitForSearch (juce::Time::getMillisecondCounterHiRes() + searchDelayMs);
    }
}

Editor::~Editor() = default;

// JUCE's timer thread counts a new timer's time from its own last wake-up, so
// a delayed call can come up to a wait slice early: it waits again for the rest.
void Editor::waitForSearch (double dueMs)
{
    const auto leftMs = (int) std::ceil (dueMs - juce::Time::getMillisecondCounterHiRes());

    juce::Timer::callAfterDelay (juce::jmax (1, leftMs), [safe = juce::Component::SafePointer<Editor> (this), dueMs]
                                 {
                                     if (safe == nullptr)
                                         return;

                                     if (juce::Time::getMillisecondCounterHiRes() < dueMs)
                                         safe->waitForSearch (dueMs);
                                     else
                                         safe->runDelayedSearch(); });
}

void Editor::runDelayedSearch()
{
    const juce::Component::SafePointer<Editor> safe (this);
    engine.findVol8Folder();

    if (safe == nullptr)
        return;

    searching = false;
    refresh();
}

void Editor::refresh()
{
    repaint();
}

void Editor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1b1b1f));
}

} // namespace ui
