/*
 * Plays one-shot sounds on 32 pads from the audio thread in a fixed per-block cycle. pickUpSounds
 * takes new sounds from the mailbox and parks each replaced or wrong-rate sound in one of the
 * slot's retired places. beginBlock fixes each pad's gain ramp for the block, and trigger fades
 * the pad's voices and those of its choke group before starting a voice. render mixes every
 * sounding voice through mixWithRamp into the main output and, when there is one, the pad's
 * output. finishBlock hands retired sounds that no voice still plays to mailbox.retire and carries
 * the ramp's end gain over to the next block.
 */
#include "PadPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dsp
{
namespace
{
// Length of the fade given to a cut voice: at 48000 Hz, 0.003 s gives 144 samples.
constexpr double fadeSeconds = 0.003;
// The pad gain may move by at most 1.0 per this many samples: 480 samples at 48000 Hz.
constexpr double rampSeconds = 0.01;

// Rounded half away from zero; never below one sample, so lengths can divide.
int lengthInSamples (double seconds, double sampleRate)
{
    const auto samples = seconds * sampleRate;

    // Written negated so that NaN, zero and negative products also give 1.
    if (! (samples >= 1.0))
        return 1;

    // The clamp to 2^24 keeps an infinite or huge product inside int before the cast.
    return (int) std::lround (std::min (samples, (double) (1 << 24)));
}

float finiteOrZero (float value) noexcept
{
    return std::isfinite (value) ? value : 0.0f;
}
} // namespace

void mixWithRamp (const juce::AudioBuffer<float>& source,
                  int sourceStart,
                  juce::AudioBuffer<float>& main,
                  juce::AudioBuffer<float>* pad,
                  int start,
                  int count,
                  float startGain,
                  float endGain) noexcept
{
    std::array<juce::AudioBuffer<float>*, 2> outputs { &main, pad };

    // With equal gains there is no step to take, so each channel is a plain scaled add.
    if (startGain == endGain)
    {
        for (auto* output : outputs)
            if (output != nullptr)
                for (int c = 0; c < std::min (source.getNumChannels(), output->getNumChannels()); ++c)
                    output->addFrom (c, start, source.getReadPointer (c, sourceStart), count, startGain);

        return;
    }

    // The framework's ramp steps its gain by repeated addition, which leaves
    // the loop one sample at a time; the steps are taken here once, a stretch
    // at a time, and every output channel then mixes with the same gains,
    // each sample as gain times source added to what is there.
    constexpr int stretch = 256;
    // The segment starts at startGain and stops one step short of endGain: startGain 1, endGain 0
    // and count 4 give gains 1, 0.75, 0.5 and 0.25.
    const auto increment = (endGain - startGain) / (float) count;
    auto gain = startGain;

    for (int done = 0; done < count; done += stretch)
    {
        const auto length = std::min (stretch, count - done);
        // A fixed stack array keeps the audio thread free of allocation.
        float gains[stretch];

        for (int i = 0; i < length; ++i)
        {
            gains[i] = gain;
            // gain carries over from one stretch to the next, so the steps run on unbroken across
            // stretches.
            gain += increment;
        }

        for (auto* output : outputs)
        {
            if (output == nullptr)
                continue;

            for (int c = 0; c < std::min (source.getNumChannels(), output->getNumChannels()); ++c)
            {
                auto* d = output->getWritePointer (c, start + done);
                const auto* x = source.getReadPointer (c, sourceStart + done);

                for (int i = 0; i < length; ++i)
                    d[i] += gains[i] * x[i];
            }
        }
    }
}

bool PadPlayer::Slot::isPlaying (const Sound* s) const noexcept
{
    return std::any_of (voices.begin(), voices.end(), [s] (const Voice& v)
                        { return v.sound == s; });
}

PadPlayer::PadPlayer (SoundMailbox& mailboxToUse, PadActivity& activityToUse)
    : mailbox (mailboxToUse)
    , activity (activityToUse)
{
}

PadPlayer::~PadPlayer()
{
    // Not the audio thread: the slots may free what they own here.
    for (auto& slot : slots)
        for (auto*& sound : slot.retired)
            delete std::exchange (sound, nullptr);
}

void PadPlayer::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    fadeSamples = lengthInSamples (fadeSeconds, newSampleRate);
    rampSamples = lengthInSamples (rampSeconds, newSampleRate);

    for (auto& slot : slots)
    {
        // Every voice is cleared first, so no voice still points at the retired sounds deleted
        // below.
        slot.voices.fill (Voice {});
        // No ramp across a prepare: the gain jumps straight to its target.
        slot.currentGain = slot.targetGain;

        for (auto*& sound : slot.retired)
            delete std::exchange (sound, nullptr);

        if (slot.sound != nullptr && ! playsAtOurRate (*slot.sound))
            slot.sound.reset();
    }
}

void PadPlayer::setPad (int pad, float gain, int chokeGroup) noexcept
{
    if (! juce::isPositiveAndBelow (pad, numPads))
        return;

    auto& slot = slots[(size_t) pad];
    slot.targetGain = finiteOrZero (gain);
    slot.chokeGroup = chokeGroup;
}

void PadPlayer::pickUpSounds() noexcept
{
    for (int pad = 0; pad < numPads; ++pad)
    {
        auto& slot = slots[(size_t) pad];
        // A free retired place is found before anything is taken, because the sound that leaves
        // the slot must land somewhere without being freed on the audio thread.
        const auto freePlace = std::find (slot.retired.begin(), slot.retired.end(), nullptr);

        // With nowhere to put the old sound the new one waits in the mailbox.
        if (freePlace == slot.retired.end())
            continue;

        auto* incoming = mailbox.take (pad);

        if (incoming == nullptr)
            continue;

        // A sound at another rate is never played; it goes straight to retired, and finishBlock
        // hands it back since no voice uses it.
        if (! playsAtOurRate (*incoming))
        {
            *freePlace = incoming;
            continue;
        }

        if (slot.sound != nullptr)
        {
            // Old voices fade out on the old sound, which stays owned by the
            // slot until they are done with it.
            for (auto& voice : slot.voices)
                if (voice.sound == slot.sound.get() && ! voice.fading)
                    startFade (voice);

            *freePlace = slot.sound.release();
        }

        // Voices already fading on the old sound keep playing it from its retired place.
        slot.sound.reset (incoming);
    }
}

void PadPlayer::beginBlock (int numSamples) noexcept
{
    // The allowed gain change grows with block length: with rampSamples 480 and a 240-sample block
    // the limit is 0.5, so a gain moving from 0 to 1 reaches 0.5 this block and 1 the next.
    const auto limit = (float) numSamples / (float) rampSamples;

    for (auto& slot : slots)
    {
        slot.ramp.from = slot.currentGain;
        slot.ramp.to = slot.currentGain + juce::jlimit (-limit, limit, slot.targetGain - slot.currentGain);
        // At least 1, so padGainAt never divides by zero.
        slot.ramp.length = std::max (1, numSamples);
        slot.sounded = false;
    }
}

void PadPlayer::trigger (int pad, float gain) noexcept
{
    if (! juce::isPositiveAndBelow (pad, numPads))
        return;

    auto& slot = slots[(size_t) pad];

    // A pad with no sound, or an empty one, ignores the hit, which is then not counted either.
    if (slot.sound == nullptr || slot.sound->buffer.getNumSamples() <= 0)
        return;

    activity.countHit (pad);

    // A retrigger fades the pad's own sounding voices, so the new voice replaces them without a
    // click.
    fadeOut (slot);

    // Group 0 means no group. The loop meets this slot again, which changes nothing because its
    // voices are already fading.
    if (slot.chokeGroup != 0)
        for (auto& other : slots)
            if (other.chokeGroup == slot.chokeGroup)
                fadeOut (other);

    // A free voice is taken whenever there is one.
    auto chosen = std::find_if (slot.voices.begin(), slot.voices.end(), [] (const Voice& v)
                                { return v.sound == nullptr; });

    // Every voice is fading now: cut the one closest to silence, the lowest
    // index on a tie (min_element keeps the first of equals).
    if (chosen == slot.voices.end())
        chosen = std::min_element (slot.voices.begin(), slot.voices.end(), [] (const Voice& a, const Voice& b)
                                   { return a.fadeRemaining < b.fadeRemaining; });

    *chosen = Voice { slot.sound.get(), 0, finiteOrZero (gain), 0, false };
}

void PadPlayer::fadeAll() noexcept
{
    for (auto& slot : slots)
        fadeOut (slot);
}

void PadPlayer::render (juce::AudioBuffer<float>& main,
                        const std::array<juce::AudioBuffer<float>*, numPads>* padOutputs,
                        int start,
                        int count) noexcept
{
    jassert (padOutputs != nullptr);

    if (count <= 0)
        return;

    for (int pad = 0; pad < numPads; ++pad)
    {
        auto& slot = slots[(size_t) pad];
        // Still guarded, so a null array in a release build sends every pad to main only.
        auto* padOutput = padOutputs != nullptr ? (*padOutputs)[(size_t) pad] : nullptr;

        for (auto& voice : slot.voices)
        {
            if (voice.sound != nullptr)
            {
                // Marked before rendering, so a voice that ends inside this segment still counts
                // as having sounded.
                slot.sounded = true;
                render (voice, slot.ramp, main, padOutput, start, count);
            }
        }
    }
}

void PadPlayer::render (Voice& voice,
                        const GainRamp& ramp,
                        juce::AudioBuffer<float>& main,
                        juce::AudioBuffer<float>* pad,
                        int start,
                        int count) const noexcept
{
    // Callers pass segments of the block they are rendering; a segment
    // outside the buffer is a programming error, clipped rather than written.
    jassert (start >= 0 && start + count <= main.getNumSamples());
    // Clips count to the buffer, so a segment that runs past the end is shortened rather than
    // written out of bounds.
    count = std::min (count, main.getNumSamples() - start);

    if (voice.sound == nullptr || start < 0 || count <= 0)
        return;

    const auto& source = voice.sound->buffer;
    // Stops at the end of the source and, for a fading voice, at the end of its fade.
    auto n = std::min (source.getNumSamples() - voice.position, count);

    if (voice.fading)
        n = std::min (n, voice.fadeRemaining);

    if (n > 0)
    {
        // The fade gain falls linearly to 0 at fadeRemaining 0: with fadeSamples 144,
        // fadeRemaining 144 and n 64, fade0 is 1 and fade1 is 80/144, about 0.56.
        const auto fade0 = voice.fading ? (float) voice.fadeRemaining / (float) fadeSamples : 1.0f;
        const auto fade1 = voice.fading ? (float) (voice.fadeRemaining - n) / (float) fadeSamples : 1.0f;
        // Evaluated at positions within the block, so separate segments of one block lie on the
        // same ramp and join without a jump.
        const auto padGainAt = [&ramp] (int t)
        { return ramp.from + (ramp.to - ramp.from) * (float) t / (float) ramp.length; };
        const auto g0 = voice.gain * fade0 * padGainAt (start);
        const auto g1 = voice.gain * fade1 * padGainAt (start + n);

        // A pad buffer too short for the segment is skipped for that segment; the main output
        // still receives it.
        auto* padOutput = pad != nullptr && start + n <= pad->getNumSamples() ? pad : nullptr;
        mixWithRamp (source, voice.position, main, padOutput, start, n, g0, g1);

        voice.position += n;

        if (voice.fading)
            voice.fadeRemaining -= n;
    }

    // Freeing the voice drops its hold on the sound, so finishBlock can then retire a sound only
    // this voice was playing.
    if (voice.position >= source.getNumSamples() || (voice.fading && voice.fadeRemaining <= 0))
        voice = Voice {};
}

void PadPlayer::finishBlock() noexcept
{
    for (auto& slot : slots)
    {
        for (auto*& sound : slot.retired)
            if (sound != nullptr && ! slot.isPlaying (sound) && mailbox.retire (sound))
                sound = nullptr;

        // The next block's ramp starts where this one ended.
        slot.currentGain = slot.ramp.to;
    }
}

bool PadPlayer::soundedThisBlock (int pad) const noexcept
{
    return juce::isPositiveAndBelow (pad, numPads) && slots[(size_t) pad].sounded;
}

const PadPlayer::Voice& PadPlayer::getVoice (int pad, int index) const noexcept
{
    // A shared default voice with a null sound stands for every out-of-range request.
    static const Voice none;

    if (! juce::isPositiveAndBelow (pad, numPads) || ! juce::isPositiveAndBelow (index, voicesPerPad))
        return none;

    return slots[(size_t) pad].voices[(size_t) index];
}

void PadPlayer::startFade (Voice& voice) const noexcept
{
    voice.fading = true;
    voice.fadeRemaining = fadeSamples;
}

void PadPlayer::fadeOut (Slot& slot) const noexcept
{
    for (auto& voice : slot.voices)
        if (voice.sound != nullptr && ! voice.fading)
            startFade (voice);
}

bool PadPlayer::playsAtOurRate (const Sound& sound) const noexcept
{
    // Exact on purpose: a sound resampled for another rate would play at the
    // wrong pitch. NaN compares unequal and is never played.
    return sound.sampleRate == sampleRate;
}

} // namespace dsp
