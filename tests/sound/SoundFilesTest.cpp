// Every file the build writes into the program's "Sound" folder: it must parse,
// last as long as its role needs and actually sound.
#include "MidiFileReader.h"
#include "WaveFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace SoundTest;

namespace {

const std::string SoundDir = LF_SOUND_DIR;

struct TrackCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

// Every track loops for 40 to 120 seconds; the ending must outlast the 48-second credits roll.
const TrackCase Tracks[] = {
    {"Round1.mid", 40, 120},  {"Round2.mid", 40, 120}, {"Round3.mid", 40, 120},   {"Doukutu.mid", 40, 120},
    {"Battle1.mid", 40, 120}, {"Boss.mid", 40, 120},   {"LastBoss.mid", 40, 120}, {"Ending.mid", 50, 120},
};

void PrintTo(const TrackCase& c, std::ostream* os)
{
    *os << c.file;
}

class Track : public testing::TestWithParam<TrackCase> {};

TEST_P(Track, IsAWellFormedMidiFileOfTheRightLength)
{
    const TrackCase& c = GetParam();
    MidiFile midi;
    ASSERT_NO_THROW(midi = readMidi(readBytes(SoundDir + "/" + c.file)));
    ASSERT_FALSE(midi.tempos.empty());
    const double seconds = midi.secondsAt(midi.endTick());
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
}

TEST_P(Track, SoundsFromStartToEnd)
{
    const MidiFile midi = readMidi(readBytes(SoundDir + std::string("/") + GetParam().file));
    const int64_t end = midi.endTick();
    // Notes start in every eighth of the track, so no stretch of it is silent.
    bool sounding[8] = {};
    int melodic = 0, drums = 0;
    for (const MidiTrack& t : midi.tracks)
        for (const MidiNoteOn& n : t.noteOns) {
            sounding[std::min<int64_t>(7, n.tick * 8 / end)] = true;
            (n.channel == 10 ? drums : melodic)++;
        }
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(sounding[i]) << "no note starts in eighth " << i + 1 << " of the track";
    EXPECT_GT(melodic, 100);
    EXPECT_GT(drums, 0);
}

// The game restarts a track from its beginning as soon as it stops, so it must
// stop on a bar line, with every track ending together and nothing left held.
TEST_P(Track, EndsCleanlyOnABarLineForTheLoop)
{
    const MidiFile midi = readMidi(readBytes(SoundDir + std::string("/") + GetParam().file));
    const int64_t end = midi.endTick();
    EXPECT_EQ(end % midi.barTicks(), 0) << "the track stops partway through a bar";
    for (const MidiTrack& t : midi.tracks) {
        EXPECT_EQ(t.endTick, end) << "a track ends before the others";
        EXPECT_EQ(t.openNotesAtEnd, 0) << "a key is still down at the end";
        for (int channel : t.channelsUsed)
            EXPECT_NE(std::find(t.channelsWithAllNotesOffAtEnd.begin(), t.channelsWithAllNotesOffAtEnd.end(), channel),
                      t.channelsWithAllNotesOffAtEnd.end())
                << "channel " << channel << " gets no all-notes-off on the last tick";
    }
    // The first bar starts at once: a silent lead-in would open a gap at every loop.
    int64_t first = end;
    for (const MidiTrack& t : midi.tracks)
        for (const MidiNoteOn& n : t.noteOns)
            first = std::min(first, n.tick);
    EXPECT_EQ(first, 0);
}

INSTANTIATE_TEST_SUITE_P(Music, Track, testing::ValuesIn(Tracks), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

struct EffectCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

const EffectCase Effects[] = {
    {"ItemGet.wav", 0.5, 3}, {"Cut.wav", 0.1, 1},    {"Fire.wav", 0.2, 2},    {"Atomic.wav", 0.5, 3},
    {"Fresh.wav", 0.4, 3},   {"Quake.wav", 0.5, 3},  {"Win.wav", 1.5, 6},     {"Thunder.wav", 0.5, 3},
    {"Bom.wav", 0.2, 2},     {"Ice.wav", 0.2, 2},
};

// The effects some attacks restart on every battle tick, 15 to 30 ms apart.
const char* const RestartedEveryTick[] = {"Cut.wav", "Fire.wav", "Atomic.wav", "Bom.wav"};

void PrintTo(const EffectCase& c, std::ostream* os)
{
    *os << c.file;
}

class Effect : public testing::TestWithParam<EffectCase> {};

double peakOf(const std::vector<int16_t>& s, size_t from, size_t to)
{
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak / 32768.0;
}

double rmsOf(const std::vector<int16_t>& s, size_t from, size_t to)
{
    double sum = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) / 32768.0 : 0;
}

TEST_P(Effect, IsAWellFormedPcmWaveOfTheRightLength)
{
    const EffectCase& c = GetParam();
    WaveFile wave;
    ASSERT_NO_THROW(wave = readWave(readBytes(SoundDir + "/" + c.file)));
    EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100) << wave.rate;
    EXPECT_GE(wave.seconds(), c.minSeconds);
    EXPECT_LE(wave.seconds(), c.maxSeconds);
}

TEST_P(Effect, IsLoudWithoutClippingAndStartsAndStopsAtRest)
{
    const EffectCase& c = GetParam();
    const WaveFile wave = readWave(readBytes(SoundDir + "/" + c.file));
    ASSERT_FALSE(wave.samples.empty());
    const double peak = peakOf(wave.samples, 0, wave.samples.size());
    EXPECT_GT(peak, 0.25) << "quieter than -12 dBFS";
    EXPECT_LT(peak, 0.98) << "at or near full scale";
    // A jump at either end would click on every start and every stop.
    EXPECT_LT(std::abs(wave.samples.front()) / 32768.0, 0.02);
    EXPECT_LT(std::abs(wave.samples.back()) / 32768.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Effects, Effect, testing::ValuesIn(Effects), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

class RestartedEffect : public testing::TestWithParam<const char*> {};

TEST_P(RestartedEffect, HitsHardWithinTheFirstTick)
{
    const WaveFile wave = readWave(readBytes(SoundDir + "/" + GetParam()));
    const size_t firstTick = size_t(wave.rate * 0.015) * wave.channels;
    // Restarted every 15 ms, only the first 15 ms is ever heard: it must carry the sound.
    EXPECT_GT(rmsOf(wave.samples, 0, firstTick), 0.5 * rmsOf(wave.samples, 0, wave.samples.size()) + 0.02);
    EXPECT_GT(peakOf(wave.samples, 0, firstTick), 0.5 * peakOf(wave.samples, 0, wave.samples.size()));
}

INSTANTIATE_TEST_SUITE_P(Effects, RestartedEffect, testing::ValuesIn(RestartedEveryTick), [](const auto& info) {
    std::string name = info.param;
    return name.substr(0, name.find('.'));
});

} // namespace
