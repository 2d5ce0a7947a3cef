#include "PlayerRig.h"
#include <support/AudioThreadGuard.h>

#include <dsp/SoftClipper.h>

#include <gtest/gtest.h>

#include <mutex>

namespace
{
namespace realtimesafetytest
{
TEST (RealtimeSafety, TheGuardSeesAllocationsFreesAndLocks)
{
    // Without this the tests below could pass because the hooks are dead.
    rtcheck::Counts counts;
    std::mutex mutex;
    juce::CriticalSection section;

    {
        rtcheck::AudioThreadGuard guard;
        auto* sound = makeConstantSound (1.0f, 100, 44100.0);
        delete sound;
        mutex.lock();
        mutex.unlock();
        const juce::ScopedLock lock (section);
        counts = guard.counts();
    }

    EXPECT_GE (counts.allocations, 2); // the sound and its samples
    EXPECT_GE (counts.frees, 2);
    EXPECT_GE (counts.locks, 2);
}

TEST (RealtimeSafety, RenderingAndClippingNeitherAllocateNorLock)
{
    // A busy stretch of blocks: every pad installs, swaps and retires sounds
    // (some of another rate), triggers, chokes, ramps its gain and fades, into
    // the main and all pad outputs; the clipper runs driven and gets a block
    // larger than prepared.
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;
    PlayerRig rig (rate);
    dsp::SoftClipper clipper;
    clipper.prepare (rate, blockSize);

    for (int pad = 0; pad < dsp::PadPlayer::numPads; ++pad)
    {
        rig.enablePadOutput (pad);
        rig.chokeGroups[(size_t) pad] = pad % 3;
        rig.deliver (pad, 0.01f * (float) pad, 2000);
    }

    // Everything the rig and clipper size up front is allocated here, outside
    // the guard, by a first round.
    rig.block (blockSize * 2);
    clipper.process (rig.main, 50.0f);

    rtcheck::Counts counts;

    for (int round = 0; round < 20; ++round)
    {
        // The loader's side: new sounds, and a free of the retired ones.
        for (int pad = round % 4; pad < dsp::PadPlayer::numPads; pad += 4)
            rig.deliver (pad, 0.02f, 500 + 37 * round, round % 5 == 0 ? 44100.0 : rate);

        rig.mailbox.freeRetired();

        const auto size = round % 7 == 0 ? blockSize * 2 : blockSize;

        for (int pad = 0; pad < dsp::PadPlayer::numPads; ++pad)
            rig.gains[(size_t) pad] = (round + pad) % 2 == 0 ? 1.0f : 0.1f;

        // MIDI-like hits every 8 samples, a fade of everything in some
        // blocks; built before the guard.
        std::vector<PlayerRig::Hit> hits;

        for (int i = 0; i < size; i += 8)
            hits.push_back ({ i, (i / 8 + round) % dsp::PadPlayer::numPads, 0.7f });

        const auto fadeAllAt = round % 6 == 5 ? size / 2 : -1;

        rig.main.setSize (2, size, false, false, true);
        rig.main.clear();

        for (auto* padOutput : rig.padOutputs)
        {
            padOutput->setSize (2, size, false, false, true);
            padOutput->clear();
        }

        auto& player = rig.player;

        {
            rtcheck::AudioThreadGuard guard;

            for (int pad = 0; pad < dsp::PadPlayer::numPads; ++pad)
                player.setPad (pad, rig.gains[(size_t) pad], rig.chokeGroups[(size_t) pad]);

            player.pickUpSounds();
            player.beginBlock (size);

            int cursor = 0;

            for (const auto& hit : hits)
            {
                player.render (rig.main, &rig.padOutputs, cursor, hit.position - cursor);
                cursor = hit.position;

                if (cursor == fadeAllAt)
                    player.fadeAll();

                player.trigger (hit.pad, hit.velocity);
            }

            player.render (rig.main, &rig.padOutputs, cursor, size - cursor);
            player.finishBlock();
            clipper.process (rig.main, round % 3 == 0 ? 0.0f : 75.0f);
            counts = guard.counts();
        }

        ASSERT_EQ (counts.allocations, 0) << "round " << round;
        ASSERT_EQ (counts.frees, 0) << "round " << round;
        ASSERT_EQ (counts.locks, 0) << "round " << round;
    }
}
} // namespace realtimesafetytest
} // namespace
