#pragma once
// The wait between two paced ticks, as the game waits between two ticks of
// its timer: the event loop runs (what a paint arranged for later happens
// there), and the last fraction of a millisecond is slept.
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

inline void WaitForTick(std::chrono::steady_clock::time_point next) {
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
  if (wait.count() > 0) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(wait.count()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  }
  std::this_thread::sleep_until(next);
}
