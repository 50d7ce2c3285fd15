// A strict reader of 16-bit PCM RIFF WAVE files, apart from the generator.
#pragma once

#include <cstdint>
#include <vector>

namespace SoundTest {

struct WaveFile {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples; // interleaved

    double seconds() const { return double(samples.size()) / channels / rate; }
};

// Throws std::runtime_error with the reason when the bytes are not such a file.
WaveFile readWave(const std::vector<uint8_t>& bytes);

} // namespace SoundTest
