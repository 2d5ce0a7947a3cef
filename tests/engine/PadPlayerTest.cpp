/*
 * Drives the pad player through a rig that delivers sounds, renders blocks with hits given as
 * sample offset, pad and optional velocity, and exposes voices, activity and the mailbox. The
 * tests cover fade and ramp lengths derived from the rate, retriggering, voice stealing, choke
 * groups, gain ramps and non-finite gains, sound swaps and the retiring of replaced sounds, rate
 * changes on prepare, and ramped mixing checked against the framework's addFromWithRamp. Sounds
 * are constant, so each expected sample is a sum of gain products plus linear fade terms.
 */
#include "PlayerRig.h"
#include <support/AudioThreadGuard.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace padplayertest
{
namespace
{
// For sums with fade terms; samples with no fade are compared exactly.
constexpr float tolerance = 1.0e-5f;
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();

// A fading voice's contribution k samples into its fade.
float faded (float level, int k, int fadeSamples)
{
    // At k = 0 the full level, falling by level/fadeSamples per sample; level 0.5, k 66, fade 132
    // gives 0.25.
    return level * (float) (fadeSamples - k) / (float) fadeSamples;
}
} // namespace

TEST (PadPlayer, FadeAndRampLengthsFollowTheRate)
{
    struct Case
    {
        double rate;
        int fade;
        int ramp;
    };

    // The lengths are 3 ms and 10 ms of the rate, rounded, never below one: 44100 gives 132.3 to
    // 132 and 441.
    const Case cases[] = {
        { 44100.0, 132, 441 },
        { 48000.0, 144, 480 },
        { 96000.0, 288, 960 },
        { 22050.0, 66, 221 }, // 220.5 rounds away from zero
        { 100.0, 1, 1 }, // never below one sample
        { 0.0, 1, 1 },
        { std::nan (""), 1, 1 },
    };

    for (const auto& c : cases)
    {
        SoundMailbox mailbox;
        PadActivity activity;
        dsp::PadPlayer player { mailbox, activity };
        player.prepare (c.rate);
        EXPECT_EQ (player.getFadeSamples(), c.fade) << c.rate;
        EXPECT_EQ (player.getRampSamples(), c.ramp) << c.rate;
    }
}

TEST (PadPlayer, RetriggerFadesTheOldVoiceWhileTheNewOneStartsInTheSameSample)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        PlayerRig rig (rate);
        rig.deliver (0, 0.5f);
        const auto fade = rig.player.getFadeSamples();
        // The first hit plays 0.5; the second, at 10 with velocity 0.5, adds 0.25 while the first
        // voice fades.
        const auto out = rig.block (400, { { 0, 0, 1.0f }, { 10, 0, 0.5f } });

        for (int i = 0; i < 10; ++i)
            ASSERT_NEAR (out[(size_t) i], 0.5f, tolerance) << rate << " sample " << i;

        // The new voice's 0.25 plus the old voice's linear fade from 0.5.
        for (int k = 0; k < fade; ++k)
            ASSERT_NEAR (out[(size_t) (10 + k)], 0.25f + faded (0.5f, k, fade), tolerance) << rate << " fade sample " << k;

        for (int i = 10 + fade; i < 400; ++i)
            ASSERT_EQ (out[(size_t) i], 0.25f) << rate << " sample " << i;

        EXPECT_TRUE (rig.voiceIsFree (0, 0)) << "the faded voice is free again";
        // Both hits count as activity, though the first voice was cut.
        EXPECT_EQ (rig.activity.hitCount (0), 2);
    }
}

TEST (PadPlayer, FadesRunAcrossBlocksAndSegments)
{
    // The same fade cut into 64-sample blocks and an extra event in between
    // must give the same samples as one long block.
    PlayerRig whole, pieces;

    for (auto* rig : { &whole, &pieces })
        rig->deliver (3, 1.0f);

    // One 256-sample block with pad 3 hit at 0 and again at 20, so a fade runs from 20.
    auto reference = whole.block (256, { { 0, 3 }, { 20, 3, 0.25f } });

    std::vector<float> cut;

    for (int b = 0; b < 4; ++b)
    {
        std::vector<PlayerRig::Hit> hits;

        if (b == 0)
            hits = { { 0, 3 }, { 20, 3, 0.25f }, { 40, 10 } }; // pad 10 is empty: only splits the render

        // The fade from 20 lasts 132 samples at the rig's rate and ends in the third 64-sample
        // block.
        auto out = pieces.block (64, hits);
        cut.insert (cut.end(), out.begin(), out.end());
    }

    ASSERT_EQ (cut.size(), reference.size());

    for (size_t i = 0; i < cut.size(); ++i)
        ASSERT_NEAR (cut[i], reference[i], tolerance) << i;
}

TEST (PadPlayer, FourthTriggerStealsTheVoiceNearestTheEndOfItsFade)
{
    PlayerRig rig;
    rig.deliver (0, 1.0f);
    const auto fade = rig.player.getFadeSamples();

    // Voice 0 fades from sample 10, voice 1 from 20, voice 2 from 30: voice 0
    // has the least fade left when the fourth hit comes.
    const auto out = rig.block (64, { { 0, 0, 0.1f }, { 10, 0, 0.2f }, { 20, 0, 0.3f }, { 30, 0, 0.4f } });

    const auto& stolen = rig.player.getVoice (0, 0);
    EXPECT_EQ (stolen.gain, 0.4f);
    EXPECT_FALSE (stolen.fading);
    // The stolen voice restarted at 30, so after the 64-sample block it has played 34 samples.
    EXPECT_EQ (stolen.position, 34);
    // Voice 1 began fading at 20 and voice 2 at 30: 44 and 34 fade samples are gone.
    EXPECT_EQ (rig.player.getVoice (0, 1).fadeRemaining, fade - 44);
    EXPECT_EQ (rig.player.getVoice (0, 2).fadeRemaining, fade - 34);

    // At sample 30 the stolen voice is cut without a fade.
    EXPECT_NEAR (out[30], 0.4f + faded (0.2f, 10, fade) + 0.3f, tolerance);
    EXPECT_EQ (rig.activity.hitCount (0), 4);
}

TEST (PadPlayer, StealingOnATieTakesTheLowestVoice)
{
    PlayerRig rig;
    rig.deliver (0, 1.0f);
    // All hits land on sample 0, so the three fading voices tie and voice 0 is taken; voices 1 and
    // 2 keep their gains.
    rig.block (16, { { 0, 0, 0.1f }, { 0, 0, 0.2f }, { 0, 0, 0.3f }, { 0, 0, 0.4f } });

    EXPECT_EQ (rig.player.getVoice (0, 0).gain, 0.4f);
    EXPECT_FALSE (rig.player.getVoice (0, 0).fading);
    EXPECT_EQ (rig.player.getVoice (0, 1).gain, 0.2f);
    EXPECT_EQ (rig.player.getVoice (0, 2).gain, 0.3f);
}

TEST (PadPlayer, PadsOfOneChokeGroupCutEachOther)
{
    struct Case
    {
        int groupA, groupB;
        bool choked;
    };

    const Case cases[] = {
        { 1, 1, true },
        { 2, 2, true },
        { 1, 2, false },
        { 0, 0, false }, // group 0 chokes nothing
    };

    for (const auto& c : cases)
    {
        PlayerRig rig;
        rig.chokeGroups[4] = c.groupA;
        rig.chokeGroups[5] = c.groupB;
        // Pad 6 in group 0 keeps sounding, showing that the choke takes only pad 4.
        rig.chokeGroups[6] = 0;
        rig.deliver (4, 0.5f);
        rig.deliver (5, 0.25f);
        rig.deliver (6, 0.125f);
        const auto fade = rig.player.getFadeSamples();

        // Pads 4 and 6 sound from 0 (0.5 + 0.125 = 0.625); pad 5 enters at 100 with 0.25.
        const auto out = rig.block (300, { { 0, 4 }, { 0, 6 }, { 100, 5 } });

        const auto before = out[99];
        const auto after = out[100 + fade + 10];
        EXPECT_NEAR (before, 0.625f, tolerance);
        // Choked, pad 4 has faded out, leaving 0.25 + 0.125 = 0.375; otherwise all three sum to
        // 0.875.
        EXPECT_NEAR (after, c.choked ? 0.375f : 0.875f, tolerance) << c.groupA << "/" << c.groupB;

        if (c.choked)
        {
            // Ten samples into pad 4's fade: pads 5 and 6 plus the faded 0.5.
            EXPECT_NEAR (out[110], 0.375f + faded (0.5f, 10, fade), tolerance);
        }

        EXPECT_EQ (rig.activity.hitCount (5), 1) << "the choking hit counts";
    }
}

TEST (PadPlayer, PadGainMovesOneFullScalePer10Milliseconds)
{
    // 0 to 1 in 64-sample blocks at 44.1 kHz: up by 64/441 per block, there
    // after seven blocks.
    PlayerRig rig;
    rig.player.setPad (0, 0.0f, 0);
    rig.player.prepare (44100.0); // starts at the gain it was set to
    rig.deliver (0, 1.0f);

    for (int b = 0; b < 8; ++b)
    {
        const auto out = b == 0 ? rig.block (64, { { 0, 0 } }) : rig.block (64);
        // Inside a block the gain moves linearly between its start and end values, capped at 1:
        // block 6 runs from 384/441 to 1, not to 448/441.
        const auto from = std::min (1.0f, 64.0f * (float) b / 441.0f);
        const auto to = std::min (1.0f, 64.0f * (float) (b + 1) / 441.0f);

        for (int i = 0; i < 64; ++i)
            ASSERT_NEAR (out[(size_t) i], from + (to - from) * (float) i / 64.0f, tolerance) << "block " << b << " sample " << i;
    }

    const auto settled = rig.block (64);
    // Once settled the output is exactly the sound's value.
    EXPECT_EQ (settled.front(), 1.0f);
    EXPECT_EQ (settled.back(), 1.0f);
}

TEST (PadPlayer, NonFiniteGainIsSilenceAndNeverReachesTheOutput)
{
    for (float bad : { notANumber, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
    {
        PlayerRig rig;
        rig.deliver (0, 1.0f);
        EXPECT_EQ (rig.block (64, { { 0, 0, bad } })[10], 0.0f) << "a bad velocity is silence as well";
        // A normal hit, so a voice plays when the pad gain turns bad.
        rig.block (64, { { 0, 0 } });
        rig.gains[0] = bad;

        // 512 samples, past the 441-sample ramp: the bad gain ramps towards 0, starting from 1,
        // and never leaves a non-finite sample.
        const auto out = rig.blocks (8, 64);

        for (auto sample : out)
            ASSERT_TRUE (std::isfinite (sample));

        EXPECT_NEAR (out[0], 1.0f, tolerance);
        EXPECT_EQ (out.back(), 0.0f) << "down to silence within 10 ms";

        rig.gains[0] = 1.0f;
        EXPECT_NEAR (rig.blocks (8, 64).back(), 1.0f, tolerance) << "and back";
    }
}

TEST (PadPlayer, FadeAllFadesEveryVoice)
{
    PlayerRig rig;
    rig.deliver (0, 0.5f);
    rig.deliver (31, 0.25f);
    const auto fade = rig.player.getFadeSamples();

    // The third argument fades every voice at sample 50.
    const auto out = rig.block (300, { { 0, 0 }, { 0, 31 } }, { 50 });

    EXPECT_NEAR (out[49], 0.75f, tolerance);
    // Halfway through the fade the sum 0.75 is halved: 0.75 × 66/132.
    EXPECT_NEAR (out[50 + fade / 2], faded (0.75f, fade / 2, fade), tolerance);
    EXPECT_EQ (out[50 + fade], 0.0f);

    for (int v = 0; v < 3; ++v)
        EXPECT_TRUE (rig.voiceIsFree (0, v) && rig.voiceIsFree (31, v));
}

TEST (PadPlayer, SoundEndsAtItsLastSampleWithinTheSegment)
{
    PlayerRig rig;
    // The third argument is the sound's length: 10 samples from a hit at 5 fill samples 5 to 14,
    // then stop with no fade.
    rig.deliver (2, 0.5f, 10);
    const auto out = rig.block (64, { { 5, 2 } });

    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (out[(size_t) i], (i >= 5 && i < 15) ? 0.5f : 0.0f) << i;

    EXPECT_TRUE (rig.voiceIsFree (2, 0));
}

TEST (PadPlayer, EmptyPadsIgnoreTriggers)
{
    PlayerRig rig;
    rig.deliver (1, 0.5f, 0); // an unreadable file still gives a sound, with no samples

    // Pad 0 has no sound, pad 1 a sound with no samples; pads 32 and -5 are also hit.
    const auto out = rig.block (64, { { 0, 0 }, { 0, 1 }, { 0, 32 }, { 0, -5 } });

    EXPECT_EQ (out[10], 0.0f);
    EXPECT_EQ (rig.activity.hitCount (0), 0);
    EXPECT_EQ (rig.activity.hitCount (1), 0);
}

TEST (PadPlayer, SoundSwappedMidPlayFadesOutAndIsRetiredAfterItsLastVoice)
{
    PlayerRig rig;
    const auto fade = rig.player.getFadeSamples(); // 132: ends in the third block of 64
    auto* first = rig.deliver (0, 1.0f);
    rig.block (64, { { 0, 0 } });

    auto* second = rig.deliver (0, 0.5f);
    rtcheck::FreeWatch watch { first, second };

    // The old voice fades over the next 132 samples; a hit in the middle of
    // the fade plays the new sound.
    auto out = rig.block (64, { { 32, 0 } });
    // The old voice's fade starts with this block, at full level.
    EXPECT_NEAR (out[0], 1.0f, tolerance);
    EXPECT_NEAR (out[31], faded (1.0f, 31, fade), tolerance);
    // The new sound adds 0.5 from the hit at 32 while the old one keeps fading.
    EXPECT_NEAR (out[32], faded (1.0f, 32, fade) + 0.5f, tolerance);
    rig.mailbox.freeRetired();
    EXPECT_EQ (watch.timesFreed (first), 0) << "still playing";

    out = rig.block (64);
    rig.mailbox.freeRetired();
    EXPECT_EQ (watch.timesFreed (first), 0) << "still fading";

    out = rig.block (64);
    // The 132-sample fade ends 4 samples into the third block: sample 3 is its last step, sample 4
    // the new sound alone.
    EXPECT_NEAR (out[fade - 128 - 1], faded (1.0f, fade - 1, fade) + 0.5f, tolerance);
    EXPECT_EQ (out[fade - 128], 0.5f);
    rig.mailbox.freeRetired();
    EXPECT_EQ (watch.timesFreed (first), 1) << "retired in the block its last voice ended";
    EXPECT_EQ (watch.timesFreed (second), 0);
}

TEST (PadPlayer, SoundsOfAnotherRateAreNeverPlayed)
{
    for (double rate : { 48000.0, 44099.99, 0.0, std::nan (""), std::numeric_limits<double>::infinity() })
    {
        PlayerRig rig (44100.0);
        auto* playing = rig.deliver (0, 0.5f);
        rig.block (16, { { 0, 0 } });

        // The fourth argument is the sound's rate; none of these matches the 44.1 kHz player.
        auto* wrong = rig.deliver (0, 1.0f, 1000, rate);
        rtcheck::FreeWatch watch { wrong, playing };
        const auto out = rig.block (200, { { 10, 0 } });

        EXPECT_EQ (out[199], 0.5f) << rate << ": the installed sound stays";
        // The hit before the delivery and the one at 10, played by the kept sound, both count.
        EXPECT_EQ (rig.activity.hitCount (0), 2);

        rig.mailbox.freeRetired();
        // The rejected sound is freed once; the playing one stays.
        EXPECT_EQ (watch.timesFreed (wrong), 1) << rate;
        EXPECT_EQ (watch.timesFreed (playing), 0) << rate;
    }
}

TEST (PadPlayer, NewSoundsWaitWhileReplacedSoundsCannotBeHandedOn)
{
    PlayerRig rig;

    // Fill the retire ring so that finishBlock cannot hand anything on.
    for (int i = 0; i < 63; ++i)
        ASSERT_TRUE (rig.mailbox.retire (nullptr));

    std::vector<Sound*> sounds;

    for (int i = 0; i < 6; ++i)
    {
        // Each round installs a sound of value i + 1 and plays it, so the previous sound must be
        // replaced.
        sounds.push_back (rig.deliver (0, (float) (i + 1)));
        rig.block (16, { { 0, 0 } });
    }

    // Sounds 1 to 4 fill the four places for replaced sounds, so sound 6
    // waits in the mailbox and sound 5 keeps playing.
    EXPECT_EQ (rig.block (200)[199], 5.0f);

    rig.mailbox.freeRetired(); // empties the ring of the placeholders
    rig.block (16); // hands sounds 1 to 4 on
    rig.block (16, { { 0, 0 } });
    EXPECT_EQ (rig.block (200)[199], 6.0f) << "the waiting sound is picked up once there is room";

    rtcheck::FreeWatch watch {};

    // Sound 6 is still installed, so only sounds 1 to 5 are watched.
    for (int i = 0; i < 5; ++i)
        watch.add (sounds[(size_t) i]);

    rig.mailbox.freeRetired();

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (watch.timesFreed (sounds[(size_t) i]), 1) << i;
}

TEST (PadPlayer, RendersIntoMainAndThePadsOwnOutput)
{
    PlayerRig rig;
    // Pad 2's voices go to this output as well as to main.
    auto& padOutput = rig.enablePadOutput (2);
    rig.deliver (2, 0.5f);
    rig.deliver (3, 0.25f);

    // A mono sound plays on the left only.
    rig.mailbox.deliver (4, makeConstantSound (0.125f, 1000, 44100.0, 1));
    rig.gains[2] = 0.5f;

    rig.block (8); // the gain ramps down to 0.5 before the hits
    // Far past the 441-sample ramp, so pad 2 plays at a steady gain of 0.5.
    rig.block (8000);
    const auto out = rig.block (32, { { 8, 2 }, { 8, 3 }, { 8, 4 } });

    EXPECT_EQ (out[7], 0.0f);
    // Left: pad 2 at 0.5 × 0.5, pad 3 at 0.25 and the mono pad 4 at 0.125.
    EXPECT_NEAR (out[8], 0.25f + 0.25f + 0.125f, tolerance);
    // The right channel lacks the mono pad.
    EXPECT_NEAR (rig.main.getSample (1, 8), 0.25f + 0.25f, tolerance);
    EXPECT_NEAR (padOutput.getSample (0, 8), 0.25f, tolerance);
    EXPECT_NEAR (padOutput.getSample (1, 31), 0.25f, tolerance);
    EXPECT_EQ (padOutput.getSample (0, 7), 0.0f);
}

TEST (PadPlayer, PrepareStopsVoicesAndDropsSoundsOfTheOldRate)
{
    PlayerRig rig (44100.0);
    auto* other = rig.deliver (0, 0.5f);
    auto* replaced = rig.deliver (1, 0.5f);
    rig.block (16, { { 0, 1 } });
    auto* current = rig.deliver (1, 0.25f); // the old one waits, fading, in a retired place
    rig.block (16);

    rtcheck::FreeWatch watch { other, replaced, current };

    // The same rate frees the replaced sound waiting in its retired place and stops voices, but
    // keeps installed sounds.
    rig.player.prepare (44100.0);
    EXPECT_EQ (watch.timesFreed (replaced), 1);
    EXPECT_EQ (watch.timesFreed (current), 0) << "same rate: kept";
    EXPECT_TRUE (rig.voiceIsFree (1, 0) && rig.voiceIsFree (1, 1));
    EXPECT_EQ (rig.block (16)[8], 0.0f) << "voices stop at once";
    EXPECT_EQ (rig.block (16, { { 0, 1 } })[8], 0.25f);

    // A new rate drops every installed sound, so later hits are silent and not counted.
    rig.player.prepare (48000.0);
    EXPECT_EQ (watch.timesFreed (other), 1);
    EXPECT_EQ (watch.timesFreed (current), 1);
    EXPECT_EQ (rig.block (16, { { 0, 0 }, { 0, 1 } })[8], 0.0f);
    EXPECT_EQ (rig.activity.hitCount (0), 0);
}

TEST (PadPlayer, RampedMixingGivesTheFrameworksRampSamples)
{
    // Lengths across the stretch the gain steps are taken in, rising,
    // falling and flat gains, into outputs that hold a signal and into
    // cleared ones, and a pad output with one channel fewer.
    struct Case
    {
        int count;
        float startGain;
        float endGain;
        bool cleared;
    };

    const Case cases[] = {
        { 1, 0.3f, 0.9f, false },
        { 7, 1.0f, 0.0f, true },
        { 255, 0.01f, 1.7f, false },
        { 256, 0.8f, 0.2f, false },
        { 600, 0.123f, 0.987f, true },
        { 600, 0.5f, 0.5f, true },
        { 1000, 0.5f, 0.5f, false },
    };

    juce::Random random (9);
    const auto noise = [&random] (int channels, int length)
    {
        juce::AudioBuffer<float> buffer (channels, length);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

        return buffer;
    };

    for (const auto& c : cases)
    {
        // Source is 30 longer than count and outputs 20 longer, leaving room to read from 17 and
        // write from 11.
        const auto source = noise (2, c.count + 30);
        auto main = noise (2, c.count + 20);
        auto pad = noise (1, c.count + 20);

        if (c.cleared)
        {
            main.clear();
            pad.clear();
        }

        auto expectedMain = main;
        auto expectedPad = pad;

        // The framework's ramp into each main channel, and the left channel into the one-channel
        // pad output.
        for (int ch = 0; ch < 2; ++ch)
            expectedMain.addFromWithRamp (ch, 11, source.getReadPointer (ch, 17), c.count, c.startGain, c.endGain);

        expectedPad.addFromWithRamp (0, 11, source.getReadPointer (0, 17), c.count, c.startGain, c.endGain);

        dsp::mixWithRamp (source, 17, main, &pad, 11, c.count, c.startGain, c.endGain);

        // Whole buffers are compared exactly, so samples outside the mixed range must stay
        // untouched too.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < main.getNumSamples(); ++i)
                ASSERT_EQ (main.getSample (ch, i), expectedMain.getSample (ch, i)) << c.count << ", channel " << ch << ", sample " << i;

        for (int i = 0; i < pad.getNumSamples(); ++i)
            ASSERT_EQ (pad.getSample (0, i), expectedPad.getSample (0, i)) << c.count << ", pad sample " << i;
    }
}
} // namespace padplayertest
} // namespace
