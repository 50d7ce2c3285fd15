/*
 * Drives the ending window with a fake clock and checks its scroll, drawing, end state, mouse
 * handling and music commands. EndingTest loads the sunset and credits pictures to compute the
 * expected pixels: the logo masked over the sunset, and the name plates ORed onto it. Every piece
 * starts at a fixed row and rises one pixel per 50 ms tick. The last piece starts at 910 and
 * reaches -50 on tick 960, where the roll stops and the closing words appear.
 */
#include "screens/Ending.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "core/Pictures.h"
#include "core/Sound.h"
#include "platform/Clock.h"
#include "platform/Dispatch.h"
#include "tests/support/GameTest.h"

namespace {

constexpr int TickMs = 50;
constexpr int Width = 451;
constexpr int Height = 295;

class EndingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    sunset = LoadPicture(pictures::Sunset);
    credits = LoadPicture(pictures::Credits);
  }
  // Advancing the clock by n intervals of 50 ms fires the window's timer n times.
  void Ticks(int n) { platform::Clock::Advance(static_cast<std::int64_t>(TickMs) * n); }
  QRgb Screen(int x, int y) { return Ending->Canvas.Image().pixel(x, y); }
  // The title logo drawn with its mask at (x, y): wherever the mask is
  // white the logo's own pixel shows, elsewhere the sunset. Only rows on the
  // window count.
  void ExpectLogoAt(int x, int y) {
    int logoPixels = 0;
    for (int row = 0; row < 64; ++row) {
      if (y + row < 0 || y + row >= Height) continue;
      for (int col = 0; col < 400; ++col) {
        // In the credits picture the mask sits 64 rows below the logo, and both are 400 pixels
        // wide.
        bool figure = (credits.pixel(col, 64 + row) & 0xFFFFFF) == 0xFFFFFF;
        QRgb want = figure ? credits.pixel(col, row) : sunset.pixel(x + col, y + row);
        if (figure) ++logoPixels;
        ASSERT_EQ(Screen(x + col, y + row), want) << col << "," << row;
      }
    }
    EXPECT_GT(logoPixels, 1000);  // the logo is really there
  }
  bool ShowsSunsetOnly() {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        if (Screen(x, y) != sunset.pixel(x, y)) return false;
    return true;
  }
  // Returns the commands issued from index first on, so a check sees only what one step added.
  std::vector<std::string> CommandsFrom(std::size_t first) {
    return {commands.begin() + static_cast<std::ptrdiff_t>(first), commands.end()};
  }

  QImage sunset, credits;
};

TEST_F(EndingTest, TheWindowHasNoBorderAndStartsTheRollFromTheBottom) {
  Ending->Show();
  auto flags = Ending->Window()->windowFlags();
  EXPECT_TRUE(flags & Qt::FramelessWindowHint);
  EXPECT_EQ(Ending->Window()->width(), Width);
  EXPECT_EQ(Ending->Window()->height(), Height);
  EXPECT_TRUE(Ending->Timer1.Enabled());
  EXPECT_EQ(Ending->Timer1.Interval(), 50);
  // The starting rows of the 11 pieces. The later tests treat LineY[0] as the logo and LineY[2] as
  // the first name plate.
  const std::int16_t start[] = {330, 450, 510, 550, 590, 650, 710, 750, 790, 850, 910};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Ending->LineY[i], start[i]) << i;
  EXPECT_FALSE(Ending->Label1.Visible());
  EXPECT_FALSE(Ending->Label2[0].Visible());
  EXPECT_FALSE(Ending->Label2[1].Visible());
  EXPECT_FALSE(Ending->Finished);
}

TEST_F(EndingTest, EachTickRaisesEveryPieceByOnePixelAndTheSunsetShowsAloneAtFirst) {
  Ending->Show();
  Ticks(1);
  EXPECT_EQ(Ending->Step, 1);
  const std::int16_t start[] = {330, 450, 510, 550, 590, 650, 710, 750, 790, 850, 910};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Ending->LineY[i], start[i] - 1) << i;
  EXPECT_TRUE(ShowsSunsetOnly());
  // Tick 34 puts the logo's top at 330 - 34 = 296, below the last window row, 294.
  Ticks(33);  // the logo's top edge at 296: still below the window
  EXPECT_TRUE(ShowsSunsetOnly());
  Ticks(66);  // tick 100: the whole logo on the window
  ASSERT_EQ(Ending->LineY[0], 230);
  ExpectLogoAt(24, 230);
}

TEST_F(EndingTest, TheNamePlatesLightUpOverTheSunset) {
  Ending->Show();
  Ticks(400);  // the first plate at 110
  const int y = Ending->LineY[2];
  ASSERT_EQ(y, 110);
  int lit = 0;
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 200; ++col) {
      QRgb plate = credits.pixel(col, 192 + row);
      // A plate is ORed onto the sunset, so only its lit pixels change the screen. Alpha is masked
      // off in the comparison.
      QRgb want = sunset.pixel(130 + col, y + row) | plate;
      if ((plate & 0xFFFFFF) != 0) ++lit;
      ASSERT_EQ(Screen(130 + col, y + row) & 0xFFFFFF, want & 0xFFFFFF) << col << "," << row;
    }
  }
  EXPECT_GT(lit, 100);
}

TEST_F(EndingTest, TheRollEndsOnTick960WithTheTitleAndTheClosingWords) {
  Ending->Show();
  // One tick before the end: 910 - 959 = -49.
  Ticks(959);
  EXPECT_EQ(Ending->LineY[10], -49);
  EXPECT_TRUE(Ending->Timer1.Enabled());
  EXPECT_FALSE(Ending->Finished);
  EXPECT_FALSE(Ending->Label2[0].Visible());
  Ticks(1);
  EXPECT_EQ(Ending->LineY[10], -50);
  EXPECT_FALSE(Ending->Timer1.Enabled());
  EXPECT_TRUE(Ending->Finished);
  EXPECT_TRUE(Ending->Label1.Visible());
  EXPECT_TRUE(Ending->Label2[0].Visible());
  EXPECT_TRUE(Ending->Label2[1].Visible());
  EXPECT_EQ(Ending->Label2[0].Caption(), "Thank you for playing");
  EXPECT_EQ(Ending->Label2[1].Caption(), "To be continue...?");
  ExpectLogoAt(24, 30);
  // The last frame stays.
  Ticks(100);
  EXPECT_EQ(Ending->LineY[10], -50);
  ExpectLogoAt(24, 30);
}

TEST_F(EndingTest, APressDoesNothingDuringTheRollAndEndsTheProgramAfterIt) {
  Ending->Show();
  Ticks(500);
  const std::size_t before = commands.size();
  // During the roll, the handler neither throws nor sends any sound command.
  EXPECT_NO_THROW(platform::Dispatch([] { Ending->Form_MouseDown(1, 0, 10, 10); }));
  EXPECT_EQ(commands.size(), before);
  Ticks(460);
  ASSERT_TRUE(Ending->Finished);
  const std::size_t atEnd = commands.size();
  EXPECT_THROW(platform::Dispatch([] { Ending->Form_MouseDown(2, 0, 200, 100); }), platform::ProgramEnded);
  std::vector<std::string> closes;
  // Ending the program closes the seven music channels and then the ten sound channels, in that
  // order.
  for (int i = 1; i <= 7; ++i) closes.push_back("close bgm" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) closes.push_back("close snd" + std::to_string(i));
  EXPECT_EQ(CommandsFrom(atEnd), closes);
}

TEST_F(EndingTest, AMouseButtonPressedOnTheWindowReachesIt) {
  Ending->Show();
  Ticks(960);
  ASSERT_TRUE(Ending->Finished);
  for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 150), QPointF(200, 150), button, button,
                      Qt::NoModifier);
    // The press is sent through Qt to the canvas widget, so the check covers the real event path
    // for both buttons.
    EXPECT_THROW(QApplication::sendEvent(Ending->Canvas.Widget(), &press), platform::ProgramEnded) << button;
  }
}

TEST_F(EndingTest, TheEndingMusicIsOpenedEveryTickAndStartsAgainWhenItEnds) {
  Ending->Show();
  Ticks(1);
  const std::string open = Sound::OpenCommand("bgm7", "Ending.mid");
  EXPECT_EQ(open.find("open \""), 0u);
  // The first tick opens the music, asks its mode and plays it from the start.
  EXPECT_EQ(commands, (std::vector<std::string>{open, "status bgm7 mode", "play bgm7 from 0"}));
  Ticks(1);
  // While the music plays, each tick still opens it and asks its mode, but does not play it again.
  EXPECT_EQ(CommandsFrom(3), (std::vector<std::string>{open, "status bgm7 mode"}));
  audio.EndMusic();
  Ticks(1);
  // Once the fake audio has ended the music, the next tick's mode check leads to a new play from
  // 0.
  EXPECT_EQ(CommandsFrom(5), (std::vector<std::string>{open, "status bgm7 mode", "play bgm7 from 0"}));
}

}  // namespace
