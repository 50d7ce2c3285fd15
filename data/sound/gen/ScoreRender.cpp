// Plays a read score out into notes: patterns over their chords, written lines
// and drum grids, section after section.
#include "ScoreReader.h"

#include <algorithm>

namespace SoundGen::ScoreText {

namespace {

// Takes the row's line for its errors. The note sounds for `gate` percent of its held length,
// never less than 1 tick, and its velocity is clamped so an accent cannot pass 127.
void addNote(Voice& v, int start, int held, int pitch, int velocity, int line)
{
    if (pitch < 0 || pitch > 127)
        throw ScoreError(line, "note out of MIDI range in voice '" + v.name + "'");
    int sounding = std::max(1, held * v.gate / 100);
    v.notes.push_back({start, sounding, pitch, std::clamp(velocity, 1, 127)});
}

} // namespace

// `pos` is the pattern's start inside the section and `at` is the section's start in the song. The
// chord index only moves forward, so it must restart at 0 on each call.
void Reader::renderPattern(Voice& v, const Pattern& p, const Section& sec, int pos, int at, int vel, int octave)
{
    struct Sounding {
        int start = 0;
        int end = 0;
        size_t chord = 0;
        const PatternStep* step = nullptr;
    } now;
    // Tones are looked up from the chord saved with the step, so a tone stays tied to the harmony
    // it started under.
    auto close = [&] {
        if (!now.step)
            return;
        const Chord& c = sec.chords[now.chord].chord;
        for (const ToneRef& r : now.step->tones) {
            int key = r.bass ? c.bassKey(v.low) : c.tone(r.index, v.low);
            key += 12 * (r.octave + octave);
            addNote(v, at + now.start, now.end - now.start, key, vel + (now.step->accent ? 18 : 0), rowLine_);
        }
        now.step = nullptr;
    };
    size_t chord = 0;
    for (size_t i = 0; i < p.steps.size(); ++i) {
        const PatternStep& step = p.steps[i];
        const int t = pos + static_cast<int>(i) * p.step;
        // Finds the chord span that covers this step's start.
        while (chord + 1 < sec.chords.size() && t >= sec.chords[chord].start + sec.chords[chord].length)
            ++chord;
        // A hold after a rest, or at the very start, sounds nothing and acts as a rest.
        if (step.kind == PatternStep::Hold && now.step) {
            now.end = t + p.step;
        } else {
            close();
            if (step.kind == PatternStep::Tones)
                now = {t, t + p.step, chord, &step};
        }
        // Tones still sounding when the harmony changes move to the same tones of the new chord.
        while (now.step && chord + 1 < sec.chords.size() && sec.chords[chord + 1].start < now.end) {
            const PatternStep* held = now.step;
            const int end = now.end;
            const int change = sec.chords[++chord].start;
            now.end = change;
            close();
            now = {change, end, chord, held};
        }
    }
    close();
}

void Reader::renderLine(Voice& v, const Line& l, int at, int vel, int octave)
{
    for (const LineNote& n : l.notes)
        for (int pitch : n.pitches)
            addNote(v, at + n.start, n.length, pitch + 12 * octave, vel * n.loudness / 100 + (n.accent ? 18 : 0), rowLine_);
}

void Reader::renderDrums(Voice& v, const DrumGrid& g, int at, int vel)
{
    // Each hit lasts one step and does not go through addNote, so the gate has no effect. 'X' adds
    // 25 and 'o' is 55%, so velocity 100 becomes 55.
    for (const DrumRow& r : g.rows)
        for (size_t i = 0; i < r.cells.size(); ++i) {
            int velocity = 0;
            switch (r.cells[i]) {
            case 'x': velocity = vel; break;
            case 'X': velocity = vel + 25; break;
            case 'o': velocity = vel * 55 / 100; break;
            default: continue;
            }
            v.notes.push_back({at + static_cast<int>(i) * g.step, g.step, r.key, std::clamp(velocity, 1, 127)});
        }
}

void Reader::renderSection(const Section& sec, int at)
{
    for (const VoiceRow& row : sec.rows) {
        Voice& v = voiceNamed(row.voice, row.line);
        // Saved for addNote's error messages during this row.
        rowLine_ = row.line;
        const int vel = row.velocity.value_or(v.velocity);
        int pos = 0;
        // Items repeat in turn until the section is full. In an 8-bar section, a 2-bar pattern and
        // a 1-bar line give 2 + 1 + 2 + 1 + 2 = 8. Each item lasts at least one step, so the loop
        // always ends.
        for (size_t i = 0; pos < sec.length; ++i) {
            const Token& item = row.items[i % row.items.size()];
            const int len = itemLength(item, v);
            // The last item must end exactly at the section's end; one that would run past it is
            // rejected rather than cut.
            if (pos + len > sec.length)
                throw ScoreError(item.line, "'" + item.text + "' runs past the end of its section");
            if (v.channel == DrumChannel)
                renderDrums(v, drums_.at(item.text), at + pos, vel);
            else if (auto it = patterns_.find(item.text); it != patterns_.end())
                renderPattern(v, it->second, sec, pos, at, vel, row.octave);
            else
                renderLine(v, lines_.at(item.text), at + pos, vel, row.octave);
            pos += len;
        }
    }
}

} // namespace SoundGen::ScoreText
