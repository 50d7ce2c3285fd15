/*
 * Keeps the manual backend's state in plain maps: loaded_ maps each loaded id to its path, music_
 * holds the sounding track, and channels_ maps each sounding channel to its effect. Each
 * AudioBackend override appends one line to log_ before it acts, and the test-only calls EndMusic
 * and EndChannel write none. Ids come from a counter that starts at 1, so a loaded sound never
 * gets NoSound, and a freed id is not handed out again.
 */
#include "platform/AudioManual.h"

namespace platform {

void ManualAudioBackend::MarkMissing(const std::string& path) {
  missing_.insert(path);
}

// Unlike HaltMusic this leaves no log line, so a test can tell a track that ended by itself from
// one the caller halted.
void ManualAudioBackend::EndMusic() { music_ = NoSound; }

void ManualAudioBackend::EndChannel(int channel) { channels_.erase(channel); }

std::string ManualAudioBackend::MusicSounding() const {
  // NoSound and freed ids have no entry here, so both read as "".
  auto it = loaded_.find(music_);
  return it == loaded_.end() ? std::string() : it->second;
}

std::string ManualAudioBackend::ChannelSounding(int channel) const {
  auto ch = channels_.find(channel);
  if (ch == channels_.end()) return {};
  auto it = loaded_.find(ch->second);
  return it == loaded_.end() ? std::string() : it->second;
}

SoundId ManualAudioBackend::Load(const char* kind, const std::string& path) {
  log_.push_back(std::string("load ") + kind + " " + path);
  // The load is logged even when it fails; a missing path takes no id from the counter.
  if (missing_.count(path)) return NoSound;
  SoundId id = nextId_++;
  loaded_[id] = path;
  return id;
}

void ManualAudioBackend::Free(const char* kind, SoundId id, bool sounding) {
  auto it = loaded_.find(id);
  log_.push_back(std::string("free ") + kind + " " +
                 (it == loaded_.end() ? std::string("?") : it->second));
  // Counted before the erase, so a free of a sound still playing shows up in FreedWhileSounding.
  if (sounding) ++freedWhileSounding_;
  if (it != loaded_.end()) loaded_.erase(it);
}

SoundId ManualAudioBackend::LoadMusic(const std::string& path) {
  return Load("music", path);
}

bool ManualAudioBackend::PlayMusic(SoundId music) {
  auto it = loaded_.find(music);
  log_.push_back("play music " + (it == loaded_.end() ? std::string("?") : it->second));
  if (it == loaded_.end()) return false;
  music_ = music;
  return true;
}

void ManualAudioBackend::HaltMusic() {
  log_.push_back("halt music");
  music_ = NoSound;
}

bool ManualAudioBackend::MusicPlaying() { return music_ != NoSound; }

void ManualAudioBackend::FreeMusic(SoundId music) {
  // The NoSound check keeps FreeMusic(NoSound) from counting as sounding when no music plays,
  // since music_ is then NoSound too.
  bool sounding = music != NoSound && music == music_;
  if (sounding) music_ = NoSound;
  Free("music", music, sounding);
}

SoundId ManualAudioBackend::LoadEffect(const std::string& path) {
  return Load("effect", path);
}

bool ManualAudioBackend::PlayEffect(SoundId effect, int channel) {
  auto it = loaded_.find(effect);
  log_.push_back("play effect " +
                 (it == loaded_.end() ? std::string("?") : it->second) + " on " +
                 std::to_string(channel));
  if (it == loaded_.end()) return false;
  // Overwrites whatever the channel held, with no halt line, as a replay cuts off its own channel.
  channels_[channel] = effect;
  return true;
}

void ManualAudioBackend::HaltChannel(int channel) {
  log_.push_back("halt channel " + std::to_string(channel));
  channels_.erase(channel);
}

bool ManualAudioBackend::ChannelPlaying(int channel) {
  return channels_.count(channel) != 0;
}

void ManualAudioBackend::FreeEffect(SoundId effect) {
  bool sounding = false;
  // One effect can sound on several channels at once: every one is cleared, and the free is
  // counted once.
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (it->second == effect) {
      sounding = true;
      it = channels_.erase(it);
    } else {
      ++it;
    }
  }
  Free("effect", effect, sounding);
}

}  // namespace platform
