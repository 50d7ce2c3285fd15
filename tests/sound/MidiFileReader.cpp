/*
 * Checks that a byte buffer is a Standard MIDI File of format 0 or 1 with tick-based timing,
 * throwing std::runtime_error with a reason at the first breach. readMidi reads the header, then
 * hands each MTrk chunk's byte range to readTrack, which walks its events with a Cursor held to
 * that chunk. Tempo and time-signature events from any track go into the one MidiFile passed
 * along, so secondsAt and barTicks see them whichever track holds them, while note and channel
 * facts go into each MidiTrack.
 */
#include "MidiFileReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace SoundTest {

namespace {

// Reads forward through the bytes from..to of one chunk, so any read past the chunk's end throws
// instead of running into the next chunk.
class Cursor {
public:
    Cursor(const std::vector<uint8_t>& b, size_t from, size_t to) : b_(b), at_(from), end_(to) {}
    bool done() const { return at_ >= end_; }
    size_t at() const { return at_; }
    uint8_t byte()
    {
        if (at_ >= end_)
            throw std::runtime_error("event runs past the end of its chunk");
        return b_[at_++];
    }
    // Data bytes carry 7 bits; a set top bit means a status byte turned up where the event still
    // needed data.
    uint8_t data()
    {
        uint8_t v = byte();
        if (v & 0x80)
            throw std::runtime_error("data byte with the top bit set");
        return v;
    }
    // Big-endian groups of 7 bits, a set top bit meaning another byte follows, at most four bytes:
    // 0x81 0x00 gives 128, and 0x7F gives 127.
    uint32_t varLen()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t c = byte();
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80))
                return v;
        }
        throw std::runtime_error("variable-length number longer than four bytes");
    }
    void skip(size_t n)
    {
        // Compares n with the bytes left rather than at_ + n with end_, so a huge n cannot wrap
        // around.
        if (n > end_ - at_)
            throw std::runtime_error("length runs past the end of its chunk");
        at_ += n;
    }
    uint8_t peek() const { return b_[at_]; }

private:
    const std::vector<uint8_t>& b_;
    size_t at_, end_;
};

// Big-endian, as MIDI headers store numbers: 0x01 0xE0 gives 480.
uint32_t be(const std::vector<uint8_t>& b, size_t at, int n)
{
    if (at + n > b.size())
        throw std::runtime_error("file ends inside a header");
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | b[at + i];
    return v;
}

MidiTrack readTrack(const std::vector<uint8_t>& b, size_t from, size_t to, MidiFile& file)
{
    MidiTrack t;
    Cursor c(b, from, to);
    int64_t tick = 0;
    // The last channel status, reused when an event opens with a data byte; meta and
    // system-exclusive events reset it to 0, so a data byte right after them throws.
    uint8_t running = 0;
    // Unmatched note-ons per channel and key; two note-ons on one key need two offs before it
    // counts as up.
    std::map<std::pair<int, int>, int> down;
    bool ended = false;
    std::vector<int> used;
    std::vector<std::pair<int64_t, int>> allNotesOff;
    while (!c.done()) {
        if (ended)
            throw std::runtime_error("events after end-of-track");
        tick += c.varLen();
        // A data byte here is left in place, to be read as the first data byte of a running-status
        // event.
        uint8_t status = c.peek();
        if (status & 0x80) {
            c.byte();
        } else if (running) {
            status = running;
        } else {
            throw std::runtime_error("running status with no status before it");
        }
        if (status == 0xFF) {
            running = 0;
            const uint8_t type = c.data();
            const uint32_t len = c.varLen();
            const size_t start = c.at();
            // Meta type 0x2F is end-of-track, 0x51 tempo in microseconds per quarter note and 0x58
            // time signature; the bodies are read through start, and c.skip then moves past them
            // with its own bounds check.
            if (type == 0x2F) {
                if (len != 0)
                    throw std::runtime_error("end-of-track with data");
                ended = true;
                t.endTick = tick;
            } else if (type == 0x51) {
                if (len != 3)
                    throw std::runtime_error("tempo event of the wrong length");
                file.tempos.push_back({tick, int(be(b, start, 3))});
            } else if (type == 0x58 && len == 4 && !file.meterSeen) {
                file.meterSeen = true;
                file.beatsPerBar = b[start];
                file.beatUnit = 1 << b[start + 1];
            }
            c.skip(len);
        } else if (status == 0xF0 || status == 0xF7) {
            running = 0;
            c.skip(c.varLen());
        } else if (status >= 0xF0) {
            throw std::runtime_error("system message inside a file");
        } else {
            running = status;
            const int kind = status & 0xF0;
            const int channel = (status & 0x0F) + 1;
            if (std::find(used.begin(), used.end(), channel) == used.end())
                used.push_back(channel);
            const uint8_t d1 = c.data();
            // Program change and channel pressure carry one data byte; the other channel messages
            // carry two.
            const uint8_t d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : c.data();
            if (kind == 0x90 && d2 > 0) {
                t.noteOns.push_back({tick, channel, d1, d2});
                ++down[{channel, d1}];
            } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
                auto it = down.find({channel, d1});
                if (it != down.end() && --it->second == 0)
                    down.erase(it);
            } else if (kind == 0xB0 && d1 == 123) {
                allNotesOff.push_back({tick, channel});
            }
        }
    }
    if (!ended)
        throw std::runtime_error("track without end-of-track");
    for (auto& [key, count] : down)
        t.openNotesAtEnd += count;
    t.channelsUsed = used;
    for (auto [at, channel] : allNotesOff)
        if (at == t.endTick)
            t.channelsWithAllNotesOffAtEnd.push_back(channel);
    return t;
}

} // namespace

int64_t MidiFile::endTick() const
{
    int64_t end = 0;
    for (const MidiTrack& t : tracks)
        end = std::max(end, t.endTick);
    return end;
}

double MidiFile::secondsAt(int64_t tick) const
{
    std::vector<std::pair<int64_t, int>> map = tempos;
    // Stable, so of two tempos on one tick the one read later applies. At division 480 with no
    // tempo event, tick 960 gives 960 × 500000 / 1e6 / 480 = 1 second.
    std::stable_sort(map.begin(), map.end(), [](auto& a, auto& b) { return a.first < b.first; });
    double seconds = 0;
    int64_t last = 0;
    int tempo = 500000; // the default of the format: 120 per minute
    for (auto [at, us] : map) {
        if (at >= tick)
            break;
        seconds += double(at - last) * tempo / 1e6 / division;
        last = at;
        tempo = us;
    }
    return seconds + double(tick - last) * tempo / 1e6 / division;
}

MidiFile readMidi(const std::vector<uint8_t>& b)
{
    MidiFile f;
    // Fourteen bytes: the tag, a length of 6, then format, track count and division.
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || be(b, 4, 4) != 6)
        throw std::runtime_error("no MThd header of length 6");
    f.format = int(be(b, 8, 2));
    const int count = int(be(b, 10, 2));
    f.division = int(be(b, 12, 2));
    if (f.format > 1)
        throw std::runtime_error("format is neither 0 nor 1");
    if (count < 1 || (f.format == 0 && count != 1))
        throw std::runtime_error("wrong number of tracks for the format");
    if (f.division <= 0 || (f.division & 0x8000))
        throw std::runtime_error("division is not in ticks per quarter note");
    size_t at = 14;
    for (int i = 0; i < count; ++i) {
        // Both ends are clamped to the buffer, so a file ending before a chunk tag fails the
        // comparison instead of reading past its end.
        if (std::string(b.begin() + std::min(at, b.size()), b.begin() + std::min(at + 4, b.size())) != "MTrk")
            throw std::runtime_error("missing MTrk chunk " + std::to_string(i));
        const size_t len = be(b, at + 4, 4);
        if (at + 8 + len > b.size())
            throw std::runtime_error("track chunk runs past the end of the file");
        f.tracks.push_back(readTrack(b, at + 8, at + 8 + len, f));
        at += 8 + len;
    }
    // Chunks must follow one another exactly; any byte left over fails the file.
    if (at != b.size())
        throw std::runtime_error("bytes after the last track");
    return f;
}

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace SoundTest
