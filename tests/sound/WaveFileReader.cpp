/*
 * Parses a RIFF WAVE buffer into its sample rate, channel count and interleaved 16-bit samples,
 * throwing std::runtime_error at the first departure from 16-bit mono or stereo PCM. readWave
 * walks the chunks in order through le and tag, each of which checks that its bytes lie inside the
 * buffer.
 */
#include "WaveFileReader.h"

#include <stdexcept>
#include <string>

namespace SoundTest {

namespace {

// Little-endian: the last byte goes in first, so 0x44 0xAC 0x00 0x00 gives 44100.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int n)
{
    if (at + n > b.size())
        throw std::runtime_error("file ends inside a header");
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | b[at + i];
    return v;
}

std::string tag(const std::vector<uint8_t>& b, size_t at)
{
    if (at + 4 > b.size())
        throw std::runtime_error("file ends inside a chunk tag");
    return std::string(b.begin() + at, b.begin() + at + 4);
}

} // namespace

WaveFile readWave(const std::vector<uint8_t>& b)
{
    if (tag(b, 0) != "RIFF" || tag(b, 8) != "WAVE")
        throw std::runtime_error("not a RIFF WAVE file");
    // The RIFF size counts all bytes after its own eight, so a truncated or overlong file fails
    // here.
    if (le(b, 4, 4) != b.size() - 8)
        throw std::runtime_error("RIFF size does not match the file");
    WaveFile w;
    bool haveFormat = false, haveData = false;
    size_t at = 12;
    while (at < b.size()) {
        const std::string id = tag(b, at);
        const size_t len = le(b, at + 4, 4);
        const size_t body = at + 8;
        if (body + len > b.size())
            throw std::runtime_error("chunk '" + id + "' runs past the end of the file");
        if (id == "fmt ") {
            if (len < 16)
                throw std::runtime_error("fmt chunk too short");
            const int format = int(le(b, body, 2));
            w.channels = int(le(b, body + 2, 2));
            w.rate = int(le(b, body + 4, 4));
            const uint32_t byteRate = le(b, body + 8, 4);
            const int blockAlign = int(le(b, body + 12, 2));
            const int bits = int(le(b, body + 14, 2));
            if (format != 1 || bits != 16)
                throw std::runtime_error("not 16-bit PCM");
            if (w.channels < 1 || w.channels > 2)
                throw std::runtime_error("neither mono nor stereo");
            // Two bytes per channel in each frame, so 44100 Hz stereo needs a block align of 4 and
            // a byte rate of 176400.
            if (blockAlign != 2 * w.channels || byteRate != uint32_t(w.rate) * blockAlign)
                throw std::runtime_error("block align or byte rate inconsistent");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw std::runtime_error("data chunk before fmt chunk");
            if (len % (2 * w.channels) != 0)
                throw std::runtime_error("data chunk is not a whole number of frames");
            // Samples stay interleaved, left then right for stereo; a second data chunk appends to
            // the first.
            for (size_t i = 0; i < len; i += 2)
                w.samples.push_back(static_cast<int16_t>(le(b, body + i, 2)));
            haveData = true;
        }
        // An odd-length chunk is followed by a pad byte, skipped here; chunks other than fmt and
        // data are passed over unread.
        at = body + len + (len & 1);
    }
    if (!haveFormat || !haveData)
        throw std::runtime_error("fmt or data chunk missing");
    return w;
}

} // namespace SoundTest
