#pragma once
// The program's audio backend, on SDL2_mixer. The device opens on the first
// call, not at start-up, so a program that sends no command never opens it.
// SDL is told to leave SIGINT and SIGTERM alone: the program handles them.
//
// Each sound file is read from disk once and kept: an effect as the mixer's
// decoded sound, shared by every alias that opens it; a MIDI file as its
// bytes, which a play hands to the one synthesizer of the run (MidiSynth.h),
// its soundfont read once on a thread of its own when sound starts. A file
// that fails to load or could never play is reported on standard error in
// one line.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/Audio.h"

namespace platform {

// The one SDL backend of the program.
AudioBackend& SdlAudio();

// Blocks until the music's soundfont is read (at once when there is none).
// Tests and benchmarks; starts sound when it has not started yet.
void WaitForSoundFont();

// The environment variable that names a soundfont to use instead of the
// installed ones.
inline constexpr const char* SoundFontVariable = "LANTERNFIELD_SOUNDFONT";

// The General MIDI soundfont for the music: the override when that file
// exists, else the first installed one of the usual Debian paths. Nothing
// when none exists.
std::optional<std::string> FindSoundFont(
    const char* override, const std::function<bool(const std::string&)>& exists);
// The soundfont the music plays with: as above, from this process's
// environment, taking only a regular file that can be opened.
std::optional<std::string> FindSoundFont();

// Opens the audio device: first with the driver SDL picks, and when that
// fails with SDL's "dummy" driver, so sounds go on (silently) just the same.
// open(dummy) tries once and returns "" on success, else the reason. A
// fallback writes exactly one line to err. False only when both fail.
bool OpenAudioDevice(const std::function<std::string(bool dummy)>& open,
                     std::ostream& err);

}  // namespace platform
