// The sound effects are synthesised: each is a few layers of oscillator or noise,
// each layer with its own pitch glide, envelope and filter sweep.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace SoundGen {

inline constexpr int EffectRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Filter { None, LowPass, HighPass, BandPass };

struct Layer {
    Wave wave = Wave::Sine;
    double at = 0;            // seconds from the start of the effect
    double length = 0.1;      // seconds, the release included
    double pitchFrom = 440;   // Hz; for noise, how often a fresh random value is drawn
    double pitchTo = 0;       // Hz at the end of the layer (exponential glide); 0 = no glide
    double attack = 0.001;    // seconds to full level
    double decay = 10;        // seconds for the level to fall to about a third after the attack
    double level = 1;
    double duty = 0.5;        // share of a square wave's cycle that is high
    double vibratoHz = 0;
    double vibratoCents = 0;
    Filter filter = Filter::None;
    double cutoffFrom = 0;    // Hz
    double cutoffTo = 0;      // Hz; 0 = no sweep
    double q = 0.7;
    double flutterHz = 0;     // random dips in loudness, for crackle and rumble
    double flutterDepth = 0;  // 0 to 1
    uint32_t seed = 1;
};

struct Effect {
    std::string_view file;
    double seconds = 1;
    double peakDb = -3;       // the loudest sample after levelling, below full scale
    double echoSeconds = 0;   // a feedback echo, 0 for none
    double echoFeedback = 0;
    std::vector<Layer> layers;
};

// The ten effects of the game, by file name.
const std::vector<Effect>& effectTable();

// Renders an effect to mono 16-bit samples at EffectRate, levelled to its peak.
std::vector<int16_t> renderEffect(const Effect& effect);

// A mono 16-bit PCM RIFF WAVE file.
std::vector<uint8_t> writeWave(const std::vector<int16_t>& samples, int rate);

// Key number to frequency, for writing notes in the table.
double keyHz(int key);

} // namespace SoundGen
