#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "platform/Form.h"
#include "platform/PaintCatchUp.h"
#include "platform/Picture.h"
#include "tests/support/GameTest.h"
#include "tests/support/WindowPixels.h"

namespace {

using testing_support::Settle;

class CatchUpHost : public platform::Form {
 public:
  CatchUpHost() : platform::Form("CatchUpHost", 120, 100) {}
  platform::PictureBox Picture1{*this, 8, 8, 44, 36, platform::PictureBorder::Sunken};
  platform::PictureBox Picture2{*this, 60, 8, 40, 40, platform::PictureBorder::None};
};
platform::FormRef<CatchUpHost> CatchUpWin;

void Dot(platform::PictureBox& p, int x, int y, QRgb colour) {
  QImage dot(3, 2, QImage::Format_RGB32);
  dot.fill(colour);
  platform::BitBlt(p.Image(), x, y, 3, 2, dot, 0, 0, platform::SRCCOPY);
  p.Refresh();
  Settle();
}

class PaintCatchUpTest : public GameTest {
 protected:
  void TearDown() override {
    platform::CatchUpNow();
    platform::CatchUpOnAnyPlatform(false);
    GameTest::TearDown();
  }
};

TEST_F(PaintCatchUpTest, APaintedBlockIsCaughtUpOnceInItsWindowsCoordinates) {
  platform::CatchUpOnAnyPlatform(true);
  CatchUpWin->Show();
  auto& w = *CatchUpWin;
  w.Picture1.Image().fill(0xFF000000);
  w.Picture2.Image().fill(0xFF000000);
  w.Picture1.Refresh();
  w.Picture2.Refresh();
  Settle();
  platform::CatchUpNow();
  QWidget* window = w.Picture1.Widget()->window();
  ASSERT_TRUE(platform::CatchUpPending(*window).isEmpty());

  // Two boxes paint before the catch-up: one region for the window, each
  // block at its box's place (the sunken border adds two pixels).
  Dot(w.Picture1, 10, 20, 0xFF123456);
  Dot(w.Picture2, 5, 6, 0xFF654321);
  const QRegion expected = QRegion(8 + 2 + 10, 8 + 2 + 20, 3, 2) + QRegion(60 + 5, 8 + 6, 3, 2);
  EXPECT_EQ(platform::CatchUpPending(*window), expected);

  // Caught up: nothing left, and what the boxes show is unchanged.
  platform::CatchUpNow();
  EXPECT_TRUE(platform::CatchUpPending(*window).isEmpty());
  const QImage shown = window->grab().toImage();
  EXPECT_EQ(shown.pixel(8 + 2 + 10, 8 + 2 + 20), 0xFF123456u);
  EXPECT_EQ(shown.pixel(60 + 5, 8 + 6), 0xFF654321u);
}

TEST_F(PaintCatchUpTest, OnlyTheX11DisplayNeedsIt) {
  // The tests run offscreen, where painting never waits for a server.
  CatchUpWin->Show();
  auto& w = *CatchUpWin;
  Dot(w.Picture1, 4, 4, 0xFF00FF00);
  EXPECT_TRUE(platform::CatchUpPending(*w.Picture1.Widget()->window()).isEmpty());
}

}  // namespace
