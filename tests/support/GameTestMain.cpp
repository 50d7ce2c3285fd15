// The main of every test program of the game's windows.
#include <QApplication>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Dispatch.h"
#include "platform/Form.h"
#include "platform/RuntimeDir.h"
#include "tests/support/GameTest.h"

int main(int argc, char** argv) {
  // Both variables are set before QApplication is built, so Qt and the audio library pick their
  // headless backends.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::UsePrivateRuntimeDir();
  QApplication app(argc, argv);
  platform::Clock::UseManual();
  platform::SetEndProgramThrows(true);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  // Forms are discarded while the QApplication still lives.
  platform::FormRefBase::DiscardAll();
  return rc;
}
