// SIGTERM and SIGINT end the game with status 0 after its close-all list, at
// any moment: with the field music playing through the real mixer, on the
// title before any sound, with a message box open. Each case runs in a
// child process of its own (a death test) with Qt's real event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "core/Main.h"
#include "core/Sound.h"
#include "core/State.h"
#include "platform/AudioSdl.h"
#include "platform/EndSignals.h"
#include "platform/Files.h"
#include "platform/Mci.h"
#include "platform/RuntimeDir.h"
#include "platform/MsgBox.h"

namespace {

enum class Moment { Title, FieldMusicPlaying, MessageBoxOpen };

// What the program does at start-up, then the game's close-all list is
// written to standard error as one line when it is sent.
void StartLikeTheProgram() {
  platform::EndOnTerminationSignals([] {
    static std::string sent;
    Sound::SetCommandObserver([](const std::string& c) { sent += c + ";"; });
    Sound::CloseAllOnQuit();
    std::fprintf(stderr, "sent %s\n", sent.c_str());
  });
  platform::SetProgramFolder(LF_GAME_DIR);
  // Should the signal be lost, the child says so and fails the case.
  auto* watchdog = new QTimer(qApp);
  QObject::connect(watchdog, &QTimer::timeout, [] {
    std::fprintf(stderr, "still running\n");
    std::_Exit(3);
  });
  watchdog->start(5000);
}

// Playing, or only open when no soundfont is installed (the music is then
// silent, but the audio device has started all the same).
bool Sounding(const char* alias) {
  char reply[256] = {};
  if (platform::mciSendStringA(std::string("status ") + alias + " mode", reply, sizeof reply, nullptr) !=
      platform::MciOk) {
    return false;
  }
  const bool font = platform::FindSoundFont(std::getenv(platform::SoundFontVariable),
                                            [](const std::string& p) { return access(p.c_str(), R_OK) == 0; })
                        .has_value();
  return !font || std::string(reply) == "playing";
}

[[noreturn]] void RunUntilSignalled(Moment moment, int signal) {
  StartLikeTheProgram();
  auto raise = [signal] { kill(getpid(), signal); };
  switch (moment) {
    case Moment::Title:
      Main->Show();
      QTimer::singleShot(0, raise);
      qApp->exec();
      break;
    case Moment::FieldMusicPlaying: {
      // A game on the field: its timer opens and plays the round's music
      // through SDL, which starts the audio device.
      Main->Show();
      Shared.GameStarted = true;
      Shared.OpeningDone = true;
      Main->Form_Activate();
      auto* poll = new QTimer(qApp);
      QObject::connect(poll, &QTimer::timeout, [raise, poll] {
        if (!Sounding("bgm1")) return;
        poll->stop();
        raise();
      });
      poll->start(1);
      qApp->exec();
      break;
    }
    case Moment::MessageBoxOpen:
      QTimer::singleShot(0, raise);
      platform::MsgBox("終了しますか？", platform::MsgButtons::OKCancel, "ゲームの終了");
      std::fprintf(stderr, "the box returned\n");
      break;
  }
  std::_Exit(4);
}

std::string CloseAllLine() {
  std::string line = "sent ";
  for (int i = 1; i <= 8; ++i) line += "close bgm" + std::to_string(i) + ";";
  for (int i = 1; i <= 10; ++i) line += "close snd" + std::to_string(i) + ";";
  return line + "\n";
}

TEST(EndSignals, EndTheGameWithStatusZeroAfterTheCloseAllList) {
  struct Case {
    const char* name;
    Moment moment;
    int signal;
  };
  const Case cases[] = {
      {"SIGTERM with the field music playing", Moment::FieldMusicPlaying, SIGTERM},
      {"SIGINT with the field music playing", Moment::FieldMusicPlaying, SIGINT},
      {"SIGTERM on the title", Moment::Title, SIGTERM},
      {"SIGINT with a message box open", Moment::MessageBoxOpen, SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(RunUntilSignalled(c.moment, c.signal), ::testing::ExitedWithCode(0), CloseAllLine());
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (access("/usr/share/sounds/sf2/TimGM6mb.sf2", R_OK) == 0) {
    setenv("LANTERNFIELD_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2", 1);
  }
  platform::UsePrivateRuntimeDir();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}
