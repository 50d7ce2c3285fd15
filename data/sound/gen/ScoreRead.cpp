// Reads a score: voices, accompaniment patterns, drum grids, written lines,
// sections that put them over chords, and the form that strings sections together.
#include "ScoreReader.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace SoundGen::ScoreText {

namespace {

// Splits one line on whitespace. '|' always becomes a word of its own, even inside "Am|F". A '#'
// that starts a word ends the line as a comment, while one inside a word, as in "F#", stays. Each
// word keeps its line number.
std::vector<Token> splitWords(const std::string& text, int line)
{
    std::vector<Token> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty())
            words.push_back({word, line});
        word.clear();
    };
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            flush();
        } else if (c == '#' && word.empty()) {
            break; // a comment; '#' inside a word is a sharp
        } else if (c == '|') {
            flush();
            words.push_back({"|", line});
        } else {
            word += c;
        }
    }
    flush();
    return words;
}

// An unindented line starts a statement: its first word is the keyword and the rest is the head.
// Indented lines are added as body rows to the statement above. Blank and comment-only lines are
// skipped, even when indented, so they never count as orphaned body rows. Line numbers count every
// line from 1.
std::vector<Statement> splitStatements(std::string_view text)
{
    std::vector<Statement> out;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        std::vector<Token> words = splitWords(raw, line);
        if (words.empty())
            continue;
        // Indentation is judged only by the line's first raw character.
        bool indented = !raw.empty() && std::isspace(static_cast<unsigned char>(raw[0]));
        if (indented) {
            if (out.empty())
                throw ScoreError(line, "indented line with no statement above it");
            out.back().body.push_back(std::move(words));
        } else {
            Statement s;
            s.keyword = words.front().text;
            s.head.assign(words.begin() + 1, words.end());
            s.line = line;
            out.push_back(std::move(s));
        }
    }
    return out;
}

// The whole token must be a number within [lo, hi]. Failures from stoi (no digits, out of int
// range), trailing text as in "12abc", and values out of range all end in the same ScoreError
// carrying the token's line.
int toInt(const Token& t, int lo, int hi)
{
    try {
        size_t used = 0;
        int v = std::stoi(t.text, &used);
        if (used != t.text.size() || v < lo || v > hi)
            throw std::invalid_argument("");
        return v;
    } catch (const std::exception&) {
        throw ScoreError(t.line, "expected a whole number from " + std::to_string(lo) + " to " +
                                     std::to_string(hi) + ", found '" + t.text + "'");
    }
}

// Runs `f` and returns its result, turning the invalid_argument thrown by parsePitch, parseLength
// and parseChord into a ScoreError on `line`; other exceptions pass through.
template <class F>
auto guarded(int line, F&& f)
{
    try {
        return f();
    } catch (const std::invalid_argument& e) {
        throw ScoreError(line, e.what());
    }
}

// Writes a tick count as quarter notes for error messages, with any remainder as a fraction of
// TicksPerQuarter that is not reduced.
std::string quarters(int ticks)
{
    std::string whole = std::to_string(ticks / TicksPerQuarter);
    const int rest = ticks % TicksPerQuarter;
    return rest == 0 ? whole : whole + " and " + std::to_string(rest) + "/" + std::to_string(TicksPerQuarter);
}

// Splits "c5:8" into "c5" and the length "8"; an absent length keeps `current`.
std::string_view splitLength(std::string_view token, int line, int& current)
{
    // Without a colon the token is only a pitch and `current` keeps the previous length. With one,
    // the new length is stored in `current`, so later notes carry it on.
    size_t colon = token.find(':');
    if (colon == std::string_view::npos)
        return token;
    current = guarded(line, [&] { return parseLength(token.substr(colon + 1)); });
    return token.substr(0, colon);
}

// Gathers "[c5 e5 g5]:4" spread over several words into one.
std::vector<Token> joinBrackets(const std::vector<Token>& words)
{
    std::vector<Token> out;
    for (size_t i = 0; i < words.size(); ++i) {
        Token t = words[i];
        // A word with '[' absorbs the following words, '|' included, until one contains ']'. Since
        // this runs on flattened rows, a stack may span several lines. A word holding both
        // brackets stays as it is, and nested brackets are not tracked.
        if (t.text.find('[') != std::string::npos) {
            while (t.text.find(']') == std::string::npos) {
                if (++i >= words.size())
                    throw ScoreError(t.line, "'[' without ']'");
                t.text += ' ' + words[i].text;
            }
        }
        out.push_back(t);
    }
    return out;
}

std::vector<Token> flatten(const Statement& s, size_t skipHead)
{
    // Skipping is clamped to the head's size, so a short head gives no head words rather than a
    // bad range.
    std::vector<Token> all(s.head.begin() + std::min(skipHead, s.head.size()), s.head.end());
    for (const auto& row : s.body)
        all.insert(all.end(), row.begin(), row.end());
    return joinBrackets(all);
}

// ---- what a section is made from ----

constexpr std::pair<std::string_view, int> DrumKeys[] = {
    {"kick", 36},  {"kick2", 35},   {"rim", 37},    {"snare", 38},  {"clap", 39},   {"snare2", 40},
    {"floor", 41}, {"hat", 42},     {"tomlo", 45},  {"pedal", 44},  {"open", 46},   {"tommid", 47},
    {"tomhi", 50}, {"crash", 49},   {"ride", 51},   {"china", 52},  {"bell", 53},   {"tamb", 54},
    {"splash", 55}, {"cowbell", 56}, {"crash2", 57}, {"bongo", 60},  {"conga", 63},  {"timbale", 65},
    {"cabasa", 69}, {"shaker", 70}, {"clave", 75},  {"block", 76},  {"triangle", 81},
};

int drumKey(const Token& t)
{
    // Names are tried first. A word starting with a digit is taken as a raw key from 27 to 87, and
    // a digit word with trailing letters fails in toInt.
    for (auto [name, key] : DrumKeys)
        if (t.text == name)
            return key;
    if (!t.text.empty() && std::isdigit(static_cast<unsigned char>(t.text[0])))
        return toInt(t, 27, 87);
    throw ScoreError(t.line, "unknown drum '" + t.text + "'");
}

} // namespace

Voice& Reader::voiceNamed(const std::string& name, int line)
{
    // Returns a reference into `song_.voices`; this stays valid while rendering because read adds
    // all voices in its first pass, before any section is played.
    for (Voice& v : song_.voices)
        if (v.name == name)
            return v;
    throw ScoreError(line, "no voice called '" + name + "'");
}

void Reader::readVoice(const Statement& s)
{
    if (s.head.empty())
        throw ScoreError(s.line, "voice needs a name");
    Voice v;
    v.name = s.head[0].text;
    // Settings come as key/value pairs after the name; an odd word at the end has no value. A
    // repeated key overrides the earlier one.
    for (size_t i = 1; i < s.head.size(); i += 2) {
        if (i + 1 >= s.head.size())
            throw ScoreError(s.line, "'" + s.head[i].text + "' needs a value");
        const std::string& key = s.head[i].text;
        const Token& value = s.head[i + 1];
        if (key == "channel") v.channel = toInt(value, 1, 16);
        else if (key == "program") v.program = toInt(value, 0, 127);
        else if (key == "volume") v.volume = toInt(value, 0, 127);
        else if (key == "pan") v.pan = toInt(value, 0, 127);
        else if (key == "reverb") v.reverb = toInt(value, 0, 127);
        else if (key == "chorus") v.chorus = toInt(value, 0, 127);
        else if (key == "velocity") v.velocity = toInt(value, 1, 127);
        else if (key == "gate") v.gate = toInt(value, 1, 100);
        else if (key == "low") v.low = guarded(value.line, [&] { return parsePitch(value.text); });
        else throw ScoreError(s.line, "unknown voice setting '" + key + "'");
    }
    // Checked after all settings are read, against earlier voices only; two voices that both leave
    // `channel` at its default also collide.
    for (const Voice& other : song_.voices) {
        if (other.name == v.name)
            throw ScoreError(s.line, "voice '" + v.name + "' declared twice");
        if (other.channel == v.channel)
            throw ScoreError(s.line, "voices '" + other.name + "' and '" + v.name + "' share a channel");
    }
    song_.voices.push_back(v);
}

// "pattern NAME [step 8] steps..." where a step is a chord tone (1, 3', 2,), the
// bass note (b), a stack of them ([1 2 3]), a hold (-) or a rest (r); '!' accents.
void Reader::readPattern(const Statement& s)
{
    if (s.head.empty())
        throw ScoreError(s.line, "pattern needs a name");
    Pattern p;
    size_t skip = 1;
    // "step LENGTH" is recognised only right after the name; otherwise the Pattern default of one
    // quarter is kept.
    if (s.head.size() >= 3 && s.head[1].text == "step") {
        p.step = guarded(s.line, [&] { return parseLength(s.head[2].text); });
        skip = 3;
    }
    for (const Token& t : flatten(s, skip)) {
        // Bar lines in a pattern are skipped without any check.
        if (t.text == "|")
            continue;
        PatternStep step;
        std::string_view text = t.text;
        if (!text.empty() && text[0] == '!') {
            step.accent = true;
            text.remove_prefix(1);
        }
        if (text == "-") {
            step.kind = PatternStep::Hold;
        } else if (text == "r") {
            step.kind = PatternStep::Rest;
        } else {
            step.kind = PatternStep::Tones;
            // Brackets are stripped, then the text is split on spaces, so "[1 3' b]" gives tone 1,
            // tone 3 an octave up, and the bass.
            if (!text.empty() && text.front() == '[' && text.back() == ']')
                text = text.substr(1, text.size() - 2);
            std::istringstream parts{std::string(text)};
            std::string word;
            while (parts >> word) {
                ToneRef ref;
                // Octave marks add up: "1''" is two octaves up and "3," one down.
                while (!word.empty() && (word.back() == '\'' || word.back() == ',')) {
                    ref.octave += word.back() == '\'' ? 1 : -1;
                    word.pop_back();
                }
                if (word == "b")
                    ref.bass = true;
                else
                    ref.index = toInt({word, t.line}, -8, 12);
                step.tones.push_back(ref);
            }
            // A bare "!" leaves nothing to read and ends up here.
            if (step.tones.empty())
                throw ScoreError(t.line, "empty step '" + t.text + "'");
        }
        p.steps.push_back(step);
    }
    if (p.steps.empty())
        throw ScoreError(s.line, "pattern '" + s.head[0].text + "' has no steps");
    // A hold only extends a sounding step, so a pattern cannot open with one.
    if (p.steps[0].kind == PatternStep::Hold)
        throw ScoreError(s.line, "pattern '" + s.head[0].text + "' starts with a hold");
    // A later pattern with the same name replaces the earlier one.
    patterns_[s.head[0].text] = p;
}

// "drums NAME [step 16]" and then one indented row per drum: "kick x...x..."
// with x a hit, X an accent, o a soft hit and . nothing.
void Reader::readDrums(const Statement& s)
{
    if (s.head.empty())
        throw ScoreError(s.line, "drums needs a name");
    DrumGrid g;
    if (s.head.size() >= 3 && s.head[1].text == "step")
        g.step = guarded(s.line, [&] { return parseLength(s.head[2].text); });
    for (const auto& row : s.body) {
        DrumRow r;
        // `row` is never empty, because splitStatements drops lines with no words.
        r.key = drumKey(row[0]);
        for (size_t i = 1; i < row.size(); ++i)
            for (char c : row[i].text) {
                // A '|' only reaches here as a word of its own, which splitWords always makes, and
                // it adds no cell.
                if (c == '|')
                    continue;
                if (c != '.' && c != 'x' && c != 'X' && c != 'o')
                    throw ScoreError(row[i].line, std::string("unknown drum cell '") + c + "'");
                r.cells += c;
            }
        // Every row must match the first row's cell count, because DrumGrid::length measures only
        // the first row.
        if (!g.rows.empty() && r.cells.size() != g.rows[0].cells.size())
            throw ScoreError(row[0].line, "drum rows of '" + s.head[0].text + "' differ in length");
        g.rows.push_back(r);
    }
    if (g.rows.empty() || g.rows[0].cells.empty())
        throw ScoreError(s.line, "drums '" + s.head[0].text + "' has no rows");
    drums_[s.head[0].text] = g;
}

// "line NAME" and its notes: c5:8 (pitch and length; the length carries on),
// [c5 e5]:4 a stack, r a rest, _ a tie onto the previous note, ! an accent,
// @80 a loudness in percent from here on, | a bar line that must fall on a bar.
void Reader::readLine(const Statement& s)
{
    if (s.head.empty())
        throw ScoreError(s.line, "line needs a name");
    Line l;
    // The length and loudness carry on from note to note, starting at a quarter and 100%.
    int length = TicksPerQuarter;
    int loudness = 100;
    int sinceBar = 0;
    // Depends on the meter, which read sets in its first pass, so a line may come before its meter
    // statement.
    const int bar = song_.barTicks();
    for (const Token& t : flatten(s, 1)) {
        if (t.text == "|") {
            // A bar line is allowed at the very start or right after another bar line (sinceBar
            // 0); otherwise exactly one bar must have passed.
            if (sinceBar != 0 && sinceBar != bar)
                throw ScoreError(t.line, "bar of '" + s.head[0].text + "' lasts " + quarters(sinceBar) +
                                             " quarter notes, not " + quarters(bar));
            sinceBar = 0;
            continue;
        }
        // Words are never empty, so [0] is always in range here.
        if (t.text[0] == '@') {
            loudness = toInt({t.text.substr(1), t.line}, 1, 200);
            continue;
        }
        std::string_view text = t.text;
        bool accent = false;
        if (text[0] == '!') {
            accent = true;
            text.remove_prefix(1);
        }
        text = splitLength(text, t.line, length);
        if (text == "r") {
            // nothing sounds
        } else if (text == "_") {
            // A tie needs the previous note to end exactly here, with no rest in between, and it
            // lengthens all pitches of a stack. "c5:4 _:8" gives one note a quarter plus an eighth
            // long, and the eighth then carries on.
            if (l.notes.empty() || l.notes.back().start + l.notes.back().length != l.length)
                throw ScoreError(t.line, "tie with no note right before it");
            l.notes.back().length += length;
        } else {
            LineNote n;
            n.start = l.length;
            n.length = length;
            n.loudness = loudness;
            n.accent = accent;
            if (text.front() == '[' && text.back() == ']') {
                std::istringstream parts{std::string(text.substr(1, text.size() - 2))};
                std::string word;
                while (parts >> word)
                    n.pitches.push_back(guarded(t.line, [&] { return parsePitch(word); }));
            } else {
                n.pitches.push_back(guarded(t.line, [&] { return parsePitch(text); }));
            }
            l.notes.push_back(n);
        }
        l.length += length;
        sinceBar += length;
        // Checked on every note, so nothing can cross a bar line; a longer note is written as a
        // tie in the next bar.
        if (sinceBar > bar)
            throw ScoreError(t.line, "note runs over the bar line in '" + s.head[0].text + "'");
    }
    // Even with no bar lines, the total length must be a whole number of bars.
    if (l.length == 0 || l.length % bar != 0)
        throw ScoreError(s.line, "line '" + s.head[0].text + "' is not a whole number of bars");
    lines_[s.head[0].text] = l;
}

// "| Am | F G | Dm7:2. E7 |": chords without a length share what is left of their bar.
std::vector<ChordSpan> Reader::readChords(const std::vector<Token>& words, int line)
{
    std::vector<ChordSpan> spans;
    std::vector<std::pair<Chord, int>> bar;
    std::vector<std::pair<Chord, int>> previous;
    int at = 0;
    const int barTicks = song_.barTicks();
    // Lengths are spread over the chords that lack one. In 4/4, "F G" leaves 4 quarters over 2
    // chords, so each gets a half note; "Dm7:2. E7" gives 3 quarters, so E7 gets the remaining
    // quarter. An overfull bar, a gap with every length given, or a remainder that does not divide
    // evenly is rejected.
    auto closeBar = [&](int where) {
        if (bar.empty())
            return;
        int given = 0, open = 0;
        for (auto& [c, len] : bar) {
            if (len > 0) given += len;
            else ++open;
        }
        int left = barTicks - given;
        if (left < 0 || (open == 0 && left != 0) || (open > 0 && left % open != 0))
            throw ScoreError(where, "chords of a bar do not fill it");
        for (auto& [c, len] : bar) {
            // Lengths are filled in inside `bar` itself, so `previous` keeps resolved lengths and
            // a '%' copy needs no further sharing.
            if (len == 0) len = left / open;
            spans.push_back({at, len, c});
            at += len;
        }
        previous = bar;
        bar.clear();
    };
    for (const Token& t : words) {
        if (t.text == "|") {
            closeBar(t.line);
        } else if (t.text == "%") {
            if (previous.empty())
                throw ScoreError(t.line, "'%' with no bar before it");
            // Replaces anything already written in this bar; chords after '%' in the same bar
            // overfill it.
            bar = previous;
        } else {
            int len = 0;
            std::string_view symbol = t.text;
            if (size_t colon = symbol.find(':'); colon != std::string_view::npos) {
                len = guarded(t.line, [&] { return parseLength(symbol.substr(colon + 1)); });
                symbol = symbol.substr(0, colon);
            }
            bar.push_back({guarded(t.line, [&] { return parseChord(symbol); }), len});
        }
    }
    // A final bar without a closing '|' is still counted, while a leading '|' closes an empty bar
    // and adds nothing.
    closeBar(line);
    if (spans.empty())
        throw ScoreError(line, "no chords");
    return spans;
}

void Reader::readSection(const Statement& s)
{
    if (s.head.empty())
        throw ScoreError(s.line, "section needs a name");
    Section sec;
    for (const auto& row : s.body) {
        // The last "chords" row wins. Spans start at 0, so they are relative to the section.
        if (row[0].text == "chords") {
            sec.chords = readChords(std::vector<Token>(row.begin() + 1, row.end()), row[0].line);
            continue;
        }
        VoiceRow voiceRow;
        voiceRow.voice = row[0].text;
        voiceRow.line = row[0].line;
        for (size_t i = 1; i < row.size(); ++i) {
            // "vel" and "oct" may appear anywhere in the row, but as the last word they fall
            // through and become items.
            if (row[i].text == "vel" && i + 1 < row.size())
                voiceRow.velocity = toInt(row[++i], 1, 127);
            else if (row[i].text == "oct" && i + 1 < row.size())
                voiceRow.octave = toInt(row[++i], -4, 4);
            else
                voiceRow.items.push_back(row[i]);
        }
        if (voiceRow.items.empty())
            throw ScoreError(voiceRow.line, "voice '" + voiceRow.voice + "' is given nothing to play");
        sec.rows.push_back(voiceRow);
    }
    if (sec.chords.empty())
        throw ScoreError(s.line, "section '" + s.head[0].text + "' has no chords line");
    // The section lasts exactly as long as its chords.
    sec.length = sec.chords.back().start + sec.chords.back().length;
    sections_[s.head[0].text] = sec;
}

int Reader::itemLength(const Token& item, const Voice& v) const
{
    const bool drums = v.channel == DrumChannel;
    // The drum voice, on DrumChannel, looks only at drum grids. Other voices try patterns before
    // lines, so a pattern hides a line with the same name, matching renderSection.
    if (drums) {
        if (auto it = drums_.find(item.text); it != drums_.end())
            return it->second.length();
        throw ScoreError(item.line, "no drums called '" + item.text + "' for the drum voice");
    }
    if (auto it = patterns_.find(item.text); it != patterns_.end())
        return it->second.length();
    if (auto it = lines_.find(item.text); it != lines_.end())
        return it->second.length;
    throw ScoreError(item.line, "no pattern or line called '" + item.text + "'");
}

Song Reader::read(std::string_view text)
{
    std::vector<Statement> statements = splitStatements(text);
    // Settings and voices first, so the rest can be read in any order.
    for (const Statement& s : statements) {
        if (s.keyword == "title") {
            for (const Token& t : s.head)
                song_.title += (song_.title.empty() ? "" : " ") + t.text;
        } else if (s.keyword == "tempo") {
            if (s.head.size() != 1)
                throw ScoreError(s.line, "tempo takes one number");
            song_.tempo = toInt(s.head[0], 30, 300);
        } else if (s.keyword == "meter") {
            const std::string& m = s.head.empty() ? std::string() : s.head[0].text;
            size_t slash = m.find('/');
            if (slash == std::string::npos)
                throw ScoreError(s.line, "meter is written like 4/4");
            song_.beatsPerBar = toInt({m.substr(0, slash), s.line}, 1, 16);
            song_.beatUnit = toInt({m.substr(slash + 1), s.line}, 1, 16);
            // Only beat units of 2, 4 and 8 are accepted, although the number range allows up to
            // 16.
            if (song_.beatUnit != 2 && song_.beatUnit != 4 && song_.beatUnit != 8)
                throw ScoreError(s.line, "meter's beat must be 2, 4 or 8");
        } else if (s.keyword == "voice") {
            readVoice(s);
        }
    }
    std::vector<Token> form;
    int formLine = 0;
    for (const Statement& s : statements) {
        if (s.keyword == "pattern") readPattern(s);
        else if (s.keyword == "drums") readDrums(s);
        else if (s.keyword == "line") readLine(s);
        else if (s.keyword == "section") readSection(s);
        else if (s.keyword == "form") {
            // The last form statement wins. When there is none, formLine stays 0 for the error
            // below.
            form = flatten(s, 0);
            formLine = s.line;
        } else if (s.keyword != "title" && s.keyword != "tempo" && s.keyword != "meter" && s.keyword != "voice")
            throw ScoreError(s.line, "unknown statement '" + s.keyword + "'");
    }
    if (form.empty())
        throw ScoreError(formLine, "no form: say which sections play, in order");
    int at = 0;
    // Sections are laid end to end, and a name may repeat.
    for (const Token& name : form) {
        auto it = sections_.find(name.text);
        if (it == sections_.end())
            throw ScoreError(name.line, "no section called '" + name.text + "'");
        renderSection(it->second, at);
        at += it->second.length;
    }
    song_.length = at;
    // The rows of one voice are rendered one after another, so notes can be out of time order. The
    // stable sort puts them in order while keeping equal starts in render order.
    for (Voice& v : song_.voices)
        std::stable_sort(v.notes.begin(), v.notes.end(),
                         [](const Note& a, const Note& b) { return a.start < b.start; });
    return song_;
}

} // namespace SoundGen::ScoreText

namespace SoundGen {

Song parseScore(std::string_view text)
{
    // A fresh Reader is used, because read stores everything in the Reader's members.
    return ScoreText::Reader().read(text);
}

} // namespace SoundGen
