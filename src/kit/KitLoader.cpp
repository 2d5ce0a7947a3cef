#include "KitLoader.h"

#include "SoundDecoder.h"

#include <dsp/SincResampler.h>

#include <cfloat>
#include <cmath>
#include <new>

namespace kit
{
namespace
{
constexpr int stopTimeoutMs = 5000;
constexpr int idleWaitMs = 100;

// Long reads and resampling go in chunks of this many frames, so a stop
// request is seen within a few milliseconds.
constexpr int chunkFrames = 1 << 16;

bool sameRate (double a, double b)
{
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b;

    const auto difference = std::abs (a - b);
    return difference <= DBL_MIN || difference <= DBL_EPSILON * juce::jmax (std::abs (a), std::abs (b));
}

// The whole sound, in chunks so that a stop request is seen. False when
// abandoned.
template <typename ShouldExit>
bool makeAllPlayable (juce::AudioBuffer<float>& audio, ShouldExit&& shouldExit)
{
    for (int start = 0; start < audio.getNumSamples(); start += chunkFrames)
    {
        if (shouldExit())
            return false;

        makePlayable (audio, start, juce::jmin (chunkFrames, audio.getNumSamples() - start));
    }

    return true;
}

KitLoader::Overview makeOverview (const juce::AudioBuffer<float>& audio, double rate)
{
    KitLoader::Overview overview;
    const auto n = (juce::int64) audio.getNumSamples();

    if (n <= 0 || ! (rate > 0.0))
        return overview;

    overview.peaks.resize (KitLoader::overviewPeaks);
    float largest = 0.0f;

    for (int bin = 0; bin < KitLoader::overviewPeaks; ++bin)
    {
        const auto start = n * bin / KitLoader::overviewPeaks;
        const auto end = n * (bin + 1) / KitLoader::overviewPeaks;
        const auto length = (int) juce::jmax ((juce::int64) 1, end - start);
        float peak = 0.0f;

        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            peak = juce::jmax (peak, audio.getMagnitude (channel, (int) start, length));

        overview.peaks[(size_t) bin] = peak;
        largest = juce::jmax (largest, peak);
    }

    if (largest > 0.0f)
        for (auto& peak : overview.peaks)
            peak /= largest;

    overview.seconds = (double) n / rate;
    return overview;
}

// Resamples every channel from the file's rate to the pass rate with the
// windowed-sinc interpolator, dropping its delay so the sound starts on time.
template <typename ShouldExit>
std::unique_ptr<juce::AudioBuffer<float>> resample (const juce::AudioBuffer<float>& input, double ratio, ShouldExit&& shouldExit)
{
    const auto n = input.getNumSamples();
    const auto channels = input.getNumChannels();
    const auto m = (int) std::ceil ((double) n / ratio);
    const auto skip = (int) std::round (dsp::SincResampler::delay / ratio);

    auto output = std::make_unique<juce::AudioBuffer<float>> (channels, m);
    dsp::SincResampler resampler (ratio);
    resampler.skip (skip);

    for (int produced = 0; produced < m; produced += chunkFrames)
    {
        if (shouldExit())
            return nullptr;

        float* to[2] = {}; // decoded sounds have one or two channels

        for (int channel = 0; channel < channels; ++channel)
            to[channel] = output->getWritePointer (channel, produced);

        resampler.process (input.getArrayOfReadPointers(), n, to, channels, juce::jmin (chunkFrames, m - produced));
    }

    return output;
}

// The last frames fade to zero: frame N - L + k is scaled by (L - 1 - k) / (L - 1).
void fadeOutEnd (juce::AudioBuffer<float>& audio, int fadeLength)
{
    const auto n = audio.getNumSamples();
    const auto length = juce::jmin (fadeLength, n);

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        auto* x = audio.getWritePointer (channel, n - length);

        for (int k = 0; k < length; ++k)
            x[k] *= length > 1 ? (float) (length - 1 - k) / (float) (length - 1) : 0.0f;
    }
}
} // namespace

KitLoader::KitLoader (const library::Pack& packToLoad, SoundMailbox& mailboxToFill)
    : juce::Thread ("ZVR-1 loader")
    , pack (packToLoad)
    , mailbox (mailboxToFill)
{
    startThread (juce::Thread::Priority::low);
}

KitLoader::~KitLoader()
{
    stopThread (stopTimeoutMs);
}

void KitLoader::setWanted (const Kit& kit)
{
    {
        const juce::ScopedLock sl (lock);

        if (kit != wanted)
            ++changes;

        wanted = kit;
        settled = false;
    }

    notify();
}

void KitLoader::setSampleRate (double hz)
{
    {
        const juce::ScopedLock sl (lock);

        // The player drops every sound of another rate when it is prepared,
        // so a change reloads every pad even if the rate comes back to that
        // of the last pass before another pass runs.
        if (! (hz == sampleRate))
        {
            reloadRequested = true;
            ++changes;
        }

        sampleRate = hz;
        settled = false;
    }

    notify();
}

void KitLoader::setSoftLevel (const std::atomic<float>* rawValue)
{
    softLevel = rawValue;
    notify();
}

void KitLoader::reloadAll()
{
    {
        const juce::ScopedLock sl (lock);
        reloadRequested = true;
        ++changes;
        settled = false;
    }

    notify();
}

KitLoader::Overview KitLoader::getOverview (int pad) const
{
    if (! isValidPad (pad))
        return {};

    const juce::ScopedLock sl (overviewLock);
    return overviews[(size_t) pad];
}

dsp::SoftRecipe KitLoader::currentRecipe() const
{
    const auto* level = softLevel.load();
    return dsp::recipeFor (level != nullptr ? std::optional<float> (level->load()) : std::nullopt, recipe);
}

bool KitLoader::needsLoad (int pad, const juce::String& soundId, double rate, const dsp::SoftRecipe& passRecipe) const
{
    const auto& given = delivered[(size_t) pad];
    return given.reloadRequested || given.soundId != soundId || ! (given.sampleRate == rate) || given.recipe != passRecipe;
}

bool KitLoader::isUpToDate (const Kit& kit, double rate, const dsp::SoftRecipe& passRecipe) const
{
    for (int pad = 0; pad < numPads; ++pad)
        if (needsLoad (pad, kit.sounds[(size_t) pad], rate, passRecipe))
            return false;

    return true;
}

void KitLoader::run()
{
    while (! threadShouldExit())
    {
        Kit passKit;
        double passRate = 0.0;
        dsp::SoftRecipe passRecipe;
        juce::uint32 passChanges = 0;

        {
            const juce::ScopedLock sl (lock);
            passKit = wanted;
            passRate = sampleRate;
            passRecipe = currentRecipe();
            passChanges = changes;

            // A request that waits for a rate stays pending.
            if (reloadRequested && passRate > 0.0)
            {
                reloadRequested = false;

                for (auto& given : delivered)
                    given.reloadRequested = true;
            }
        }

        if (! (passRate > 0.0))
        {
            mailbox.freeRetired();
        }
        else
        {
            const auto fadeLength = juce::jmax (2, (int) std::round (0.002 * passRate));
            const dsp::SoftRender render (passRate, passRecipe);

            for (int pad = 0; pad < numPads && ! threadShouldExit() && changes == passChanges; ++pad)
            {
                const auto& id = passKit.sounds[(size_t) pad];

                if (! needsLoad (pad, id, passRate, passRecipe))
                    continue;

                if (! loadPad (pad, id, passRate, fadeLength, render))
                    break;

                delivered[(size_t) pad] = { id, passRate, passRecipe, false };
            }

            {
                const juce::ScopedLock sl (lock);

                if (! reloadRequested && isUpToDate (wanted, sampleRate, currentRecipe()))
                    settled = true;
            }

            mailbox.freeRetired();

            if (! settled)
                continue;
        }

        wait (idleWaitMs);

        // A new soft level reaches the sounds without a wake: the recipe it
        // calls for differs from the one the pads were given.
        const juce::ScopedLock sl (lock);

        if (sampleRate > 0.0 && ! isUpToDate (wanted, sampleRate, currentRecipe()))
            settled = false;
    }
}

bool KitLoader::loadPad (int pad, const juce::String& soundId, double rate, int fadeLength, const dsp::SoftRender& render)
{
    const auto stopRequested = [this]
    { return threadShouldExit(); };
    std::unique_ptr<juce::AudioBuffer<float>> audio;

    if (soundId.isNotEmpty())
    {
        try
        {
            auto decodedAudio = std::make_unique<juce::AudioBuffer<float>>();
            const auto decoded = decodeSound (pack.fileFor (soundId), *decodedAudio, stopRequested);

            if (decoded.outcome == DecodedSound::Outcome::stopped)
                return false;

            if (decoded.outcome == DecodedSound::Outcome::sound)
            {
                if (sameRate (decoded.sampleRate, rate))
                    audio = std::move (decodedAudio);
                else if ((audio = resample (*decodedAudio, decoded.sampleRate / rate, stopRequested)) == nullptr)
                    return false;
            }

            if (audio != nullptr)
            {
                if (audio->getNumChannels() == 1)
                {
                    audio->setSize (2, audio->getNumSamples(), true);
                    audio->copyFrom (1, 0, *audio, 0, 0, audio->getNumSamples());
                }

                fadeOutEnd (*audio, fadeLength);
            }
        }
        catch (const std::bad_alloc&)
        {
            audio.reset(); // a sound too large for memory is a missing sound
        }
    }

    missing[(size_t) pad] = soundId.isNotEmpty() && audio == nullptr;

    if (audio != nullptr && audio->getNumSamples() > 0 && render.rendersAnything())
    {
        try
        {
            if (! render.apply (*audio, stopRequested))
                return false;
        }
        catch (const std::bad_alloc&)
        {
            audio.reset();
            missing[(size_t) pad] = true;
        }
    }

    // Resampling and rendering can overshoot what was read; the audio thread
    // gets the bound it relies on.
    if (audio != nullptr && ! makeAllPlayable (*audio, stopRequested))
        return false;

    auto overview = audio != nullptr ? makeOverview (*audio, rate) : Overview {};

    {
        const juce::ScopedLock sl (overviewLock);
        std::swap (overviews[(size_t) pad], overview);
    }

    // The mailbox owns the sound from here on; an empty pad gets an empty
    // sound so the audio thread drops what it played before.
    auto sound = std::make_unique<Sound>();
    sound->sampleRate = rate;

    if (audio != nullptr)
        sound->buffer = std::move (*audio);
    else
        sound->buffer.setSize (2, 0);

    mailbox.deliver (pad, sound.release());
    return true;
}

} // namespace kit
