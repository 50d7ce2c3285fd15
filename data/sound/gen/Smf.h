// Standard MIDI File output for a parsed score.
#pragma once

#include "Score.h"

#include <cstdint>
#include <vector>

namespace SoundGen {

// A type 1 file: a conductor track (name, tempo, meter) and one track per voice.
// Every track ends exactly on the song's last bar line, after releasing every key
// and sending all-notes-off, so a player that restarts the file at its end loops
// without a gap or a stuck note.
std::vector<uint8_t> writeSmf(const Song& song);

} // namespace SoundGen
