/*
 * Tests two hand-over points between threads: a mailbox that takes one pending sound per pad,
 * frees what it replaces and keeps retired sounds in a ring until freeRetired deletes them, and a
 * pad activity record that folds velocity requests and counts hits per pad. The frees are observed
 * with a watch over the sound pointers, so each test can show that a sound is deleted exactly
 * once, by the mailbox, or not at all while the caller still owns it.
 */
#include "EngineFixtures.h"
#include <support/AudioThreadGuard.h>

#include <kit/SoundMailbox.h>
#include <processor/PadActivity.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace soundhandovertest
{
namespace
{
// Four samples are enough, since these tests look only at which pointer comes back and how often
// it is freed.
Sound* makeSound() { return makeConstantSound (0.5f, 4, 44100.0); }
} // namespace

TEST (SoundMailbox, SecondDeliveryDeletesTheFirstAndOnlyTheSecondIsTaken)
{
    SoundMailbox mailbox;
    auto* first = makeSound();
    auto* second = makeSound();
    // The watch reports how many times each listed pointer has been freed.
    rtcheck::FreeWatch watch { first, second };

    mailbox.deliver (5, first);
    mailbox.deliver (5, second);

    EXPECT_EQ (watch.timesFreed (first), 1);
    EXPECT_EQ (mailbox.take (5), second);
    EXPECT_EQ (mailbox.take (5), nullptr);
    EXPECT_EQ (watch.timesFreed (second), 0);
    // take hands the sound over to the caller, so the test deletes it itself.
    delete second;
}

TEST (SoundMailbox, TakeFromAnEmptyOrUnknownPadGivesNothing)
{
    SoundMailbox mailbox;
    auto* sound = makeSound();
    mailbox.deliver (31, sound);

    // Pads 0 and 30 have nothing waiting, while -1 and 32 lie outside the pads the mailbox
    // accepts, of which 31 is the highest.
    for (int pad : { 0, 30, -1, 32 })
        EXPECT_EQ (mailbox.take (pad), nullptr) << pad;

    EXPECT_EQ (mailbox.take (31), sound);
    delete sound;
}

TEST (SoundMailbox, DeliveryToAnUnknownPadFreesTheSound)
{
#if JUCE_DEBUG
    // In debug builds delivering to an unknown pad asserts, so the free can only be checked in
    // release builds.
    GTEST_SKIP() << "asserts in debug builds";
#endif
    SoundMailbox mailbox;
    auto* sound = makeSound();
    rtcheck::FreeWatch watch { sound };

    mailbox.deliver (32, sound);
    EXPECT_EQ (watch.timesFreed (sound), 1);
}

TEST (SoundMailbox, RingHoldsSixtyThreeSoundsUntilFreed)
{
    SoundMailbox mailbox;
    std::vector<Sound*> sounds;
    rtcheck::FreeWatch watch {};

    for (int i = 0; i < 63; ++i)
    {
        sounds.push_back (makeSound());
        watch.add (sounds.back());
        // The ring accepts 63 sounds; the 64th retire below is refused and the caller keeps that
        // sound.
        EXPECT_TRUE (mailbox.retire (sounds.back())) << i;
    }

    auto* extra = makeSound();
    EXPECT_FALSE (mailbox.retire (extra));

    mailbox.freeRetired();

    for (auto* sound : sounds)
        EXPECT_EQ (watch.timesFreed (sound), 1);

    // Once the ring is emptied it takes a sound again, and the last freeRetired deletes it so
    // nothing leaks.
    EXPECT_TRUE (mailbox.retire (extra));
    mailbox.freeRetired();
}

TEST (SoundMailbox, EntriesWrappingRoundTheRingAreFreedOnce)
{
    SoundMailbox mailbox;
    mailbox.freeRetired(); // empty: nothing happens

    // 5 rounds of 40 walk the read and write positions round the 64 entries
    // several times, so some rounds come out of the FIFO in two runs.
    for (int round = 0; round < 5; ++round)
    {
        std::vector<Sound*> sounds;
        rtcheck::FreeWatch watch {};

        for (int i = 0; i < 40; ++i)
        {
            sounds.push_back (makeSound());
            watch.add (sounds.back());
            ASSERT_TRUE (mailbox.retire (sounds.back()));
        }

        mailbox.retire (nullptr); // a null entry is skipped
        mailbox.freeRetired();

        for (auto* sound : sounds)
            EXPECT_EQ (watch.timesFreed (sound), 1) << "round " << round;
    }
}

TEST (SoundMailbox, DestructionFreesWaitingAndRetiredSounds)
{
    auto* waiting = makeSound();
    auto* retired = makeSound();
    rtcheck::FreeWatch watch { waiting, retired };

    {
        SoundMailbox mailbox;
        // One sound is left waiting for take and one sits in the ring; leaving the scope must
        // delete both.
        mailbox.deliver (0, waiting);
        mailbox.retire (retired);
    }

    EXPECT_EQ (watch.timesFreed (waiting), 1);
    EXPECT_EQ (watch.timesFreed (retired), 1);
}

TEST (PadActivity, RequestsCollapseToTheLastPositiveVelocity)
{
    struct Case
    {
        std::vector<float> requests;
        float taken;
    };

    // The last request replaces earlier ones even when it is zero, negative or NaN, and such a
    // request is taken as 0; with no request at all the result is also 0.
    const Case cases[] = {
        { { 0.25f, 1.0f }, 1.0f },
        { { 1.0f, 0.5f }, 0.5f },
        { { 0.0f }, 0.0f },
        { { 1.0f, -0.5f }, 0.0f },
        { { std::numeric_limits<float>::quiet_NaN() }, 0.0f },
        { {}, 0.0f },
    };

    for (const auto& c : cases)
    {
        PadActivity activity;

        for (auto velocity : c.requests)
            activity.request (7, velocity);

        EXPECT_EQ (activity.takeRequest (7), c.taken);
        // pending is read directly to show that takeRequest resets the slot whatever value it
        // returned.
        EXPECT_EQ (activity.pending[7].load(), 0.0f) << "cleared either way";
        EXPECT_EQ (activity.takeRequest (7), 0.0f);
    }
}

TEST (PadActivity, UnknownPadsAreIgnored)
{
    PadActivity activity;
    activity.request (32, 1.0f);
    activity.request (-1, 1.0f);
    activity.countHit (32);

    EXPECT_EQ (activity.takeRequest (32), 0.0f);
    EXPECT_EQ (activity.hitCount (-1), 0);

    // A valid pad counts every hit, so two hits read back as 2.
    activity.countHit (31);
    activity.countHit (31);
    EXPECT_EQ (activity.hitCount (31), 2);
}
} // namespace soundhandovertest
} // namespace
