/*
 * Interprets the multimedia command strings the game sends. mciSendStringA splits a command into
 * words, and one process-wide Interpreter checks them against the verb's form. It then runs open,
 * status, play or close against a map from lowercased alias to loaded sound. Sounds go through the
 * SDL backend unless a test backend is set. Music aliases share the backend's one music player,
 * tracked by musicOwner_, while each effect keeps its own channel. Paths whose load failed are
 * remembered until the backend is switched.
 */
#include "platform/Mci.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioSdl.h"

namespace platform {
namespace {

// Lowercases ASCII letters only; every other byte passes unchanged.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Splits a command into words; a word in double quotes may hold blanks, and
// "" inside it stands for one '"'. Nothing when a quote is left open.
std::optional<std::vector<std::string>> Words(std::string_view command) {
  // Example: open "a ""b"" c" alias X gives open, a "b" c, alias and X. A closing quote also ends
  // its word, so "ab"cd gives the two words ab and cd.
  std::vector<std::string> words;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (true) {
    while (i < command.size() && blank(command[i])) ++i;
    if (i == command.size()) return words;
    if (command[i] == '"') {
      std::string word;
      ++i;
      while (true) {
        std::size_t end = command.find('"', i);
        if (end == std::string_view::npos) return std::nullopt;
        word.append(command.substr(i, end - i));
        i = end + 1;
        if (i < command.size() && command[i] == '"') {
          word.push_back('"');
          ++i;
          continue;
        }
        break;
      }
      words.push_back(std::move(word));
    } else {
      std::size_t start = i;
      while (i < command.size() && !blank(command[i])) ++i;
      words.emplace_back(command.substr(start, i - start));
    }
  }
}

// An open command's file name as a path: a single '\' is a folder separator,
// a doubled one a '\' that belongs to a name.
std::string PathOf(std::string_view name) {
  std::string path;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '\\') {
      path.push_back(name[i]);
    } else if (i + 1 < name.size() && name[i + 1] == '\\') {
      path.push_back('\\');
      ++i;
    } else {
      path.push_back('/');
    }
  }
  return path;
}

enum class Device { Music, Effect, Unknown };

Device DeviceFor(const std::string& path) {
  // The extension runs from the last dot, and only when that dot comes after the last slash, so
  // songs.v2/theme is Unknown; it is lowercased, so .MID counts as music.
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return Device::Unknown;
  }
  std::string ext = Lower(std::string_view(path).substr(dot));
  if (ext == ".mid" || ext == ".midi") return Device::Music;
  if (ext == ".wav") return Device::Effect;
  return Device::Unknown;
}

struct Binding {
  Device device;
  SoundId sound;
  int channel;  // effects only
};

class Interpreter {
 public:
  unsigned Send(std::string_view command, char* reply, unsigned replyLength) {
    auto words = Words(command);
    if (!words) return MciBadSyntax;
    if (words->empty()) return MciUnknownCommand;
    const std::vector<std::string>& w = *words;
    std::string verb = Lower(w[0]);
    if (verb == "open") {
      // Exactly four words; an empty quoted name is refused, the alias is lowercased and the file
      // name is kept as written.
      if (w.size() != 4 || Lower(w[2]) != "alias" || w[1].empty()) return MciBadSyntax;
      return Open(w[1], Lower(w[3]));
    }
    if (verb == "status") {
      if (w.size() != 3 || Lower(w[2]) != "mode") return MciBadSyntax;
      return Status(Lower(w[1]), reply, replyLength);
    }
    if (verb == "play") {
      // Only play A or play A from 0 as written; from 00 is bad syntax.
      bool fromStart = w.size() == 2 ||
                       (w.size() == 4 && Lower(w[2]) == "from" && w[3] == "0");
      if (!fromStart) return MciBadSyntax;
      return Play(Lower(w[1]));
    }
    if (verb == "close") {
      if (w.size() != 2) return MciBadSyntax;
      return Close(Lower(w[1]));
    }
    return MciUnknownCommand;
  }

  void Use(AudioBackend* backend) {
    // Aliases are released through the backend still in use before it is replaced, and the
    // failed-load memory is dropped since another backend may load those files.
    CloseAll();
    unloadable_.clear();
    backend_ = backend;
  }

 private:
  AudioBackend& Backend() { return backend_ ? *backend_ : SdlAudio(); }

  unsigned Open(const std::string& name, const std::string& alias) {
    // Checks run in this order: alias in use, then extension, then the failed-load set. That set
    // is keyed by the converted path, so another alias for the same file fails too.
    if (aliases_.count(alias)) return MciAliasInUse;
    std::string path = PathOf(name);
    Device device = DeviceFor(path);
    if (device == Device::Unknown) return MciUnknownDevice;
    // The field sends the open of its music on every tick: a file that could
    // not be loaded is not looked for again on each one.
    if (unloadable_.count(path)) return MciCannotLoad;
    Binding b{device, NoSound, -1};
    if (device == Device::Music) {
      b.sound = Backend().LoadMusic(path);
    } else {
      b.sound = Backend().LoadEffect(path);
      // An effect takes the lowest channel no open effect holds; music keeps channel -1.
      b.channel = FreeChannel();
    }
    if (b.sound == NoSound) {
      unloadable_.insert(path);
      return MciCannotLoad;
    }
    aliases_.emplace(alias, b);
    return MciOk;
  }

  unsigned Status(const std::string& alias, char* reply, unsigned replyLength) {
    auto it = aliases_.find(alias);
    if (it == aliases_.end()) return MciAliasNotOpen;
    const char* mode = Sounding(alias, it->second) ? "playing" : "stopped";
    // Both replies need 8 bytes with their '\0'; with a 7-byte buffer nothing is written and
    // MciReplyTooLong is returned.
    std::size_t need = std::strlen(mode) + 1;
    if (!reply || replyLength < need) return MciReplyTooLong;
    std::memcpy(reply, mode, need);
    return MciOk;
  }

  unsigned Play(const std::string& alias) {
    auto it = aliases_.find(alias);
    if (it == aliases_.end()) return MciAliasNotOpen;
    const Binding& b = it->second;
    AudioBackend& audio = Backend();
    if (b.device == Device::Effect) {
      return audio.PlayEffect(b.sound, b.channel) ? MciOk : MciCannotPlay;
    }
    // Stop the track that sounds (this one or another) ourselves rather than
    // let the new one cut in, so no note is left hanging.
    if (audio.MusicPlaying()) audio.HaltMusic();
    // The owner is cleared before PlayMusic, so a refused start leaves no alias reporting
    // "playing".
    musicOwner_.clear();
    if (!audio.PlayMusic(b.sound)) return MciCannotPlay;
    musicOwner_ = alias;
    return MciOk;
  }

  unsigned Close(const std::string& alias) {
    auto it = aliases_.find(alias);
    if (it == aliases_.end()) return MciAliasNotOpen;
    Release(alias, it->second);
    aliases_.erase(it);
    return MciOk;
  }

  void CloseAll() {
    for (const auto& [alias, b] : aliases_) Release(alias, b);
    aliases_.clear();
  }

  // Halt before free, so a track never leaves a note hanging.
  void Release(const std::string& alias, const Binding& b) {
    AudioBackend& audio = Backend();
    if (b.device == Device::Effect) {
      audio.HaltChannel(b.channel);
      audio.FreeEffect(b.sound);
      return;
    }
    // A music alias halts the player only if it started the current track; another alias's track
    // keeps sounding.
    if (musicOwner_ == alias) {
      audio.HaltMusic();
      musicOwner_.clear();
    }
    audio.FreeMusic(b.sound);
  }

  bool Sounding(const std::string& alias, const Binding& b) {
    if (b.device == Device::Effect) return Backend().ChannelPlaying(b.channel);
    // A music alias reads as playing only while it owns the player and the backend reports music.
    return musicOwner_ == alias && Backend().MusicPlaying();
  }

  // The lowest channel no open effect holds.
  int FreeChannel() const {
    // Example: effects on channels 0 and 2 give used = [true, false, true] and the result 1; on 0
    // and 1, find reaches the end and returns 2; with no effects it returns 0.
    std::vector<bool> used;
    for (const auto& [alias, b] : aliases_) {
      if (b.device != Device::Effect) continue;
      if (used.size() <= static_cast<std::size_t>(b.channel)) used.resize(b.channel + 1);
      used[b.channel] = true;
    }
    auto free = std::find(used.begin(), used.end(), false);
    return static_cast<int>(free - used.begin());
  }

  AudioBackend* backend_ = nullptr;  // null: the SDL backend
  std::map<std::string, Binding> aliases_;
  std::set<std::string> unloadable_;  // paths whose load failed
  std::string musicOwner_;  // the music alias last started; "" when none
};

Interpreter& TheInterpreter() {
  // A function-local static, built on the first command and shared by every later one.
  static Interpreter interpreter;
  return interpreter;
}

}  // namespace

// Example: a\b"c becomes "a\\b""c", which Words and then PathOf read back as a\b"c.
std::string MciQuoted(std::string_view path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '\\') quoted.push_back(c);
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

unsigned mciSendStringA(std::string_view command, char* returnString,
                        unsigned returnLength, void* /*callback*/) {
  return TheInterpreter().Send(command, returnString, returnLength);
}

// Stores the backend's address; Use releases every open alias first.
void MciUseBackend(AudioBackend& backend) { TheInterpreter().Use(&backend); }

// A null backend makes Backend() fall back to SdlAudio().
void MciReset() { TheInterpreter().Use(nullptr); }

}  // namespace platform
