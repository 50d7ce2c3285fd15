// Lanternfield: start-up.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "core/Main.h"
#include "core/Sound.h"
#include "platform/EndSignals.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "Lanternfield needs a display to show its window, and none was found.\n"
                 "On a machine without a screen, run it under a virtual display:\n"
                 "    xvfb-run -s '-screen 0 1024x768x24' %s\n",
                 argv[0]);
    return 1;
  }
  QApplication app(argc, argv);
  // Ctrl+C or a logout ends the game as "終了" does, without asking.
  platform::EndOnTerminationSignals(Sound::CloseAllOnQuit);
  platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
  Main->Show();
  return app.exec();
}
