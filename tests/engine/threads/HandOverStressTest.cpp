/*
 * Replaces the global allocation functions so that allocations and frees on the audio thread are
 * counted, and frees of blocks the size of a Sound are counted as freed sounds. One engine is then
 * driven for a fixed time by three threads: an audio thread rendering blocks, a loader delivering
 * new sounds and sometimes emptying the retire ring, and an editor requesting hits and watching
 * the hit counts. After the threads join and the engine is destroyed, the counts must show every
 * created sound freed once, some of them by freeRetired, and no allocation or free on the audio
 * thread.
 */
#include <dsp/PadPlayer.h>
#include <dsp/SoftClipper.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>

// Who frees sounds, and how often: every delete of a Sound goes through the
// sized operator delete below, so counting deletes of that size counts sounds.
namespace
{
// Each thread sets its own flag: the audio thread for its whole run, the loader only around
// freeRetired.
thread_local bool onAudioThread = false;
thread_local bool freeingRetired = false;

std::atomic<int> soundsFreed { 0 };
std::atomic<int> soundsFreedFromRing { 0 };
std::atomic<int> audioThreadNews { 0 };
std::atomic<int> audioThreadDeletes { 0 };

void noteDelete (std::size_t size)
{
    if (onAudioThread)
        audioThreadDeletes.fetch_add (1);

    if (size == sizeof (Sound))
    {
        soundsFreed.fetch_add (1);

        if (freeingRetired)
            soundsFreedFromRing.fetch_add (1);
    }
}
} // namespace

// A request for zero bytes asks malloc for one, so every call gets a distinct pointer; a failed
// malloc throws bad_alloc as operator new must.
void* operator new (std::size_t size)
{
    if (onAudioThread)
        audioThreadNews.fetch_add (1);

    if (auto* p = std::malloc (size > 0 ? size : 1))
        return p;

    throw std::bad_alloc();
}

// The sanitizers' own nothrow forms would hand out blocks that the delete
// below frees with free(): the whole program's allocations must pair up.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    if (onAudioThread)
        audioThreadNews.fetch_add (1);

    return std::malloc (size > 0 ? size : 1);
}

// An unsized delete is counted only as an audio-thread free; sounds are recognised only through
// the sized form.
void operator delete (void* p) noexcept
{
    if (p != nullptr && onAudioThread)
        audioThreadDeletes.fetch_add (1);

    std::free (p);
}

void operator delete (void* p, const std::nothrow_t&) noexcept
{
    std::free (p);
}

// Sized deletes pass their size to noteDelete, which is where freed sounds are counted.
void operator delete (void* p, std::size_t size) noexcept
{
    if (p != nullptr)
        noteDelete (size);

    std::free (p);
}

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 64;
constexpr auto runTime = std::chrono::milliseconds (1500);

Sound* makeSound (juce::Random& random)
{
    auto* sound = new Sound;
    // nextInt (3000) gives a length from 0 to 2999, so empty sounds are delivered as well.
    const auto length = random.nextInt (3000);
    sound->buffer.setSize (2, length);

    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (sound->buffer.getWritePointer (c), 0.01f + random.nextFloat() * 0.1f, length);

    // Now and then a sound for another rate, which must never be played.
    sound->sampleRate = random.nextInt (10) == 0 ? 44100.0 : rate;
    return sound;
}

// The player holds the mailbox and activity, which are declared before it and so are destroyed
// after it.
struct Engine
{
    SoundMailbox mailbox;
    PadActivity activity;
    dsp::PadPlayer player { mailbox, activity };
    dsp::SoftClipper clipper;
};
} // namespace

TEST (HandOverStress, EverySoundIsFreedOnceAndNeverOnTheAudioThread)
{
    // The counters are globals, so they start again from zero for this run.
    soundsFreed = 0;
    soundsFreedFromRing = 0;
    audioThreadNews = 0;
    audioThreadDeletes = 0;

    // The engine lives on the heap so that reset can destroy it, freeing the sounds it still
    // holds, before the counts are checked.
    auto engine = std::make_unique<Engine>();
    engine->player.prepare (rate);
    engine->clipper.prepare (rate, blockSize);

    juce::AudioBuffer<float> main (2, blockSize);
    std::array<juce::AudioBuffer<float>, 4> padBuffers;
    std::array<juce::AudioBuffer<float>*, dsp::PadPlayer::numPads> padOutputs {};

    for (size_t i = 0; i < padBuffers.size(); ++i)
    {
        padBuffers[i].setSize (2, blockSize);
        // Only pads 0, 8, 16 and 24 get an output buffer of their own; the other entries stay
        // null.
        padOutputs[i * 8] = &padBuffers[i];
    }

    std::atomic<bool> stop { false };
    std::atomic<int> soundsCreated { 0 };
    std::atomic<int> blocksRendered { 0 };

    std::thread audio ([&]
                       {
                           // From here on every new and delete on this thread is counted against
                           // the audio thread.
                           onAudioThread = true;
                           auto& player = engine->player;
                           auto& activity = engine->activity;
                           juce::Random random (2);

                           while (! stop.load())
                           {
                               main.clear();

                               for (auto& b : padBuffers)
                                   b.clear();

                               for (int pad = 0; pad < dsp::PadPlayer::numPads; ++pad)
                                   player.setPad (pad, random.nextFloat(), pad % 4);

                               player.pickUpSounds();
                               player.beginBlock (blockSize);

                               // Requests from the editor are taken once per block, at its start,
                               // and only positive velocities trigger.
                               for (int pad = 0; pad < dsp::PadPlayer::numPads; ++pad)
                                   if (const auto velocity = activity.takeRequest (pad); velocity > 0.0f)
                                       player.trigger (pad, velocity);

                               // The block is rendered in four slices of 16 samples with a
                               // trigger, and now and then a fade of all pads, between slices.
                               for (int start = 0; start < blockSize; start += 16)
                               {
                                   player.render (main, &padOutputs, start, 16);
                                   player.trigger (random.nextInt (dsp::PadPlayer::numPads), 0.5f);

                                   if (random.nextInt (50) == 0)
                                       player.fadeAll();
                               }

                               player.finishBlock();
                               engine->clipper.process (main, 40.0f);
                               blocksRendered.fetch_add (1);
                           }

                           onAudioThread = false; });

    std::thread loader ([&]
                        {
                            juce::Random random (1);

                            while (! stop.load())
                            {
                                engine->mailbox.deliver (random.nextInt (dsp::PadPlayer::numPads), makeSound (random));
                                soundsCreated.fetch_add (1);

                                if (random.nextInt (4) == 0)
                                {
                                    // Frees made inside freeRetired are also counted as frees from
                                    // the ring.
                                    freeingRetired = true;
                                    engine->mailbox.freeRetired();
                                    freeingRetired = false;
                                }

                                if (random.nextInt (8) == 0)
                                    std::this_thread::yield();
                            } });

    std::thread editor ([&]
                        {
                            juce::Random random (3);
                            std::array<int, dsp::PadPlayer::numPads> lastSeen {};

                            while (! stop.load())
                            {
                                // Each pass requests a hit on a random pad and checks that no
                                // pad's hit count ever goes down between reads.
                                engine->activity.request (random.nextInt (dsp::PadPlayer::numPads), 1.0f);

                                for (int pad = 0; pad < dsp::PadPlayer::numPads; ++pad)
                                {
                                    const auto count = engine->activity.hitCount (pad);
                                    EXPECT_GE (count, lastSeen[(size_t) pad]);
                                    lastSeen[(size_t) pad] = count;
                                }

                                std::this_thread::yield();
                            } });

    std::this_thread::sleep_for (runTime);
    stop = true;
    audio.join();
    loader.join();
    editor.join();

    // The processor's order of destruction: the loader's last free, then the
    // player, then the mailbox.
    engine->mailbox.freeRetired();
    engine.reset();

    EXPECT_GT (blocksRendered.load(), 100);
    EXPECT_GT (soundsCreated.load(), 100);
    EXPECT_GT (soundsFreedFromRing.load(), 0) << "sounds went round the retire ring";
    // Equal counts mean each created sound was freed exactly once, by the mailbox or by the
    // engine's destruction.
    EXPECT_EQ (soundsFreed.load(), soundsCreated.load());
    EXPECT_EQ (audioThreadNews.load(), 0);
    EXPECT_EQ (audioThreadDeletes.load(), 0);
}
