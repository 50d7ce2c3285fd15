#include "Smf.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace SoundGen {

namespace {

// SDL_mixer drives FluidSynth at a gain of 1.2 when the music volume is left at
// its maximum, six times FluidSynth's own default; a full General MIDI mix
// clips there. Every channel volume of the scores is halved on the way out
// (about 12 dB down), which leaves the loudest song near -6 dBFS in the game
// and room for the effects on top.
constexpr int MixLevelPercent = 50;

struct Event {
    int tick = 0;
    int order = 0; // at one tick: releases, then settings, then new notes
    std::vector<uint8_t> bytes;
};

void putBE(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putVarLen(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7)
        buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n)
        out.push_back(buf[--n]);
}

std::vector<uint8_t> meta(uint8_t type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> b{0xFF, type};
    putVarLen(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> text(const std::string& s)
{
    return {s.begin(), s.end()};
}

void appendTrack(std::vector<uint8_t>& file, std::vector<Event> events, int endTick)
{
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    int last = 0;
    for (const Event& e : events) {
        putVarLen(body, static_cast<uint32_t>(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    putVarLen(body, static_cast<uint32_t>(endTick - last));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    putBE(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
}

} // namespace

std::vector<uint8_t> writeSmf(const Song& song)
{
    std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
    putBE(file, 6, 4);
    putBE(file, 1, 2);
    putBE(file, static_cast<uint32_t>(song.voices.size() + 1), 2);
    putBE(file, TicksPerQuarter, 2);

    std::vector<Event> conductor;
    conductor.push_back({0, 0, meta(0x03, text(song.title))});
    const uint32_t microsPerQuarter = static_cast<uint32_t>(std::lround(60'000'000.0 / song.tempo));
    conductor.push_back({0, 1, meta(0x51, {uint8_t(microsPerQuarter >> 16), uint8_t(microsPerQuarter >> 8),
                                           uint8_t(microsPerQuarter)})});
    const int log2Unit = song.beatUnit == 2 ? 1 : song.beatUnit == 4 ? 2 : 3;
    conductor.push_back({0, 2, meta(0x58, {uint8_t(song.beatsPerBar), uint8_t(log2Unit), 24, 8})});
    appendTrack(file, conductor, song.length);

    for (const Voice& v : song.voices) {
        const uint8_t ch = static_cast<uint8_t>(v.channel - 1);
        std::vector<Event> events;
        events.push_back({0, 1, meta(0x03, text(v.name))});
        // Bank 0 first, so a synth left on another bank by an earlier song comes back to GM.
        events.push_back({0, 1, {uint8_t(0xB0 | ch), 0, 0}});
        events.push_back({0, 1, {uint8_t(0xB0 | ch), 32, 0}});
        events.push_back({0, 1, {uint8_t(0xC0 | ch), uint8_t(v.program)}});
        events.push_back({0, 1, {uint8_t(0xB0 | ch), 7, uint8_t(v.volume * MixLevelPercent / 100)}});
        events.push_back({0, 1, {uint8_t(0xB0 | ch), 10, uint8_t(v.pan)}});
        events.push_back({0, 1, {uint8_t(0xB0 | ch), 11, 127}});
        events.push_back({0, 1, {uint8_t(0xB0 | ch), 91, uint8_t(v.reverb)}});
        events.push_back({0, 1, {uint8_t(0xB0 | ch), 93, uint8_t(v.chorus)}});
        for (const Note& n : v.notes) {
            const int end = std::min(n.start + n.length, song.length);
            if (end <= n.start)
                continue;
            events.push_back({n.start, 2, {uint8_t(0x90 | ch), uint8_t(n.pitch), uint8_t(n.velocity)}});
            events.push_back({end, 0, {uint8_t(0x80 | ch), uint8_t(n.pitch), 0}});
        }
        // Whatever a synth still holds (sustain, a long release) is let go on the last tick.
        events.push_back({song.length, 3, {uint8_t(0xB0 | ch), 64, 0}});
        events.push_back({song.length, 3, {uint8_t(0xB0 | ch), 123, 0}});
        appendTrack(file, events, song.length);
    }
    return file;
}

} // namespace SoundGen
