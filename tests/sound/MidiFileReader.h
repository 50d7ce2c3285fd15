// A strict reader of Standard MIDI Files, written apart from the generator so
// the tests check the files against the format rather than against the writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundTest {

struct MidiNoteOn {
    int64_t tick;
    int channel; // 1 to 16
    int key;
    int velocity;
};

struct MidiTrack {
    int64_t endTick = 0; // the tick of its end-of-track event
    std::vector<MidiNoteOn> noteOns;       // velocity > 0 only
    int openNotesAtEnd = 0;                // keys still down at end-of-track
    std::vector<int> channelsWithAllNotesOffAtEnd;
    std::vector<int> channelsUsed;
};

struct MidiFile {
    int format = 0;
    int division = 0;                                   // ticks per quarter note
    std::vector<std::pair<int64_t, int>> tempos;        // tick, microseconds per quarter
    int beatsPerBar = 4, beatUnit = 4;                  // the first time signature
    bool meterSeen = false;
    std::vector<MidiTrack> tracks;

    int64_t endTick() const;
    double secondsAt(int64_t tick) const;
    int64_t barTicks() const { return int64_t(division) * 4 * beatsPerBar / beatUnit; }
};

// Throws std::runtime_error with the reason when the bytes are not a well-formed file.
MidiFile readMidi(const std::vector<uint8_t>& bytes);

std::vector<uint8_t> readBytes(const std::string& path);

} // namespace SoundTest
