#include <kit/SoundDecoder.h>

#include <support/Fixtures.h>

#include <gtest/gtest.h>

#include <iostream>

namespace
{
namespace libsndfiletest
{
namespace
{
// Reads every sound file of a folder with libsndfile and compares its first
// two channels with the loader's samples in "<file>.f32" (float32, frame by
// frame), or notes that the loader refused it ("<file>.refused"). Files named
// "whole ..." must agree sample for sample, files named "near ..." (lossy
// streams, which each decoder reconstructs with its own float arithmetic)
// frame for frame within float rounding; for the others it says where
// libsndfile plays what the loader refuses.
constexpr const char* compare = R"(
import os, sys
import numpy, soundfile
folder, failed = sys.argv[1], 0
for name in sorted(os.listdir(folder)):
    if name.endswith(('.f32', '.refused')):
        continue
    path = os.path.join(folder, name)
    try:
        theirs = soundfile.read(path, dtype='float32', always_2d=True)[0][:, :2]
    except Exception:
        theirs = None
    if os.path.exists(path + '.refused'):
        if theirs is not None and len(theirs) > 0:
            print('libsndfile plays %d frames, the loader refuses: %s' % (len(theirs), name))
        if name.startswith(('whole', 'near')):
            print('REFUSED ' + name); failed += 1
        continue
    ours = numpy.fromfile(path + '.f32', dtype='<f4')
    ours = ours.reshape(-1, theirs.shape[1] if theirs is not None else 1)
    strict = name.startswith(('whole', 'near'))
    if theirs is None:
        print('libsndfile refuses, the loader plays %d frames: %s' % (len(ours), name))
    elif theirs.shape != ours.shape:
        print('%s %s: libsndfile %s, the loader %s' % ('DIFFER' if strict else 'differs', name, theirs.shape, ours.shape))
        failed += strict
    elif name.startswith('near') and not numpy.allclose(theirs, ours, rtol=0, atol=1e-6):
        print('DIFFER %s: by up to %g' % (name, numpy.abs(theirs - ours).max()))
        failed += 1
    elif not name.startswith('near') and not numpy.array_equal(theirs, ours):
        print('%s %s: samples' % ('DIFFER' if strict else 'differs', name))
        failed += strict
print('%d whole or near files differ' % failed)
sys.exit(1 if failed else 0)
)";

bool hasLibsndfile()
{
    juce::ChildProcess python;
    return python.start (juce::StringArray { "/usr/bin/python3", "-c", "import numpy, soundfile" }) && python.waitForProcessToFinish (30000) && python.getExitCode() == 0;
}

void writeDecoded (const juce::File& file)
{
    juce::AudioBuffer<float> audio;

    if (kit::decodeSound (file, audio, []
                          { return false; })
            .outcome
        != kit::DecodedSound::Outcome::sound)
    {
        file.getSiblingFile (file.getFileName() + ".refused").create();
        return;
    }

    juce::MemoryOutputStream out;

    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int c = 0; c < audio.getNumChannels(); ++c)
            out.writeFloat (audio.getSample (c, i));

    file.getSiblingFile (file.getFileName() + ".f32").replaceWithData (out.getData(), out.getDataSize());
}
} // namespace

TEST (Libsndfile, ReadsEveryWholeSoundAsTheLoaderPlaysIt)
{
    if (! hasLibsndfile())
        GTEST_SKIP() << "python3-soundfile is not installed (scripts/setup.sh installs it)";

    const fixtures::TempFolder temp;

    for (const auto& seed : fixtures::seedSounds())
        temp.writeSparse ("whole " + juce::String (seed.name), seed.bytes, (juce::int64) seed.bytes.getSize());

    fixtures::AudioSpec noise;
    noise.channels = 2;
    noise.bitsPerSample = 16;
    noise.signal.kind = fixtures::Signal::Kind::noise;
    const auto flac = temp.writeAudio ("whole FLAC.flac", noise);

    // Both pass over an ID3v2 tag before "fLaC" (libsndfile 1.2 not over a
    // tag's footer).
    juce::MemoryBlock flacBytes;
    ASSERT_TRUE (flac.loadFileAsData (flacBytes));
    const auto tagged = fixtures::withId3v2Tag (flacBytes);
    temp.writeSparse ("whole FLAC after an ID3v2 tag.flac", tagged, (juce::int64) tagged.getSize());

    // Silence longer than two of the decoder's chunks between two hits.
    fixtures::AudioSpec twoHits;
    twoHits.channels = 2;
    twoHits.lengthSamples = 176400;
    twoHits.signal.kind = fixtures::Signal::Kind::decay;
    const auto gap = fixtures::hitsAt (twoHits, { 0, 165000 }, 11025);
    fixtures::writeAudioFile (temp["whole FLAC with a gap.flac"], gap, twoHits.sampleRate);
    fixtures::writeAudioFile (temp["near Ogg with a gap.ogg"], gap, twoHits.sampleRate);

    // libsndfile plays a chained Ogg's first stream, with its channels.
    auto first = twoHits;
    first.lengthSamples = 44100;
    auto second = first;
    second.channels = 1;
    const auto chain = fixtures::chainedOgg (fixtures::hitsAt (first, { 0, 22050 }, 11025), fixtures::synthesise (second), first.sampleRate);
    temp.writeSparse ("near chained Ogg, stereo then mono.ogg", chain, (juce::int64) chain.getSize());

    int damaged = 0;

    for (const auto& [seed, damage, bytes] : fixtures::damagedHeaders())
        temp.writeSparse (juce::String (damaged++) + " " + juce::File::createLegalFileName (damage) + (seed.bigEndian ? ".aif" : ".wav"), bytes, (juce::int64) bytes.getSize());

    for (const auto& file : temp.root().findChildFiles (juce::File::findFiles, false))
        writeDecoded (file);

    juce::ChildProcess python;
    ASSERT_TRUE (python.start (juce::StringArray { "/usr/bin/python3", "-c", compare, temp.root().getFullPathName() }));
    const auto report = python.readAllProcessOutput();
    std::cout << report;

    // The output can end before the process does, and an exit code asked for
    // before the end reads as 0.
    ASSERT_TRUE (python.waitForProcessToFinish (60000));
    EXPECT_EQ (python.getExitCode(), 0u) << report;
}
} // namespace libsndfiletest
} // namespace
