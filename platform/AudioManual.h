#pragma once
// The audio backend for tests: nothing sounds, nothing takes time. A sound
// that was started "plays" until the test ends it, the caller halts it or
// something cuts it off, and every call is written to a log the test reads.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace platform {

class ManualAudioBackend : public AudioBackend {
 public:
  // Loads of this path fail, as for a missing file.
  void MarkMissing(const std::string& path);

  // The music that sounds now comes to its end by itself.
  void EndMusic();
  // The effect on the channel comes to its end by itself.
  void EndChannel(int channel);

  // The path of the music that sounds now; "" when none.
  std::string MusicSounding() const;
  // The path of the effect that sounds on the channel; "" when none.
  std::string ChannelSounding(int channel) const;

  // Every call in order, one line each: "load music P", "play music P",
  // "halt music", "free music P", "load effect P", "play effect P on C",
  // "halt channel C", "free effect P" (P the path, C the channel).
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  // Sounds loaded and not yet freed.
  int LoadedCount() const { return static_cast<int>(loaded_.size()); }
  // How often a sound was freed while it still sounded: a hanging note.
  int FreedWhileSounding() const { return freedWhileSounding_; }

  SoundId LoadMusic(const std::string& path) override;
  bool PlayMusic(SoundId music) override;
  void HaltMusic() override;
  bool MusicPlaying() override;
  void FreeMusic(SoundId music) override;

  SoundId LoadEffect(const std::string& path) override;
  bool PlayEffect(SoundId effect, int channel) override;
  void HaltChannel(int channel) override;
  bool ChannelPlaying(int channel) override;
  void FreeEffect(SoundId effect) override;

 private:
  SoundId Load(const char* kind, const std::string& path);
  void Free(const char* kind, SoundId id, bool sounding);

  std::set<std::string> missing_;
  std::map<SoundId, std::string> loaded_;
  SoundId nextId_ = 1;
  SoundId music_ = NoSound;             // the music that sounds
  std::map<int, SoundId> channels_;     // channel -> effect that sounds
  std::vector<std::string> log_;
  int freedWhileSounding_ = 0;
};

}  // namespace platform
