// The ten sound effects, as layers of the synthesiser in Synth.cpp.
//
// Cut, Fire, Atomic and Bom are restarted on every battle tick in some attacks
// (every 15 to 30 ms), so each opens at full strength within its first few
// milliseconds; restarted, they run together into one rumble. The two jingles
// (ItemGet, Win) play over the music and carry a little echo.
#include "Synth.h"

namespace SoundGen {

namespace {

// Key numbers of the notes the jingles use.
enum Key : int {
    C3 = 48, F2 = 41, G2 = 43, G3 = 55, B3 = 59,
    C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69,
    C5 = 72, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83,
    C6 = 84, E6 = 88, G6 = 91, C7 = 96, E7 = 100, G7 = 103,
};

// A square-wave note, the bright lead of the jingles.
Layer chip(double at, double length, int key, double level, double duty = 0.25)
{
    return {.wave = Wave::Square, .at = at, .length = length, .pitchFrom = keyHz(key), .attack = 0.003,
            .decay = 0.6, .level = level, .duty = duty, .vibratoHz = 6, .vibratoCents = 8};
}

// A brass-like note: a saw through a low-pass that closes a little as it sounds.
Layer brass(double at, double length, int key, double level)
{
    return {.wave = Wave::Saw, .at = at, .length = length, .pitchFrom = keyHz(key), .attack = 0.012,
            .decay = 1.6, .level = level, .vibratoHz = 5.5, .vibratoCents = 10, .filter = Filter::LowPass,
            .cutoffFrom = 3200, .cutoffTo = 1600, .q = 0.9};
}

// A soft bass note.
Layer bass(double at, double length, int key, double level)
{
    return {.wave = Wave::Triangle, .at = at, .length = length, .pitchFrom = keyHz(key), .attack = 0.004,
            .decay = 1.2, .level = level};
}

// A struck glass or bell partial: quick to speak, quick to fade.
Layer bell(double at, double hz, double level, double decay = 0.15)
{
    return {.wave = Wave::Sine, .at = at, .length = decay * 3.5, .pitchFrom = hz, .attack = 0.001,
            .decay = decay, .level = level};
}

std::vector<Effect> buildTable()
{
    std::vector<Effect> t;

    // A quick run up to a held top note: a treasure found.
    t.push_back({.file = "ItemGet.wav", .seconds = 1.5, .peakDb = -6, .echoSeconds = 0.11, .echoFeedback = 0.28,
                 .layers = {
                     chip(0.00, 0.09, G5, 0.55), chip(0.07, 0.09, C6, 0.55), chip(0.14, 0.09, E6, 0.55),
                     chip(0.21, 0.09, G6, 0.55),
                     chip(0.28, 0.85, C7, 0.60), chip(0.28, 0.85, E6, 0.30, 0.5),
                     bass(0.00, 0.26, C4, 0.50), bass(0.28, 0.85, C5, 0.45),
                 }});

    // A blade through the air and into its mark: a hiss that falls, a ring, a knock.
    t.push_back({.file = "Cut.wav", .seconds = 0.32, .peakDb = -4,
                 .layers = {
                     {.wave = Wave::Noise, .length = 0.22, .pitchFrom = EffectRate, .attack = 0.001, .decay = 0.06,
                      .level = 1.0, .filter = Filter::BandPass, .cutoffFrom = 7000, .cutoffTo = 1800, .q = 1.2, .seed = 11},
                     bell(0.0, 3150, 0.22, 0.05), bell(0.0, 4720, 0.14, 0.04),
                     {.wave = Wave::Sine, .length = 0.09, .pitchFrom = 180, .pitchTo = 60, .attack = 0.001,
                      .decay = 0.03, .level = 0.6},
                 }});

    // A burst of flame: a flickering roar over a low body, with crackle on top.
    t.push_back({.file = "Fire.wav", .seconds = 0.8, .peakDb = -4,
                 .layers = {
                     {.wave = Wave::Noise, .length = 0.8, .pitchFrom = EffectRate, .attack = 0.002, .decay = 0.32,
                      .level = 1.0, .filter = Filter::LowPass, .cutoffFrom = 2600, .cutoffTo = 600, .q = 0.8,
                      .flutterHz = 40, .flutterDepth = 0.5, .seed = 21},
                     {.wave = Wave::Noise, .length = 0.5, .pitchFrom = EffectRate, .attack = 0.001, .decay = 0.15,
                      .level = 0.35, .filter = Filter::HighPass, .cutoffFrom = 3000, .q = 0.7,
                      .flutterHz = 90, .flutterDepth = 0.9, .seed = 22},
                     {.wave = Wave::Saw, .length = 0.6, .pitchFrom = 110, .pitchTo = 70, .attack = 0.002, .decay = 0.3,
                      .level = 0.35, .filter = Filter::LowPass, .cutoffFrom = 400, .q = 0.7},
                 }});

    // The great blast: a wide crash that darkens, a grinding middle, a falling sub and a long rumble.
    t.push_back({.file = "Atomic.wav", .seconds = 1.8, .peakDb = -4,
                 .layers = {
                     {.wave = Wave::Noise, .length = 1.8, .pitchFrom = EffectRate, .attack = 0.001, .decay = 0.5,
                      .level = 1.0, .filter = Filter::LowPass, .cutoffFrom = 6000, .cutoffTo = 250, .q = 0.7, .seed = 31},
                     {.wave = Wave::Noise, .length = 1.0, .pitchFrom = 6000, .pitchTo = 800, .attack = 0.001,
                      .decay = 0.25, .level = 0.5, .seed = 32},
                     {.wave = Wave::Sine, .length = 1.6, .pitchFrom = 90, .pitchTo = 30, .attack = 0.002, .decay = 0.6,
                      .level = 0.9},
                     {.wave = Wave::Noise, .length = 1.8, .pitchFrom = EffectRate, .attack = 0.05, .decay = 1.0,
                      .level = 0.6, .filter = Filter::LowPass, .cutoffFrom = 300, .cutoffTo = 150, .q = 0.8,
                      .flutterHz = 12, .flutterDepth = 0.5, .seed = 33},
                 }});

    // Healing: a rising shimmer of bells over a soft major chord and a breath of air.
    {
        Effect e{.file = "Fresh.wav", .seconds = 1.5, .peakDb = -6, .echoSeconds = 0.13, .echoFeedback = 0.35, .layers = {}};
        const int run[] = {C6, E6, G6, C7, E7, G7};
        for (int i = 0; i < 6; ++i) {
            e.layers.push_back(bell(0.06 * i, keyHz(run[i]), 0.45, 0.2));
            e.layers.push_back({.wave = Wave::Triangle, .at = 0.06 * i, .length = 0.6, .pitchFrom = keyHz(run[i]) * 1.004,
                                .attack = 0.002, .decay = 0.2, .level = 0.25});
        }
        for (int key : {C5, E5, G5})
            e.layers.push_back({.wave = Wave::Sine, .length = 1.2, .pitchFrom = keyHz(key), .attack = 0.15,
                                .decay = 0.8, .level = 0.22, .vibratoHz = 5, .vibratoCents = 8});
        e.layers.push_back({.wave = Wave::Noise, .length = 1.1, .pitchFrom = EffectRate, .attack = 0.2, .decay = 0.5,
                            .level = 0.5, .filter = Filter::BandPass, .cutoffFrom = 6000, .cutoffTo = 9000, .q = 2,
                            .seed = 51});
        t.push_back(e);
    }

    // The ground heaves: a low shuddering rumble, a wobbling sub and falling debris.
    t.push_back({.file = "Quake.wav", .seconds = 2.0, .peakDb = -6,
                 .layers = {
                     {.wave = Wave::Noise, .length = 2.0, .pitchFrom = EffectRate, .attack = 0.03, .decay = 1.2,
                      .level = 1.0, .filter = Filter::LowPass, .cutoffFrom = 180, .q = 1.0,
                      .flutterHz = 14, .flutterDepth = 0.7, .seed = 61},
                     {.wave = Wave::Sine, .length = 1.9, .pitchFrom = 45, .pitchTo = 32, .attack = 0.03, .decay = 1.0,
                      .level = 0.5, .vibratoHz = 7, .vibratoCents = 60},
                     {.wave = Wave::Noise, .at = 0.1, .length = 1.5, .pitchFrom = 3000, .attack = 0.1, .decay = 0.6,
                      .level = 0.3, .filter = Filter::LowPass, .cutoffFrom = 1200, .q = 0.7,
                      .flutterHz = 25, .flutterDepth = 0.9, .seed = 62},
                 }});

    // The victory fanfare: a triplet pickup, a proud call and a climb to the held tonic.
    {
        Effect e{.file = "Win.wav", .seconds = 3.8, .peakDb = -5, .echoSeconds = 0.15, .echoFeedback = 0.22, .layers = {}};
        const double beat = 60.0 / 144; // a quarter note at 144 per minute
        const double trip = beat / 3;
        struct Step { double at, length; int key; };
        const Step tune[] = {
            {0, trip, G4}, {trip, trip, C5}, {2 * trip, trip, E5},
            {beat, 1.75 * beat, G5}, {3 * beat, 0.5 * beat, E5}, {3.5 * beat, 0.5 * beat, F5},
            {4 * beat, trip, G5}, {4 * beat + trip, trip, A5}, {4 * beat + 2 * trip, trip, B5},
            {5 * beat, 3.5 * beat, C6},
        };
        for (const Step& s : tune) {
            e.layers.push_back(brass(s.at, s.length * 0.95, s.key, 0.5));
            e.layers.push_back(chip(s.at, s.length * 0.95, s.key - 12, 0.18, 0.5));
        }
        const Step chords[] = {
            {beat, 1.9 * beat, C4}, {beat, 1.9 * beat, E4}, {beat, 1.9 * beat, G4},
            {3 * beat, 0.95 * beat, F4}, {3 * beat, 0.95 * beat, A4}, {3 * beat, 0.95 * beat, C5},
            {4 * beat, 0.95 * beat, G3}, {4 * beat, 0.95 * beat, B3}, {4 * beat, 0.95 * beat, D4},
            {5 * beat, 3.5 * beat, C4}, {5 * beat, 3.5 * beat, E4}, {5 * beat, 3.5 * beat, G4},
        };
        for (const Step& s : chords)
            e.layers.push_back(brass(s.at, s.length, s.key, 0.2));
        const Step low[] = {{beat, 1.9 * beat, C3}, {3 * beat, beat, F2}, {4 * beat, beat, G2}, {5 * beat, 3.5 * beat, C3}};
        for (const Step& s : low)
            e.layers.push_back(bass(s.at, s.length, s.key, 0.55));
        for (double at : {0.0, trip, 2 * trip, 4 * beat, 4 * beat + trip, 4 * beat + 2 * trip})
            e.layers.push_back({.wave = Wave::Noise, .at = at, .length = 0.1, .pitchFrom = EffectRate, .attack = 0.001,
                                .decay = 0.03, .level = 0.25, .filter = Filter::BandPass, .cutoffFrom = 2500, .q = 0.9,
                                .seed = 71});
        e.layers.push_back({.wave = Wave::Noise, .at = 5 * beat, .length = 1.6, .pitchFrom = EffectRate, .attack = 0.002,
                            .decay = 0.5, .level = 0.18, .filter = Filter::HighPass, .cutoffFrom = 5000, .q = 0.7,
                            .seed = 72});
        t.push_back(e);
    }

    // A bolt: a sharp white crack, a snarl behind it, then thunder rolling away.
    t.push_back({.file = "Thunder.wav", .seconds = 2.2, .peakDb = -4,
                 .layers = {
                     {.wave = Wave::Noise, .length = 0.15, .pitchFrom = EffectRate, .attack = 0.0005, .decay = 0.04,
                      .level = 1.0, .filter = Filter::HighPass, .cutoffFrom = 1500, .q = 0.7, .seed = 81},
                     {.wave = Wave::Noise, .at = 0.05, .length = 0.3, .pitchFrom = EffectRate, .attack = 0.001,
                      .decay = 0.08, .level = 0.6, .filter = Filter::BandPass, .cutoffFrom = 3000, .q = 0.8,
                      .flutterHz = 60, .flutterDepth = 0.8, .seed = 82},
                     {.wave = Wave::Noise, .at = 0.05, .length = 2.1, .pitchFrom = EffectRate, .attack = 0.08,
                      .decay = 0.8, .level = 1.1, .filter = Filter::LowPass, .cutoffFrom = 400, .cutoffTo = 120,
                      .q = 0.8, .flutterHz = 8, .flutterDepth = 0.6, .seed = 83},
                     {.wave = Wave::Sine, .at = 0.03, .length = 1.5, .pitchFrom = 60, .pitchTo = 35, .attack = 0.01,
                      .decay = 0.6, .level = 0.4},
                 }});

    // A blast: a crash that closes fast, a gritty low crunch and a thump.
    t.push_back({.file = "Bom.wav", .seconds = 0.7, .peakDb = -3.5,
                 .layers = {
                     {.wave = Wave::Noise, .length = 0.7, .pitchFrom = EffectRate, .attack = 0.001, .decay = 0.15,
                      .level = 1.0, .filter = Filter::LowPass, .cutoffFrom = 5000, .cutoffTo = 300, .q = 0.9, .seed = 91},
                     {.wave = Wave::Noise, .length = 0.45, .pitchFrom = 4000, .pitchTo = 500, .attack = 0.001,
                      .decay = 0.12, .level = 0.45, .seed = 92},
                     {.wave = Wave::Sine, .length = 0.4, .pitchFrom = 140, .pitchTo = 45, .attack = 0.001, .decay = 0.12,
                      .level = 0.9},
                 }});

    // Frost: a crackle of freezing, glassy tinkles falling over each other, a thin falling whistle.
    {
        Effect e{.file = "Ice.wav", .seconds = 1.0, .peakDb = -5, .echoSeconds = 0.09, .echoFeedback = 0.3, .layers = {}};
        e.layers.push_back({.wave = Wave::Noise, .length = 0.25, .pitchFrom = EffectRate, .attack = 0.001, .decay = 0.08,
                            .level = 0.6, .filter = Filter::HighPass, .cutoffFrom = 4000, .q = 0.7,
                            .flutterHz = 120, .flutterDepth = 0.8, .seed = 101});
        const double tinkles[][2] = {{0.00, 2093}, {0.05, 2794}, {0.10, 3520}, {0.15, 2349}, {0.20, 4186}};
        for (const auto& tk : tinkles) {
            e.layers.push_back(bell(tk[0], tk[1], 0.35));
            e.layers.push_back(bell(tk[0], tk[1] * 2.76, 0.12, 0.08));
        }
        e.layers.push_back({.wave = Wave::Triangle, .length = 0.4, .pitchFrom = 4000, .pitchTo = 1500, .attack = 0.002,
                            .decay = 0.2, .level = 0.2});
        t.push_back(e);
    }
    return t;
}

} // namespace

const std::vector<Effect>& effectTable()
{
    static const std::vector<Effect> table = buildTable();
    return table;
}

} // namespace SoundGen
