/*
 * Sends MCI command strings that open, play, close and query sound files by alias. Every command
 * goes through Send, which first passes its text to an optional observer. KeepPlaying keeps a tune
 * going: it asks for the alias's mode, reads the reply in Shared.MciReturn, and restarts the tune
 * from its start when the reply says it stopped. Entering a battle closes the field tune and opens
 * one battle tune and effects 2 to 10.
 */
#include "core/Sound.h"

#include <array>
#include <cctype>

#include "core/State.h"
#include "platform/Files.h"
#include "platform/Mci.h"

namespace {

struct AliasFile {
  const char* alias;
  const char* file;
};

// FileOf searches this table from the start, so an alias that is not listed gets no file name.
constexpr std::array<AliasFile, 18> AliasFiles{{
    {"bgm1", "Round1.mid"},  {"bgm2", "Round2.mid"},   {"bgm3", "Round3.mid"},   {"bgm4", "Battle1.mid"},
    {"bgm5", "Boss.mid"},    {"bgm6", "LastBoss.mid"}, {"bgm7", "Ending.mid"},   {"bgm8", "Doukutu.mid"},
    {"snd1", "ItemGet.wav"}, {"snd2", "Cut.wav"},      {"snd3", "Fire.wav"},     {"snd4", "Atomic.wav"},
    {"snd5", "Fresh.wav"},   {"snd6", "Quake.wav"},    {"snd7", "Win.wav"},      {"snd8", "Thunder.wav"},
    {"snd9", "Bom.wav"},     {"snd10", "Ice.wav"},
}};

// A function-local static, so the observer exists at its first use whatever order globals start
// in.
std::function<void(const std::string&)>& Observer() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

unsigned Send(const std::string& command, char* reply = nullptr, unsigned length = 0) {
  if (Observer()) Observer()(command);
  return platform::mciSendStringA(command, reply, length, nullptr);
}

// Inclusive range: ("snd", 1, 10) closes snd1 through snd10.
void CloseRange(const char* prefix, int first, int last) {
  for (int i = first; i <= last; ++i) Sound::Close(prefix + std::to_string(i));
}

}  // namespace

namespace Sound {

std::string FileOf(const std::string& alias) {
  for (const auto& a : AliasFiles)
    if (alias == a.alias) return a.file;
  return "";
}

std::string OpenCommand(const std::string& alias, const std::string& file) {
  return "open " + platform::MciQuoted(platform::ProgramFolder() + "/Sound/" + file) + " alias " + alias;
}

void Open(const std::string& alias, const std::string& file) { Send(OpenCommand(alias, file)); }

void Play(const std::string& alias) { Send("play " + alias + " from 0"); }

void Close(const std::string& alias) { Send("close " + alias); }

void Status(const std::string& alias) { Send("status " + alias + " mode", Shared.MciReturn.data(), MciReturnLength); }

void SetCommandObserver(std::function<void(const std::string&)> observer) { Observer() = std::move(observer); }

// Matches the first seven characters without regard to case, so "Stopped" counts and so does any
// longer reply that starts with it.
bool ReplySaysStopped() {
  static constexpr char stopped[] = "stopped";
  for (int i = 0; i < 7; ++i) {
    char c = Shared.MciReturn[static_cast<std::size_t>(i)];
    if (c == '\0') return false;  // a reply shorter than seven characters
    if (std::tolower(static_cast<unsigned char>(c)) != stopped[i]) return false;
  }
  return true;
}

void KeepPlaying(const std::string& alias, const std::string& file, bool sendOpen) {
  if (sendOpen) Open(alias, file);
  Status(alias);
  if (ReplySaysStopped()) Play(alias);
}

void CloseAllOnQuit() {
  CloseRange("bgm", 1, 8);
  CloseRange("snd", 1, 10);
}

// Unlike a quit, bgm8 stays open here.
void CloseAllOnGameOverOrEnding() {
  CloseRange("bgm", 1, 7);
  CloseRange("snd", 1, 10);
}

void CloseBattleMusic() {
  Close("bgm4");
  Close("bgm5");
  Close("bgm6");
}

}  // namespace Sound

namespace CharAct {

// Rounds 1 to 3 close their own tune; any other round closes only the cave tune, and only inside
// the cave. A boss event outranks the cave when the battle tune is chosen.
void OpenBattleSounds() {
  switch (Game.Round) {
    case 1: Sound::Close("bgm1"); break;
    case 2: Sound::Close("bgm2"); break;
    case 3: Sound::Close("bgm3"); break;
    default:
      if (Shared.InCave) Sound::Close("bgm8");
      break;
  }
  if (!Shared.BossEvent && !Shared.InCave) {
    Sound::Open("bgm4", "Battle1.mid");
  } else if (Shared.BossEvent) {
    Sound::Open("bgm5", "Boss.mid");
  } else {
    Sound::Open("bgm6", "LastBoss.mid");
  }
  // snd1 is not opened here.
  for (int i = 2; i <= 10; ++i) {
    std::string alias = "snd" + std::to_string(i);
    Sound::Open(alias, Sound::FileOf(alias));
  }
}

}  // namespace CharAct
