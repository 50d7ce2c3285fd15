#pragma once
// Whether the MIDI synthesizer can read a MIDI file at all.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Why the synthesizer could never play this MIDI file, "" when it reads
// through. The synthesizer reads the whole file only when a play starts, and
// gives up with a line on standard error at a broken header, SMPTE time, a
// track cut short, an event without a status or a malformed meta event; at
// a tempo of 0 it plays the whole track in no time. Either way the track
// ends at once, and the game's loop would start it again on its next tick.
// This makes the same checks on the bytes, before the first play.
std::string MidiFileProblem(const std::vector<std::uint8_t>& bytes);

}  // namespace platform
