#include "platform/EndSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <utility>

#include "platform/Dispatch.h"

namespace platform {
namespace {

int wakeFds[2] = {-1, -1};  // the handler writes a byte to [1]; Qt watches [0]

// Only async-signal-safe work here: one write to a pipe that never blocks.
extern "C" void WakeOnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  ssize_t written = write(wakeFds[1], &byte, 1);
  (void)written;  // a full pipe already holds a wake-up
  errno = saved;
}

}  // namespace

void EndOnTerminationSignals(std::function<void()> beforeEnd) {
  if (wakeFds[0] >= 0) return;
  if (pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("Lanternfield: cannot watch for SIGTERM and SIGINT");
    return;
  }
  auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(beforeEnd)] {
    if (end) end();
    EndProgram();
  });

  struct sigaction action {};
  action.sa_handler = WakeOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace platform
