#include "Fixtures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fixtures
{

juce::AudioBuffer<float> synthesise (const AudioSpec& audioSpec)
{
    juce::AudioBuffer<float> audio (juce::jmax (1, audioSpec.channels), juce::jmax (0, audioSpec.lengthSamples));
    const auto& s = audioSpec.signal;
    const auto twoPi = juce::MathConstants<double>::twoPi;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        juce::Random random (s.seed + channel);
        auto* out = audio.getWritePointer (channel);

        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto t = i / audioSpec.sampleRate;
            double value = 0.0;

            switch (s.kind)
            {
                case Signal::Kind::sine:
                    value = std::sin (twoPi * s.frequency * t);
                    break;
                case Signal::Kind::noise:
                    value = random.nextDouble() * 2.0 - 1.0;
                    break;
                case Signal::Kind::impulse:
                    value = i == 0 ? 1.0 : 0.0;
                    break;
                case Signal::Kind::decay:
                    value = std::sin (twoPi * s.frequency * t) * std::exp (-t / s.decaySeconds);
                    break;
                case Signal::Kind::constant:
                    value = 1.0;
                    break;
            }

            out[i] = (float) (value * s.amplitude);
        }
    }

    return audio;
}

bool writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());

    if (format == nullptr)
        format = formats.getDefaultFormat();

    file.getParentDirectory().createDirectory();
    file.deleteFile();

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(),
                                                                              sampleRate,
                                                                              (unsigned int) audio.getNumChannels(),
                                                                              bitsPerSample,
                                                                              {},
                                                                              0));
    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns the stream now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

TempFolder::TempFolder()
{
    // mkdtemp picks and creates the name in one step: test programs run in
    // parallel and must never share (and then delete) each other's folders.
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("zvr-fixture-XXXXXX")
                       .getFullPathName()
                       .toStdString();

    if (mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder");

    folder = juce::File (juce::String::fromUTF8 (pattern.c_str()));
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively (false);
}

juce::File TempFolder::makeFolder (const juce::String& relativePath) const
{
    auto child = folder.getChildFile (relativePath);
    child.createDirectory();
    return child;
}

void makeFiles (const juce::File& folder, const juce::StringArray& relativePaths)
{
    for (const auto& path : relativePaths)
    {
        const auto target = folder.getChildFile (path);
        const auto made = path.isEmpty() || path.endsWithChar ('/') ? target.createDirectory() : target.create();

        if (made.failed())
            throw std::runtime_error ((path + ": " + made.getErrorMessage()).toStdString());
    }
}

void TempFolder::makeFiles (const juce::StringArray& relativePaths) const
{
    fixtures::makeFiles (folder, relativePaths);
}

void TempFolder::makeFiles (std::initializer_list<const char*> relativePaths) const
{
    juce::StringArray paths;

    for (auto* path : relativePaths)
        paths.add (path);

    makeFiles (paths);
}

std::vector<HugeNonSound> hugeNonSounds()
{
    juce::MemoryBlock noise (1 << 20);
    juce::Random (5).fillBitsRandomly (noise.getData(), noise.getSize());

    const unsigned char hollowAiff[] = { 'F', 'O', 'R', 'M', 0x7f, 0xff, 0xff, 0xff, 'A', 'I', 'F', 'F' };

    return {
        { "Zeros.wav", {} },
        { "Noise.wav", noise },
        { "Hollow.aif", juce::MemoryBlock (hollowAiff, sizeof (hollowAiff)) },
    };
}

juce::File TempFolder::writeSparse (const juce::String& relativePath, const juce::MemoryBlock& head, juce::int64 size) const
{
    auto file = folder.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();

    // Not File::replaceWithData: it deletes the file when there are no bytes.
    std::ofstream out (file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
    out.write (static_cast<const char*> (head.getData()), (std::streamsize) head.getSize());
    out.close();

    if (! out)
        throw std::runtime_error ((relativePath + ": cannot write").toStdString());

    // Growing a file leaves a hole: the zeros take no disk.
    std::error_code error;
    std::filesystem::resize_file (file.getFullPathName().toStdString(), (std::uintmax_t) size, error);

    if (error)
        throw std::runtime_error ((relativePath + ": " + error.message()).toStdString());

    return file;
}

juce::File TempFolder::writeAudio (const juce::String& relativePath, const AudioSpec& audioSpec) const
{
    auto file = folder.getChildFile (relativePath);
    writeAudioFile (file, synthesise (audioSpec), audioSpec.sampleRate, audioSpec.bitsPerSample);
    return file;
}

} // namespace fixtures
