/*
 * Renders the synthesised effects. renderEffect sums each Layer of an Effect into one buffer of
 * doubles through addLayer, then applies the echo, removes any offset, fades the last 10 ms, and
 * scales the buffer so its loudest sample lands at peakDb before rounding to 16 bits. Each layer
 * runs its own oscillator or held-noise source, a Svf filter and an envelope. Its two Random
 * generators are seeded from the layer, so every run renders the same samples. writeWave wraps the
 * samples in a little-endian mono PCM RIFF header.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundGen {

namespace {

constexpr double Pi = std::numbers::pi;

class Random {
public:
    // A xorshift state of zero would stay zero forever, so a zero seed is replaced by a fixed
    // nonzero value.
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1).
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never zero, so it lies in 1 to 4294967295, and the result runs from just
        // above -1 to just below 1.
        return state_ / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Softens the corner of a square or saw wave where it jumps, so high notes do not
// fold back into harsh whistles.
double polyBlep(double t, double dt)
{
    // t is the phase and dt the phase step per sample. Within one step after the jump the
    // correction rises from -1 at t = 0 to 0. Within one step before the wrap it rises from 0 to
    // 1, so the sum with the raw wave passes the edge smoothly.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A state-variable filter that stays stable while its cutoff sweeps.
class Svf {
public:
    double run(double in, double cutoff, double q, Filter kind)
    {
        // The clamp keeps tan finite. At 11025 Hz, a quarter of the rate, g is tan(pi/4) = 1, and
        // near half the rate g would grow without bound.
        cutoff = std::clamp(cutoff, 10.0, EffectRate * 0.45);
        const double g = std::tan(Pi * cutoff / EffectRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
        case Filter::LowPass: return v2;
        case Filter::BandPass: return v1;
        case Filter::HighPass: return in - k * v1 - v2;
        case Filter::None: break;
        }
        return in;
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

double glide(double from, double to, double progress)
{
    // A target of 0, the Layer default, means no glide, so the start value holds. Otherwise the
    // value moves exponentially: from 100 to 400 Hz it is 200 Hz halfway through.
    if (to <= 0 || from <= 0)
        return from;
    return from * std::pow(to / from, progress);
}

void addLayer(const Layer& l, std::vector<double>& mix)
{
    const int first = static_cast<int>(std::lround(l.at * EffectRate));
    const int count = static_cast<int>(std::lround(l.length * EffectRate));
    // Every layer fades linearly to zero over its last 20 ms, or over its last quarter when it is
    // shorter than 80 ms.
    const double release = std::min(0.02, l.length / 4);
    Random random(l.seed);
    // A second generator keeps the flutter draws out of the noise sequence, so changing flutter
    // settings leaves the noise itself unchanged.
    Random flutterRandom(l.seed * 7919u + 1);
    Svf filter;
    double phase = 0, held = random.next(), flutter = 0, flutterTarget = 0, flutterPhase = 0;
    // Samples past the end of the effect's buffer are dropped, so a layer may run past
    // Effect::seconds.
    for (int i = 0; i < count && first + i < static_cast<int>(mix.size()); ++i) {
        const double t = double(i) / EffectRate;
        const double progress = double(i) / count;
        double hz = glide(l.pitchFrom, l.pitchTo, progress);
        if (l.vibratoCents > 0)
            hz *= std::pow(2.0, l.vibratoCents / 1200.0 * std::sin(2 * Pi * l.vibratoHz * t));
        const double dt = std::min(hz / EffectRate, 1.0);
        double s = 0;
        switch (l.wave) {
        case Wave::Sine: s = std::sin(2 * Pi * phase); break;
        // Phase 0 gives -1 and phase 0.5 gives +1.
        case Wave::Triangle: s = 1.0 - 4.0 * std::abs(phase - 0.5); break;
        case Wave::Saw: s = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
        case Wave::Square: {
            // The rising edge sits at phase 0 and the falling edge at duty. The second correction
            // is shifted so the falling edge lands where polyBlep sees a wrap.
            s = phase < l.duty ? 1.0 : -1.0;
            s += polyBlep(phase, dt);
            s -= polyBlep(std::fmod(phase + 1.0 - l.duty, 1.0), dt);
            break;
        }
        // Noise is sample-and-hold: a value drawn at each phase wrap holds until the next wrap, so
        // pitchFrom sets how often it changes.
        case Wave::Noise: s = held; break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = random.next();
        }
        // At or above the sample rate, noise gets a fresh value on every sample.
        if (l.wave == Wave::Noise && hz >= EffectRate)
            held = random.next();
        if (l.filter != Filter::None)
            s = filter.run(s, glide(l.cutoffFrom, l.cutoffTo, progress), l.q, l.filter);
        // The level rises linearly to full over attack, then falls exponentially: decay seconds
        // after the attack it is 1/e, about 0.37.
        double amp = t < l.attack ? t / l.attack : std::exp(-(t - l.attack) / l.decay);
        const double left = l.length - t;
        if (left < release)
            amp *= left / release;
        if (l.flutterDepth > 0) {
            flutterPhase += l.flutterHz / EffectRate;
            if (flutterPhase >= 1.0) {
                flutterPhase -= 1.0;
                flutterTarget = (flutterRandom.next() + 1.0) / 2.0;
            }
            // A one-pole smoother moves flutter 1% of the way toward a target in [0, 1) on each
            // sample, and the target is redrawn flutterHz times a second.
            flutter += (flutterTarget - flutter) * 0.01;
            amp *= 1.0 - l.flutterDepth * flutter;
        }
        mix[first + i] += s * amp * l.level;
    }
}

} // namespace

double keyHz(int key)
{
    // Equal temperament around key 69 at 440 Hz: key 81 gives 880 Hz and key 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

std::vector<int16_t> renderEffect(const Effect& e)
{
    std::vector<double> mix(static_cast<size_t>(std::lround(e.seconds * EffectRate)), 0.0);
    for (const Layer& l : e.layers)
        addLayer(l, mix);
    if (e.echoSeconds > 0) {
        // Adding in place makes each echo feed the next. With 0.25 s and feedback 0.5, a click at
        // 0 s repeats at 0.25 s at half level and at 0.5 s at a quarter.
        const size_t delay = static_cast<size_t>(std::lround(e.echoSeconds * EffectRate));
        for (size_t i = delay; i < mix.size(); ++i)
            mix[i] += mix[i - delay] * e.echoFeedback;
    }
    // Take out any offset the noise filters leave, so the file starts and ends at rest.
    double x1 = 0, y1 = 0;
    for (double& s : mix) {
        // A first-order high-pass whose pole sits just inside 1, so only the slowest drift is
        // removed.
        const double y = s - x1 + 0.9985 * y1;
        x1 = s;
        s = y1 = y;
    }
    // The last 441 samples, 10 ms at 44100 Hz, are faded linearly, and the very last sample is
    // multiplied by 0.
    const size_t tail = std::min<size_t>(mix.size(), EffectRate / 100);
    for (size_t i = 0; i < tail; ++i)
        mix[mix.size() - 1 - i] *= double(i) / tail;
    double peak = 0;
    for (double s : mix)
        peak = std::max(peak, std::abs(s));
    // A peakDb of -3 gives 10^(-3/20), about 0.708, so the loudest sample becomes about 23197. An
    // all-silent mix gets scale 0 instead of a division by zero.
    const double scale = peak > 0 ? std::pow(10.0, e.peakDb / 20.0) / peak : 0.0;
    std::vector<int16_t> out;
    out.reserve(mix.size());
    for (double s : mix)
        out.push_back(static_cast<int16_t>(std::clamp(std::lround(s * scale * 32767.0), -32767L, 32767L)));
    return out;
}

std::vector<uint8_t> writeWave(const std::vector<int16_t>& samples, int rate)
{
    std::vector<uint8_t> f;
    // WAVE fields are little-endian, so the lowest byte goes first.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            f.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            f.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // header, 36 in all, plus the samples.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);            // PCM
    put(1, 2);            // mono
    put(static_cast<uint32_t>(rate), 4);
    // The byte rate is the rate times two bytes per mono frame: 88200 at 44100 Hz.
    put(static_cast<uint32_t>(rate * 2), 4);
    put(2, 2);            // bytes per frame
    put(16, 2);           // bits per sample
    tag("data");
    put(dataBytes, 4);
    for (int16_t s : samples)
        put(static_cast<uint16_t>(s), 2);
    return f;
}

} // namespace SoundGen
