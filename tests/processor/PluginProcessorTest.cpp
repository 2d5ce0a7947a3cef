/*
 * Tests the plug-in processor through ProcessorRig and ProcessorProbe: MIDI notes 36 to 67 play
 * pads 0 to 31, the main stereo output passes through a clipper that is 61 samples late, and each
 * pad has its own stereo output with the same delay. Channels 0 and 1 carry the main output and
 * pad p uses channels 2p+2 and 2p+3, which is how the helpers and the sums below find a pad. Most
 * tests render blocks with timed MIDI events and then check peaks, onsets and hit counts per pad.
 * Others check parameter effects, bus layout rules, the transport, non-finite and subnormal
 * samples, real-time behaviour and which pack is played.
 */
#include "ProcessorRig.h"

#include <library/PackDiscovery.h>
#include <support/AudioThreadGuard.h>
#include <support/FixedPlayHead.h>
#include <support/Fixtures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
namespace pluginprocessortest
{
namespace
{
// The clipper's latency in samples; ReportsTheClipperLatencyAtEveryRate expects it at 44.1, 48 and
// 96 kHz and at every block size.
constexpr int latency = 61;
// NaN and the infinities are fed as raw parameter values to show that they are handled.
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

using Events = std::vector<std::pair<int, juce::MidiMessage>>;

// Pads whose output bus carries anything.
std::vector<int> soundingPads (const juce::AudioBuffer<float>& audio)
{
    // A pad counts as sounding with any peak above zero, and the list comes out in ascending
    // order, which matches the expected vectors.
    std::vector<int> pads;

    for (int pad = 0; pad < PluginProcessor::numPads; ++pad)
        if (padPeak (audio, pad) > 0.0f)
            pads.push_back (pad);

    return pads;
}

// Main plus 32 pad buses, all stereo and no inputs: 33 buses and 66 channels.
juce::AudioProcessor::BusesLayout allStereo()
{
    juce::AudioProcessor::BusesLayout layout;

    for (int bus = 0; bus <= PluginProcessor::numPads; ++bus)
        layout.outputBuses.add (juce::AudioChannelSet::stereo());

    return layout;
}

// Counts over every channel and sample of the buffer.
int subnormalsIn (const juce::AudioBuffer<float>& audio)
{
    int count = 0;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            count += std::fpclassify (audio.getSample (channel, i)) == FP_SUBNORMAL ? 1 : 0;

    return count;
}

} // namespace

TEST (PluginProcessor, NotesOnAnyChannelPlayTheirPadFromTheirSamplePosition)
{
    struct Case
    {
        int note;
        int channel;
        int pad;
    };

    // The pad is the note minus 36 on any MIDI channel: 36 gives pad 0, 67 gives pad 31, and 51
    // and 52 sit on either side of the middle.
    for (const auto& c : { Case { 36, 10, 0 }, Case { 67, 1, 31 }, Case { 51, 16, 15 }, Case { 52, 2, 16 } })
    {
        ProcessorRig rig;
        ASSERT_TRUE (rig.loaded);

        const auto out = rig.render (3, 512, { { 100, noteOn (c.note, 127, c.channel) } });

        EXPECT_EQ (soundingPads (out), std::vector<int> { c.pad }) << "note " << c.note;
        const auto onset = padOnset (out, c.pad);
        // With the note at sample 100, the onset must fall between 161 and 165.
        EXPECT_GE (onset, 100 + latency) << "the pad output is as late as the clipped main output";
        EXPECT_LE (onset, 100 + latency + 4) << "note " << c.note;
        EXPECT_GT (mainPeak (out), 0.01f);
        // Exactly one hit is counted for the single note.
        EXPECT_EQ (ProcessorProbe::activity (*rig.processor).hitCount (c.pad), 1);
    }
}

TEST (PluginProcessor, AtNoDriveTheMainOutputIsTheSumOfThePadOutputs)
{
    // The clipper at 0 % delays by exactly its latency, and the pad outputs
    // by the same: sample for sample, main is the sum of the pads.
    ProcessorRig rig;
    ASSERT_TRUE (rig.loaded);

    Events hits;
    // Every third pad (0, 3, ..., 30, eleven in all), each started 7 samples after the previous
    // one with a rising velocity.
    for (int pad = 0; pad < PluginProcessor::numPads; pad += 3)
        hits.push_back ({ pad * 7, noteOn (36 + pad, 40 + pad * 2) });

    const auto out = rig.render (4, 512, hits);
    ASSERT_GT (mainPeak (out), 0.1f);

    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            float sum = 0.0f;
            for (int pad = 0; pad < PluginProcessor::numPads; ++pad)
                sum += out.getSample (2 * pad + 2 + side, i);

            // The tolerance allows for summing 32 floats in a different order than the processor
            // does.
            ASSERT_NEAR (out.getSample (side, i), sum, 1.0e-5f) << "channel " << side << " sample " << i;
        }
}

TEST (PluginProcessor, OnlyEnabledPadBusesGetTheirPadAndTheRestPlayOnMain)
{
    // Main and A03 only: the host passes four channels, A03's are 2 and 3.
    ProcessorRig rig (44100.0, 512, false);
    ASSERT_TRUE (rig.loaded);
    auto layout = rig.processor->getBusesLayout();
    layout.outputBuses.getReference (3) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (rig.processor->setBusesLayout (layout));
    // The processor is prepared again after the layout changes, before it renders.
    rig.processor->prepareToPlay (44100.0, 512);
    ASSERT_EQ (rig.processor->getTotalNumOutputChannels(), 4);

    // Note 38 plays pad 2, whose bus is A03; note 39 plays pad 3, A04, which has no bus.
    for (const auto& [note, ownChannels] : { std::pair { 38, true }, std::pair { 39, false } })
    {
        const auto out = rig.render (3, 512, { { 0, noteOn (note) } });
        EXPECT_GT (mainPeak (out), 0.01f) << note;

        if (ownChannels)
        {
            // With four channels, padOnset for pad 0 reads channels 2 and 3, which here are A03's.
            EXPECT_GE (padOnset (out, 0), latency);
            EXPECT_LE (padOnset (out, 0), latency + 4);
        }
        else
        {
            EXPECT_EQ (padPeak (out, 0), 0.0f) << "pad A04 has no bus of its own";
        }

        // Silences the pad before the next note, so the check on A04 sees none of A03's tail.
        rig.render (2, 512, { { 0, juce::MidiMessage::allSoundOff (1) } });
    }
}

TEST (PluginProcessor, MessagesThatAreNoPadNoteOnPlayNothing)
{
    ProcessorRig rig;
    ASSERT_TRUE (rig.loaded);

    // Notes 35 and 68 lie just outside 36..67; the rest are note-offs and messages other than
    // note-ons.
    const Events ignored = {
        { 0, noteOn (35) },
        { 10, noteOn (68) },
        { 20, juce::MidiMessage::noteOff (1, 36, (juce::uint8) 64) },
        { 30, noteOn (40, 0) }, // velocity 0 is a note-off
        { 40, juce::MidiMessage::controllerEvent (1, 7, 0) },
        { 50, juce::MidiMessage::programChange (1, 3) },
        { 60, juce::MidiMessage::pitchWheel (1, 0) },
        { 70, juce::MidiMessage::channelPressureChange (1, 100) },
    };

    const auto out = rig.render (3, 512, ignored);

    for (int channel = 0; channel < out.getNumChannels(); ++channel)
        EXPECT_EQ (out.getMagnitude (channel, 0, out.getNumSamples()), 0.0f) << "channel " << channel;

    for (int pad = 0; pad < PluginProcessor::numPads; ++pad)
        EXPECT_EQ (ProcessorProbe::activity (*rig.processor).hitCount (pad), 0);
}

TEST (PluginProcessor, Controllers120And123SilenceEveryVoiceWithin3msAndNoOtherDoes)
{
    for (const int controller : { 120, 123, 7, 121, 64 })
    {
        const auto silences = controller == 120 || controller == 123;
        ProcessorRig rig;
        ASSERT_TRUE (rig.loaded);

        Events events;
        // All 32 pads start together at sample 0.
        for (int pad = 0; pad < PluginProcessor::numPads; ++pad)
            events.push_back ({ 0, noteOn (36 + pad) });

        constexpr int stopAt = 300;
        // Sent on channel 5 to show that the channel does not matter.
        events.push_back ({ stopAt, juce::MidiMessage::controllerEvent (5, controller, 0) });

        const auto out = rig.render (4, 512, events);
        // At 44100 Hz, 3 ms is ceil(132.3) = 133 samples.
        const auto threeMs = (int) std::ceil (0.003 * 44100.0);

        EXPECT_GT (mainPeak (out, 0, stopAt), 0.1f);

        if (! silences)
        {
            // The window starts at 300 + 61 + 133 + 128 = 622, where the untouched voices still
            // play.
            EXPECT_GT (mainPeak (out, stopAt + latency + threeMs + 128, 512), 0.01f) << "controller " << controller;
            continue;
        }

        for (int pad = 0; pad < PluginProcessor::numPads; ++pad)
        {
            // Every pad played between the latency and the stop point.
            EXPECT_GT (padPeak (out, pad, latency, stopAt), 0.0f) << "pad " << pad << " played before";
            // Pad outputs must be exactly zero from 300 + 61 + 133 = 494 on.
            EXPECT_EQ (padPeak (out, pad, stopAt + latency + threeMs), 0.0f) << "pad " << pad << " after controller " << controller;
        }

        // The main output leaves through the clipper's filters, which ring
        // briefly after their input stops.
        EXPECT_LT (mainPeak (out, stopAt + latency + threeMs + 128), 1.0e-4f) << "controller " << controller;
    }
}

TEST (PluginProcessor, MuteBeatsSoloAndSoloSilencesTheOthers)
{
    struct Case
    {
        const char* what;
        bool mute0, solo0, solo1;
        std::vector<int> sounding;
    };

    // Mute silences a pad whatever its solo; once any pad is soloed, pads that are not soloed stay
    // silent.
    const Case cases[] = {
        { "no switches", false, false, false, { 0, 1 } },
        { "solo on pad 0", false, true, false, { 0 } },
        { "solo on both", false, true, true, { 0, 1 } },
        { "pad 0 muted and soloed", true, true, false, {} },
        { "pad 0 muted, pad 1 soloed", true, false, true, { 1 } },
        { "pad 0 muted", true, false, false, { 1 } },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig;
        ASSERT_TRUE (rig.loaded);
        rig.setRaw (params::muteId (0), c.mute0 ? 1.0f : 0.0f);
        rig.setRaw (params::soloId (0), c.solo0 ? 1.0f : 0.0f);
        rig.setRaw (params::soloId (1), c.solo1 ? 1.0f : 0.0f);

        // Gain changes glide over 10 ms; let them settle before the hits.
        rig.render (2, 512);
        // Notes 36 and 37 play pads 0 and 1.
        const auto out = rig.render (3, 512, { { 0, noteOn (36) }, { 0, noteOn (37) } });

        EXPECT_EQ (soundingPads (out), c.sounding) << c.what;
    }
}

TEST (PluginProcessor, LevelsScaleThePadAndTheBottomOfTheRangeOrANonNumberIsSilence)
{
    struct Case
    {
        float levelDb;
        float gain;
    };

    // The expected gains are 10^(dB/20): 6 dB gives 1.9953 and -59.9 dB gives 0.0010116; -60 dB
    // and below, and non-finite levels, give silence.
    const Case cases[] = {
        { 0.0f, 1.0f },
        { 6.0f, 1.9953f },
        { -59.9f, 0.0010116f },
        { -60.0f, 0.0f },
        { -80.0f, 0.0f },
        { notANumber, 0.0f },
        { infinity, 0.0f },
        { -infinity, 0.0f },
    };

    float referencePeak = 0.0f;

    for (const auto& c : cases)
    {
        ProcessorRig rig;
        ASSERT_TRUE (rig.loaded);
        rig.setRaw (params::levelId (4), c.levelDb);
        rig.render (2, 512);

        const auto out = rig.render (4, 512, { { 0, noteOn (40) } });
        const auto peak = padPeak (out, 4);

        // The 0 dB case must stay first, as it sets the peak the other cases are divided by.
        if (c.levelDb == 0.0f)
            referencePeak = peak;

        ASSERT_GT (referencePeak, 0.1f);
        // A relative tolerance of 0.1 %, plus 1e-9 so that the silent cases must be essentially
        // zero.
        EXPECT_NEAR (peak / referencePeak, c.gain, c.gain * 1.0e-3f + 1.0e-9f) << c.levelDb << " dB";
        EXPECT_TRUE (std::isfinite (mainPeak (out))) << c.levelDb << " dB";
    }
}

TEST (PluginProcessor, ANonNumberDriveClipsLikeNoDrive)
{
    juce::AudioBuffer<float> reference;

    // Drive 0 comes first and sets the reference that the later drives are compared with.
    for (const float drive : { 0.0f, notANumber, infinity, 50.0f })
    {
        ProcessorRig rig (48000.0, 256, false);
        ASSERT_TRUE (rig.loaded);
        rig.setRaw (params::driveId, drive);
        const auto out = rig.render (8, 256, { { 0, noteOn (36) }, { 0, noteOn (37) }, { 0, noteOn (38) } });

        if (drive == 0.0f)
        {
            reference = out;
            continue;
        }

        bool same = true;
        // Only the main channels 0 and 1 are compared.
        for (int i = 0; i < out.getNumSamples() && same; ++i)
            same = out.getSample (0, i) == reference.getSample (0, i) && out.getSample (1, i) == reference.getSample (1, i);

        if (std::isfinite (drive))
            EXPECT_FALSE (same) << "a real drive changes the sound";
        else
            EXPECT_TRUE (same) << drive;

        EXPECT_TRUE (std::isfinite (mainPeak (out)));
    }
}

TEST (PluginProcessor, BrokenSampleValuesNeverReachTheHost)
{
    // The only kick of a Vol. 8 folder is a 32-bit float file holding NaN,
    // both infinities and values near the float limit.
    fixtures::TempFolder vol8;
    fixtures::AudioSpec hit;
    hit.bitsPerSample = 32;
    hit.signal.kind = fixtures::Signal::Kind::decay;
    auto kick = fixtures::synthesise (hit);
    int frame = 200;

    // The broken values land on frames 500, 800, 1100, 1400 and 1700.
    for (const auto value : { notANumber, infinity, -infinity, 1.0e38f, -1.0e38f })
        kick.setSample (0, frame += 300, value);

    ASSERT_TRUE (fixtures::writeAudioFile (vol8["Kicks/Kick Broken.wav"], kick, hit.sampleRate, 32));
    vol8.writeAudio ("Snares/Snare Clean.wav");

    const auto allFinite = [] (const juce::AudioBuffer<float>& audio)
    {
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                if (! std::isfinite (audio.getSample (channel, i)))
                    return false;

        return true;
    };

    for (const double rate : { 44100.0, 48000.0 })
    {
        for (const float softLevel : { 0.0f, 1.0f, 2.0f, 3.0f })
        {
            const auto what = juce::String (rate) + " Hz, soft level " + juce::String (softLevel);
            PluginProcessor processor { vol8.root() };
            ProcessorProbe::setRaw (processor, params::softLevelId, softLevel);
            processor.prepareToPlay (rate, 512);
            ASSERT_TRUE (ProcessorProbe::waitUntilLoaded (processor)) << what;

            const auto kit = ProcessorProbe::model (processor).currentKit();
            // Finds the pad the default kit gave the broken kick; the assert fails if the kit has
            // not placed it.
            const auto brokenPad = (int) std::distance (kit.sounds.begin(), std::find (kit.sounds.begin(), kit.sounds.end(), "Kicks/Kick Broken.wav"));
            ASSERT_LT (brokenPad, PluginProcessor::numPads) << "the default kit plays the kick";

            const auto overview = ProcessorProbe::loader (processor).getOverview (brokenPad);
            // The overview has 200 peaks, and every one stays within 0..1 despite the broken
            // samples.
            ASSERT_EQ (overview.peaks.size(), 200u) << what;

            EXPECT_TRUE (std::all_of (overview.peaks.begin(), overview.peaks.end(), [] (float peak)
                                      { return peak >= 0.0f && peak <= 1.0f; }))
                << what;

            // Every pad is hit with no drive, then driven, then with no drive
            // again: nothing but numbers on every output, and nothing stuck
            // in the clipper's filters.
            juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);

            // Drive off, on and off again, each for 16 blocks of 512 samples.
            for (const auto drive : { 0.0f, 50.0f, 0.0f })
            {
                ProcessorProbe::setRaw (processor, params::driveId, drive);
                bool finite = true;
                float loudest = 0.0f;

                for (int block = 0; block < 16; ++block)
                {
                    juce::MidiBuffer midi;

                    // All 32 pads are struck in the first block of each pass.
                    if (block == 0)
                        for (int note = 36; note < 68; ++note)
                            midi.addEvent (noteOn (note), 0);

                    processor.processBlock (buffer, midi);
                    finite = finite && allFinite (buffer);
                    loudest = juce::jmax (loudest, mainPeak (buffer));
                }

                EXPECT_TRUE (finite) << what << ", drive " << drive << " %";
                EXPECT_GT (loudest, 0.01f) << what << ", drive " << drive << " %";
            }
        }
    }
}

TEST (PluginProcessor, NoOutputSampleIsSubnormal)
{
    // Soft-rendered tails decay far below the smallest normal float; scaled
    // on the audio thread by a velocity, a level and a barely open clipper
    // crossfade, they must reach the host as zeros, never as subnormals.
    struct Case
    {
        double rate;
        int blockSize;
        float softLevel;
        float drive;
        float levelDb;
        int velocity;
    };

    const Case cases[] = {
        { 44100.0, 512, 1.0f, 0.1f, 0.0f, 127 }, // "Light", barely driven
        { 48000.0, 100, 1.0f, 0.1f, 0.0f, 127 },
        { 44100.0, 256, 3.0f, 0.1f, -40.0f, 5 },
        { 44100.0, 512, 2.0f, 0.0f, -59.9f, 1 },
        { 96000.0, 512, 0.0f, 0.1f, -20.0f, 60 },
    };

    for (const auto& c : cases)
    {
        const auto what = juce::String (c.rate) + " Hz, block " + juce::String (c.blockSize) + ", soft level " + juce::String (c.softLevel)
                          + ", drive " + juce::String (c.drive) + " %, " + juce::String (c.levelDb) + " dB, velocity " + juce::String (c.velocity);
        ProcessorRig rig (c.rate, c.blockSize, true, c.softLevel);
        ASSERT_TRUE (rig.loaded) << what;
        rig.setRaw (params::driveId, c.drive);
        rig.setRaw (params::levelId (0), c.levelDb);

        int subnormals = 0;
        float loudest = 0.0f;
        // Three seconds of whole blocks: 132300 / 512 gives 258 blocks at 44100 Hz, and 144000 /
        // 100 gives 1440 at 48000 Hz.
        const auto numBlocks = (int) (3.0 * c.rate) / c.blockSize;

        for (int b = 0; b < numBlocks; ++b)
        {
            // Only the first block carries the note; the rest let its tail decay.
            const auto& out = rig.block (c.blockSize, b == 0 ? Events { { 0, noteOn (36, c.velocity) } } : Events {});
            subnormals += subnormalsIn (out);
            loudest = juce::jmax (loudest, padPeak (out, 0));
        }

        EXPECT_GT (loudest, 0.0f) << what;
        EXPECT_EQ (subnormals, 0) << what;
    }
}

TEST (PluginProcessor, SubnormalsInASoundFileReachTheHostAsZeros)
{
    // A 32-bit float kick whose tail holds subnormals. At full velocity and
    // 0 dB the player copies a sound into a cleared output and the pad delay
    // only moves samples: no arithmetic that would flush them happens on the
    // way to a pad output.
    fixtures::TempFolder vol8;
    fixtures::AudioSpec hit;
    hit.bitsPerSample = 32;
    hit.lengthSamples = 8000;
    hit.signal.kind = fixtures::Signal::Kind::decay;
    auto kick = fixtures::synthesise (hit);

    // Samples 2000 to 5999 alternate in sign with magnitudes of 1 to 1000 times denorm_min, all
    // still subnormal.
    for (int i = 2000; i < 6000; ++i)
        kick.setSample (0, i, (i % 2 == 0 ? 1.0f : -1.0f) * std::numeric_limits<float>::denorm_min() * (float) (1 + i % 1000));

    ASSERT_TRUE (fixtures::writeAudioFile (vol8["Kicks/Kick Faint.wav"], kick, hit.sampleRate, 32));

    for (const double rate : { 44100.0, 48000.0 })
    {
        PluginProcessor processor { vol8.root() };
        processor.prepareToPlay (rate, 512);
        ASSERT_TRUE (ProcessorProbe::waitUntilLoaded (processor)) << rate;

        const auto kit = ProcessorProbe::model (processor).currentKit();
        const auto pad = (int) std::distance (kit.sounds.begin(), std::find (kit.sounds.begin(), kit.sounds.end(), "Kicks/Kick Faint.wav"));
        ASSERT_LT (pad, PluginProcessor::numPads);

        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
        int subnormals = 0;
        float loudest = 0.0f;

        for (int block = 0; block < 24; ++block)
        {
            juce::MidiBuffer midi;

            if (block == 0)
                midi.addEvent (noteOn (36 + pad), 0);

            processor.processBlock (buffer, midi);
            subnormals += subnormalsIn (buffer);
            loudest = juce::jmax (loudest, padPeak (buffer, pad));
        }

        // The loud head of the kick must still arrive; only the subnormal tail becomes zero.
        EXPECT_GT (loudest, 0.1f) << rate;
        EXPECT_EQ (subnormals, 0) << rate << " Hz";
    }
}

TEST (PluginProcessor, TheStarterKitsKickSnareAndHatHitTogetherStayBelowFullScale)
{
    // The starter kit is what the app plays out of the box, at 0 dB and no
    // drive: each row of its first four holds a kick, a snare and a closed
    // hat, and the three struck at once must not reach full scale.
    for (const double rate : { 44100.0, 48000.0 })
    {
        ProcessorRig rig (rate, 512, false);
        ASSERT_TRUE (rig.loaded);

        // Groups start at pads 0, 4, 8 and 12, and each strikes its first three pads.
        for (int first = 0; first < 16; first += 4)
        {
            const auto out = rig.render (6, 512, { { 0, noteOn (36 + first) }, { 0, noteOn (37 + first) }, { 0, noteOn (38 + first) } });
            EXPECT_LT (mainPeak (out), 1.0f) << rate << " Hz, pads " << first << " to " << first + 2;
            // Also above 0.5, so the check cannot pass by playing quietly.
            EXPECT_GT (mainPeak (out), 0.5f) << rate << " Hz, pads " << first << " to " << first + 2;

            // Silences the group before the next one is struck.
            rig.render (3, 512, { { 0, juce::MidiMessage::allSoundOff (1) } });
        }
    }
}

TEST (PluginProcessor, APadOutputThatFallsSilentAndPlaysAgainLeavesLikeTheMainOutput)
{
    // Only pad 28 (a short click) plays, so at no drive the main output and
    // its pad output are the same samples, both 61 late. Silent stretches
    // longer and shorter than the delay come between hits, some struck on a
    // block's first or last sample; every other pad output stays silent.
    struct Case
    {
        int blockSize;
        int numBlocks;
        std::vector<std::pair<int, int>> hits; // (block, position)
    };

    // Each case has gaps far longer than 61 samples, and the first case also strikes the last
    // sample of block 70 and the first of block 71, which are adjacent.
    const Case cases[] = {
        { 64, 140, { { 0, 5 }, { 70, 63 }, { 71, 0 }, { 130, 63 } } },
        { 512, 24, { { 0, 511 }, { 10, 0 }, { 20, 300 } } },
        { 100, 90, { { 1, 99 }, { 40, 40 }, { 80, 0 } } },
    };

    constexpr int pad = 28;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("blocks of " + juce::String (c.blockSize));
        ProcessorRig rig (44100.0, c.blockSize);
        ASSERT_TRUE (rig.loaded);
        float loudest = 0.0f;

        for (int b = 0; b < c.numBlocks; ++b)
        {
            Events events;

            for (const auto& [block, position] : c.hits)
                if (block == b)
                    events.push_back ({ position, noteOn (36 + pad) });

            const auto& out = rig.block (c.blockSize, events);
            loudest = juce::jmax (loudest, padPeak (out, pad));

            for (int i = 0; i < c.blockSize; ++i)
            {
                for (int side = 0; side < 2; ++side)
                {
                    // Exact equality, sample for sample, between the pad's channels and the main
                    // channels.
                    ASSERT_EQ (out.getSample (2 * pad + 2 + side, i), out.getSample (side, i)) << "block " << b << ", sample " << i;
                }
            }

            for (int other = 0; other < PluginProcessor::numPads; ++other)
            {
                if (other != pad)
                {
                    // All other pad outputs stay exactly zero in every block.
                    ASSERT_EQ (padPeak (out, other), 0.0f) << "pad " << other << ", block " << b;
                }
            }
        }

        EXPECT_GT (loudest, 0.1f);
    }
}

TEST (PluginProcessor, ALevelChangedMidStreamScalesThePadFromThenOn)
{
    // A held note at 0 dB is the reference; a second processor changes the
    // level between blocks. Once the pad's gain ramp has passed, every sample
    // of its pad output is the reference's times the level's gain, exactly.
    struct Step
    {
        int block;
        float levelDb;
        float gain;
    };

    // Gains are 10^(dB * 0.05), that is dB/20; -60 and NaN give silence.
    const Step steps[] = {
        { 0, 0.0f, 1.0f },
        { 4, -12.0f, std::pow (10.0f, -12.0f * 0.05f) },
        { 8, -12.0f, std::pow (10.0f, -12.0f * 0.05f) }, // set again, unchanged
        { 12, 3.5f, std::pow (10.0f, 3.5f * 0.05f) },
        { 16, -60.0f, 0.0f },
        { 20, -59.9f, std::pow (10.0f, -59.9f * 0.05f) },
        { 24, notANumber, 0.0f },
        { 28, -12.0f, std::pow (10.0f, -12.0f * 0.05f) },
        { 32, 0.0f, 1.0f },
    };

    constexpr int pad = 22; // the low tom rings for 0.8 s
    constexpr int blockSize = 512;
    // Both rigs get the same hit, so their pad outputs differ only by the level.
    ProcessorRig reference, changed;
    ASSERT_TRUE (reference.loaded && changed.loaded);
    const Events hit { { 0, noteOn (36 + pad) } };

    for (int b = 0; b < 36; ++b)
    {
        for (const auto& step : steps)
            if (step.block == b)
                changed.setRaw (params::levelId (pad), step.levelDb);

        const auto& expected = reference.block (blockSize, b == 0 ? hit : Events {});
        const auto& actual = changed.block (blockSize, b == 0 ? hit : Events {});

        // The ramp takes at most two blocks, and the pad output is 61 late.
        const auto current = std::find_if (std::rbegin (steps), std::rend (steps), [b] (const Step& s)
                                           { return s.block <= b; });

        // The two blocks that begin at a change are skipped while the ramp runs; block 0 is
        // checked at once.
        if (b - current->block < 2 && b > 0)
            continue;

        for (int i = latency; i < blockSize; ++i)
        {
            for (int side = 0; side < 2; ++side)
            {
                // Compared for exact float equality with the product of the reference and the
                // gain.
                ASSERT_EQ (actual.getSample (2 * pad + 2 + side, i), expected.getSample (2 * pad + 2 + side, i) * current->gain)
                    << "block " << b << ", sample " << i << ", level " << current->levelDb;
            }
        }
    }

    // The tom still rings, so the last steps were checked on sound rather than silence.
    EXPECT_GT (padPeak (reference.buffer, pad), 0.0f) << "the tom still rings at the end";
}

TEST (PluginProcessor, BusLayoutsFollowTheRules)
{
    PluginProcessor processor { juce::File() };

    struct Case
    {
        const char* what;
        std::function<void (juce::AudioProcessor::BusesLayout&)> change;
        bool accepted;
    };

    const auto mono = juce::AudioChannelSet::mono();
    const auto off = juce::AudioChannelSet::disabled();

    // Traced from the cases: main must be stereo, each pad bus must be stereo or off, pad buses
    // may be missing entirely, and any input bus is refused, even a disabled one.
    const Case cases[] = {
        { "all stereo", [] (auto&) {}, true },
        { "some pads off", [&] (auto& l)
          { l.outputBuses.getReference (3) = off; l.outputBuses.getReference (32) = off; },
          true },
        { "all pads off", [&] (auto& l)
          { for (int b = 1; b <= 32; ++b) l.outputBuses.getReference (b) = off; },
          true },
        { "main only, no pad buses", [] (auto& l)
          { l.outputBuses.removeRange (1, 32); },
          true },
        { "mono main", [&] (auto& l)
          { l.outputBuses.getReference (0) = mono; },
          false },
        { "main off", [&] (auto& l)
          { l.outputBuses.getReference (0) = off; },
          false },
        { "no output at all", [] (auto& l)
          { l.outputBuses.clear(); },
          false },
        { "surround main", [] (auto& l)
          { l.outputBuses.getReference (0) = juce::AudioChannelSet::create5point1(); },
          false },
        { "stereo input", [] (auto& l)
          { l.inputBuses.add (juce::AudioChannelSet::stereo()); },
          false },
        { "disabled input", [&] (auto& l)
          { l.inputBuses.add (off); },
          false },
        { "mono pad", [&] (auto& l)
          { l.outputBuses.getReference (7) = mono; },
          false },
        { "quad pad", [] (auto& l)
          { l.outputBuses.getReference (20) = juce::AudioChannelSet::quadraphonic(); },
          false },
    };

    for (const auto& c : cases)
    {
        auto layout = allStereo();
        c.change (layout);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted) << c.what;
    }

    // The host's own request goes through the same rules.
    auto mainMono = allStereo();
    mainMono.outputBuses.getReference (0) = mono;
    EXPECT_FALSE (processor.setBusesLayout (mainMono));
    // The refused request leaves all 66 channels in place.
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 66);
}

TEST (PluginProcessor, TheStandaloneAppStartsWithOnlyTheMainOutput)
{
    struct Case
    {
        juce::AudioProcessor::WrapperType wrapper;
        int enabledOutputs;
    };

    for (const auto& c : { Case { juce::AudioProcessor::wrapperType_Standalone, 1 },
                           Case { juce::AudioProcessor::wrapperType_VST3, 33 },
                           Case { juce::AudioProcessor::wrapperType_LV2, 33 },
                           Case { juce::AudioProcessor::wrapperType_Undefined, 33 } })
    {
        // The wrapper type must be set before construction to reach the new processor.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.wrapper);
        PluginProcessor processor { juce::File() };
        // Reset so processors built later in the test run are not taken for this wrapper.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        ASSERT_EQ (processor.getBusCount (false), 33);
        ASSERT_EQ (processor.getBusCount (true), 0);
        EXPECT_EQ (processor.getBus (false, 0)->getName(), "Main");
        EXPECT_EQ (processor.getBus (false, 1)->getName(), "A01");
        // Bus 1 is A01 and bus 32 is B16.
        EXPECT_EQ (processor.getBus (false, 32)->getName(), "B16");

        int enabled = 0;
        for (int bus = 0; bus < 33; ++bus)
            enabled += processor.getBus (false, bus)->isEnabled() ? 1 : 0;

        // The standalone app enables only Main; every other wrapper enables all 33 buses.
        EXPECT_EQ (enabled, c.enabledOutputs) << processor.getWrapperTypeDescription (c.wrapper);
        EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
        EXPECT_EQ (processor.getTotalNumOutputChannels(), 2 * c.enabledOutputs);
    }
}

TEST (PluginProcessor, AMonoBlockIsClearedAndDefersEverything)
{
    ProcessorRig rig;
    ASSERT_TRUE (rig.loaded);
    auto& activity = ProcessorProbe::activity (*rig.processor);
    // A request for pad 2 at full velocity is made before the mono block.
    activity.request (2, 1.0f);

    juce::AudioBuffer<float> mono (1, 512);
    for (int i = 0; i < 512; ++i)
        mono.setSample (0, i, 0.5f);

    juce::MidiBuffer midi;
    midi.addEvent (noteOn (36), 0);
    rig.processor->processBlock (mono, midi);

    // The block's 0.5 input is cleared to zero.
    EXPECT_EQ (mono.getMagnitude (0, 0, 512), 0.0f);
    EXPECT_EQ (activity.hitCount (0), 0) << "the block's MIDI is dropped";
    EXPECT_EQ (activity.hitCount (2), 0) << "the editor's request waits";

    // The next stereo render plays the waiting request.
    const auto out = rig.render (2, 512);
    EXPECT_EQ (soundingPads (out), std::vector<int> { 2 });
    EXPECT_EQ (activity.hitCount (2), 1);
}

TEST (PluginProcessor, AnEmptyBlockStartsItsNotesWithTheNextBlock)
{
    ProcessorRig rig;
    ASSERT_TRUE (rig.loaded);

    // A block of zero samples still takes in its notes and counts the hits.
    rig.block (0, { { 0, noteOn (36) }, { 5, noteOn (37) } });
    EXPECT_EQ (ProcessorProbe::activity (*rig.processor).hitCount (0), 1);
    EXPECT_EQ (ProcessorProbe::activity (*rig.processor).hitCount (1), 1);

    const auto out = rig.render (2, 512);
    // Both notes sound at the start of the following block.
    EXPECT_EQ (soundingPads (out), (std::vector<int> { 0, 1 }));
    EXPECT_GE (padOnset (out, 0), latency);
    EXPECT_LE (padOnset (out, 0), latency + 4);
}

TEST (PluginProcessor, EditorRequestsPlayAtTheStartOfTheNextBlock)
{
    ProcessorRig rig;
    ASSERT_TRUE (rig.loaded);
    auto& activity = ProcessorProbe::activity (*rig.processor);
    activity.request (9, 0.5f);
    activity.request (9, 1.0f); // requests between blocks collapse into the last

    const auto out = rig.render (2, 512);
    EXPECT_EQ (soundingPads (out), std::vector<int> { 9 });
    EXPECT_EQ (activity.hitCount (9), 1);
    // The request starts at the block's first sample, so its onset is at most 65.
    EXPECT_LE (padOnset (out, 9), latency + 4);
}

TEST (PluginProcessor, EventsOutsideTheBlockAreClampedIntoIt)
{
    ProcessorRig rig;
    ASSERT_TRUE (rig.loaded);

    juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 256);
    juce::MidiBuffer midi;
    // Sample 1000 lies past the end of a 256-sample block.
    midi.addEvent (noteOn (36), 1000); // past the end: starts with the next block
    rig.processor->processBlock (buffer, midi);
    EXPECT_EQ (ProcessorProbe::activity (*rig.processor).hitCount (0), 1);

    const auto out = rig.render (2, 256);
    EXPECT_GE (padOnset (out, 0), latency);
    EXPECT_LE (padOnset (out, 0), latency + 4);
}

TEST (PluginProcessor, ReportsTheClipperLatencyAtEveryRate)
{
    PluginProcessor processor { juce::File() };
    // The latency is 0 until prepareToPlay has run.
    EXPECT_EQ (processor.getLatencySamples(), 0);

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const int block : { 32, 512, 4096 })
        {
            processor.prepareToPlay (rate, block);
            EXPECT_EQ (processor.getLatencySamples(), latency) << rate << " Hz, " << block;
        }
}

TEST (PluginProcessor, TheHostTransportIsReadEveryBlock)
{
    ProcessorRig rig;
    FixedPlayHead head;
    EXPECT_FALSE (ProcessorProbe::hostPlaying (*rig.processor));

    rig.processor->setPlayHead (&head);
    head.playing = true;
    rig.block (64);
    EXPECT_TRUE (ProcessorProbe::hostPlaying (*rig.processor));

    head.playing = false;
    rig.block (64);
    EXPECT_FALSE (ProcessorProbe::hostPlaying (*rig.processor));

    head.playing = true;
    rig.block (64);
    rig.processor->setPlayHead (nullptr);
    rig.block (64);
    // Without a play head the processor reports not playing, even though the last head it read was
    // playing.
    EXPECT_FALSE (ProcessorProbe::hostPlaying (*rig.processor)) << "no play head, not playing";
}

TEST (PluginProcessor, ProcessBlockNeitherAllocatesNorLocks)
{
    // Busy blocks at a small size: sounds are picked up and retired after a
    // kit change, pads are triggered by MIDI and by the editor, controllers
    // fade everything, gains glide, the clipper is driven, comes to rest and
    // is driven again, and every output bus is live.
    ProcessorRig rig (48000.0, 128);
    ASSERT_TRUE (rig.loaded);
    FixedPlayHead head;
    head.playing = true;
    rig.processor->setPlayHead (&head);

    auto& model = ProcessorProbe::model (*rig.processor);
    auto& activity = ProcessorProbe::activity (*rig.processor);
    juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 128);
    juce::MidiBuffer midi;
    // Room is reserved up front so that adding events does not reallocate the MIDI buffer.
    midi.ensureSize (4096);

    // Sums the counts over every guarded processBlock call.
    rtcheck::Counts total;

    // The last hundred blocks play nothing after a sound-off: every pad
    // output falls silent and its delay passes over it.
    for (int round = 0; round < 500; ++round)
    {
        if (round == 100)
        {
            // Every pad gets another sound: the loader delivers while blocks run.
            auto changed = model.currentKit();
            // Every pad takes its neighbour's sound, so the loader has new sounds to deliver.
            std::rotate (changed.sounds.begin(), changed.sounds.begin() + 1, changed.sounds.end());
            model.change (changed);
        }

        midi.clear();
        // Eight notes per round, 16 samples apart, until round 400.
        for (int i = 0; i < 8 && round < 400; ++i)
            midi.addEvent (noteOn (36 + (round * 8 + i) % 32, 100), i * 16);

        // Sound-off every 50 rounds and at round 400, after which nothing plays.
        if (round % 50 == 49 || round == 400)
            midi.addEvent (juce::MidiMessage::allSoundOff (1), 100);

        activity.request (round % 32, 0.7f);
        // Levels cycle through 0, -3, ..., -18 dB, moving pad by pad.
        rig.setRaw (params::levelId (round % 32), (float) (round % 7) * -3.0f);
        // Pad 5 is soloed for 30 rounds out of every 90.
        rig.setRaw (params::soloId (5), round % 90 < 30 ? 1.0f : 0.0f);
        // Drive switches between 50 % and 0 every 100 rounds.
        rig.setRaw (params::driveId, round % 200 < 100 ? 50.0f : 0.0f);

        // The guard counts only what happens inside processBlock.
        rtcheck::AudioThreadGuard guard;
        rig.processor->processBlock (buffer, midi);
        const auto counts = guard.counts();
        total.allocations += counts.allocations;
        total.frees += counts.frees;
        total.locks += counts.locks;

        if (round % 20 == 0)
            juce::Thread::sleep (2); // room for the loader
    }

    EXPECT_EQ (total.allocations, 0);
    EXPECT_EQ (total.frees, 0);
    EXPECT_EQ (total.locks, 0);
    // The head is declared after the rig and destroyed first, so the processor lets go of it here.
    rig.processor->setPlayHead (nullptr);
}

TEST (PluginProcessor, PlaysTheStarterPackWhenTheVol8FolderIsEmpty)
{
    installStarterKit();
    fixtures::TempFolder empty;

    // Tries no folder, an empty folder and a missing folder; each falls back to the starter pack.
    for (const auto& root : { juce::File(), empty.root(), empty["missing"] })
    {
        PluginProcessor processor { root };
        auto& pack = ProcessorProbe::pack (processor);
        EXPECT_EQ (pack.getId(), library::starterPackId);
        EXPECT_FALSE (pack.isEmpty());

        const auto kit = ProcessorProbe::model (processor).currentKit();
        EXPECT_EQ (kit.packId, library::starterPackId);
        EXPECT_TRUE (kit.sounds[0].isNotEmpty());
        // The starter kit loads with no preset name.
        EXPECT_EQ (ProcessorProbe::model (processor).getPresetName(), "");
    }
}

TEST (PluginProcessor, AVol8FolderWithSoundsIsPlayedAsItIs)
{
    installStarterKit();
    fixtures::TempFolder vol8;
    vol8.writeAudio ("Kicks/Kick Dusty.wav");
    vol8.writeAudio ("Snares/Snare Crusty.wav");

    PluginProcessor processor { vol8.root() };
    EXPECT_EQ (ProcessorProbe::pack (processor).getId(), library::vol8PackId);
    EXPECT_EQ (ProcessorProbe::pack (processor).getFolder(), vol8.root());
    // The first sound of the folder goes to pad 0.
    EXPECT_EQ (ProcessorProbe::model (processor).currentKit().sounds[0], "Kicks/Kick Dusty.wav");
}

TEST (PluginProcessor, WithNoPackAnywhereItStartsEmpty)
{
    // A home of its own, with nothing in it, for this test only. How fast
    // hosts can build the plug-in to list it is BM_Instantiate/no_pack.
    fixtures::TempFolder home;
    const auto oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    // HOME points to an empty folder, so no pack is found under it.
    setenv ("HOME", home.root().getFullPathName().toRawUTF8(), 1);

    {
        PluginProcessor processor { library::quickPackRoot ({}) };
        EXPECT_TRUE (ProcessorProbe::pack (processor).isEmpty());
        EXPECT_EQ (ProcessorProbe::pack (processor).getId(), library::vol8PackId);
        processor.prepareToPlay (44100.0, 512);

        juce::AudioBuffer<float> buffer (66, 512);
        juce::MidiBuffer midi;
        midi.addEvent (noteOn (36), 0);
        processor.processBlock (buffer, midi);
        // With no pack, a note plays nothing.
        EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
    }

    // HOME is restored; every check above is an EXPECT, so this line is always reached.
    setenv ("HOME", oldHome.toRawUTF8(), 1);
}

TEST (PluginProcessor, TheScoreIsNoNumberWhileSoftIsOffOrTheSoundIsUnscored)
{
    ProcessorRig rig;
    const auto score = ProcessorProbe::score (*rig.processor);
    ASSERT_TRUE (score != nullptr);
    const auto someSound = ProcessorProbe::model (*rig.processor).currentKit().sounds[0];

    rig.setRaw (params::softLevelId, 0.0f);
    // The score is NaN while soft is off, and a NaN soft level counts as off.
    EXPECT_TRUE (std::isnan (score (someSound)));

    rig.setRaw (params::softLevelId, notANumber);
    EXPECT_TRUE (std::isnan (score (someSound)));

    rig.setRaw (params::softLevelId, 2.0f);
    // With soft on, a sound that is not in the pack still scores NaN.
    EXPECT_TRUE (std::isnan (score ("Kicks/Not In The Pack.wav")));
}

TEST (PluginProcessor, HasOneNamelessProgramAndTheFixedIdentity)
{
    PluginProcessor processor { juce::File() };
    EXPECT_EQ (processor.getName(), "ZVR-1");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Changing or renaming a program has no effect.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");

    for (const int index : { -1, 0, 1, 100 })
        EXPECT_EQ (processor.getProgramName (index), "");

    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getParameters().size(), 98);
}
} // namespace pluginprocessortest
} // namespace
