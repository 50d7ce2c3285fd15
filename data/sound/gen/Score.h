// The music of the game is written as small text scores (data/sound/songs/*.song).
// This module turns one score into timed notes per voice; Smf writes them out.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace SoundGen {

// Ticks per quarter note. 480 divides evenly by every note length the scores
// use, triplets included.
inline constexpr int TicksPerQuarter = 480;
inline constexpr int TicksPerWhole = 4 * TicksPerQuarter;
inline constexpr int DrumChannel = 10;

// A score mistake, with the line it was found on.
class ScoreError : public std::runtime_error {
public:
    ScoreError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

struct Note {
    int start = 0;     // ticks from the top of the song
    int length = 0;    // ticks the key is held
    int pitch = 60;    // MIDI key
    int velocity = 90;
};

struct Voice {
    std::string name;
    int channel = 1;   // 1 to 16; 10 is the drum kit
    int program = 0;   // General MIDI program, 0-based
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
    int velocity = 90; // loudness of an unaccented note
    int gate = 92;     // percent of each step the key stays down
    int low = 48;      // chord roots of patterns land at or above this key
    std::vector<Note> notes;
};

struct Song {
    std::string title;
    double tempo = 120;   // quarter notes per minute
    int beatsPerBar = 4;
    int beatUnit = 4;
    int length = 0;       // ticks; always a whole number of bars
    std::vector<Voice> voices;

    int barTicks() const { return TicksPerWhole * beatsPerBar / beatUnit; }
    double seconds() const { return length / double(TicksPerQuarter) * 60.0 / tempo; }
};

// Reads a whole score. Throws ScoreError on anything it cannot make sense of,
// including bars that do not add up.
Song parseScore(std::string_view text);

// Building blocks, exposed so their rules can be pinned by tests.
int parsePitch(std::string_view token);       // "c4" = 60, "f#3", "bb2"; throws std::invalid_argument
int parseLength(std::string_view token);      // "4" = quarter, "8.", "12" (triplet eighth), "2+8"

struct Chord {
    int root = 0;               // pitch class, 0 = C
    int bass = 0;               // pitch class of the lowest note (the slash note, else the root)
    std::vector<int> intervals; // semitones above the root, ascending, within one octave
    // Key of chord tone `index` counting from 1 = the root placed at or above `low`;
    // 0 and below count down from it. Tones repeat an octave up past the last interval.
    int tone(int index, int low) const;
    int bassKey(int low) const;
};
Chord parseChord(std::string_view symbol);    // "C", "F#m7", "Bb/D", "Gsus4"; throws std::invalid_argument

} // namespace SoundGen
