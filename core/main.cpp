// Lanternfield: start-up.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/Sound.h"
#include "platform/EndSignals.h"
#include "platform/Files.h"

namespace {

const char* programName = "lanternfield";

void SayNoDisplay() {
  std::fprintf(stderr,
               "Lanternfield needs a display to show its window, and none was found.\n"
               "On a machine without a screen, run it under a virtual display:\n"
               "    xvfb-run -s '-screen 0 1024x768x24' %s\n",
               programName);
}

// What Qt says while it opens the display is held back: when the display
// cannot be opened, Qt ends with a fatal error (an abort), and the player
// gets the same message as when there is no display at all instead.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::vector<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    SayNoDisplay();
    std::fflush(stderr);
    std::_Exit(1);
  }
  held.push_back({type, context.category ? context.category : "", text});
}

void ReleaseStartMessages() {
  qInstallMessageHandler(qtHandler);
  for (const HeldMessage& m : held) {
    QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
    qtHandler(m.type, context, m.text);
  }
  held.clear();
}

// The program's folder from the executable's own path, as bytes.
std::string FolderOfProgram(const char* argv0) {
  std::string folder = platform::ExecutableFolder();
  if (!folder.empty()) return folder;
  std::string path = argv0;
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
  programName = argv[0];
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    SayNoDisplay();
    return 1;
  }
  // A write to the display's connection after the display server has gone
  // would end the program by SIGPIPE; ignored, the write fails and Qt ends
  // the program as for any broken connection, with status 1.
  std::signal(SIGPIPE, SIG_IGN);
  qtHandler = qInstallMessageHandler(HoldStartMessage);
  QApplication app(argc, argv);
  ReleaseStartMessages();
  // Ctrl+C or a logout ends the game as "終了" does, without asking.
  platform::EndOnTerminationSignals(Sound::CloseAllOnQuit);
  platform::SetProgramFolder(FolderOfProgram(argv[0]));
  Main->Show();
  return app.exec();
}
