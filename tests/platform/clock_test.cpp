#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Clock.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "tests/support/GameTest.h"

namespace {

using platform::Clock;
using platform::Timer;

class ClockTest : public GameTest {};

TEST_F(ClockTest, ShortIntervalsTickAtTheTimerResolution) {
  struct Case {
    int interval;
    int ticksIn1600ms;
  };
  // 1600 ms is 100 periods of the 16 ms resolution.
  for (Case c : {Case{1, 100}, Case{5, 100}, Case{15, 100}, Case{16, 100}, Case{50, 32}, Case{100, 16}}) {
    SCOPED_TRACE(c.interval);
    Timer t(c.interval, true);
    int ticks = 0;
    t.onTick = [&] { ++ticks; };
    Clock::Advance(1600);
    EXPECT_EQ(ticks, c.ticksIn1600ms);
  }
}

TEST_F(ClockTest, IntervalZeroAndDisabledTimersNeverTick) {
  Timer zero(0, true);
  Timer off(50, false);
  int ticks = 0;
  zero.onTick = [&] { ++ticks; };
  off.onTick = [&] { ++ticks; };
  Clock::Advance(5000);
  EXPECT_EQ(ticks, 0);
}

TEST_F(ClockTest, TimersFireInOrderOfTheirDueTimes) {
  std::vector<char> order;
  Timer slow(50, true);
  Timer fast(16, true);
  slow.onTick = [&] { order.push_back('s'); };
  fast.onTick = [&] { order.push_back('f'); };
  Clock::Advance(64);
  // fast at 16, 32, 48, 64; slow at 50.
  EXPECT_EQ(order, (std::vector<char>{'f', 'f', 'f', 's', 'f'}));
}

TEST_F(ClockTest, AHandlerThatStopsItsTimerEndsItsTicks) {
  Timer t(16, true);
  int ticks = 0;
  t.onTick = [&] {
    if (++ticks == 3) t.setEnabled(false);
  };
  Clock::Advance(1000);
  EXPECT_EQ(ticks, 3);
}

TEST_F(ClockTest, NoTimerTicksWhileAMessageBoxIsOpen) {
  Timer t(16, true);
  int ticks = 0;
  t.onTick = [&] { ++ticks; };
  // The player takes two seconds to answer the box.
  platform::SetMsgBoxResponder([&](const platform::MsgBoxSeen&) {
    Clock::Advance(2000);
    return platform::vbOK;
  });
  platform::MsgBox("?", platform::MsgButtons::OK, "t");
  EXPECT_EQ(ticks, 0);
  // Afterwards the late timer ticks once, not once for every period missed.
  Clock::Advance(0);
  EXPECT_EQ(ticks, 1);
  Clock::Advance(16);
  EXPECT_EQ(ticks, 2);
}

TEST_F(ClockTest, SleepHoldsTimersStillAndMovesTimeOn) {
  Timer t(16, true);
  int ticks = 0;
  std::int64_t start = Clock::Now();
  t.onTick = [&] {
    ++ticks;
    Clock::Sleep(100);
  };
  Clock::Advance(16);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(Clock::Now() - start, 116);
}

}  // namespace

namespace {

// A window with a running timer, held like the game's windows in a registry
// entry that lives until the program's very end.
class Ticking : public platform::Form {
 public:
  Ticking() : platform::Form("Ticking", 100, 50) {}
  Timer Timer1{100, true};
};
platform::FormRef<Ticking> TickingWin;

// Qt leaves through exit() when the display goes away: the windows are then
// destroyed among the other statics, and their timers must find the clock
// (and the window bookkeeping) still there. The sanitizer build reports the
// use after free that this once was.
TEST(ProgramEnd, LeavingThroughExitWithTimersRunningIsClean) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TickingWin->Show();
        Clock::Advance(250);
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
