// The score notation the music is written in, and the MIDI it turns into.
#include "MidiFileReader.h"
#include "Score.h"
#include "Smf.h"

#include <gtest/gtest.h>

#include <string>

using namespace SoundGen;

namespace {

TEST(ScoreNotation, PitchNamesFollowScientificPitch)
{
    // c4 is 60 and each octave adds 12, so c-1 is 0 and g9 is 127; accidentals may cross the
    // octave name, as cb4 gives 59 and e#4 gives 65.
    const std::pair<const char*, int> cases[] = {
        {"c4", 60}, {"a4", 69}, {"c#4", 61}, {"db4", 61}, {"bb3", 58}, {"b3", 59},
        {"e#4", 65}, {"cb4", 59}, {"c-1", 0}, {"g9", 127}, {"F#2", 42},
    };
    for (auto [text, key] : cases)
        EXPECT_EQ(parsePitch(text), key) << text;
    // a9 would be 129, past the MIDI range; a missing octave, an unknown letter or trailing text
    // also throw.
    for (const char* bad : {"h4", "c", "bb", "c4x", "a9", ""})
        EXPECT_THROW(parsePitch(bad), std::invalid_argument) << bad;
}

TEST(ScoreNotation, LengthsAreFractionsOfAWholeNote)
{
    // A whole note is 1920 ticks and n means 1920 / n; each dot adds half the part before it, as
    // 2.. is 960 + 480 + 240 = 1680, and + joins lengths, as 4.+16 is 720 + 120 = 840.
    const std::pair<const char*, int> cases[] = {
        {"1", 1920}, {"4", 480}, {"8", 240}, {"16", 120}, {"4.", 720}, {"8.", 360},
        {"2..", 1680}, {"12", 160}, {"6", 320}, {"2+8", 1200}, {"4.+16", 840},
    };
    for (auto [text, ticks] : cases)
        EXPECT_EQ(parseLength(text), ticks) << text;
    // 1920 / 7 and 1920 / 9 are not whole ticks; 0, a dangling + and text that is no number also
    // throw.
    for (const char* bad : {"7", "0", "x", "", "4+", "9."})
        EXPECT_THROW(parseLength(bad), std::invalid_argument) << bad;
}

TEST(ScoreNotation, ChordTonesCountUpFromTheRootAboveTheLowKey)
{
    // Tone 1 is the root at or above the low key, 2 to 4 the next chord tones upward, 0 and -1 the
    // tones below the root: for Am7 with low 48, tone 1 is 57, then 60, 64 and 67, while 0 and -1
    // are 55 and 52.
    struct Case {
        const char* chord;
        int low;
        int tones[6]; // tones -1, 0, 1, 2, 3, 4
    };
    const Case cases[] = {
        {"C", 48, {40, 43, 48, 52, 55, 60}},
        {"Am7", 48, {52, 55, 57, 60, 64, 67}},
        {"F#m", 60, {57, 61, 66, 69, 73, 78}},
        {"Bb/D", 48, {50, 53, 58, 62, 65, 70}},
        {"Gsus4", 40, {36, 38, 43, 48, 50, 55}},
        {"Edim7", 40, {34, 37, 40, 43, 46, 49}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(parseChord(c.chord).tone(i - 1, c.low), c.tones[i]) << c.chord << " tone " << i - 1;
    // The slash note if there is one, else the root, at or above the given key: D above 36 is 38,
    // Bb is 46.
    EXPECT_EQ(parseChord("Bb/D").bassKey(36), 38);
    EXPECT_EQ(parseChord("Bb").bassKey(36), 46);
    for (const char* bad : {"c", "Cmaj9", "X", "C/H", ""})
        EXPECT_THROW(parseChord(bad), std::invalid_argument) << bad;
}

const char* const Header = R"(tempo 120
meter 4/4
voice lead channel 1 program 0 velocity 80 gate 100
voice pad channel 2 program 48 velocity 60 gate 100 low c4
voice drums channel 10 velocity 100
)";

Song scoreOf(const std::string& body)
{
    return parseScore(std::string(Header) + body);
}

// Throws for a voice the song lacks, so the test fails instead of reading a missing voice.
const Voice& voice(const Song& s, const std::string& name)
{
    for (const Voice& v : s.voices)
        if (v.name == name)
            return v;
    throw std::runtime_error("no voice " + name);
}

// Mistakes a composer makes, each reported on the line where it is.
TEST(ScoreReading, ReportsMistakesOnTheirLine)
{
    struct Case {
        const char* mistake;
        const char* body; // starts on line 6, after the header
        int line;
    };
    const Case cases[] = {
        {"a bar one beat short", "line t\n  | c4:4 d4 e4 | c4:1 |\nsection s\n  chords | C | C |\n  lead t\nform s\n", 7},
        {"a note over the bar line", "line t\n  | c4:2. d4:2 |\nsection s\n  chords | C |\n  lead t\nform s\n", 7},
        {"chords that do not fill a bar", "section s\n  chords | C:2 G:4 |\n  pad p\npattern p step 4 1\nform s\n", 7},
        {"an unknown chord", "section s\n  chords | C | Hm |\n  pad p\npattern p step 4 1\nform s\n", 7},
        {"a voice nobody declared", "pattern p step 4 1\nsection s\n  chords | C |\n  tuba p\nform s\n", 9},
        {"a line longer than its section", "line t\n  | c4:1 | c4:1 |\nsection s\n  chords | C |\n  lead t\nform s\n", 10},
        {"drums for a melodic voice", "drums d\n  kick x...\nsection s\n  chords | C |\n  lead d\nform s\n", 10},
        {"a section the form cannot find", "section s\n  chords | C |\nform s t\n", 8},
        {"an unknown statement", "tempi 90\n", 6},
        {"a tie with nothing to tie to", "line t\n  | r:2 _:2 |\nsection s\n  chords | C |\n  lead t\nform s\n", 7},
    };
    for (const Case& c : cases) {
        try {
            scoreOf(c.body);
            // Reached only when the score was accepted without a ScoreError.
            ADD_FAILURE() << c.mistake << ": accepted";
        } catch (const ScoreError& e) {
            EXPECT_EQ(e.line(), c.line) << c.mistake << ": " << e.what();
        }
    }
}

TEST(ScoreReading, LinesCarryLengthsTiesRestsAndAccents)
{
    const Song s = scoreOf(R"(line t
  | c4:4 _:8 d4 r:4 !e4:8 @50 [f4 a4]:8 |
section s
  chords | C |
  lead t
form s
)");
    // The tie lengthens c4 to 480 + 240 = 720 instead of adding a note, d4 keeps the last length
    // given, 240, the rest moves on 480 to 1440, and the bracketed chord puts two notes at 1680,
    // filling the 1920-tick bar; accented !e4 plays at 98 against the voice's 80.
    const std::vector<Note>& n = voice(s, "lead").notes;
    ASSERT_EQ(n.size(), 5u);
    EXPECT_EQ(n[0].start, 0);    EXPECT_EQ(n[0].length, 720); EXPECT_EQ(n[0].pitch, 60); EXPECT_EQ(n[0].velocity, 80);
    EXPECT_EQ(n[1].start, 720);  EXPECT_EQ(n[1].length, 240); EXPECT_EQ(n[1].pitch, 62);
    EXPECT_EQ(n[2].start, 1440); EXPECT_EQ(n[2].pitch, 64);   EXPECT_EQ(n[2].velocity, 98);
    EXPECT_EQ(n[3].start, 1680); EXPECT_EQ(n[3].pitch, 65);   EXPECT_EQ(n[3].velocity, 40);
    EXPECT_EQ(n[4].start, 1680); EXPECT_EQ(n[4].pitch, 69);
    EXPECT_EQ(s.length, 1920);
}

TEST(ScoreReading, AHeldPatternChordMovesWithTheHarmony)
{
    // One held step over two chords in the bar: the G takes over at beat 3.
    const Song s = scoreOf(R"(pattern hold step 1 [1 2 3]
section s
  chords | C G |
  pad hold vel 70
form s
)");
    // The low key c4 is 60, so C gives 60, 64, 67 and G gives 67, 71, 74, each chord holding half
    // the bar, 960 ticks.
    const std::vector<Note>& n = voice(s, "pad").notes;
    ASSERT_EQ(n.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(n[i].start, 0);
        EXPECT_EQ(n[i].length, 960);
        EXPECT_EQ(n[i].velocity, 70);
        EXPECT_EQ(n[i + 3].start, 960);
    }
    EXPECT_EQ(n[0].pitch, 60); EXPECT_EQ(n[1].pitch, 64); EXPECT_EQ(n[2].pitch, 67);
    EXPECT_EQ(n[3].pitch, 67); EXPECT_EQ(n[4].pitch, 71); EXPECT_EQ(n[5].pitch, 74);
}

TEST(ScoreReading, SectionsCycleTheirItemsAndTheFormStringsSectionsTogether)
{
    const Song s = scoreOf(R"(drums beat step 4
  kick x.o.
  snare .X..
drums fill step 4
  snare xxxx
section a
  chords | C | C | C |
  drums beat fill
section b
  chords | F |
  drums fill
form a b
)");
    // Key 38 is the snare; step 4 puts hits on quarter notes, so beat's X lands 480 into its bar
    // and fill's four hits at 0 to 1440, in bars starting at 0, 1920, 3840 and 5760.
    std::vector<int> snareStarts;
    for (const Note& n : voice(s, "drums").notes)
        if (n.pitch == 38)
            snareStarts.push_back(n.start);
    // a: beat, fill, beat; b: fill.
    const std::vector<int> expected = {480, 1920, 2400, 2880, 3360, 4320, 5760, 6240, 6720, 7200};
    std::sort(snareStarts.begin(), snareStarts.end());
    EXPECT_EQ(snareStarts, expected);
    EXPECT_EQ(s.length, 4 * 1920);
    // Each beat bar's x.o. gives kicks at 0 and 960, the one at 960 being the soft one at velocity
    // 55.
    int kicks = 0, softKick = 0;
    for (const Note& n : voice(s, "drums").notes)
        if (n.pitch == 36) {
            ++kicks;
            if (n.start % 1920 == 960) softKick = n.velocity;
        }
    EXPECT_EQ(kicks, 4);
    EXPECT_EQ(softKick, 55);
}

TEST(MidiWriting, ReadsBackAsTheScoreWasWritten)
{
    const Song s = parseScore(R"(tempo 90
meter 3/4
voice lead channel 3 program 40 gate 50
voice drums channel 10
line t
  | c5:2 e5:4 | g5:2. |
drums d step 4
  hat xxx
section s
  chords | C | C |
  lead t
  drums d
form s
)");
    const SoundTest::MidiFile midi = SoundTest::readMidi(writeSmf(s));
    EXPECT_EQ(midi.format, 1);
    EXPECT_EQ(midi.division, TicksPerQuarter);
    EXPECT_EQ(midi.beatsPerBar, 3);
    EXPECT_EQ(midi.beatUnit, 4);
    ASSERT_EQ(midi.tracks.size(), 3u);
    // A 3/4 bar is 1440 ticks, so the two bars end at 2880.
    EXPECT_EQ(midi.endTick(), 2 * 1440);
    EXPECT_NEAR(midi.secondsAt(midi.endTick()), 4.0, 1e-5); // six beats at 90 per minute
    // The voices' tracks follow track 0 in the order declared; c5, e5 and g5 are keys 72, 76 and
    // 79.
    const auto& lead = midi.tracks[1].noteOns;
    ASSERT_EQ(lead.size(), 3u);
    EXPECT_EQ(lead[0].channel, 3); EXPECT_EQ(lead[0].key, 72); EXPECT_EQ(lead[0].tick, 0);
    EXPECT_EQ(lead[1].key, 76); EXPECT_EQ(lead[1].tick, 960);
    EXPECT_EQ(lead[2].key, 79); EXPECT_EQ(lead[2].tick, 1440);
    // hat xxx at step 4 puts three hits in each 3/4 bar, six over the two bars.
    EXPECT_EQ(midi.tracks[2].noteOns.size(), 6u);
    EXPECT_EQ(midi.tracks[2].noteOns[0].channel, 10);
    // Every track, the first included, must end on the song's last tick with every key released.
    for (const auto& t : midi.tracks) {
        EXPECT_EQ(t.endTick, midi.endTick());
        EXPECT_EQ(t.openNotesAtEnd, 0);
    }
}

} // namespace
