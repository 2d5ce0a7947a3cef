#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <vector>

namespace library
{

// JUCE's WAV and AIFF readers trust the sizes in a file's metadata chunks
// (markers, cue labels, broadcast and loop information, iXML): a cue-label
// list cut short by an interrupted copy walks for ever, a size of 4 GiB
// reserves 4 GiB, and some records are read past their end. The sound needs
// none of it, so the readers get to see only the chunks that describe and
// hold the audio; every other chunk reads as filler, which they skip.

// The starts of the chunks a reader is to skip in a RIFF or RF64 WAVE file
// or a FORM AIFF/AIFC file, found by walking its top-level chunk list the
// way the readers do. Every step moves forward and stops at the end of the
// file, so the walk takes time bounded by the file's size; a file of more
// chunks than any sound file holds, or whose chunk list cannot be read to
// its end, or whose format chunk is too short for the record the reader
// takes from it, gives nothing (refuse it). Other files have no chunks to
// skip.
std::optional<std::vector<juce::int64>> chunksToSkip (juce::InputStream& file);

// `file` with the type of each chunk starting at `chunkStarts` (ascending)
// reading as "JUNK"; every other byte, the position and the length are the
// file's.
std::unique_ptr<juce::InputStream> withChunksSkipped (std::unique_ptr<juce::InputStream> file, std::vector<juce::int64> chunkStarts);

} // namespace library
