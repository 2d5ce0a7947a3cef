/*
 * Scores how soft each sound of a pack is compared with the others in its category, on a
 * low-priority background thread. run opens each sound, reads at most its first 0.3 s, measures it
 * with measureCharacter and turns each category's measurements into rank-based scores with
 * rankCategory. The scores are built in a local map, then swapped into the shared map under the
 * lock in one step, and only then is ready set. restart stops the thread before clearing, so a
 * clear never races a publish.
 */
#include "PackCharacter.h"

#include "SoundFile.h"

#include <cmath>

namespace library
{
namespace
{
constexpr double analysedSeconds = 0.3;
constexpr double attackSeconds = 0.05;
constexpr int stopTimeoutMs = 5000;
} // namespace

Character measureCharacter (const float* x, int numSamples, double sampleRate)
{
    // m is the analysed length, the shorter of the buffer and 0.3 s; w, the attack window, is at
    // most 50 ms and never longer than m. E.g. at 48000 Hz with 100000 samples, m = 14400 and w =
    // 2400.
    const auto m = (int) juce::jmin ((juce::int64) numSamples, (juce::int64) (sampleRate * analysedSeconds));
    const auto w = (int) juce::jmin ((juce::int64) m, (juce::int64) (sampleRate * attackSeconds));

    // With fewer than two samples there is no difference to measure, so both values stay 0.
    if (m < 2)
        return {};

    double energy = 0.0;
    double differenceEnergy = 0.0;

    // Starting at 1 pairs each sample with its predecessor; x[0] enters only as a predecessor, so
    // energy sums m - 1 squares.
    for (int i = 1; i < m; ++i)
    {
        const auto difference = (double) (x[i] - x[i - 1]);
        energy += (double) x[i] * (double) x[i];
        differenceEnergy += difference * difference;
    }

    Character character;
    // The ratio grows with high-frequency content, because a slowly varying signal has small
    // differences for its level; silence scores 0 instead of dividing by zero.
    character.brightness = energy > 0.0 ? (float) (differenceEnergy / energy) : 0.0f;

    const auto meanSquare = energy / m;

    if (meanSquare > 0.0)
    {
        float peak = 0.0f;

        for (int i = 0; i < w; ++i)
            peak = juce::jmax (peak, std::abs (x[i]));

        // Crest is the attack peak over the RMS of the whole analysed span: e.g. peak 0.8 with
        // mean square 0.04 gives 0.8 / 0.2 = 4. When meanSquare is 0, crest stays 0.
        character.crest = (float) (peak / std::sqrt (meanSquare));
    }

    return character;
}

std::map<juce::String, float> rankCategory (const std::vector<std::pair<juce::String, Character>>& measured)
{
    std::map<juce::String, float> scores;
    const auto k = (int) measured.size();
    // d is the most others a sound can rank above; a lone sound uses 1 to avoid dividing by zero,
    // and its counts are 0, so it scores 1.
    const auto d = (float) (k == 1 ? 1 : k - 1);

    for (const auto& [id, character] : measured)
    {
        int brighterThan = 0;
        int sharperThan = 0;

        for (const auto& other : measured)
        {
            brighterThan += other.second.brightness < character.brightness ? 1 : 0;
            sharperThan += other.second.crest < character.crest ? 1 : 0;
        }

        // Each term is the fraction of the category strictly below this sound, and their mean is
        // taken from 1. With 3 sounds, one brighter and sharper than both others scores (2/2 +
        // 2/2) * -0.5 + 1 = 0; one lowest on both scores 1. Ties count for neither sound, so equal
        // sounds share a score, and a repeated id keeps its last score.
        scores[id] = ((float) sharperThan / d + (float) brighterThan / d) * -0.5f + 1.0f;
    }

    return scores;
}

PackCharacter::PackCharacter (const Pack& packToMeasure)
    : juce::Thread ("ZVR-1 character")
    , pack (packToMeasure)
{
}

PackCharacter::~PackCharacter()
{
    // Waits up to 5 s for run to see threadShouldExit before the members it reads are destroyed.
    stopThread (stopTimeoutMs);
}

void PackCharacter::start()
{
    // A finished run leaves ready true, so later calls do not rescan; only restart clears it.
    if (! isThreadRunning() && ! ready.load())
        startThread (juce::Thread::Priority::low);
}

void PackCharacter::restart()
{
    // Stopping first means an unfinished run returns without publishing, so the old pack's scores
    // cannot land after the clear.
    stopThread (stopTimeoutMs);
    // Cleared before the scores, so isReady is false for as long as softness is empty.
    ready = false;

    {
        const juce::ScopedLock sl (lock);
        softness.clear();
    }

    startThread (juce::Thread::Priority::low);
}

std::optional<float> PackCharacter::softnessOf (const juce::String& soundId) const
{
    const juce::ScopedLock sl (lock);
    const auto found = softness.find (soundId);

    if (found == softness.end())
        return std::nullopt;

    return found->second;
}

void PackCharacter::run()
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::map<juce::String, float> result;

    for (const auto& category : pack.getCategories())
    {
        std::vector<std::pair<juce::String, Character>> measured;

        for (const auto& id : category.sounds)
        {
            if (threadShouldExit())
                return;

            // A sound that cannot be opened is left out of its category's ranking and gets no
            // score.
            const auto reader = openSoundFile (formats, pack.fileFor (id));

            if (reader == nullptr)
                continue;

            // At most 0.3 s of the first channel; a failed read measures the
            // cleared frames.
            auto n = (int) reader->framesWithin (analysedSeconds);
            // jmax keeps the buffer at least one frame long when framesWithin gives 0.
            juce::AudioBuffer<float> samples (1, juce::jmax (1, n));
            samples.clear();
            reader->read (&samples, 0, n, 0, true, false);

            // A stop makes the file read as zeros; nothing measured then counts.
            if (threadShouldExit())
                return;

            // A compressed stream that ended sooner holds only what was
            // decoded; one that decoded nothing is no sound.
            if (! reader->lengthIsExact())
            {
                // E.g. n = 14400 but only 9000 frames were decoded: n becomes 9000, so the zero
                // tail does not dilute the energy.
                if (const auto held = reader->framesHeld(); held.has_value() && *held < n)
                    n = (int) *held;

                if (n < 1)
                    continue;
            }

            // For an exact-length reader with n = 0, jmax passes one sample, which measures as
            // zeros but is still ranked.
            measured.emplace_back (id, measureCharacter (samples.getReadPointer (0), juce::jmax (1, n), reader->sampleRate));
        }

        // Each category is ranked on its own; an id listed in two categories keeps the later
        // category's score.
        for (const auto& [id, score] : rankCategory (measured))
            result[id] = score;
    }

    {
        const juce::ScopedLock sl (lock);
        // swap is constant-time, so the lock is held only briefly, and the old map leaves with
        // result.
        softness.swap (result);
    }

    // Set after the swap, so isReady being true means the scores are already in place.
    ready = true;
}

} // namespace library
