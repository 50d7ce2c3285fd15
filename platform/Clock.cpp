/*
 * Keeps every Timer in one shared state and fires them from a single clock. Timers register on
 * construction and unregister on destruction, and each change to an interval or to enabled sets a
 * new due time, then reschedules one single-shot precise Qt timer for the earliest due time. When
 * that fires, RunDue fires the due timers one at a time, earliest due first and ties broken by
 * creation order, pushing each one a period on. Under the manual clock, Advance runs the same loop
 * up to a target time, stepping manual time to each due time as it fires. Suspend counts nested
 * holds, and while any hold is open nothing fires and the wake timer is stopped.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/Dispatch.h"

namespace platform {
namespace {

struct ClockState {
  bool manual = false;
  std::int64_t manualNow = 0;
  // Nesting count of Suspend; Resume never takes it below zero.
  int suspended = 0;
  bool running = false;  // inside RunUntil
  // Creation order, which decides between timers due at the same moment.
  std::uint64_t nextOrder = 0;
  std::uint64_t fired = 0;
  std::vector<Timer*> timers;
  QElapsedTimer elapsed;
  // Created only once the Qt application runs, then reused for every reschedule.
  QTimer* wake = nullptr;
};

// Never destroyed: the windows, and the timers in them, may outlive every
// function-local static when the program leaves through exit().
ClockState& S() {
  static ClockState* s = new ClockState;
  return *s;
}

// An interval of 5 ms still ticks every 16 ms; 40 ms stays 40.
int Period(const Timer& t) { return std::max(t.Interval(), TimerResolutionMs); }

}  // namespace

Timer::Timer(int intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled), order_(S().nextOrder++) {
  Clock::Register(this);
  if (enabled_) Clock::Changed(this);
}

Timer::~Timer() { Clock::Unregister(this); }

void Timer::setInterval(int ms) {
  interval_ = std::max(ms, 0);
  Clock::Changed(this);
}

void Timer::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Clock::Changed(this);
}

void Clock::Register(Timer* t) { S().timers.push_back(t); }

void Clock::Unregister(Timer* t) { std::erase(S().timers, t); }

void Clock::Changed(Timer* t) {
  // A disabled timer or one with interval 0 keeps its old due time, which every scan skips.
  if (t->enabled_ && t->interval_ > 0) t->due_ = Now() + Period(*t);
  Reschedule();
}

std::int64_t Clock::Now() {
  auto& s = S();
  if (s.manual) return s.manualNow;
  if (!s.elapsed.isValid()) s.elapsed.start();
  return s.elapsed.elapsed();
}

void Clock::UseManual() {
  auto& s = S();
  s.manual = true;
  s.suspended = 0;
  if (s.wake) s.wake->stop();
}

bool Clock::IsManual() { return S().manual; }

void Clock::Suspend() { ++S().suspended; }

void Clock::Resume() {
  auto& s = S();
  if (s.suspended > 0) --s.suspended;
  Reschedule();
}

void Clock::Sleep(int ms) {
  if (ms <= 0) return;
  auto& s = S();
  if (s.manual) {
    s.manualNow += ms;
  } else {
    QThread::msleep(static_cast<unsigned long>(ms));
  }
}

std::uint64_t Clock::TicksFired() { return S().fired; }

void Clock::Advance(std::int64_t ms) {
  auto& s = S();
  std::int64_t target = s.manualNow + ms;
  RunUntil(target);
  if (s.manualNow < target) s.manualNow = target;
}

void Clock::RunDue() { RunUntil(Now()); }

void Clock::RunUntil(std::int64_t upTo) {
  auto& s = S();
  if (s.running) return;  // a tick handler never runs timers itself
  s.running = true;
  // The guard clears running and reschedules on every exit from the loop, including an exception
  // from a handler.
  struct Done {
    ~Done() {
      S().running = false;
      Clock::Reschedule();
    }
  } done;
  for (;;) {
    if (s.suspended > 0) break;
    Timer* next = nullptr;
    for (Timer* t : s.timers) {
      if (!t->enabled_ || t->interval_ <= 0 || t->due_ > upTo) continue;
      if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->order_ < next->order_)) next = t;
    }
    if (!next) break;
    // Manual time jumps to the due time, so a handler reading Now sees the moment it fell due.
    if (s.manual && s.manualNow < next->due_) s.manualNow = next->due_;
    std::int64_t now = Now();
    // A timer that fell behind (a Sleep, a busy handler) ticks once and
    // waits a whole period again, as a window timer does; it never bursts
    // to catch up.
    next->due_ += Period(*next);
    // With a period of 16, due 100 and now 150: 116 is still behind, so the next tick is at 166.
    if (next->due_ <= now) next->due_ = now + Period(*next);
    ++s.fired;
    if (next->onTick) {
      auto handler = next->onTick;  // the handler may unload the timer's window
      Dispatch(handler);
    }
  }
}

void Clock::Reschedule() {
  auto& s = S();
  // While running, the guard at the end of RunUntil reschedules instead.
  if (s.manual || s.running) return;
  if (!s.wake) {
    if (!QCoreApplicationRunning()) return;
    s.wake = new QTimer();
    s.wake->setSingleShot(true);
    s.wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(s.wake, &QTimer::timeout, [] { Clock::RunDue(); });
  }
  std::int64_t best = -1;
  for (Timer* t : s.timers) {
    if (!t->enabled_ || t->interval_ <= 0) continue;
    if (best < 0 || t->due_ < best) best = t->due_;
  }
  if (best < 0 || s.suspended > 0) {
    s.wake->stop();
    return;
  }
  // A timer already overdue gives a wait of 0.
  s.wake->start(static_cast<int>(std::max<std::int64_t>(0, best - Now())));
}

}  // namespace platform
