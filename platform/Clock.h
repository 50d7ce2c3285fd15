#pragma once
// The one clock that every window timer runs on. The program runs it from
// Qt's event loop; tests run a manual clock that fires due timers in order as
// the test advances time, so no test ever sleeps.
#include <cstdint>
#include <functional>

namespace platform {

// The platform's timer resolution: an enabled timer ticks at most once per
// this many milliseconds, whatever shorter interval it asks for.
inline constexpr int TimerResolutionMs = 16;

class Timer {
 public:
  explicit Timer(int intervalMs = 0, bool enabled = false);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Interval 0 never ticks. Changing the interval of a running timer starts
  // its wait afresh.
  void setInterval(int ms);
  int Interval() const { return interval_; }
  void setEnabled(bool on);
  bool Enabled() const { return enabled_; }

  // The tick handler, set by the window that owns the timer.
  std::function<void()> onTick;

 private:
  friend class Clock;
  int interval_;
  bool enabled_;
  std::int64_t due_ = 0;
  std::uint64_t order_;
};

class Clock {
 public:
  // Milliseconds since the clock started.
  static std::int64_t Now();

  // Tests: switch to the manual clock (time stands still until Advance).
  static void UseManual();
  static bool IsManual();
  // Manual clock: moves time forward by ms, firing every timer that falls
  // due on the way, in the order of their due times.
  static void Advance(std::int64_t ms);

  // While suspended (a modal message box is open) no timer ticks.
  static void Suspend();
  static void Resume();

  // Holds the whole program still for ms milliseconds; no timer ticks
  // meanwhile. The manual clock just moves its time on.
  static void Sleep(int ms);

  // Real clock: runs every timer that is due now.
  static void RunDue();

  // Number of ticks fired since start (for tests and benchmarks).
  static std::uint64_t TicksFired();

 private:
  friend class Timer;
  static void Register(Timer* t);
  static void Unregister(Timer* t);
  static void Changed(Timer* t);
  static void RunUntil(std::int64_t upTo);
  static void Reschedule();
};

}  // namespace platform
