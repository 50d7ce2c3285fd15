#include "platform/AudioSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "platform/AudioMidiCheck.h"
#include "platform/Files.h"
#include "platform/MidiSynth.h"

namespace platform {

std::optional<std::string> FindSoundFont(
    const char* override, const std::function<bool(const std::string&)>& exists) {
  if (override && *override && exists(override)) return std::string(override);
  for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf2/TimGM6mb.sf2",
                           "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                           "/usr/share/sounds/sf3/default-GM.sf3"}) {
    if (exists(path)) return std::string(path);
  }
  return std::nullopt;
}

bool OpenAudioDevice(const std::function<std::string(bool dummy)>& open,
                     std::ostream& err) {
  std::string why = open(false);
  if (why.empty()) return true;
  std::string whyDummy = open(true);
  if (whyDummy.empty()) {
    err << "Lanternfield: cannot open the audio device (" << why
        << "); playing without sound.\n";
    return true;
  }
  err << "Lanternfield: cannot open the audio device (" << why
      << "), not even SDL's dummy driver (" << whyDummy << "); sound is off.\n";
  return false;
}

namespace {

// The most of a sound file that is read: the game's music and effects are a
// small part of it.
constexpr std::size_t SoundFileLimit = 64 << 20;

bool Readable(const std::string& path) {
  const int fd = platform::OpenRegularFile(path);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

// Sound libraries below SDL (ALSA above all) write their own complaints to
// standard error while SDL probes for a device; we say it in one line of our
// own instead, so they are muted while the probe runs.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

std::string TryOpenDevice(bool dummy) {
  if (dummy) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  QuietStderr quiet;
  // SDL's own SIGINT and SIGTERM handlers only queue an event nobody reads,
  // so once sound had started the program could no longer be stopped.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string why = Mix_GetError();
    return why.empty() ? "unknown reason" : why;
  }
  return {};
}

class SdlAudioBackend : public AudioBackend {
 public:
  ~SdlAudioBackend() override {
    if (!started_) return;
    if (usable_) {
      Mix_HaltChannel(-1);
      Mix_HookMusic(nullptr, nullptr);
      for (auto& [path, file] : files_) {
        if (file.chunk) Mix_FreeChunk(file.chunk);
      }
      Mix_CloseAudio();
      Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  SoundId LoadMusic(const std::string& path) override {
    if (!Start()) return NoSound;
    SoundFile* file = Read(path);
    if (!file) return NoSound;
    if (!soundFont_) {
      // No soundfont: the track binds but never sounds.
      SoundId id = nextId_++;
      silentMusic_.insert(id);
      return id;
    }
    if (!file->midiChecked) {
      file->midiChecked = true;
      file->midiProblem = MidiFileProblem(file->bytes);
      if (file->midiProblem.empty()) file->midiProblem = MidiSynth::Refusal(file->bytes);
    }
    if (!file->midiProblem.empty()) return Failed(path, file->midiProblem);
    SoundId id = nextId_++;
    music_[id] = file;
    return id;
  }

  // A track switch hands the kept bytes to the one synthesizer: no disk
  // read and no soundfont load on the caller's thread.
  bool PlayMusic(SoundId id) override {
    if (!Start()) return false;
    if (silentMusic_.count(id)) {
      synth_.Halt();
      return true;
    }
    auto it = music_.find(id);
    if (it == music_.end()) return false;
    synth_.Play(it->second->bytes);
    return true;
  }

  void HaltMusic() override {
    if (Start()) synth_.Halt();
  }

  bool MusicPlaying() override { return Start() && synth_.Playing(); }

  void FreeMusic(SoundId id) override {
    silentMusic_.erase(id);
    music_.erase(id);
  }

  void WaitForSoundFont() {
    if (Start() && soundFont_) synth_.WaitUntilReady();
  }

  // Two battle techniques close an effect and open it again in the middle
  // of a frame: after the first open that costs no disk read and no decoding.
  SoundId LoadEffect(const std::string& path) override {
    if (!Start()) return NoSound;
    SoundFile* file = Read(path);
    if (!file) return NoSound;
    if (!file->chunk) {
      file->chunk =
          Mix_LoadWAV_RW(SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size())), 1);
      if (!file->chunk) return Failed(path, Mix_GetError());
      file->bytes = {};  // the decoded sound is what is kept
    }
    SoundId id = nextId_++;
    effects_[id] = file->chunk;
    return id;
  }

  bool PlayEffect(SoundId id, int channel) override {
    if (!Start() || channel < 0) return false;
    auto it = effects_.find(id);
    if (it == effects_.end()) return false;
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 1);
    return Mix_PlayChannel(channel, it->second, 0) == channel;
  }

  void HaltChannel(int channel) override {
    if (Start() && channel >= 0 && channel < Mix_AllocateChannels(-1)) {
      Mix_HaltChannel(channel);
    }
  }

  bool ChannelPlaying(int channel) override {
    return Start() && channel >= 0 && channel < Mix_AllocateChannels(-1) &&
           Mix_Playing(channel) != 0;
  }

  // The decoded sound stays with its file, for the next open.
  void FreeEffect(SoundId id) override { effects_.erase(id); }

 private:
  // A sound file as read once: a MIDI file's bytes, or an effect's sound
  // decoded by the mixer.
  struct SoundFile {
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;  // effects, once decoded; shared by every open
    bool midiChecked = false;
    std::string midiProblem;
  };

  // The file's entry, read from disk on the first call; null (and reported)
  // when it cannot be read.
  SoundFile* Read(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return &it->second;
    // A folder or a FIFO in a sound file's place fails here at once.
    std::string why;
    auto bytes = platform::ReadFileStart(path, SoundFileLimit, &why);
    if (!bytes) {
      Failed(path, why);
      return nullptr;
    }
    SoundFile file;
    file.bytes = std::move(*bytes);
    return &files_.emplace(path, std::move(file)).first->second;
  }

  // One line for a file that will stay silent. The interpreter does not
  // ask again for a file that failed, so each is reported once.
  SoundId Failed(const std::string& path, const std::string& why) {
    std::cerr << "Lanternfield: cannot play the sound file \"" << path << "\" (" << why
              << "); it stays silent.\n";
    return NoSound;
  }

  // Opens the device on first use; true when sounds can be loaded.
  bool Start() {
    if (started_) return usable_;
    started_ = true;
    usable_ = OpenAudioDevice(TryOpenDevice, std::cerr);
    if (!usable_) return false;
    soundFont_ = FindSoundFont();
    if (soundFont_) {
      StartMusic();
    } else {
      std::cerr << "Lanternfield: no General MIDI soundfont found (set "
                << SoundFontVariable << " or install fluid-soundfont-gm); "
                << "music is off.\n";
    }
    return true;
  }

  // The synthesizer renders at the mixer's rate into the music's place in
  // the mix; the effects are mixed over it as before.
  void StartMusic() {
    int rate = MIX_DEFAULT_FREQUENCY, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels != 2) {
      SDL_BuildAudioCVT(&convert_, AUDIO_S16SYS, 2, rate, format, static_cast<Uint8>(channels), rate);
    }
    frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    synth_.Start(*soundFont_, rate);
    Mix_HookMusic(&SdlAudioBackend::MixMusic, this);
  }

  // The mixer's thread: the track's frames in the device's format.
  static void MixMusic(void* self, Uint8* stream, int length) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const int frames = length / backend.frameBytes_;
    if (!backend.convert_.needed) {
      backend.synth_.Render(reinterpret_cast<std::int16_t*>(stream), frames);
      return;
    }
    SDL_AudioCVT& cvt = backend.convert_;
    cvt.len = frames * 4;
    backend.converted_.resize(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
    cvt.buf = backend.converted_.data();
    backend.synth_.Render(reinterpret_cast<std::int16_t*>(cvt.buf), frames);
    if (SDL_ConvertAudio(&cvt) == 0) {
      std::memcpy(stream, cvt.buf, static_cast<std::size_t>(std::min(cvt.len_cvt, length)));
    }
  }

  bool started_ = false;
  bool usable_ = false;
  std::optional<std::string> soundFont_;
  SoundId nextId_ = 1;
  MidiSynth synth_;  // the one synthesizer of the run, once there is a soundfont
  SDL_AudioCVT convert_{};  // to the device's format, when it is not 16-bit stereo
  std::vector<Uint8> converted_;
  int frameBytes_ = 4;
  std::map<SoundId, const SoundFile*> music_;  // the file's entry holds its bytes
  std::map<SoundId, Mix_Chunk*> effects_;  // not owned: the files' sounds
  std::map<std::string, SoundFile> files_;
  std::set<SoundId> silentMusic_;
};

SdlAudioBackend& Backend() {
  static SdlAudioBackend backend;
  return backend;
}

}  // namespace

AudioBackend& SdlAudio() { return Backend(); }

std::optional<std::string> FindSoundFont() { return FindSoundFont(std::getenv(SoundFontVariable), Readable); }

void WaitForSoundFont() { Backend().WaitForSoundFont(); }

}  // namespace platform
