// The small pieces of score notation: pitches, lengths and chord symbols.
#include "Score.h"

#include <array>
#include <cctype>
#include <string>

namespace SoundGen {

namespace {

// Maps a note letter, in either case, to its semitone above C (C 0, D 2 ... B 11) and returns -1
// for anything else, which both pitch readers use to reject a token.
int letterClass(char c)
{
    switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

// Rounds the quotient toward minus infinity rather than toward zero: floorDiv(-1, 4) gives q = 0,
// the remainder -1 is nonzero and the signs differ, so q becomes -1.
int floorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Returns the lowest key at or above `low` with the given pitch class; the "+ 12) % 12" keeps a
// negative difference in range. For A (9) with low 48: (9 - 48) % 12 = -3, then 9, so the key is
// 57.
int keyAtOrAbove(int pitchClass, int low)
{
    int key = low + ((pitchClass - low) % 12 + 12) % 12;
    return key;
}

// `intervals` are semitones above the root; only the first `count` are used, and the zeros after
// them are padding.
struct Quality {
    std::string_view suffix;
    std::array<int, 4> intervals;
    int count;
};

// Longest suffixes first, so "m7b5" is not read as "m".
constexpr Quality Qualities[] = {
    {"m7b5", {0, 3, 6, 10}, 4},
    {"mmaj7", {0, 3, 7, 11}, 4},
    {"7sus4", {0, 5, 7, 10}, 4},
    {"maj7", {0, 4, 7, 11}, 4},
    {"dim7", {0, 3, 6, 9}, 4},
    {"sus4", {0, 5, 7, 0}, 3},
    {"sus2", {0, 2, 7, 0}, 3},
    {"add9", {0, 2, 4, 7}, 4}, // the ninth sits a step above the root
    {"dim", {0, 3, 6, 0}, 3},
    {"aug", {0, 4, 8, 0}, 3},
    {"m7", {0, 3, 7, 10}, 4},
    {"m6", {0, 3, 7, 9}, 4},
    {"7", {0, 4, 7, 10}, 4},
    {"6", {0, 4, 7, 9}, 4},
    {"5", {0, 7, 0, 0}, 2},
    {"m", {0, 3, 7, 0}, 3},
    {"", {0, 4, 7, 0}, 3},
};

// Reads a pitch class at the front of `s` ("C", "F#", "Bb"); returns characters used.
size_t readPitchClass(std::string_view s, int& pitchClass)
{
    // Reads nothing and leaves `pitchClass` untouched when no letter is found, so callers must
    // check that characters were used.
    if (s.empty() || letterClass(s[0]) < 0)
        return 0;
    pitchClass = letterClass(s[0]);
    size_t i = 1;
    // Here every 'b' is a flat and accidentals add up, so "Bb" gives 11 - 1 = 10 and "Cb" gives
    // -1, which the next step wraps to 11.
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        pitchClass += s[i] == '#' ? 1 : -1;
        ++i;
    }
    pitchClass = (pitchClass % 12 + 12) % 12;
    return i;
}

} // namespace

int parsePitch(std::string_view token)
{
    if (token.empty() || letterClass(token[0]) < 0)
        throw std::invalid_argument("not a note: " + std::string(token));
    // The key is (octave + 1) * 12 + semitones, with the accidental left unwrapped: "C4" is 60,
    // "F#3" is 54 and "Cb4" is 59, the same key as B3.
    int semis = letterClass(token[0]);
    size_t i = 1;
    while (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
        // "b" after the letter is a flat only when an octave number still follows.
        if (token[i] == 'b' && (i + 1 >= token.size()))
            break;
        semis += token[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= token.size())
        throw std::invalid_argument("note without octave: " + std::string(token));
    int octave = 0;
    bool negative = false;
    // A leading minus allows octave -1, whose C is key 0; a bare "-" is still rejected below.
    if (token[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= token.size())
        throw std::invalid_argument("note without octave: " + std::string(token));
    for (; i < token.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i])))
            throw std::invalid_argument("bad octave in note: " + std::string(token));
        octave = octave * 10 + (token[i] - '0');
    }
    if (negative)
        octave = -octave;
    int key = (octave + 1) * 12 + semis;
    // Only keys 0 to 127 pass, so "G9" (127) is accepted and "G#9" (128) is not.
    if (key < 0 || key > 127)
        throw std::invalid_argument("note out of MIDI range: " + std::string(token));
    return key;
}

int parseLength(std::string_view token)
{
    if (token.empty())
        throw std::invalid_argument("empty length");
    // A length is a denominator of a whole note with optional dots, and '+' adds parts: "2." is
    // TicksPerWhole/2 plus a quarter of it, and "4+8" is a quarter plus an eighth. A trailing '+'
    // leaves an empty part, which is rejected.
    int total = 0;
    size_t start = 0;
    while (start <= token.size()) {
        size_t plus = token.find('+', start);
        std::string_view part = token.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        int dots = 0;
        while (!part.empty() && part.back() == '.') {
            ++dots;
            part.remove_suffix(1);
        }
        int denominator = 0;
        if (part.empty())
            throw std::invalid_argument("bad length: " + std::string(token));
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                throw std::invalid_argument("bad length: " + std::string(token));
            denominator = denominator * 10 + (c - '0');
            // Stopping as soon as the denominator passes TicksPerWhole keeps long digit strings
            // from growing it, since any such note would be shorter than one tick.
            if (denominator > TicksPerWhole)
                throw std::invalid_argument("length too short: " + std::string(token));
        }
        // The denominator must divide TicksPerWhole so the length is a whole number of ticks; "0"
        // is rejected here.
        if (denominator == 0 || TicksPerWhole % denominator != 0)
            throw std::invalid_argument("length does not fit the tick grid: " + std::string(token));
        int ticks = TicksPerWhole / denominator;
        int add = ticks;
        for (int d = 0; d < dots; ++d) {
            // Each dot adds half of what the previous dot added; an odd amount cannot be halved on
            // the grid.
            if (add % 2 != 0)
                throw std::invalid_argument("dotted length does not fit the tick grid: " + std::string(token));
            add /= 2;
            ticks += add;
        }
        total += ticks;
        if (plus == std::string_view::npos)
            break;
        start = plus + 1;
    }
    return total;
}

Chord parseChord(std::string_view symbol)
{
    Chord chord;
    std::string_view rest = symbol;
    std::string_view slash;
    // Everything after the first '/' is the bass; "C/" leaves it empty, and the bass then stays
    // the root.
    if (size_t s = rest.find('/'); s != std::string_view::npos) {
        slash = rest.substr(s + 1);
        rest = rest.substr(0, s);
    }
    // The root must be a capital letter, so the chord's letters cannot be confused with a
    // lowercase note name.
    if (rest.empty() || !std::isupper(static_cast<unsigned char>(rest[0])))
        throw std::invalid_argument("chord must start with a capital letter: " + std::string(symbol));
    size_t used = readPitchClass(rest, chord.root);
    std::string_view suffix = rest.substr(used);
    const Quality* found = nullptr;
    for (const Quality& q : Qualities) {
        // The suffix must match one entry exactly, and an empty suffix matches the major triad.
        if (suffix == q.suffix) {
            found = &q;
            break;
        }
    }
    if (!found)
        throw std::invalid_argument("unknown chord quality: " + std::string(symbol));
    // Only `count` intervals are copied, so "5" gives {0, 7}, and every chord has at least two
    // tones.
    chord.intervals.assign(found->intervals.begin(), found->intervals.begin() + found->count);
    chord.bass = chord.root;
    if (!slash.empty()) {
        int bass = 0;
        // The whole text after the slash must be one pitch class such as "E" or "Bb".
        if (readPitchClass(slash, bass) != slash.size())
            throw std::invalid_argument("bad bass note in chord: " + std::string(symbol));
        chord.bass = bass;
    }
    return chord;
}

// Indices count from 1 and wrap into octaves. For Am7 ({0, 3, 7, 10}) with low 48, index 5 gives k
// = 4, octave 1 and interval 0, so 57 + 12 = 69. Index 0 gives k = -1, octave -1 and interval 10,
// so 57 + 10 - 12 = 55, the seventh below the root. This needs a non-empty `intervals`, which
// parseChord always gives.
int Chord::tone(int index, int low) const
{
    const int n = static_cast<int>(intervals.size());
    const int k = index - 1;
    const int octave = floorDiv(k, n);
    const int which = k - octave * n;
    return keyAtOrAbove(root, low) + intervals[which] + 12 * octave;
}

// The bass is placed from `low` on its own, not below the root: C/E with low 48 puts the root at
// 48 and the bass at 52.
int Chord::bassKey(int low) const
{
    return keyAtOrAbove(bass, low);
}

} // namespace SoundGen
