/*
 * Synthesises the starter kit's drum one-shots. Each recipe pairs a category and name with a
 * length in seconds, a voice that gives one sample from a time and a noise source, and optional
 * one-pole high- and low-pass corners. render finds the matching recipe, samples its voice on two
 * channels seeded from the name's hash, filters, normalises to peakDb and fades the tail.
 * starterSounds lists the recipes' sounds in table order, and writeStarterKit renders each one
 * into its category folder as 24-bit stereo WAV. The recipe table is built once, on first use, and
 * shared by all three.
 */
#include "DemoPack.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>

namespace demo
{
namespace
{
constexpr double sr = demoSampleRate;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// A voice is a function of time in seconds and a noise source, giving one
// mono sample; channels differ only by the noise seed, for a little width.
using Voice = std::function<double (double t, juce::Random& noise)>;

// Falls from 1 at t = 0 to about 0.37 after `decay` seconds, e.g. env (0.28, 0.28). Before t = 0
// it is 0, so voices can shift t to start an event later.
double env (double t, double decay) { return t < 0.0 ? 0.0 : std::exp (-t / decay); }

// A 2 ms rise, so no sound starts with a click it did not ask for.
double attack (double t, double rise = 0.002) { return t < rise ? t / rise : 1.0; }

// nextDouble is in [0, 1), so this lies in [-1, 1).
double white (juce::Random& noise) { return noise.nextDouble() * 2.0 - 1.0; }

// Phase of a sine whose frequency glides exponentially from f0 to f1.
double glidePhase (double t, double f0, double f1, double glide)
{
    // This is the integral of f(t) = f1 + (f0 - f1)·exp(-t/glide): the frequency starts at f0 and
    // settles on f1 with time constant `glide`, and the phase is 0 at t = 0.
    return twoPi * (f1 * t + (f0 - f1) * glide * (1.0 - std::exp (-t / glide)));
}

// Six detuned square waves: the metallic body of hats, bells and jingles.
double metal (double t, double base)
{
    static constexpr double ratios[] = { 1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523 };
    double sum = 0.0;

    for (auto ratio : ratios)
        sum += std::sin (twoPi * base * ratio * t) >= 0.0 ? 1.0 : -1.0;

    // There are six ±1 terms, so the sum lies in [-6, 6] and the result in [-1, 1].
    return sum / 6.0;
}

// A zero corner frequency skips that filter. Recipes give these fields positionally and leave
// trailing corners out.
struct Recipe
{
    DemoSound sound;
    double seconds;
    Voice voice;
    double highPassHz = 0.0; // applied after the voice
    // Applied after the high-pass, when both are set.
    double lowPassHz = 0.0;
};

Voice kick (double f0, double f1, double glide, double decay, double click, double drive)
{
    return [=] (double t, juce::Random& noise)
    {
        const auto body = std::sin (glidePhase (t, f0, f1, glide)) * env (t, decay);
        // A 1.5 ms burst of noise for the beater's click, scaled by `click`.
        const auto tick = white (noise) * env (t, 0.0015) * click;
        // Soft clipping: dividing by tanh (drive) maps an input of 1 back to 1. For example, with
        // drive 1.6 the raw tanh (1.6) ≈ 0.92 becomes 1.
        return std::tanh ((body + tick) * drive) / std::tanh (drive);
    };
}

Voice snare (double tone, double toneDecay, double noiseDecay, double noiseLevel)
{
    return [=] (double t, juce::Random& noise)
    {
        // A second partial at 1.47 times the tone, at half level.
        const auto body = (std::sin (twoPi * tone * t) + 0.5 * std::sin (twoPi * tone * 1.47 * t)) * env (t, toneDecay);
        return 0.55 * body + noiseLevel * white (noise) * env (t, noiseDecay);
    };
}

Voice clap (int bursts, double spacing, double tail)
{
    return [=] (double t, juce::Random& noise)
    {
        double level = 0.0;

        for (int i = 0; i < bursts; ++i)
            level = juce::jmax (level, env (t - i * spacing, 0.006) * (t >= i * spacing ? 1.0 : 0.0));

        // The longer tail starts after the last burst slot (44 ms in that example), at 0.6 of full
        // level.
        level = juce::jmax (level, 0.6 * env (t - bursts * spacing, tail) * (t >= bursts * spacing ? 1.0 : 0.0));
        return white (noise) * level;
    };
}

Voice hat (double base, double decay, double noiseMix)
{
    return [=] (double t, juce::Random& noise)
    {
        return ((1.0 - noiseMix) * metal (t, base) + noiseMix * white (noise)) * env (t, decay);
    };
}

Voice tom (double f0, double f1, double decay)
{
    return [=] (double t, juce::Random& noise)
    {
        return std::sin (glidePhase (t, f0, f1, 0.08)) * env (t, decay) + 0.15 * white (noise) * env (t, 0.004);
    };
}

Voice shaker (double length, double grain)
{
    return [=] (double t, juce::Random& noise)
    {
        // A half sine over `length`, squared below. Past `length` the clamp holds it at sin(π),
        // which is about 0.
        const auto shape = std::sin (juce::MathConstants<double>::pi * juce::jlimit (0.0, 1.0, t / length));
        // Amplitude ripples between 0.4 and 1.0 at `grain` Hz.
        const auto rattle = 0.7 + 0.3 * std::sin (twoPi * grain * t);
        return white (noise) * shape * shape * rattle;
    };
}

Voice bell (double f, double ratio, double decay)
{
    // No noise is used, so both channels get the same samples.
    return [=] (double t, juce::Random&)
    {
        const auto a = std::sin (twoPi * f * t) >= 0.0 ? 1.0 : -1.0;
        const auto b = std::sin (twoPi * f * ratio * t) >= 0.0 ? 1.0 : -1.0;
        return 0.5 * (a + b) * env (t, decay);
    };
}

Voice hand (double f0, double f1, double decay, double slap)
{
    return [=] (double t, juce::Random& noise)
    {
        return std::sin (glidePhase (t, f0, f1, 0.02)) * env (t, decay) + slap * white (noise) * env (t, 0.008);
    };
}

// Irregular clicks of a given density: paper, scrapes, keys.
Voice crackle (double density, double clickDecay, double length, double tone)
{
    return [=] (double t, juce::Random& noise)
    {
        const auto slot = std::floor (t * density);
        // Time falls into slots of 1/density seconds. The slot's generator is seeded only from the
        // slot index, so click time and strength match on both channels while the body noise
        // differs.
        juce::Random slotRandom ((juce::int64) slot * 7919 + 17);
        // The click lands in the first half of its slot. At density 60 the slots are about 16.7
        // ms, so the click falls in the first 8.3 ms.
        const auto start = (slot + slotRandom.nextDouble() * 0.5) / density;
        const auto strength = slotRandom.nextDouble();
        const auto shape = env (t - start, clickDecay) * (t >= start ? 1.0 : 0.0);
        // A linear fade reaching 0 at `length`.
        const auto fade = 1.0 - juce::jlimit (0.0, 1.0, t / length);
        // A tone of 0 gives plain noise; otherwise the noise is mixed half and half with the metal
        // partials.
        const auto body = tone > 0.0 ? 0.5 * metal (t, tone) + 0.5 * white (noise) : white (noise);
        return body * shape * strength * fade;
    };
}

Voice knock (double f, double decay)
{
    return [=] (double t, juce::Random& noise)
    {
        return std::sin (twoPi * f * t) * env (t, decay) + 0.6 * white (noise) * env (t, 0.003);
    };
}

Voice riser (double seconds)
{
    return [=] (double t, juce::Random& noise)
    {
        const auto rise = juce::jlimit (0.0, 1.0, t / seconds);
        const auto sweep = std::sin (glidePhase (t, 200.0, 2400.0, -seconds * 0.9));
        // The level rises as the square of elapsed time up to `seconds`, then dies with a 20 ms
        // decay.
        return (0.5 * white (noise) + 0.4 * sweep) * rise * rise * (t < seconds ? 1.0 : env (t - seconds, 0.02));
    };
}

Voice impact()
{
    return [] (double t, juce::Random& noise)
    {
        return 0.8 * std::sin (glidePhase (t, 120.0, 32.0, 0.25)) * env (t, 0.7) + 0.7 * white (noise) * env (t, 0.12);
    };
}

Voice sweep (double f0, double f1, double seconds)
{
    return [=] (double t, juce::Random& noise)
    {
        const auto u = juce::jlimit (0.0, 1.0, t / seconds);
        // The noise fades out linearly over `seconds` while the tone glides with a time constant
        // of a third of it.
        return (0.6 * white (noise) * (1.0 - u) + 0.4 * std::sin (glidePhase (t, f0, f1, seconds / 3.0))) * env (t, seconds * 0.6);
    };
}

const std::vector<Recipe>& recipes()
{
    // Table order sets both starterSounds' order and writing order. Example: Kick Dusty lasts 0.7
    // s, has high-pass 0.0 (skipped) and low-pass 7000 Hz.
    static const std::vector<Recipe> all {
        { { "Kicks", "Kick Dusty" }, 0.7, kick (160, 48, 0.035, 0.28, 0.5, 1.6), 0.0, 7000.0 },
        { { "Kicks", "Kick Punchy" }, 0.5, kick (220, 55, 0.02, 0.18, 0.8, 2.2) },
        { { "Kicks", "Kick Sub" }, 1.1, kick (120, 40, 0.06, 0.55, 0.3, 1.2) },
        { { "Kicks", "Kick Round" }, 0.6, kick (140, 52, 0.045, 0.25, 0.2, 1.0), 0.0, 4000.0 },
        { { "Kicks", "Kick Short" }, 0.35, kick (260, 62, 0.015, 0.1, 1.0, 2.5) },
        { { "Kicks", "Kick Boom" }, 1.4, kick (100, 36, 0.09, 0.8, 0.25, 1.4) },
        { { "Snares", "Snare Classic" }, 0.4, snare (210, 0.05, 0.12, 0.8), 180.0 },
        { { "Snares", "Snare Dusty" }, 0.45, snare (185, 0.07, 0.16, 0.6), 120.0, 6000.0 },
        { { "Snares", "Snare Fat" }, 0.55, snare (160, 0.1, 0.2, 0.7), 90.0 },
        { { "Snares", "Rimshot Wood" }, 0.25, snare (420, 0.03, 0.04, 0.5), 300.0 },
        { { "Snares", "Clap Wide" }, 0.6, clap (4, 0.011, 0.16), 600.0, 9000.0 },
        { { "Snares", "Clap Tight" }, 0.35, clap (3, 0.008, 0.08), 800.0 },
        { { "HiHats", "Hat Closed" }, 0.12, hat (420, 0.025, 0.4), 7000.0 },
        { { "HiHats", "Hat Pedal" }, 0.15, hat (380, 0.035, 0.6), 5500.0, 11000.0 },
        { { "HiHats", "Hat Bright" }, 0.1, hat (480, 0.02, 0.3), 8000.0 },
        { { "HiHats", "Hat Short" }, 0.18, hat (360, 0.04, 0.7), 4500.0, 9000.0 },
        { { "HiHats", "Hat Open Long" }, 0.9, hat (420, 0.3, 0.45), 6500.0 },
        { { "HiHats", "Hat Open Short" }, 0.5, hat (450, 0.15, 0.4), 7000.0 },
        { { "HiHats", "Hat Open Bright" }, 1.0, hat (500, 0.35, 0.7), 8000.0 },
        { { "HiHats", "Hat Open" }, 0.7, hat (380, 0.22, 0.6), 5000.0, 10000.0 },
        { { "Percussion", "Shaker" }, 0.15, shaker (0.1, 90), 5000.0 },
        { { "Percussion", "Shaker Slow" }, 0.3, shaker (0.24, 40), 4000.0 },
        { { "Percussion", "Tom Low" }, 0.8, tom (130, 85, 0.32) },
        { { "Percussion", "Tom Mid" }, 0.7, tom (180, 120, 0.26) },
        { { "Percussion", "Tom High" }, 0.6, tom (250, 170, 0.2) },
        { { "Percussion", "Cowbell" }, 0.5, bell (540, 1.48, 0.12), 400.0, 8000.0 },
        { { "Percussion", "Conga" }, 0.5, hand (330, 290, 0.12, 0.2) },
        { { "Percussion", "Bongo" }, 0.35, hand (480, 410, 0.08, 0.25) },
        { { "Percussion", "Tambourine" }, 0.45, crackle (60, 0.02, 0.45, 900), 3000.0 },
        { { "Percussion", "Clave" }, 0.2, knock (900, 0.03), 300.0 },
        { { "Foley", "Foley Table Tap" }, 0.3, knock (180, 0.06), 60.0, 5000.0 },
        { { "Foley", "Foley Cork Pop" }, 0.2, hand (900, 500, 0.025, 0.5), 300.0 },
        { { "Foley", "Foley Bottle Clink" }, 0.6, bell (1850, 2.76, 0.09), 1000.0, 9000.0 },
        { { "Foley", "Foley Paper Rustle" }, 0.5, crackle (120, 0.006, 0.5, 0.0), 1500.0, 9000.0 },
        { { "Foley", "Foley Zipper" }, 0.45, crackle (220, 0.004, 0.45, 2500), 1000.0 },
        { { "Foley", "Foley Chair Scrape" }, 0.7, crackle (300, 0.003, 0.7, 0.0), 800.0, 6000.0 },
        { { "Foley", "Foley Pen Click" }, 0.08, knock (2200, 0.004), 500.0 },
        { { "Foley", "Foley Book Thud" }, 0.4, knock (70, 0.1), 0.0, 2000.0 },
        { { "FX", "Riser" }, 2.0, riser (1.8), 150.0 },
        { { "FX", "Impact" }, 1.6, impact() },
        { { "FX", "Sweep Down" }, 1.2, sweep (3000, 120, 1.0), 80.0 },
        { { "FX", "Zap" }, 0.3, sweep (2500, 200, 0.12) },
    };

    return all;
}

// One-pole filters: gentle slopes are all these sounds need.
void highPass (float* x, int n, double hz)
{
    // The coefficient for a corner hz. At 180 Hz, a = exp(-2π·180/44100) ≈ 0.975. The filter works
    // in place, with state starting at zero.
    const auto a = std::exp (-twoPi * hz / sr);
    double previousIn = 0.0, out = 0.0;

    for (int i = 0; i < n; ++i)
    {
        // y[i] = a·(y[i-1] + x[i] − x[i-1]): a constant input decays toward 0, which removes
        // offset and low rumble.
        out = a * (out + x[i] - previousIn);
        previousIn = x[i];
        x[i] = (float) out;
    }
}

void lowPass (float* x, int n, double hz)
{
    const auto a = std::exp (-twoPi * hz / sr);
    double out = 0.0;

    for (int i = 0; i < n; ++i)
    {
        // y[i] = (1 − a)·x[i] + a·y[i-1]. At 7000 Hz, a ≈ 0.369.
        out = (1.0 - a) * x[i] + a * out;
        x[i] = (float) out;
    }
}

juce::int64 seedOf (const char* name)
{
    // A 64-bit hash of the name, so a given name always yields the same noise and so the same
    // samples.
    return (juce::int64) juce::String (name).hashCode64();
}
} // namespace

const std::vector<DemoSound>& starterSounds()
{
    // Built once, on first call, from the recipe table.
    static const std::vector<DemoSound> sounds = []
    {
        std::vector<DemoSound> list;

        for (const auto& recipe : recipes())
            list.push_back (recipe.sound);

        return list;
    }();

    return sounds;
}

juce::AudioBuffer<float> render (const DemoSound& sound)
{
    for (const auto& recipe : recipes())
    {
        // Matches by string content, not pointer, and takes the first matching recipe. An unknown
        // sound falls through to the empty buffer at the end.
        if (juce::String (recipe.sound.name) != sound.name || juce::String (recipe.sound.category) != sound.category)
            continue;

        // Rounds the length up to whole frames; Kick Punchy's 0.5 s gives 22050 frames.
        const auto n = (int) std::ceil (recipe.seconds * sr);
        juce::AudioBuffer<float> audio (2, n);

        for (int channel = 0; channel < 2; ++channel)
        {
            // The seed is offset by the channel, so each channel's noise differs, giving slight
            // width.
            juce::Random noise (seedOf (sound.name) + channel);
            auto* x = audio.getWritePointer (channel);

            for (int i = 0; i < n; ++i)
            {
                const auto t = i / sr;
                // attack ramps the first 2 ms (about 88 frames) from 0 to full.
                x[i] = (float) (recipe.voice (t, noise) * attack (t));
            }

            if (recipe.highPassHz > 0.0)
                highPass (x, n, recipe.highPassHz);

            if (recipe.lowPassHz > 0.0)
                lowPass (x, n, recipe.lowPassHz);
        }

        // Peak at peakDb, and a 5 ms fade so the file ends at silence.
        const auto peak = audio.getMagnitude (0, n);

        // A silent buffer is left alone rather than divided by 0. Otherwise the gain is about
        // 0.355 (−9 dB) over the peak.
        if (peak > 0.0f)
            audio.applyGain (juce::Decibels::decibelsToGain (peakDb) / peak);

        // 0.005·44100 truncates to 220 frames, or all of n if shorter. The ramp
        // (fade−1−k)/(fade−1) runs from 1 down to exactly 0 on the last frame, and jmax keeps a
        // one-frame fade from dividing by 0.
        const auto fade = juce::jmin (n, (int) (0.005 * sr));

        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < fade; ++k)
                audio.getWritePointer (channel)[n - fade + k] *= (float) (fade - 1 - k) / (float) juce::jmax (1, fade - 1);
        return audio;
    }

    return {};
}

juce::File writeStarterKit (const juce::File& parent)
{
    const auto pack = parent.getChildFile (starterFolderName);
    juce::WavAudioFormat wav;

    for (const auto& sound : starterSounds())
    {
        const auto file = pack.getChildFile (sound.category).getChildFile (juce::String (sound.name) + ".wav");
        const auto audio = render (sound);

        // deleteFile also succeeds when nothing is there. Deleting first matters because a
        // FileOutputStream on an existing file writes from its end.
        if (! file.getParentDirectory().createDirectory() || ! file.deleteFile())
            return {};

        auto stream = std::make_unique<juce::FileOutputStream> (file);

        if (! stream->openedOk())
            return {};

        // Stereo, 24-bit, at the demo rate, with no metadata.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sr, 2, 24, {}, 0));

        if (writer == nullptr)
            return {};

        stream.release(); // owned by the writer from here

        // The writer goes at the end of each pass, which finishes the file. Any failure returns an
        // empty File, leaving the sounds written so far in place.
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return {};
    }

    return pack;
}

} // namespace demo
