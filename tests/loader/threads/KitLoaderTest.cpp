/*
 * Drives a KitLoader over a pack read from a temporary folder, with the test thread taking the
 * audio thread's part: it polls the SoundMailbox for each pad, takes ownership of what arrives and
 * counts the deliveries. Rig ties this together, and every sound file must be written before
 * Rig::start, because that is where the pack is read. The loader delivers nothing until
 * setSampleRate gives it a rate. The tests then change the wanted kit, the rate or the soft level,
 * or call reloadAll, and check how many pads arrive and with what length, level and overview, the
 * missing flags, and how quickly destroying the loader returns in the middle of a pass.
 */
#include <kit/KitLoader.h>
#include <library/PackReader.h>
#include <processor/Parameters.h>

#include <support/Fixtures.h>
#include <support/ForcedStops.h>
#include <support/Patience.h>
#include <support/Printers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <sys/stat.h>

namespace
{
namespace kitloadertest
{
using namespace kit;

namespace
{
using Clock = std::chrono::steady_clock;

// Spec for a file that holds one level in every frame and channel, written at 32 bits per sample.
// Tests compare delivered samples with that level exactly, for example 0.5f for every frame before
// the end fade.
fixtures::AudioSpec constant (double rate, int frames, int channels = 1, float level = 0.5f)
{
    fixtures::AudioSpec audioSpec;
    audioSpec.sampleRate = rate;
    audioSpec.lengthSamples = frames;
    audioSpec.channels = channels;
    audioSpec.bitsPerSample = 32;
    audioSpec.signal.kind = fixtures::Signal::Kind::constant;
    audioSpec.signal.amplitude = level;
    return audioSpec;
}

// A pack, a mailbox and a loader; the test thread plays the audio thread and
// takes what the loader delivers.
struct Rig
{
    // Files written here become the pack at start(). Files changed after that, as the
    // unreadable-sounds test does, are seen only when a pad is loaded.
    fixtures::TempFolder temp;
    library::Pack pack;
    SoundMailbox mailbox;
    std::unique_ptr<KitLoader> loader;
    // Owns the last sound taken for each pad. reset() deletes the one before it, the way the audio
    // thread would once it is handed a replacement.
    std::array<std::unique_ptr<Sound>, numPads> latest;
    std::array<int, numPads> deliveries {};

    void start()
    {
        // The pack id "vol1" must match the packId that kitWith and writeKit put in every kit.
        pack.replace (temp.root(), { "vol1", "Vol. 1" }, library::readPack (temp.root()));
        loader = std::make_unique<KitLoader> (pack, mailbox);
    }

    // Pads that are not named keep whatever a default Kit holds. The tests see those pads
    // delivered as empty two-channel sounds.
    Kit kitWith (std::initializer_list<std::pair<int, const char*>> pads) const
    {
        Kit kit;
        kit.packId = "vol1";

        for (const auto& [pad, id] : pads)
            kit.sounds[(size_t) pad] = id;

        return kit;
    }

    void collect()
    {
        // One take per pad per call; a non-null pointer counts as one delivery for that pad.
        for (int pad = 0; pad < numPads; ++pad)
        {
            if (auto* sound = mailbox.take (pad))
            {
                latest[(size_t) pad].reset (sound);
                ++deliveries[(size_t) pad];
            }
        }
    }

    // Collects until `expected` more deliveries arrived (or the patience ran
    // out), then keeps collecting for `quietMs` to catch extra ones.
    int collectDeliveries (int expected, int quietMs = 150)
    {
        // Taking the count before the loops makes the result count only deliveries from this call,
        // not earlier ones.
        const auto before = total();
        const auto deadline = Clock::now() + std::chrono::milliseconds (fixtures::patientWaitMs);

        // With expected 0 this loop is skipped, so collectDeliveries(0, 300) only listens for 300
        // ms and returns how many arrived when none should.
        while (total() - before < expected && Clock::now() < deadline)
        {
            collect();
            juce::Thread::sleep (2);
        }

        const auto quietUntil = Clock::now() + std::chrono::milliseconds (quietMs);

        while (Clock::now() < quietUntil)
        {
            collect();
            juce::Thread::sleep (2);
        }

        // Can exceed `expected` when extra deliveries land during the quiet time, which is how
        // tests catch a pad loaded twice.
        return total() - before;
    }

    int total() const
    {
        int sum = 0;

        for (auto count : deliveries)
            sum += count;

        return sum;
    }

    // Precondition: the pad has had at least one delivery, otherwise the null unique_ptr is
    // dereferenced.
    const juce::AudioBuffer<float>& audio (int pad) const { return latest[(size_t) pad]->buffer; }

    // Collects until `done` holds (true) or a minute has passed (false).
    template <typename Done>
    bool collectUntil (Done&& done)
    {
        // A fixed minute rather than fixtures::patientWaitMs; returning false lets the caller's
        // EXPECT report the timeout instead of hanging.
        const auto deadline = Clock::now() + std::chrono::seconds (60);

        while (Clock::now() < deadline)
        {
            collect();

            if (done())
                return true;

            juce::Thread::sleep (2);
        }

        return false;
    }

    bool everyPadHas (int frames, double rate) const
    {
        // A pad never delivered fails the check, and both the frame count and the rate must match
        // exactly.
        return std::all_of (latest.begin(), latest.end(), [&] (const auto& sound)
                            { return sound != nullptr && sound->buffer.getNumSamples() == frames && sound->sampleRate == rate; });
    }
};

// 32 sounds named "<folder>/<name> <pad>.wav" of a length in frames at 44.1 kHz.
Kit writeKit (Rig& rig, const juce::String& folder, const juce::String& name, int frames)
{
    Kit kit;
    kit.packId = "vol1";

    for (int pad = 0; pad < numPads; ++pad)
    {
        kit.sounds[(size_t) pad] = folder + "/" + name + " " + juce::String (pad) + ".wav";
        // Stereo, level 0.5, at 44.1 kHz. The two kits of one test differ only in length, so a
        // delivered buffer's length tells which kit it came from.
        rig.temp.writeAudio (kit.sounds[(size_t) pad], constant (44100.0, frames, 2));
    }

    return kit;
}

// Frames of a 44.1 kHz sound loaded at 48 kHz.
int framesAt48k (int frames)
{
    // Rounds up the length scaled by 48000/44100. For example, 22050 frames (half a second) become
    // about 24000 frames before rounding, and 17640 become about 19200.
    return (int) std::ceil (frames / (44100.0 / 48000.0));
}
} // namespace

TEST (KitLoader, IdleUntilASampleRateArrivesThenDeliversEveryPad)
{
    Rig rig;
    rig.temp.writeAudio ("Kicks/Kick.wav", constant (44100.0, 1000));
    rig.start();
    rig.loader->setWanted (rig.kitWith ({ { 0, "Kicks/Kick.wav" } }));

    // Before any rate arrives, a wanted kit yields no delivery, no overview and no missing flag.
    EXPECT_EQ (rig.collectDeliveries (0, 300), 0);
    EXPECT_TRUE (rig.loader->getOverview (0).peaks.empty());
    EXPECT_FALSE (rig.loader->missing[0].load());

    rig.loader->setSampleRate (44100.0);
    EXPECT_EQ (rig.collectDeliveries (numPads), numPads);

    // Pads left unassigned still get a delivery: empty, two channels, tagged with the current
    // rate.
    for (int pad = 1; pad < numPads; ++pad)
    {
        EXPECT_EQ (rig.audio (pad).getNumChannels(), 2);
        EXPECT_EQ (rig.audio (pad).getNumSamples(), 0);
        EXPECT_EQ (rig.latest[(size_t) pad]->sampleRate, 44100.0);
    }

    // Equal rates: an exact copy, both channels, but for the 2 ms end fade
    // (88 frames at 44.1 kHz).
    const auto& kick = rig.audio (0);
    ASSERT_EQ (kick.getNumSamples(), 1000);
    // The file is mono (the constant() default), yet the sound comes out with two channels.
    ASSERT_EQ (kick.getNumChannels(), 2);

    for (int i = 0; i < 1000 - 88; ++i)
        ASSERT_EQ (kick.getSample (1, i), 0.5f) << i;

    // The fade is linear over the last 88 frames, 912 to 999, with gain (87 - j) / 87 at offset j.
    // At frame 956, j is 44, giving 0.5 × 43/87, and frame 999 is 0.
    EXPECT_FLOAT_EQ (kick.getSample (0, 1000 - 88), 0.5f);
    EXPECT_FLOAT_EQ (kick.getSample (0, 1000 - 44), 0.5f * 43.0f / 87.0f);
    EXPECT_EQ (kick.getSample (0, 999), 0.0f);

    const auto overview = rig.loader->getOverview (0);
    ASSERT_EQ (overview.peaks.size(), 200u);
    // A 0.5 level yields a first peak of 1.0, so the peaks are relative to the sound rather than
    // to full scale.
    EXPECT_FLOAT_EQ (overview.peaks.front(), 1.0f);
    EXPECT_DOUBLE_EQ (overview.seconds, 1000.0 / 44100.0);
}

TEST (KitLoader, LoadsOnlyWhatChanged)
{
    Rig rig;
    rig.temp.writeAudio ("Kicks/Kick.wav", constant (48000.0, 500));
    rig.temp.writeAudio ("Snares/Snare.wav", constant (48000.0, 700));
    rig.start();

    auto kit = rig.kitWith ({ { 0, "Kicks/Kick.wav" } });
    rig.loader->setWanted (kit);
    rig.loader->setSampleRate (48000.0);
    ASSERT_EQ (rig.collectDeliveries (numPads), numPads);

    // Setting an equal kit must not start a pass.
    rig.loader->setWanted (kit);
    EXPECT_EQ (rig.collectDeliveries (0, 300), 0) << "the same kit loads nothing";

    kit.sounds[5] = "Snares/Snare.wav";
    // Only pad 5 gets a new sound. Locking pad 9 alone loads nothing, so exactly one delivery is
    // expected, making pad 5's second.
    kit.locked[9] = true;
    rig.loader->setWanted (kit);
    EXPECT_EQ (rig.collectDeliveries (1, 300), 1);
    EXPECT_EQ (rig.deliveries[5], 2);
    EXPECT_EQ (rig.audio (5).getNumSamples(), 700);

    rig.loader->setSampleRate (44100.0);
    EXPECT_EQ (rig.collectDeliveries (numPads), numPads) << "a new rate reloads every pad";

    rig.loader->setSampleRate (44100.0);
    EXPECT_EQ (rig.collectDeliveries (0, 300), 0) << "the same rate again loads nothing";

    // Away and back before a pass could run at the other rate: the audio
    // thread has dropped its sounds all the same.
    rig.loader->setSampleRate (48000.0);
    rig.loader->setSampleRate (44100.0);
    EXPECT_GE (rig.collectDeliveries (numPads), numPads);

    for (int pad = 0; pad < numPads; ++pad)
        EXPECT_EQ (rig.latest[(size_t) pad]->sampleRate, 44100.0) << pad;

    // reloadAll reloads every pad even when neither the kit nor the rate changed.
    rig.loader->reloadAll();
    EXPECT_EQ (rig.collectDeliveries (numPads), numPads);
}

TEST (KitLoader, SoftLevelChangesReloadOnlyWhenTheRecipeChanges)
{
    Rig rig;
    rig.temp.writeAudio ("Kicks/Kick.wav", constant (48000.0, 500));
    rig.start();

    std::atomic<float> softLevel { 0.0f };
    // The loader keeps the pointer and reads the level itself. Later stores need no further call,
    // as the Heavy change below shows.
    rig.loader->setSoftLevel (&softLevel);
    rig.loader->setWanted (rig.kitWith ({ { 0, "Kicks/Kick.wav" } }));
    rig.loader->setSampleRate (48000.0);
    ASSERT_EQ (rig.collectDeliveries (numPads), numPads);

    softLevel = 5.0f; // also Off
    // Going from 0 to 5, both of which read as Off, must not trigger a reload.
    EXPECT_EQ (rig.collectDeliveries (0, 400), 0);

    softLevel = 3.0f; // Heavy, picked up by the loader's own check
    EXPECT_EQ (rig.collectDeliveries (numPads), numPads);
}

TEST (KitLoader, ResamplesKeepingTimingAndLevel)
{
    Rig rig;
    fixtures::AudioSpec impulse;
    impulse.sampleRate = 44100.0;
    impulse.lengthSamples = 4000;
    impulse.bitsPerSample = 32;
    impulse.signal.kind = fixtures::Signal::Kind::impulse;
    const auto impulseFile = rig.temp.writeAudio ("Percussion/Click.wav", impulse);

    // Move the impulse to frame 1000.
    {
        auto audio = fixtures::synthesise (impulse);
        audio.clear();
        // A single 1.0 sample at frame 1000 on an otherwise silent file. At 48 kHz it should peak
        // near 1000 × 48000/44100 ≈ 1088.4.
        audio.setSample (0, 1000, 1.0f);
        ASSERT_TRUE (fixtures::writeAudioFile (impulseFile, audio, 44100.0, 32));
    }

    fixtures::AudioSpec sine;
    sine.sampleRate = 44100.0;
    sine.lengthSamples = 44100;
    sine.bitsPerSample = 32;
    sine.signal.frequency = 1000.0f;
    rig.temp.writeAudio ("Percussion/Tone.wav", sine);

    rig.start();
    rig.loader->setWanted (rig.kitWith ({ { 0, "Percussion/Click.wav" }, { 1, "Percussion/Tone.wav" } }));
    rig.loader->setSampleRate (48000.0);
    ASSERT_EQ (rig.collectDeliveries (numPads), numPads);

    const auto& click = rig.audio (0);
    // ceil(4000 × 48000/44100) = ceil(4353.7…) = 4354 frames.
    EXPECT_EQ (click.getNumSamples(), (int) std::ceil (4000.0 / (44100.0 / 48000.0)));

    int peakAt = 0;
    for (int i = 0; i < click.getNumSamples(); ++i)
        if (std::abs (click.getSample (0, i)) > std::abs (click.getSample (0, peakAt)))
            peakAt = i;

    EXPECT_NEAR (peakAt, 1000.0 * 48000.0 / 44100.0, 1.0);

    const auto& tone = rig.audio (1);
    // Measures 38400 frames from frame 4800, keeping away from both the resampler's edges and the
    // end fade. A 0.5-amplitude sine has an RMS of 0.5/√2 ≈ 0.354.
    const auto rms = tone.getRMSLevel (0, 4800, 38400);
    EXPECT_NEAR (rms, 0.5f / std::sqrt (2.0f), 0.005f);
}

TEST (KitLoader, ChannelsAndLengths)
{
    Rig rig;
    juce::AudioBuffer<float> six (6, 800);

    for (int channel = 0; channel < 6; ++channel)
        juce::FloatVectorOperations::fill (six.getWritePointer (channel), 0.1f * (float) (channel + 1), 800);

    ASSERT_TRUE (fixtures::writeAudioFile (rig.temp["FX/Six.wav"], six, 8000.0, 32));
    rig.temp.writeAudio ("FX/Mono.wav", constant (8000.0, 800));
    rig.temp.writeAudio ("FX/One.wav", constant (8000.0, 1));
    rig.temp.writeAudio ("FX/Long.wav", constant (8000.0, 90 * 8000, 1, 0.25f));
    rig.temp.writeAudio ("FX/Short.wav", constant (8000.0, 50));
    rig.temp.writeAudio ("FX/Silent.wav", constant (8000.0, 500, 1, 0.0f));
    rig.start();

    rig.loader->setWanted (rig.kitWith ({ { 0, "FX/Six.wav" }, { 1, "FX/Mono.wav" }, { 2, "FX/One.wav" }, { 3, "FX/Long.wav" }, { 4, "FX/Short.wav" }, { 5, "FX/Silent.wav" } }));
    rig.loader->setSampleRate (8000.0);
    ASSERT_EQ (rig.collectDeliveries (numPads), numPads);

    // Of six channels, only the first two reach the sound: 0.1 and 0.2.
    EXPECT_FLOAT_EQ (rig.audio (0).getSample (0, 10), 0.1f);
    EXPECT_FLOAT_EQ (rig.audio (0).getSample (1, 10), 0.2f);

    // A mono file is copied to both channels.
    EXPECT_FLOAT_EQ (rig.audio (1).getSample (0, 10), 0.5f);
    EXPECT_FLOAT_EQ (rig.audio (1).getSample (1, 10), 0.5f);

    ASSERT_EQ (rig.audio (2).getNumSamples(), 1);
    // A one-frame sound survives as one frame, and the end fade takes it to zero.
    EXPECT_EQ (rig.audio (2).getSample (0, 0), 0.0f);

    // Ninety seconds are cut to sixty. The last kept frame is faded, and the overview reports the
    // cut length.
    EXPECT_EQ (rig.audio (3).getNumSamples(), 60 * 8000);
    EXPECT_EQ (rig.audio (3).getSample (1, 60 * 8000 - 1), 0.0f);
    EXPECT_DOUBLE_EQ (rig.loader->getOverview (3).seconds, 60.0);

    const auto shortOverview = rig.loader->getOverview (4);
    // Fifty frames still give 200 peaks, so the overview holds more points than the sound has
    // frames.
    ASSERT_EQ (shortOverview.peaks.size(), 200u);
    EXPECT_FLOAT_EQ (shortOverview.peaks[199], 0.0f); // the last frame is faded to zero
    EXPECT_FLOAT_EQ (shortOverview.peaks[0], 1.0f);

    const auto silentOverview = rig.loader->getOverview (5);
    ASSERT_EQ (silentOverview.peaks.size(), 200u);
    // An all-zero sound yields all-zero peaks, not values scaled up from nothing.
    for (auto peak : silentOverview.peaks)
        EXPECT_EQ (peak, 0.0f);

    for (int pad = 0; pad < 6; ++pad)
        EXPECT_FALSE (rig.loader->missing[(size_t) pad].load()) << pad;
}

TEST (KitLoader, BrokenSampleValuesBecomeSilenceOrAreBounded)
{
    // A 32-bit float file can hold anything. At every soft level, and through
    // the resampler too, the delivered sound and its overview are numbers.
    constexpr auto bound = KitLoader::largestSample;
    const auto infinity = std::numeric_limits<float>::infinity();

    struct Broken
    {
        int frame;
        float value;
        float delivered; // at the file's own rate with the soft level off
    };

    // NaN and infinities become 0, while finite values beyond the bound are clamped to ±bound with
    // their sign kept.
    const Broken broken[] = {
        { 100, std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { 101, infinity, 0.0f },
        { 102, -infinity, 0.0f },
        { 103, 1.0e38f, bound },
        { 104, -1.0e38f, -bound },
        { 105, 100.0f, bound },
    };

    auto audio = fixtures::synthesise (constant (8000.0, 1000));

    for (const auto& b : broken)
        audio.setSample (0, b.frame, b.value);

    // 8000 Hz is the file's own rate, and 11025 Hz sends the samples through the resampler. Each
    // soft level runs in a fresh Rig, because the file must exist before start().
    for (const double rate : { 8000.0, 11025.0 })
    {
        for (const float level : { 0.0f, 1.0f, 2.0f, 3.0f })
        {
            Rig rig;
            ASSERT_TRUE (fixtures::writeAudioFile (rig.temp["Kicks/Broken.wav"], audio, 8000.0, 32));
            rig.start();

            std::atomic<float> softLevel { level };
            rig.loader->setSoftLevel (&softLevel);
            rig.loader->setWanted (rig.kitWith ({ { 0, "Kicks/Broken.wav" } }));
            rig.loader->setSampleRate (rate);
            ASSERT_EQ (rig.collectDeliveries (numPads), numPads);

            const auto& sound = rig.audio (0);
            ASSERT_EQ (sound.getNumChannels(), 2);

            int outOfBounds = 0;

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < sound.getNumSamples(); ++i)
                    outOfBounds += std::abs (sound.getSample (channel, i)) <= bound ? 0 : 1;

            EXPECT_EQ (outOfBounds, 0) << rate << " Hz, soft level " << level;

            // Exact values are checked only where no resampling or soft level reshapes the
            // samples.
            if (rate == 8000.0 && level == 0.0f)
            {
                for (const auto& b : broken)
                    for (int channel = 0; channel < 2; ++channel)
                        EXPECT_EQ (sound.getSample (channel, b.frame), b.delivered) << b.value;
            }

            const auto overview = rig.loader->getOverview (0);
            ASSERT_EQ (overview.peaks.size(), 200u);

            EXPECT_TRUE (std::all_of (overview.peaks.begin(), overview.peaks.end(), [] (float peak)
                                      { return peak >= 0.0f && peak <= 1.0f; }))
                << rate << " Hz, soft level " << level;

            EXPECT_FALSE (rig.loader->missing[0].load());
        }
    }
}

TEST (KitLoader, UnreadableSoundsAreMissingPadsThatPlaySilence)
{
    Rig rig;
    rig.temp.writeAudio ("Kicks/Good.wav", constant (8000.0, 100));
    // Starts like a WAV header but holds no valid chunks.
    rig.temp["Kicks/Garbage.wav"].replaceWithText ("RIFF this is not a sound file at all");
    rig.temp.makeFiles ({ "Kicks/Empty.wav" });
    // A named pipe with no writer; a plain blocking open would wait on it forever.
    ASSERT_EQ (mkfifo (rig.temp["Kicks/Fifo.wav"].getFullPathName().toRawUTF8(), 0600), 0);
    rig.start();

    // A directory where the pack had a file: made after the pack was read.
    rig.temp["Kicks/Good.wav"].moveFileTo (rig.temp["Kicks/Moved.wav"]);
    // The pack still lists Good.wav as a file, but at load time it is a directory.
    rig.temp["Kicks/Good.wav"].createDirectory();

    // Pad 4 names a sound the pack never listed.
    rig.loader->setWanted (rig.kitWith ({ { 0, "Kicks/Garbage.wav" }, { 1, "Kicks/Empty.wav" }, { 2, "Kicks/Fifo.wav" }, { 3, "Kicks/Good.wav" }, { 4, "Kicks/Not In Pack.wav" } }));
    rig.loader->setSampleRate (8000.0);
    ASSERT_EQ (rig.collectDeliveries (numPads), numPads);

    for (int pad = 0; pad < 5; ++pad)
    {
        // Every kind of failure ends the same way: flagged missing, delivered as an empty stereo
        // sound, with no overview.
        EXPECT_TRUE (rig.loader->missing[(size_t) pad].load()) << pad;
        EXPECT_EQ (rig.audio (pad).getNumSamples(), 0) << pad;
        EXPECT_EQ (rig.audio (pad).getNumChannels(), 2) << pad;
        EXPECT_TRUE (rig.loader->getOverview (pad).peaks.empty()) << pad;
    }

    // An empty kit changes all five pads, so five deliveries arrive and their missing flags clear.
    rig.loader->setWanted (rig.kitWith ({}));
    rig.collectDeliveries (5);

    for (int pad = 0; pad < 5; ++pad)
        EXPECT_FALSE (rig.loader->missing[(size_t) pad].load()) << pad;
}

TEST (KitLoader, ASoundWhoseDataIsAnotherFormatThanItsNameLoads)
{
    Rig rig;
    auto aiff = constant (8000.0, 100, 1, 0.25f);
    aiff.bitsPerSample = 24; // AIFF's widest
    rig.temp.writeAudio ("Kicks/Written.aif", aiff);
    // AIFF data under a .wav name: the loader must go by the file's contents, not its extension.
    ASSERT_TRUE (rig.temp["Kicks/Written.aif"].moveFileTo (rig.temp["Kicks/Kick.wav"]));
    rig.start();

    rig.loader->setWanted (rig.kitWith ({ { 0, "Kicks/Kick.wav" } }));
    rig.loader->setSampleRate (8000.0);
    ASSERT_EQ (rig.collectDeliveries (numPads), numPads);

    EXPECT_FALSE (rig.loader->missing[0].load());
    ASSERT_EQ (rig.audio (0).getNumSamples(), 100);
    EXPECT_FLOAT_EQ (rig.audio (0).getSample (0, 50), 0.25f);
}

TEST (KitLoader, HostileHeadersAreNotTrusted)
{
    Rig rig;

    // A 16-bit mono WAV of 100 frames whose header claims a 2 GHz rate, and
    // one whose data chunk claims 4 GB.
    const auto writeWav = [&] (const char* path, juce::uint32 rate, juce::uint32 dataBytes)
    {
        // A 44-byte header followed by 200 bytes of samples. The RIFF size 36 + 200 covers
        // everything after its own field.
        juce::MemoryOutputStream out;
        out.write ("RIFF", 4);
        out.writeInt (36 + 200);
        out.write ("WAVEfmt ", 8);
        out.writeInt (16);
        // Format 1 (PCM), one channel. Byte rate is rate × 2 and block align is 2 for 16-bit mono.
        out.writeShort (1);
        out.writeShort (1);
        out.writeInt ((int) rate);
        out.writeInt ((int) (rate * 2));
        out.writeShort (2);
        out.writeShort (16);
        out.write ("data", 4);
        // The only size field that differs between the two files; the second one claims far more
        // data than follows.
        out.writeInt ((int) dataBytes);

        for (int i = 0; i < 100; ++i)
            out.writeShort (8000);

        rig.temp[path].replaceWithData (out.getData(), out.getDataSize());
    };

    writeWav ("Kicks/Fast.wav", 2000000000u, 200);
    writeWav ("Kicks/Huge.wav", 8000, 0xfffffff0u);
    rig.start();

    rig.loader->setWanted (rig.kitWith ({ { 0, "Kicks/Fast.wav" }, { 1, "Kicks/Huge.wav" } }));
    rig.loader->setSampleRate (8000.0);
    ASSERT_EQ (rig.collectDeliveries (numPads), numPads);

    // An absurd rate makes the file missing rather than resampled.
    EXPECT_TRUE (rig.loader->missing[0].load());
    EXPECT_EQ (rig.audio (0).getNumSamples(), 0);

    // Only what the file can hold is read: no 4 GB buffer, no minute of silence.
    EXPECT_LT (rig.audio (1).getNumSamples(), 200);
}

TEST (KitLoader, StopsPromptlyInTheMiddleOfALongSound)
{
    Rig rig;
    rig.temp.writeAudio ("FX/Minute.wav", constant (44100.0, 60 * 44100, 2));
    rig.start();

    // Heavy, with three sixty-second sounds resampled to 48 kHz, makes a pass long enough that the
    // 80 ms sleep lands inside it.
    std::atomic<float> heavy { 3.0f };
    rig.loader->setSoftLevel (&heavy);
    rig.loader->setWanted (rig.kitWith ({ { 0, "FX/Minute.wav" }, { 1, "FX/Minute.wav" }, { 2, "FX/Minute.wav" } }));
    rig.loader->setSampleRate (48000.0);
    juce::Thread::sleep (80);

    const auto started = Clock::now();
    // Destroying the loader must stop its thread promptly.
    rig.loader.reset();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started;
    EXPECT_LT (elapsed.count(), fixtures::promptStopMs);
}

TEST (KitLoader, StopsPromptlyInTheMiddleOfAHugeFileThatIsNoSound)
{
    // Refusing a gigabyte named like a sound may take longer than a stop may:
    // the stop must come first, and JUCE must never have to kill the thread.
    Rig rig;

    for (const auto& junk : fixtures::hugeNonSounds())
        rig.temp.writeSparse (juce::String ("Kicks/") + junk.name, junk.head, fixtures::hugeFileSize);

    rig.start();
    // The first loader starts and is destroyed with no kit and no rate before forcedStops is made.
    rig.loader.reset();
    const fixtures::ForcedStops forcedStops;

    for (const auto& junk : fixtures::hugeNonSounds())
    {
        SCOPED_TRACE (junk.name);
        const auto id = juce::String ("Kicks/") + junk.name;
        // Each huge file gets a fresh loader on the same pack and mailbox, so one slow refusal
        // cannot carry over into the next case.
        rig.loader = std::make_unique<KitLoader> (rig.pack, rig.mailbox);
        rig.loader->setWanted (rig.kitWith ({ { 0, id.toRawUTF8() } }));
        rig.loader->setSampleRate (48000.0);
        juce::Thread::sleep (100); // into the file

        const auto started = Clock::now();
        rig.loader.reset();
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started;
        EXPECT_LT (elapsed.count(), fixtures::promptStopMs);
        EXPECT_EQ (forcedStops.count(), 0);
    }
}

TEST (KitLoader, LoadsDamagedSoundsAndStopsPromptlyInTheMiddleOfThem)
{
    // Sounds cut short by an interrupted copy and sounds whose chunk sizes
    // lie, a kit of them at a time: every pad gets its delivery (the sound,
    // or silence for a file that cannot be read), and a stop in the middle
    // of a pass comes promptly.
    Rig rig;
    const auto paths = fixtures::writeDamagedSounds (rig.temp, "Kicks");
    rig.start();
    rig.loader->setSampleRate (44100.0);
    // Quiet time 0: once the expected count arrives, the call returns without listening for
    // extras. Pads are all unassigned here.
    ASSERT_EQ (rig.collectDeliveries (numPads, 0), numPads);

    // Loads the paths in kits of 32. The last kit wraps around to the first paths through the
    // modulo, so every pad always gets a sound.
    for (int first = 0; first < paths.size(); first += numPads)
    {
        Kit kit;
        kit.packId = "vol1";

        for (int pad = 0; pad < numPads; ++pad)
            kit.sounds[(size_t) pad] = paths[(first + pad) % paths.size()];

        rig.loader->setWanted (kit);
        EXPECT_EQ (rig.collectDeliveries (numPads, 0), numPads) << "the kit from " << paths[first];
    }

    Kit kit;
    kit.packId = "vol1";

    for (int pad = 0; pad < numPads; ++pad)
        kit.sounds[(size_t) pad] = paths[pad];

    rig.loader->setWanted (kit);
    // Both a kit change and a rate change, so the 2 ms sleep falls inside a fresh pass.
    rig.loader->setSampleRate (48000.0);
    juce::Thread::sleep (2);

    const auto started = Clock::now();
    rig.loader.reset();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started;
    EXPECT_LT (elapsed.count(), fixtures::promptStopMs);
}

TEST (KitLoader, PlaysASoundWithACueListOfAGigabyteAndStopsPromptlyInIt)
{
    Rig rig;
    rig.temp.writeSparse ("Kicks/Cue list.wav", fixtures::hugeCueListHead(), fixtures::hugeFileSize);
    rig.start();

    rig.loader->setWanted (rig.kitWith ({ { 0, "Kicks/Cue list.wav" } }));
    rig.loader->setSampleRate (44100.0);
    ASSERT_EQ (rig.collectDeliveries (numPads), numPads);
    EXPECT_FALSE (rig.loader->missing[0].load());
    // Only 64 frames are delivered out of a file of fixtures::hugeFileSize bytes.
    EXPECT_EQ (rig.audio (0).getNumSamples(), 64);

    Kit kit;
    kit.packId = "vol1";
    // Every pad gets the cue-list file. Pad 0 already has it at this rate, so the pass covers only
    // the other pads.
    kit.sounds.fill ("Kicks/Cue list.wav");
    rig.loader->setWanted (kit);
    juce::Thread::sleep (100); // into the list of a pad

    const auto started = Clock::now();
    rig.loader.reset();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started;
    EXPECT_LT (elapsed.count(), fixtures::promptStopMs);
}

TEST (KitLoader, AKitChangeDuringAPassLoadsNoMoreOfTheOldKit)
{
    // A host restoring a project right after the default kit started to
    // load: the pass under way ends between pads, and the next one loads the
    // new kit. Only the pad in the works when the kit changed (and one that
    // was finished in the instant before) may still arrive from the old kit.
    Rig rig;
    const auto oldKit = writeKit (rig, "Kicks", "Old", 22050);
    const auto newKit = writeKit (rig, "Snares", "New", 17640);
    rig.start();

    rig.loader->setWanted (oldKit);
    rig.loader->setSampleRate (48000.0);

    // Waits for the first pad of the old kit, so the kit change lands in the middle of a pass.
    while (rig.total() == 0)
    {
        rig.collect();
        juce::Thread::sleep (1);
    }

    rig.collect();
    const auto before = rig.deliveries;
    // deliveries are snapshotted just before the change. Sounds of the old kit's length taken
    // after it are counted below.
    rig.loader->setWanted (newKit);

    int oldAfterwards = 0;
    const auto deadline = Clock::now() + std::chrono::seconds (60);

    while (Clock::now() < deadline)
    {
        for (int pad = 0; pad < numPads; ++pad)
        {
            if (auto* sound = rig.mailbox.take (pad))
            {
                // 22050 frames at 44.1 kHz come out as framesAt48k(22050) frames; the new kit's
                // 17640 do not, so the length tells the kits apart.
                oldAfterwards += sound->buffer.getNumSamples() == framesAt48k (22050) ? 1 : 0;
                rig.latest[(size_t) pad].reset (sound);
                ++rig.deliveries[(size_t) pad];
            }
        }

        if (std::all_of (rig.latest.begin(), rig.latest.end(), [] (const auto& sound)
                         { return sound != nullptr && sound->buffer.getNumSamples() == framesAt48k (17640); }))
            break;

        juce::Thread::sleep (1);
    }

    // At most two may still arrive: the pad being loaded and one finished just before.
    EXPECT_LE (oldAfterwards, 2);

    int padsOfTheOldKitBefore = 0;
    for (auto count : before)
        padsOfTheOldKitBefore += count;

    // If the old kit had reached all 32 pads, the pass was not ended.
    EXPECT_LT (padsOfTheOldKitBefore + oldAfterwards, numPads) << "the old kit was loaded to its end";

    for (int pad = 0; pad < numPads; ++pad)
        ASSERT_EQ (rig.audio (pad).getNumSamples(), framesAt48k (17640)) << pad;
}

TEST (KitLoader, APassEndedEarlyLeavesNoPadBelievedLoadedAtItsRate)
{
    // The rate changes, and the kit changes while the pass for the new rate
    // runs: the pads the ended pass never reached still get the new rate.
    Rig rig;
    auto kit = writeKit (rig, "Kicks", "Hit", 22050);
    rig.temp.writeAudio ("Snares/Other.wav", constant (44100.0, 1000, 2));
    rig.start();

    rig.loader->setWanted (kit);
    rig.loader->setSampleRate (44100.0);
    // First every pad is loaded at 44.1 kHz, so every pad is believed current at that rate.
    ASSERT_TRUE (rig.collectUntil ([&]
                                   { return rig.everyPadHas (22050, 44100.0); }));

    rig.loader->setSampleRate (48000.0);
    // Pad 0 at 48 kHz shows the pass for the new rate is under way; the kit change below then ends
    // it early.
    ASSERT_TRUE (rig.collectUntil ([&]
                                   { return rig.latest[0]->sampleRate == 48000.0; }));

    kit.sounds[0] = "Snares/Other.wav";
    rig.loader->setWanted (kit);

    // Until every pad plays at the new rate; a pad left behind never gets
    // there.
    const auto allAtTheNewRate = [&]
    {
        // Other.wav is 1000 frames, so pad 0 comes out as framesAt48k(1000) frames. Every other
        // pad must also carry the 48 kHz tag.
        return rig.audio (0).getNumSamples() == framesAt48k (1000)
               && std::all_of (rig.latest.begin(), rig.latest.end(), [] (const auto& sound)
                               { return sound->sampleRate == 48000.0; });
    };

    EXPECT_TRUE (rig.collectUntil (allAtTheNewRate));

    for (int pad = 0; pad < numPads; ++pad)
        EXPECT_EQ (rig.latest[(size_t) pad]->sampleRate, 48000.0) << pad;

    // A reload request (a pack change) ended early the same way still
    // reloads every pad.
    const auto before = rig.deliveries;
    rig.loader->reloadAll();
    // Waits only for the first delivery of the reload pass, so the kit change below ends that pass
    // early.
    ASSERT_TRUE (rig.collectUntil ([&]
                                   { return rig.deliveries != before; }));

    kit.sounds[0] = "Kicks/Hit 0.wav";
    rig.loader->setWanted (kit);

    // Every pad needs a delivery newer than the snapshot and the Hit length at 48 kHz. Pads the
    // ended reload pass skipped must still be reloaded.
    const auto everyPadAgain = [&]
    {
        for (int pad = 0; pad < numPads; ++pad)
            if (rig.deliveries[(size_t) pad] <= before[(size_t) pad])
                return false;

        return rig.everyPadHas (framesAt48k (22050), 48000.0);
    };

    EXPECT_TRUE (rig.collectUntil (everyPadAgain));

    for (int pad = 0; pad < numPads; ++pad)
        EXPECT_GT (rig.deliveries[(size_t) pad], before[(size_t) pad]) << pad;
}
} // namespace kitloadertest
} // namespace
