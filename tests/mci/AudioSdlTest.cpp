// The SDL backend: how it finds a soundfont, how it falls back to the dummy
// driver, and a real round trip through SDL2_mixer on the dummy driver.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AudioSdl.h"
#include "platform/Mci.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(SoundFont, OverrideThenTheDebianPathsInOrder) {
  const std::string debianDefault = "/usr/share/sounds/sf2/default-GM.sf2";
  const std::string timGm = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  const std::string fluid = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  const std::string sf3 = "/usr/share/sounds/sf3/default-GM.sf3";
  struct Case {
    const char* name;
    const char* override;
    std::set<std::string> existing;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {"override wins", "/mine/gm.sf2", {"/mine/gm.sf2", debianDefault}, "/mine/gm.sf2"},
      {"missing override is passed over", "/mine/gm.sf2", {debianDefault}, debianDefault},
      {"empty override is passed over", "", {"", fluid}, fluid},
      {"Debian default first", nullptr, {sf3, fluid, timGm, debianDefault}, debianDefault},
      {"TimGM6mb before FluidR3", nullptr, {sf3, fluid, timGm}, timGm},
      {"FluidR3 before sf3", nullptr, {sf3, fluid}, fluid},
      {"sf3 last", nullptr, {sf3}, sf3},
      {"none", nullptr, {"/usr/share/sounds/sf2/other.sf2"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto exists = [&](const std::string& p) { return c.existing.count(p) != 0; };
    EXPECT_EQ(FindSoundFont(c.override, exists), c.found);
  }
}

TEST(AudioDevice, FallsBackToDummyWithExactlyOneLine) {
  struct Case {
    const char* name;
    std::string first, dummy;  // "" = that attempt opens
    bool opened;
    std::vector<bool> tried;
    int lines;
  };
  const Case cases[] = {
      {"device opens: silent", "", "", true, {false}, 0},
      {"device fails: dummy, one line", "no device", "", true, {false, true}, 1},
      {"both fail: one line, sound off", "no device", "broken", false, {false, true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> tried;
    std::ostringstream err;
    bool opened = OpenAudioDevice(
        [&](bool dummy) {
          tried.push_back(dummy);
          return dummy ? c.dummy : c.first;
        },
        err);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(tried, c.tried);
    std::string text = err.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.lines);
    if (c.lines) {
      EXPECT_NE(text.find(c.first), std::string::npos) << text;
    }
  }
}

void PutLe(std::vector<char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Half a second of a 440 Hz tone, 16-bit mono PCM.
void WriteWav(const fs::path& path) {
  const std::uint32_t rate = 22050, samples = rate / 2;
  std::vector<char> b;
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  PutLe(b, 36 + samples * 2, 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);  // PCM
  PutLe(b, 1, 2);  // mono
  PutLe(b, rate, 4);
  PutLe(b, rate * 2, 4);
  PutLe(b, 2, 2);
  PutLe(b, 16, 2);
  tag("data");
  PutLe(b, samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    auto s = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
    PutLe(b, static_cast<std::uint16_t>(s), 2);
  }
  std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

// One middle C held for one beat.
void WriteMidi(const fs::path& path) {
  const unsigned char bytes[] = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
      'M', 'T', 'r', 'k', 0, 0, 0, 13,
      0x00, 0x90, 0x3C, 0x64,
      0x83, 0x60, 0x80, 0x3C, 0x40,
      0x00, 0xFF, 0x2F, 0x00};
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string Mode(const std::string& alias) {
  std::array<char, 256> reply{};
  unsigned err = mciSendStringA("status " + alias + " mode", reply.data(), reply.size(), nullptr);
  return err == MciOk ? std::string(reply.data()) : "error " + std::to_string(err);
}

std::string WindowsStyle(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// Runs on SDL's dummy driver, chosen through the environment as a machine
// without sound hardware would be set up, so the device opens without a word
// on standard error.
class SdlAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void SetUp() override {
    MciReset();
    // A folder of each test's own: the backend keeps what it read of a file
    // for the whole run.
    dir = fs::temp_directory_path() / ("lanternfield mci " + std::to_string(::getpid()) + " " +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "Sound");
  }
  void TearDown() override {
    MciReset();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(SdlAudioTest, EffectOpensPlaysReportsAndCloses) {
  WriteWav(dir / "Sound" / "Cut.wav");
  const std::string path = WindowsStyle((dir / "Sound" / "Cut.wav").string());

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(mciSendStringA("open \"" + path + "\" alias snd2", nullptr, 0, nullptr), MciOk);
  std::string err = ::testing::internal::GetCapturedStderr();
  // A soundfont line is the only thing the device may ever say here.
  if (!FindSoundFont(std::getenv(SoundFontVariable),
                     [](const std::string& p) { return fs::exists(p); })) {
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  } else {
    EXPECT_EQ(err, "");
  }

  EXPECT_EQ(Mode("snd2"), "stopped");
  EXPECT_EQ(mciSendStringA("play snd2 from 0", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("snd2"), "playing");
  EXPECT_EQ(mciSendStringA("play snd2 from 0", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("snd2"), "playing");
  EXPECT_EQ(mciSendStringA("close snd2", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("snd2"), "error " + std::to_string(MciAliasNotOpen));

  const std::string missing = (dir / "Sound" / "Missing.wav").string();
  EXPECT_EQ(mciSendStringA("open \"" + missing + "\" alias snd3", nullptr, 0, nullptr),
            MciCannotLoad);
  EXPECT_EQ(Mode("snd3"), "error " + std::to_string(MciAliasNotOpen));
}

// The battle opens ten effects; the mixer starts with fewer channels.
TEST_F(SdlAudioTest, TenEffectsSoundTogether) {
  WriteWav(dir / "Sound" / "Bom.wav");
  const std::string path = (dir / "Sound" / "Bom.wav").string();
  for (int i = 1; i <= 10; ++i) {
    const std::string alias = "snd" + std::to_string(i);
    ASSERT_EQ(mciSendStringA("open \"" + path + "\" alias " + alias, nullptr, 0, nullptr), MciOk);
    ASSERT_EQ(mciSendStringA("play " + alias + " from 0", nullptr, 0, nullptr), MciOk) << alias;
  }
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(Mode("snd" + std::to_string(i)), "playing") << i;
  }
  EXPECT_EQ(mciSendStringA("close snd10", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("snd9"), "playing");
}

void UseSmallSoundFont();

TEST_F(SdlAudioTest, MusicPlaysWhenASoundFontIsInstalledAndIsSilentOtherwise) {
  UseSmallSoundFont();
  const bool haveFont = FindSoundFont(std::getenv(SoundFontVariable),
                                      [](const std::string& p) { return fs::exists(p); })
                            .has_value();
  WriteMidi(dir / "Sound" / "Round1.mid");
  WriteMidi(dir / "Sound" / "Battle1.mid");
  const std::string round1 = (dir / "Sound" / "Round1.mid").string();
  const std::string battle1 = (dir / "Sound" / "Battle1.mid").string();

  ASSERT_EQ(mciSendStringA("open \"" + round1 + "\" alias bgm1", nullptr, 0, nullptr), MciOk);
  ASSERT_EQ(mciSendStringA("open \"" + battle1 + "\" alias bgm4", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("bgm1"), "stopped");
  EXPECT_EQ(mciSendStringA("play bgm1 from 0", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("bgm1"), haveFont ? "playing" : "stopped");
  EXPECT_EQ(mciSendStringA("play bgm4 from 0", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("bgm1"), "stopped");
  EXPECT_EQ(Mode("bgm4"), haveFont ? "playing" : "stopped");
  EXPECT_EQ(mciSendStringA("close bgm4", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("bgm4"), "error " + std::to_string(MciAliasNotOpen));
  EXPECT_EQ(mciSendStringA("close bgm1", nullptr, 0, nullptr), MciOk);
}

// The game's loop rule for a music alias on one field tick.
void LoopTick(const std::string& path, const std::string& alias) {
  mciSendStringA("open " + MciQuoted(path) + " alias " + alias, nullptr, 0, nullptr);
  if (Mode(alias) == "stopped") mciSendStringA("play " + alias + " from 0", nullptr, 0, nullptr);
}

void UseSmallSoundFont() {
  // The small soundfont when it is there: the default one takes long to load.
  if (fs::exists("/usr/share/sounds/sf2/TimGM6mb.sf2")) {
    ::setenv(SoundFontVariable, "/usr/share/sounds/sf2/TimGM6mb.sf2", 1);
  }
}

// SDL puts its own SIGINT and SIGTERM handlers wherever none is set, and
// they only queue an event nobody reads: once sound had started, neither
// Ctrl+C nor a logout ended a program that had no handler of its own yet.
// In a fresh process, where the device has not started yet: starts sound,
// and ends with 0 when both signals still have their default action.
[[noreturn]] void StartSoundAndLookAtTheSignals(const std::string& open) {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (mciSendStringA(open, nullptr, 0, nullptr) != MciOk) std::_Exit(2);
  mciSendStringA("play snd2 from 0", nullptr, 0, nullptr);
  struct sigaction term {};
  struct sigaction interrupt {};
  sigaction(SIGTERM, nullptr, &term);
  sigaction(SIGINT, nullptr, &interrupt);
  std::_Exit(term.sa_handler == SIG_DFL && interrupt.sa_handler == SIG_DFL ? 0 : 1);
}

TEST_F(SdlAudioTest, StartingSoundLeavesSigintAndSigtermAlone) {
  WriteWav(dir / "Sound" / "Cut.wav");
  const std::string open = "open " + MciQuoted((dir / "Sound" / "Cut.wav").string()) + " alias snd2";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartSoundAndLookAtTheSignals(open), ::testing::ExitedWithCode(0), "");
}

// A MIDI file the synthesizer gives up on used to bind, then fail with a
// line of the synthesizer's on every play the loop sent, one per tick.
TEST_F(SdlAudioTest, AMusicFileThatCannotPlayIsReportedOnceAndNeverBinds) {
  UseSmallSoundFont();
  if (!FindSoundFont(std::getenv(SoundFontVariable), [](const std::string& p) { return fs::exists(p); })) {
    GTEST_SKIP() << "no soundfont: no music is ever played";
  }
  const fs::path file = dir / "Sound" / "Round1.mid";
  const unsigned char cut[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                               'M', 'T', 'r', 'k', 0, 0, 0, 0x40, 0x00, 0x90, 0x3C};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(cut), sizeof cut);

  ::testing::internal::CaptureStderr();
  for (int tick = 0; tick < 200; ++tick) LoopTick(file.string(), "bgm1");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(file.string()), std::string::npos) << err;
  EXPECT_EQ(Mode("bgm1"), "error " + std::to_string(MciAliasNotOpen));
}

// SMPTE time and a tempo of 0 passed the check, and the synthesizer then
// refused the SMPTE file with a line of its own on every play the loop sent,
// and played the other with its clock lost. The real check and the real
// player now refuse both at the open.
TEST_F(SdlAudioTest, MusicTheSynthesizerWouldRefuseIsReportedOnceAndNeverBinds) {
  UseSmallSoundFont();
  if (!FindSoundFont(std::getenv(SoundFontVariable), [](const std::string& p) { return fs::exists(p); })) {
    GTEST_SKIP() << "no soundfont: no music is ever played";
  }
  const std::vector<unsigned char> smpte = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0xE7, 40,
                                            'M', 'T', 'r', 'k', 0, 0, 0, 13,
                                            0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40,
                                            0x00, 0xFF, 0x2F, 0x00};
  const std::vector<unsigned char> tempo0 = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                             'M', 'T', 'r', 'k', 0, 0, 0, 20,
                                             0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00,
                                             0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40,
                                             0x00, 0xFF, 0x2F, 0x00};
  const std::pair<const char*, const std::vector<unsigned char>*> cases[] = {{"Round2.mid", &smpte},
                                                                             {"Round3.mid", &tempo0}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const fs::path file = dir / "Sound" / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    ::testing::internal::CaptureStderr();
    for (int tick = 0; tick < 200; ++tick) LoopTick(file.string(), "bgm2");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(file.string()), std::string::npos) << err;
    EXPECT_EQ(Mode("bgm2"), "error " + std::to_string(MciAliasNotOpen));
  }
}

// In a fresh process, where sound has not started: opens, plays and closes
// each of the game's tracks in turn until the soundfont is in, then twice
// more, and ends with the number of times the soundfont file was opened in
// those later switches.
[[noreturn]] void SwitchTracksAndCountSoundFontOpens(const fs::path& font) {
  ::setenv(SoundFontVariable, font.c_str(), 1);
  // Closes are watched too: the kernel merges an event into an unread one
  // just like it, so opens alone would count as one.
  int watch = inotify_init1(IN_NONBLOCK);
  if (watch < 0 || inotify_add_watch(watch, font.c_str(), IN_OPEN | IN_CLOSE) < 0) std::_Exit(100);
  auto switchThroughTheTracks = [] {
    for (const char* track : {"Round1.mid", "Battle1.mid", "Round2.mid", "Boss.mid", "Round3.mid",
                              "LastBoss.mid", "Doukutu.mid", "Ending.mid"}) {
      const std::string path = std::string(LF_GAME_DIR) + "/Sound/" + track;
      if (mciSendStringA("open " + MciQuoted(path) + " alias bgm1", nullptr, 0, nullptr) != MciOk) std::_Exit(101);
      if (mciSendStringA("play bgm1 from 0", nullptr, 0, nullptr) != MciOk) std::_Exit(102);
      if (Mode("bgm1") != "playing") std::_Exit(103);
      mciSendStringA("close bgm1", nullptr, 0, nullptr);
    }
  };
  auto opens = [watch] {
    int count = 0;
    alignas(inotify_event) char events[4096];
    ssize_t n;
    while ((n = ::read(watch, events, sizeof events)) > 0) {
      for (char* at = events; at < events + n;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (event->mask & IN_OPEN) ++count;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return count;
  };
  switchThroughTheTracks();
  WaitForSoundFont();
  if (opens() == 0) std::_Exit(104);  // the music never read it at all
  switchThroughTheTracks();
  switchThroughTheTracks();
  std::_Exit(opens());
}

// Every track used to load the whole soundfont again on the main thread,
// 33 ms and more at every battle start and every return to the field.
TEST_F(SdlAudioTest, ATrackSwitchNeverReadsTheSoundFontAgain) {
  const fs::path small = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  if (!fs::exists(small)) GTEST_SKIP() << "the small soundfont is not installed";
  const fs::path font = dir / "gm.sf2";
  fs::copy_file(small, font);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(SwitchTracksAndCountSoundFontOpens(font), ::testing::ExitedWithCode(0), "");
}

// Once read, an effect opens again without the disk: two techniques close
// and reopen one in the middle of a frame. Even a file gone since opens.
TEST_F(SdlAudioTest, AnEffectReadOnceOpensAgainWithoutTheDisk) {
  const fs::path file = dir / "Sound" / "Bom.wav";
  WriteWav(file);
  const std::string open = "open " + MciQuoted(file.string()) + " alias snd9";
  ASSERT_EQ(mciSendStringA(open, nullptr, 0, nullptr), MciOk);
  ASSERT_EQ(mciSendStringA("play snd9 from 0", nullptr, 0, nullptr), MciOk);
  ASSERT_EQ(mciSendStringA("close snd9", nullptr, 0, nullptr), MciOk);
  fs::remove(file);
  ASSERT_EQ(mciSendStringA(open, nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("snd9"), "stopped");
  EXPECT_EQ(mciSendStringA("play snd9 from 0", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("snd9"), "playing");
  // A second alias on the same file sounds alongside, and closing one
  // leaves the other sounding.
  ASSERT_EQ(mciSendStringA("open " + MciQuoted(file.string()) + " alias snd10", nullptr, 0, nullptr), MciOk);
  ASSERT_EQ(mciSendStringA("play snd10 from 0", nullptr, 0, nullptr), MciOk);
  ASSERT_EQ(mciSendStringA("close snd9", nullptr, 0, nullptr), MciOk);
  EXPECT_EQ(Mode("snd10"), "playing");
}

// A real folder whose name holds a quote, backslashes, blanks and bytes
// that are not UTF-8: the effect and the music load from it.
TEST_F(SdlAudioTest, SoundsLoadFromAFolderWithAnyName) {
  UseSmallSoundFont();
  const fs::path odd = dir / "say \"hi\" back\\slash \\ caf\xe9\xff";
  fs::create_directories(odd / "Sound");
  WriteWav(odd / "Sound" / "Cut.wav");
  WriteMidi(odd / "Sound" / "Round1.mid");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(mciSendStringA("open " + MciQuoted((odd / "Sound" / "Cut.wav").string()) + " alias snd2", nullptr, 0,
                           nullptr),
            MciOk);
  EXPECT_EQ(mciSendStringA("open " + MciQuoted((odd / "Sound" / "Round1.mid").string()) + " alias bgm1", nullptr,
                           0, nullptr),
            MciOk);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("cannot play"), std::string::npos) << err;
  EXPECT_EQ(Mode("snd2"), "stopped");
  EXPECT_EQ(Mode("bgm1"), "stopped");
}

}  // namespace
}  // namespace platform
