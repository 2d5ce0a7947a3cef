#include "Editor.h"

#include <processor/Parameters.h>

namespace ui
{

// Kit changes are values: each command copies the current kit (with the live
// locks), changes the copy and hands it to the model as one undo step. The
// model's lock is held only for copying, never while picking sounds.
kit::ScoreFunction Editor::shuffleScore() const
{
    const juce::ScopedLock sl (model.lock);
    return model.score;
}

void Editor::shufflePad()
{
    if (! kit::isValidPad (selectedPad))
        return;

    auto kit = model.currentKit();
    const auto score = shuffleScore();

    // A locked pad changes too: the lock only guards against SHUFFLE KIT.
    kit.sounds[(size_t) selectedPad] = kit::randomSound (kit, selectedPad, model.pack, model.random, score);
    model.change (kit);
}

void Editor::shuffleKit()
{
    auto kit = model.currentKit();
    const auto score = shuffleScore();

    // Each pick sees the picks made for the pads before it.
    for (int pad = 0; pad < kit::numPads; ++pad)
        if (! kit.locked[(size_t) pad])
            kit.sounds[(size_t) pad] = kit::randomSound (kit, pad, model.pack, model.random, score);

    model.change (kit);
}

void Editor::undo()
{
    model.undo();
}

void Editor::redo()
{
    model.redo();
}

void Editor::toggleLight (int pad, Light light)
{
    if (! kit::isValidPad (pad))
        return;

    if (light == Light::lock)
    {
        // The model announces the change; the editor redraws from there.
        model.toggleLock (pad);
        return;
    }

    if (light != Light::mute && light != Light::solo)
        return;

    auto* parameter = parameters.getParameter (light == Light::mute ? params::muteId (pad) : params::soloId (pad));
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);
    parameter->endChangeGesture();
    refresh();
}

} // namespace ui
