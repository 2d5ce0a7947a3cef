// Opens and decodes sound files as the kit loader does, and says what each
// came to and how long it took: for measuring the sound-file readers on real
// or made-up files. `--write` writes the sounds the decode benchmark
// measures (a drum loop as FLAC, Ogg Vorbis and WAV; 50 s unless told).
//
//     zvr_decode_sound <file> [file ...]
//     zvr_decode_sound --write <folder> [seconds]

#include <kit/SoundDecoder.h>
#include <library/SoundFile.h>

#include <support/Fixtures.h>

#include <chrono>
#include <iomanip>
#include <iostream>

namespace
{
double millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

const char* nameOf (kit::DecodedSound::Outcome outcome)
{
    switch (outcome)
    {
        case kit::DecodedSound::Outcome::sound:
            return "sound";
        case kit::DecodedSound::Outcome::unreadable:
            return "unreadable";
        case kit::DecodedSound::Outcome::stopped:
            return "stopped";
    }

    return "?";
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2 || (juce::String (argv[1]) == "--write" && argc != 3 && argc != 4))
    {
        std::cerr << "usage: zvr_decode_sound <file> [file ...]\n"
                     "       zvr_decode_sound --write <folder> [seconds]\n";
        return 2;
    }

    if (juce::String (argv[1]) == "--write")
    {
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
        const auto seconds = argc == 4 ? juce::String (argv[3]).getDoubleValue() : 50.0;
        const auto files = seconds > 0.0 && folder.createDirectory() ? fixtures::writeMeasuredSounds (folder, seconds) : std::vector<juce::File> {};

        for (const auto& file : files)
            std::cout << file.getFullPathName() << "\n";

        return files.empty() ? 1 : 0;
    }

    std::cout << std::fixed << std::setprecision (1);

    for (int i = 1; i < argc; ++i)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]);

        // Opening alone, as the pack's character thread does before it reads.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        auto start = std::chrono::steady_clock::now();
        const auto opened = library::openSoundFile (formats, file) != nullptr;
        const auto openMs = millisecondsSince (start);

        juce::AudioBuffer<float> audio;
        start = std::chrono::steady_clock::now();
        const auto decoded = kit::decodeSound (file, audio, []
                                               { return false; });
        const auto decodeMs = millisecondsSince (start);

        std::cout << argv[i] << ": " << (opened ? "opens" : "refused") << " in " << openMs << " ms; " << nameOf (decoded.outcome);

        if (decoded.outcome == kit::DecodedSound::Outcome::sound)
            std::cout << ", " << audio.getNumChannels() << " channels of " << audio.getNumSamples() << " frames at " << decoded.sampleRate << " Hz";

        std::cout << ", open and decode in " << decodeMs << " ms\n";
    }

    return 0;
}
