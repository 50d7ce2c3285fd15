// Writes the game's "Sound" folder: one MIDI file per score given on the command
// line, named after the score, and the ten synthesised effects.
//
//   lf_sound_gen <output folder> <score.song>...
#include "Score.h"
#include "Smf.h"
#include "Synth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Writes beside the target and renames, so a failed run never leaves half a file.
void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: lf_sound_gen <output folder> <score.song>...\n";
        return 2;
    }
    const fs::path outDir = argv[1];
    try {
        fs::create_directories(outDir);
        for (int i = 2; i < argc; ++i) {
            const fs::path score = argv[i];
            SoundGen::Song song;
            try {
                song = SoundGen::parseScore(readText(score));
            } catch (const SoundGen::ScoreError& e) {
                // file:line first, so an editor jumps straight to the mistake
                std::cerr << score.string() << ":" << e.line() << ": " << e.what() << "\n";
                return 1;
            }
            const fs::path target = outDir / (score.stem().string() + ".mid");
            writeFile(target, SoundGen::writeSmf(song));
            std::printf("%-14s %6.1f s  %3d bars  %zu voices\n", target.filename().c_str(), song.seconds(),
                        song.length / song.barTicks(), song.voices.size());
        }
        for (const SoundGen::Effect& e : SoundGen::effectTable()) {
            writeFile(outDir / std::string(e.file), SoundGen::writeWave(SoundGen::renderEffect(e), SoundGen::EffectRate));
        }
    } catch (const std::exception& e) {
        std::cerr << "lf_sound_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
