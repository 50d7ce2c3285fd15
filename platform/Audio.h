#pragma once
// What the multimedia command interpreter needs from a sound library. The
// program plays through SDL2_mixer (AudioSdl.h); tests install the manual
// backend (AudioManual.h), whose sounds end only when the test says so.
#include <string>

namespace platform {

// A loaded music track or effect, as the backend hands it out. Never 0 for
// something that loaded.
using SoundId = int;
inline constexpr SoundId NoSound = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Music: one track sounds at a time.
  // Loads a MIDI file; NoSound when the file is missing or unreadable.
  virtual SoundId LoadMusic(const std::string& path) = 0;
  // Plays the track once from its beginning, cutting off whatever music
  // sounds. False when it could not start.
  virtual bool PlayMusic(SoundId music) = 0;
  virtual void HaltMusic() = 0;
  // True while any music sounds.
  virtual bool MusicPlaying() = 0;
  // The caller halts a track before freeing it.
  virtual void FreeMusic(SoundId music) = 0;

  // Effects: each plays on a mixer channel the caller picks (0, 1, 2, ...),
  // so effects overlap and a replay cuts off only its own channel.
  // Loads a WAV file; NoSound when the file is missing or unreadable.
  virtual SoundId LoadEffect(const std::string& path) = 0;
  // Plays the effect once from its beginning on the channel, cutting off
  // what that channel played. False when it could not start.
  virtual bool PlayEffect(SoundId effect, int channel) = 0;
  virtual void HaltChannel(int channel) = 0;
  virtual bool ChannelPlaying(int channel) = 0;
  // The caller halts the effect's channel before freeing it.
  virtual void FreeEffect(SoundId effect) = 0;
};

}  // namespace platform
