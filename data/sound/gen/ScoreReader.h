// The inside of the score reader: what a score is made of once read, before it
// is played out into notes. Only Score*.cpp include this.
#pragma once

#include "Score.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace SoundGen::ScoreText {

struct Token {
    std::string text;
    int line = 0;
};

// One statement: its first word, the words after it on its line, and each
// indented line below it.
struct Statement {
    std::string keyword;
    std::vector<Token> head;
    std::vector<std::vector<Token>> body;
    int line = 0;
};

struct ToneRef {
    bool bass = false; // the chord's lowest note rather than a chord tone
    int index = 1;
    int octave = 0;
};

struct PatternStep {
    enum Kind { Rest, Hold, Tones } kind = Rest;
    std::vector<ToneRef> tones;
    bool accent = false;
};

struct Pattern {
    int step = TicksPerQuarter;
    std::vector<PatternStep> steps;
    int length() const { return step * static_cast<int>(steps.size()); }
};

struct LineNote {
    int start = 0;
    int length = 0;
    std::vector<int> pitches;
    int loudness = 100; // percent of the row's velocity
    bool accent = false;
};

struct Line {
    std::vector<LineNote> notes;
    int length = 0;
};

struct DrumRow {
    int key = 36;
    std::string cells;
};

struct DrumGrid {
    int step = TicksPerWhole / 16;
    std::vector<DrumRow> rows;
    int length() const { return rows.empty() ? 0 : step * static_cast<int>(rows[0].cells.size()); }
};

struct ChordSpan {
    int start = 0;
    int length = 0;
    Chord chord;
};

struct VoiceRow {
    std::string voice;
    std::vector<Token> items;
    std::optional<int> velocity;
    int octave = 0;
    int line = 0;
};

struct Section {
    std::vector<ChordSpan> chords;
    std::vector<VoiceRow> rows;
    int length = 0;
};

class Reader {
public:
    Song read(std::string_view text);

private:
    void readVoice(const Statement& s);
    void readPattern(const Statement& s);
    void readDrums(const Statement& s);
    void readLine(const Statement& s);
    void readSection(const Statement& s);
    std::vector<ChordSpan> readChords(const std::vector<Token>& words, int line);
    void renderSection(const Section& sec, int at);
    void renderPattern(Voice& v, const Pattern& p, const Section& sec, int pos, int at, int vel, int octave);
    void renderLine(Voice& v, const Line& l, int at, int vel, int octave);
    void renderDrums(Voice& v, const DrumGrid& g, int at, int vel);
    int itemLength(const Token& item, const Voice& v) const;
    Voice& voiceNamed(const std::string& name, int line);

    Song song_;
    int rowLine_ = 0; // the section row being played, for error messages
    std::map<std::string, Pattern> patterns_;
    std::map<std::string, Line> lines_;
    std::map<std::string, DrumGrid> drums_;
    std::map<std::string, Section> sections_;
};

} // namespace SoundGen::ScoreText
