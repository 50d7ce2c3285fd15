#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Clock.h"

namespace platform {
namespace {
int depth = 0;
bool endThrows = false;
std::vector<std::shared_ptr<void>>& Graveyard() {
  static auto* g = new std::vector<std::shared_ptr<void>>;  // outlives the windows, as the clock does
  return *g;
}
}  // namespace

void Dispatch(const std::function<void()>& handler) {
  struct Depth {
    Depth() { ++depth; }
    ~Depth() {
      if (--depth > 0 || Graveyard().empty()) return;
      if (Clock::IsManual() || !QCoreApplicationRunning()) {
        Graveyard().clear();
      } else {
        // Qt may still be inside an event of a window the handler unloaded:
        // the window goes once control is back in the event loop.
        QTimer::singleShot(0, [] {
          if (depth == 0) Graveyard().clear();
        });
      }
    }
  } guard;
  handler();
}

bool InHandler() { return depth > 0; }

void DeleteLater(std::shared_ptr<void> object) {
  if (depth == 0) return;  // dropped here, destroyed now
  Graveyard().push_back(std::move(object));
}

void SetEndProgramThrows(bool throws) { endThrows = throws; }

void EndProgram(int status) {
  if (endThrows) throw ProgramEnded{status};
  std::fflush(nullptr);
  std::_Exit(status);
}

bool QCoreApplicationRunning() { return QCoreApplication::instance() != nullptr; }

}  // namespace platform
