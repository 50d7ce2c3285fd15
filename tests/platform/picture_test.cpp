#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "tests/platform/KernelLevels.h"
#include "tests/platform/StretchReference.h"
#include "tests/support/GameTest.h"
#include "tests/support/WindowPixels.h"

namespace {

using testing_support::Settle;

using stretch_reference::Noise;
using stretch_reference::Reference;

QImage Filled(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

TEST(BitBlt, RasterOpsCombineSourceAndDestination) {
  struct Case {
    platform::Rop rop;
    QRgb expected;
  };
  for (Case c : {Case{platform::SRCCOPY, 0xFF0F0F0F}, Case{platform::SRCPAINT, 0xFFF3FFF3 | 0x0F0F0F0F},
                 Case{platform::SRCAND, 0xFFF0F0F0 & 0xFF0F0F0F}}) {
    QImage dst = Filled(4, 4, 0xFFF0F0F0);
    dst.setPixel(3, 3, 0xFFF3FFF3);
    QImage src = Filled(4, 4, 0xFF0F0F0F);
    platform::BitBlt(dst, 0, 0, 4, 4, src, 0, 0, c.rop);
    if (c.rop == platform::SRCPAINT) {
      EXPECT_EQ(dst.pixel(3, 3), 0xFFFFFFFFu);
      EXPECT_EQ(dst.pixel(0, 0), 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(dst.pixel(0, 0), c.expected);
    }
  }
}

TEST(BitBlt, MaskThenFigureDrawsTheFigureOverTheBackground) {
  // A 2x1 sprite: left pixel red figure, right pixel transparent (white in
  // the figure, black in the mask). Sheet: figure at x 0, mask at x 2.
  QImage sheet(4, 1, QImage::Format_RGB32);
  sheet.setPixel(0, 0, 0xFFFF0000);
  sheet.setPixel(1, 0, 0xFFFFFFFF);
  sheet.setPixel(2, 0, 0xFFFFFFFF);
  sheet.setPixel(3, 0, 0xFF000000);
  QImage view = Filled(2, 1, 0xFF20A040);
  platform::BitBlt(view, 0, 0, 2, 1, sheet, 2, 0, platform::SRCPAINT);
  platform::BitBlt(view, 0, 0, 2, 1, sheet, 0, 0, platform::SRCAND);
  EXPECT_EQ(view.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(view.pixel(1, 0), 0xFF20A040u);
}

TEST(BitBlt, BlocksAreClippedToBothImages) {
  QImage dst = Filled(8, 8, 0xFF000000);
  QImage src = Filled(4, 4, 0xFFFFFFFF);
  platform::BitBlt(dst, -2, 6, 4, 4, src, 0, 0, platform::SRCCOPY);  // partly off the left and bottom
  platform::BitBlt(dst, 0, 0, 10, 10, src, 3, 3, platform::SRCCOPY);  // source only has one pixel left
  EXPECT_EQ(dst.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.pixel(1, 1), 0xFF000000u);
  EXPECT_EQ(dst.pixel(0, 7), 0xFFFFFFFFu);
  EXPECT_EQ(dst.pixel(1, 7), 0xFFFFFFFFu);
  EXPECT_EQ(dst.pixel(2, 7), 0xFF000000u);
}

// A stretch from src (sx, sy, sw, sh) onto dst (x, y, w, h).
struct StretchCase {
  const char* what;
  int x, y, w, h, sx, sy, sw, sh;
};

// The stretch tests run with each level of kernels the processor has, since
// each level takes its own paths.
class StretchKernels : public ::testing::TestWithParam<platform::Kernels> {
 protected:
  void SetUp() override {
    if (!platform::UseKernels(GetParam())) GTEST_SKIP() << "the processor lacks these kernels";
  }
  void TearDown() override { platform::UseKernels(platform::Kernels::Best); }
};

TEST_P(StretchKernels, EveryPixelIsTheNearestSourcePixelCombinedByTheRasterOp) {
  const StretchCase cases[] = {
      {"the background onto the whole view", 0, 0, 432, 264, 0, 0, 480, 288},
      {"an effect cell far larger than the view", -100, -84, 432, 432, 24, 48, 24, 24},
      {"a hero frame enlarged", 355, 140, 40, 56, 0, 96, 24, 32},
      {"one to one across, stretched down", 3, 5, 33, 47, 7, 2, 33, 20},
      {"off the right and bottom edges", 420, 250, 37, 29, 470, 270, 20, 20},
      {"a source partly off its image", 10, 10, 50, 40, -12, 280, 30, 30},
      {"a one-pixel source", 5, 5, 17, 9, 100, 100, 1, 1},
      {"shrunk more than twice", 0, 0, 100, 50, 0, 0, 480, 288},
      {"shrunk to half, up to the picture's bottom right corner", 5, 5, 45, 30, 390, 228, 90, 60},
      {"shrunk a little, in odd widths", 7, 3, 101, 80, 3, 1, 112, 90},
      {"entirely off the destination", 500, 10, 20, 20, 0, 0, 10, 10},
      {"enlarged a little, 32 to 33 wide", 9, 4, 33, 30, 17, 5, 32, 25},
      {"enlarged a little, in runs of 12", 2, 60, 52, 20, 50, 40, 48, 20},
      {"enlarged up to the picture's bottom right corner, in odd widths", 3, 3, 45, 41, 461, 270, 19, 18},
      {"shrunk to just over half, from a source partly off its left", 0, 7, 77, 50, -9, 3, 150, 60},
      {"shrunk across only, up to the picture's bottom right corner", 5, 5, 45, 60, 390, 228, 90, 60},
  };
  const QImage src = Noise(480, 288, 7);
  for (const StretchCase& c : cases) {
    for (platform::Rop rop : {platform::SRCCOPY, platform::SRCPAINT, platform::SRCAND}) {
      QImage dst = Noise(432, 264, 11);
      const QImage expected = Reference(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, rop);
      platform::StretchBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, rop);
      EXPECT_TRUE(dst == expected) << c.what << ", raster op " << rop;
      QImage copy = Noise(432, 264, 11);  // 1:1 through BitBlt
      platform::BitBlt(copy, c.x, c.y, c.w, c.h, src, c.sx, c.sy, rop);
      EXPECT_TRUE(copy == Reference(Noise(432, 264, 11), c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.w, c.h, rop))
          << c.what << " as a plain copy, raster op " << rop;
    }
  }
}

// The battle restores its background cell by cell at one scale, frame after
// frame: the second and later such shrinks copy from the picture shrunk
// whole, which must give the same pixels and see every change made to the
// picture since; enlargements at one scale are worked out each time.
TEST_P(StretchKernels, AStretchRepeatedAtOneScaleGivesTheSamePixels) {
  const StretchCase cases[] = {
      {"background cells", 36, 33, 108, 99, 40, 36, 120, 108},
      {"the next cells at the same scale", 0, 198, 72, 66, 0, 216, 80, 72},
      {"a sheet enlarged, partly off the view", 300, 200, 192, 192, 96, 0, 96, 96},
      {"off the top left", -36, -33, 108, 99, 0, 0, 120, 108},
      {"reaching past the picture's edges", 400, 240, 72, 66, 440, 252, 80, 72},
      {"a cell blown up over the view", 0, -84, 432, 432, 96, 96, 24, 24},
      {"a hero frame enlarged", 355, 140, 40, 56, 0, 96, 24, 32},
  };
  platform::ForgetStretchedPictures();  // none kept from before
  platform::KeepStretchedPictures(true);
  QImage src = Noise(480, 288, 7);
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 2) src.setPixel(41, 37, 0xFF123456);  // the picture changed
    for (const StretchCase& c : cases) {
      for (platform::Rop rop : {platform::SRCCOPY, platform::SRCPAINT, platform::SRCAND}) {
        QImage dst = Noise(432, 264, 11);
        const QImage expected = Reference(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, rop);
        platform::StretchBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, rop);
        EXPECT_TRUE(dst == expected) << c.what << ", pass " << pass << ", raster op " << rop;
      }
    }
  }
  // Only shrunk pictures are kept: the picture behind the hero frame,
  // enlarged whole, would be 800 x 504 pixels by itself.
  EXPECT_LT(platform::KeptStretchedPixels(), 800 * 504);
}

// A copy from an image onto itself reads the source as it was before the
// copy, however the two blocks overlap.
TEST_P(StretchKernels, ACopyOntoItsOwnImageReadsTheSourceAsItWas) {
  const StretchCase cases[] = {
      {"one row down", 0, 1, 40, 30, 0, 0, 40, 30},
      {"one row up", 0, 0, 40, 30, 0, 1, 40, 30},
      {"one pixel right", 1, 0, 40, 30, 0, 0, 40, 30},
      {"one pixel left", 0, 0, 40, 30, 1, 0, 40, 30},
      {"the top left block doubled", 0, 0, 64, 48, 0, 0, 32, 24},
      {"the whole image halved onto its own corner", 0, 0, 32, 24, 0, 0, 64, 48},
      {"enlarged a little, across the source", 4, 4, 33, 20, 0, 0, 32, 20},
  };
  for (const StretchCase& c : cases) {
    for (platform::Rop rop : {platform::SRCCOPY, platform::SRCPAINT, platform::SRCAND}) {
      QImage image = Noise(64, 48, 3);
      const QImage expected = Reference(image, c.x, c.y, c.w, c.h, Noise(64, 48, 3), c.sx, c.sy, c.sw, c.sh, rop);
      platform::StretchBlt(image, c.x, c.y, c.w, c.h, image, c.sx, c.sy, c.sw, c.sh, rop);
      EXPECT_TRUE(image == expected) << c.what << ", raster op " << rop;
      if (c.w != c.sw || c.h != c.sh) continue;
      image = Noise(64, 48, 3);
      platform::BitBlt(image, c.x, c.y, c.w, c.h, image, c.sx, c.sy, rop);
      EXPECT_TRUE(image == expected) << c.what << " through BitBlt, raster op " << rop;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StretchKernels, kernel_levels::Every, kernel_levels::Name);

class PictureBoxTest : public GameTest {};

class Host : public platform::Form {
 public:
  Host() : platform::Form("Host", 100, 100) {}
  platform::PictureBox Picture1{*this, 8, 8, 44, 36, platform::PictureBorder::Sunken};
};
platform::FormRef<Host> HostWin;

TEST_F(PictureBoxTest, StretchingOntoItselfDoublesTheTopLeftBlock) {
  auto& p = HostWin->Picture1;
  EXPECT_EQ(p.ScaleWidth(), 40);  // the border takes two pixels each side
  p.Image().fill(0xFF000000);
  p.Image().setPixel(0, 0, 0xFFFFFFFF);
  platform::StretchBlt(p, 0, 0, 40, 32, p, 0, 0, 20, 16, platform::SRCCOPY);
  EXPECT_EQ(p.Image().pixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(p.Image().pixel(2, 0), 0xFF000000u);
}

TEST_F(PictureBoxTest, PositionIsKeptInTwipsAndPlacedInWholePixels) {
  auto& p = HostWin->Picture1;
  EXPECT_EQ(p.TopTwips(), 120.0f);
  for (int t = 16; t <= 34; t += 2) p.setTopTwips(p.TopTwips() + (t / 2 % 2 == 0 ? 20.0f : -20.0f));
  EXPECT_EQ(p.TopTwips(), 120.0f);
  p.setTopTwips(140.0f);
  EXPECT_EQ(p.Top(), 9);
}

// Records the areas a widget repaints.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget* w) : widget_(w) { w->installEventFilter(this); }
  ~PaintLog() override { widget_->removeEventFilter(this); }
  QRegion painted;
  int paints = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == widget_ && e->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(e)->region();
      ++paints;
    }
    return false;
  }

 private:
  QWidget* widget_;
};

// The box filled with one colour and shown, so that a paint log started
// next sees only what a test changes.
void ShowPlain(platform::PictureBox& p) {
  p.Image().fill(0xFF204060);
  p.Refresh();
  Settle();
}

TEST_F(PictureBoxTest, ARefreshRepaintsOnlyWhatChangedOnScreen) {
  HostWin->Show();
  auto& p = HostWin->Picture1;
  const QImage sheet = Noise(40, 32, 3);
  platform::BitBlt(p.Image(), 0, 0, 40, 32, sheet, 0, 0, platform::SRCCOPY);
  p.Refresh();
  Settle();
  PaintLog log(p.Widget());

  // The same pixels written again, by a copy and by a stretch: nothing to show.
  platform::BitBlt(p.Image(), 0, 0, 40, 32, sheet, 0, 0, platform::SRCCOPY);
  platform::StretchBlt(p.Image(), 0, 0, 40, 32, sheet, 0, 0, 40, 32, platform::SRCCOPY);
  p.Refresh();
  Settle();
  EXPECT_EQ(log.paints, 0);

  // A changed 3 x 2 block is all that is repainted, inside the border.
  QImage dot(3, 2, QImage::Format_RGB32);
  dot.fill(0xFF123456);
  platform::BitBlt(p.Image(), 10, 20, 3, 2, dot, 0, 0, platform::SRCCOPY);
  p.Refresh();
  Settle();
  EXPECT_EQ(log.painted.boundingRect(), QRect(12, 22, 3, 2));
  EXPECT_EQ(p.Widget()->grab().toImage().pixel(12, 22), 0xFF123456u);

  // Drawn back to what the screen shows before the refresh: nothing to show.
  log.painted = QRegion();
  log.paints = 0;
  platform::BitBlt(p.Image(), 10, 20, 3, 2, sheet, 10, 20, platform::SRCCOPY);
  platform::BitBlt(p.Image(), 10, 20, 3, 2, dot, 0, 0, platform::SRCCOPY);
  p.Refresh();
  Settle();
  EXPECT_EQ(log.paints, 0);
}

// A refresh repaints, in each row, from the first pixel that differs from
// what the screen shows to the last, wherever in the row they lie.
TEST_F(PictureBoxTest, ARefreshRepaintsEachRowFromItsFirstChangedPixelToItsLast) {
  HostWin->Show();
  auto& p = HostWin->Picture1;
  const int w = p.Image().width();
  struct Case {
    const char* what;
    std::vector<int> columns;  // changed in row 5
    int left, right;           // the span repainted
  };
  const Case cases[] = {
      {"the first pixel", {0}, 0, 0},
      {"the last pixel", {w - 1}, w - 1, w - 1},
      {"both ends", {0, w - 1}, 0, w - 1},
      {"one pixel after a group of four", {4}, 4, 4},
      {"one pixel before one", {3}, 3, 3},
      {"two apart inside", {6, 13}, 6, 13},
      {"near the end, past the last group of four", {w - 3, w - 2}, w - 3, w - 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowPlain(p);
    PaintLog log(p.Widget());
    QImage row = p.Image().copy(0, 5, w, 1);
    for (int x : c.columns) row.setPixel(x, 0, 0xFFFFFFFF);
    platform::BitBlt(p.Image(), 0, 5, w, 1, row, 0, 0, platform::SRCCOPY);
    p.Refresh();
    Settle();
    EXPECT_EQ(log.painted.boundingRect(), QRect(c.left + 2, 5 + 2, c.right - c.left + 1, 1));
  }
}

// Changes lying close together are repainted as one rectangle round them
// (one cheap repaint for the toolkit); changes far apart each as their own,
// not the whole box between them.
class Wide : public platform::Form {
 public:
  Wide() : platform::Form("Wide", 260, 180) {}
  platform::PictureBox View{*this, 0, 0, 240, 160};
};
platform::FormRef<Wide> WideWin;

TEST_F(PictureBoxTest, ChangesCloseTogetherAreRepaintedAsOneRectangleAndFarApartEachAlone) {
  WideWin->Show();
  auto& p = WideWin->View;
  struct Case {
    const char* what;
    QPoint a, b;  // two changed 8 x 8 blocks
    int rectangles;
    QRect painted;  // the area repainted
  };
  const Case cases[] = {
      {"a figure moved by four pixels", {40, 40}, {44, 42}, 1, QRect(40, 40, 12, 10)},
      {"two blocks side by side", {40, 40}, {48, 40}, 1, QRect(40, 40, 16, 8)},
      {"opposite corners", {0, 0}, {232, 152}, 2, QRect(0, 0, 240, 160)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowPlain(p);
    PaintLog log(p.Widget());
    QImage block(8, 8, QImage::Format_RGB32);
    block.fill(0xFFFFFFFF);
    platform::BitBlt(p.Image(), c.a.x(), c.a.y(), 8, 8, block, 0, 0, platform::SRCCOPY);
    platform::BitBlt(p.Image(), c.b.x(), c.b.y(), 8, 8, block, 0, 0, platform::SRCCOPY);
    p.Refresh();
    Settle();
    EXPECT_EQ(log.painted.rectCount(), c.rectangles);
    EXPECT_EQ(log.painted.boundingRect(), c.painted);
    EXPECT_EQ(log.painted.contains(QPoint(120, 80)), c.rectangles == 1 && c.painted.contains(QPoint(120, 80)));
  }
}

// Each pixel that differs between the image now and `before` (what the
// screen showed) was repainted, at its place inside the border.
int MissedRepaints(const QImage& before, const platform::PictureBox& p, const QRegion& painted, int border) {
  const QImage& now = p.ConstImage();
  int missed = 0;
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x)
      if (now.pixel(x, y) != before.pixel(x, y) && !painted.contains(QPoint(x + border, y + border))) ++missed;
  return missed;
}

struct Touch {
  const char* what;
  std::function<void(platform::PictureBox& p, QImage& sheet)> touch;
};

// Writes that do not go through the copies, alone or followed by copies,
// reach the screen at the next refresh; and a tile copied again after
// anything touched it or its source is really copied.
TEST_F(PictureBoxTest, EveryWriteReachesTheScreenAndARepeatedTileCopyIsNeverSkippedWrongly) {
  HostWin->Show();
  auto& p = HostWin->Picture1;
  QImage dot(3, 3, QImage::Format_RGB32);
  dot.fill(0xFF00FF00);
  const Touch touches[] = {
      {"a pixel set directly", [](auto& p, auto&) { p.Image().setPixel(20, 20, 0xFFFFFFFF); }},
      {"a pixel set directly, then a copy elsewhere",
       [&](auto& p, auto&) {
         p.Image().setPixel(20, 20, 0xFFFFFFFF);
         platform::BitBlt(p.Image(), 36, 28, 3, 3, dot, 0, 0, platform::SRCCOPY);
       }},
      {"a figure ORed over it",
       [&](auto& p, auto&) { platform::BitBlt(p.Image(), 14, 14, 3, 3, dot, 0, 0, platform::SRCPAINT); }},
      {"a stretch over it",
       [&](auto& p, auto&) { platform::StretchBlt(p.Image(), 0, 0, 40, 32, dot, 0, 0, 3, 3, platform::SRCCOPY); }},
      {"another tile copied there",
       [](auto& p, auto& sheet) { platform::BitBlt(p.Image(), 16, 16, 16, 16, sheet, 0, 16, platform::SRCCOPY); }},
      {"a copy from the box onto itself",
       [](auto& p, auto&) { platform::BitBlt(p, 16, 16, 16, 16, p, 0, 0, platform::SRCCOPY); }},
      {"its source changed", [](auto&, auto& sheet) { sheet.setPixel(20, 5, 0xFFFFFFFF); }},
      {"the box cleared", [](auto& p, auto&) { p.Cls(); }},
      {"a line drawn", [](auto& p, auto&) { p.Line(0, 0, 39, 31, QColor(255, 255, 255)); }},
      {"a short thick line drawn",
       [](auto& p, auto&) {
         p.setDrawWidth(5);
         p.Line(30, 3, 33, 3, QColor(255, 255, 255));
         p.setDrawWidth(1);
       }},
      {"a box drawn filled with the fill colour",
       [](auto& p, auto&) {
         p.setDrawWidth(3);
         p.setFillSolid(true);
         p.setFillColor(QColor(0, 0, 255));
         p.Box(33, 2, 24, 12, QColor(255, 255, 255));
         p.setFillSolid(false);
         p.setDrawWidth(1);
       }},
      {"a filled box reaching out of the image",
       [](auto& p, auto&) {
         p.setDrawWidth(3);
         p.BoxFilled(-10, 20, 60, 26, QColor(255, 255, 0));
         p.setDrawWidth(1);
       }},
      {"a circle drawn", [](auto& p, auto&) {
         p.setDrawWidth(3);
         p.Circle(12, 20, 6, QColor(255, 0, 255));
         p.setDrawWidth(1);
       }},
  };
  for (const Touch& t : touches) {
    QImage sheet = Noise(48, 48, 5);
    platform::BitBlt(p.Image(), 0, 0, 40, 32, Noise(40, 32, 9), 0, 0, platform::SRCCOPY);
    platform::BitBlt(p.Image(), 16, 16, 16, 16, sheet, 16, 0, platform::SRCCOPY);
    p.Refresh();
    Settle();
    QImage before = p.ConstImage().copy();

    PaintLog log(p.Widget());
    t.touch(p, sheet);
    p.Refresh();
    Settle();
    EXPECT_EQ(MissedRepaints(before, p, log.painted, 2), 0) << t.what;

    before = p.ConstImage().copy();
    log.painted = QRegion();
    platform::BitBlt(p.Image(), 16, 16, 16, 16, sheet, 16, 0, platform::SRCCOPY);
    EXPECT_TRUE(p.ConstImage().copy(16, 16, 16, 16) == sheet.copy(16, 0, 16, 16)) << t.what;
    p.Refresh();
    Settle();
    EXPECT_EQ(MissedRepaints(before, p, log.painted, 2), 0) << t.what;
  }
}

// The tiles a box holds are laid out on its image's grid: an image replaced
// by one of another size holds none of them, and copies onto it land whole.
TEST_F(PictureBoxTest, AnImageReplacedByOneOfAnotherSizeHoldsNoTile) {
  auto& p = HostWin->Picture1;
  const QImage sheet = Noise(48, 48, 5);
  const QImage kept = p.ConstImage();
  for (QSize size : {QSize(80, 64), QSize(24, 24)}) {
    SCOPED_TRACE(size.width());
    p.Image() = Noise(40, 32, 9);
    platform::BitBlt(p.Image(), 16, 16, 16, 16, sheet, 16, 0, platform::SRCCOPY);  // now held
    p.Image() = Noise(size.width(), size.height(), 9);
    platform::BitBlt(p.Image(), 16, 16, 16, 16, sheet, 16, 0, platform::SRCCOPY);
    const int w = std::min(16, size.width() - 16), h = std::min(16, size.height() - 16);
    EXPECT_TRUE(p.ConstImage().copy(16, 16, w, h) == sheet.copy(16, 0, w, h));
    if (size.width() >= 80) {
      platform::BitBlt(p.Image(), 64, 48, 16, 16, sheet, 0, 0, platform::SRCCOPY);
      EXPECT_TRUE(p.ConstImage().copy(64, 48, 16, 16) == sheet.copy(0, 0, 16, 16));
    }
  }
  p.Image() = kept;
}

// A held block stays held through writes elsewhere and copies that change
// nothing in it, and is let go by anything that may have changed it: a
// write over it, a write that does not say where, a newer block beyond the
// most held; with the skip off nothing is taken as held.
TEST_F(PictureBoxTest, ABlockIsHeldUntilAnythingMayHaveWrittenToIt) {
  auto& p = HostWin->Picture1;
  const QRect block(8, 4, 16, 20);
  const platform::PictureBox::BlockKey key{3, 7};
  QImage dot(3, 3, QImage::Format_RGB32);
  dot.fill(0xFF00FF00);
  struct Case {
    const char* what;
    std::function<void()> touch;
    bool held;
  };
  const Case cases[] = {
      {"nothing", [] {}, true},
      {"a copy beside it", [&] { platform::BitBlt(p.Image(), 30, 20, 3, 3, dot, 0, 0, platform::SRCCOPY); }, true},
      {"a copy over it of what it shows",
       [&] { platform::BitBlt(p.Image(), 8, 4, 16, 20, p.ConstImage().copy(8, 4, 16, 20), 0, 0, platform::SRCCOPY); },
       true},
      {"a refresh", [&] { p.Refresh(); }, true},
      {"a copy over its corner",
       [&] { platform::BitBlt(p.Image(), 22, 22, 3, 3, dot, 0, 0, platform::SRCCOPY); }, false},
      {"a figure ORed over it", [&] { platform::BitBlt(p.Image(), 10, 10, 3, 3, dot, 0, 0, platform::SRCPAINT); },
       false},
      {"a stretch over it",
       [&] { platform::StretchBlt(p.Image(), 0, 0, 40, 32, dot, 0, 0, 3, 3, platform::SRCCOPY); }, false},
      {"a pixel set directly elsewhere", [&] { p.Image().setPixel(38, 30, 0xFFFFFFFF); }, false},
      {"a pixel set directly, then a refresh",
       [&] {
         p.Image().setPixel(38, 30, 0xFFFFFFFF);
         p.Refresh();
       },
       false},
      {"a pixel set directly, then a copy beside it",
       [&] {
         p.Image().setPixel(38, 30, 0xFFFFFFFF);
         platform::BitBlt(p.Image(), 30, 20, 3, 3, dot, 0, 0, platform::SRCCOPY);
       },
       false},
      {"the box cleared", [&] { p.Cls(); }, false},
      {"a line drawn across", [&] { p.Line(0, 0, 39, 31, QColor(255, 255, 255)); }, false},
      {"a line drawn beside it", [&] { p.Line(30, 2, 38, 2, QColor(255, 255, 255)); }, true},
      {"a filled box beside it", [&] { p.BoxFilled(30, 20, 38, 30, QColor(255, 255, 0)); }, true},
      {"a filled box over its corner", [&] { p.BoxFilled(20, 20, 38, 30, QColor(255, 255, 0)); }, false},
      {"a circle beside it", [&] { p.Circle(34, 26, 3, QColor(255, 0, 255)); }, true},
      {"a circle reaching it", [&] { p.Circle(26, 16, 4, QColor(255, 0, 255)); }, false},
      {"more blocks held than are kept",
       [&] {
         for (int i = 0; i < static_cast<int>(platform::PictureBox::MostHeldBlocks); ++i)
           p.HoldBlock(QRect(30, i, 2, 1), {i});
       },
       false},
  };
  for (const Case& c : cases) {
    platform::BitBlt(p.Image(), 0, 0, 40, 32, Noise(40, 32, 9), 0, 0, platform::SRCCOPY);
    p.Refresh();
    platform::BitBlt(p.Image(), 8, 4, 16, 20, Noise(16, 20, 4), 0, 0, platform::SRCCOPY);
    p.HoldBlock(block, key);
    ASSERT_TRUE(p.HoldsBlock(block, key)) << c.what;
    EXPECT_FALSE(p.HoldsBlock(block, {3, 8})) << "another key; " << c.what;
    EXPECT_FALSE(p.HoldsBlock(block.adjusted(0, 0, 1, 0), key)) << "another block; " << c.what;
    c.touch();
    EXPECT_EQ(p.HoldsBlock(block, key), c.held) << c.what;
    if (!c.held) continue;
    platform::SkipHeldTiles(false);
    EXPECT_FALSE(p.HoldsBlock(block, key)) << "with the skip off; " << c.what;
    platform::SkipHeldTiles(true);
    EXPECT_TRUE(p.HoldsBlock(block, key)) << "with the skip on again; " << c.what;
  }
}

// A held block knows which parts of it were written to since: each copy's
// changed part inside it, nothing for copies beside it or that change
// nothing; past the most it keeps, a part joins the one it grows least.
TEST_F(PictureBoxTest, AHeldBlockKnowsWhichPartsWereWrittenToSince) {
  auto& p = HostWin->Picture1;
  const QRect block(4, 4, 32, 24);
  const platform::PictureBox::BlockKey key{1};
  const QImage dot = Noise(2, 2, 6);
  platform::BitBlt(p.Image(), 0, 0, 40, 32, Noise(40, 32, 9), 0, 0, platform::SRCCOPY);
  p.HoldBlock(block, key);
  ASSERT_NE(p.TouchedSince(block, key), nullptr);
  EXPECT_TRUE(p.TouchedSince(block, key)->empty());
  EXPECT_EQ(p.TouchedSince(block, {2}), nullptr);
  platform::BitBlt(p.Image(), 36, 0, 2, 2, dot, 0, 0, platform::SRCCOPY);                        // beside it
  platform::BitBlt(p.Image(), 0, 0, 40, 32, p.ConstImage().copy(), 0, 0, platform::SRCCOPY);  // no change
  platform::BitBlt(p.Image(), 2, 10, 4, 2, Noise(4, 2, 8), 0, 0, platform::SRCCOPY);          // across its edge
  p.BoxFilled(20, 20, 22, 21, QColor(255, 255, 0));
  const std::vector<QRect> want{QRect(4, 10, 2, 2), p.ConstImage().rect().intersected(QRect(18, 18, 7, 6))};
  EXPECT_EQ(*p.TouchedSince(block, key), want);
  // Six more dots along the top row fill the list; then one in the bottom
  // corner joins the box near it, and one more on the top row its neighbour.
  for (int i = 0; i < 6; ++i) platform::BitBlt(p.Image(), 6 + 4 * i, 4, 2, 2, dot, 0, 0, platform::SRCCOPY);
  platform::BitBlt(p.Image(), 34, 26, 2, 2, dot, 0, 0, platform::SRCCOPY);
  platform::BitBlt(p.Image(), 30, 4, 2, 2, dot, 0, 0, platform::SRCCOPY);
  const std::vector<QRect>& touched = *p.TouchedSince(block, key);
  EXPECT_EQ(touched.size(), platform::PictureBox::MostTouchedRects);
  EXPECT_EQ(touched[1], QRect(QPoint(18, 18), QPoint(35, 27)));
  EXPECT_EQ(touched[7], QRect(26, 4, 6, 2));
  // Held again, nothing is touched; a write that does not say where lets go.
  p.HoldBlock(block, key);
  EXPECT_TRUE(p.TouchedSince(block, key)->empty());
  // Held with parts left to other drawings, those parts inside it count as
  // written to.
  p.HoldBlock(block, key, {QRect(0, 0, 8, 8), QRect(20, 10, 4, 4), QRect(38, 0, 2, 2)});
  EXPECT_EQ(*p.TouchedSince(block, key), (std::vector<QRect>{QRect(4, 4, 4, 4), QRect(20, 10, 4, 4)}));
  p.HoldBlock(block, key);
  platform::SkipHeldTiles(false);
  EXPECT_EQ(p.TouchedSince(block, key), nullptr);
  platform::SkipHeldTiles(true);
  p.Image().setPixel(0, 0, 0xFFFFFFFF);
  EXPECT_EQ(p.TouchedSince(block, key), nullptr);
}

// A box drawn only in part shows its back colour elsewhere (the toolkit's
// grey by default), a flat frame is one black pixel around the picture, and
// a sunken one is grey with a white bottom row and right column.
class Boxes : public platform::Form {
 public:
  Boxes() : platform::Form("Boxes", 120, 60) {}
  platform::PictureBox Plain{*this, 0, 0, 30, 20};
  platform::PictureBox Framed{*this, 40, 0, 22, 12, platform::PictureBorder::Flat};
  platform::PictureBox Sunken{*this, 70, 0, 24, 14, platform::PictureBorder::Sunken};
};
platform::FormRef<Boxes> BoxesWin;

TEST_F(PictureBoxTest, UncoveredAreasShowTheBackColourAndFlatFramesAreBlack) {
  QImage picture(10, 10, QImage::Format_RGB32);
  picture.fill(0xFF204080);
  BoxesWin->Plain.setPicture(picture);
  QImage plain = BoxesWin->Plain.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(plain.pixel(5, 5), 0xFF204080u);
  EXPECT_EQ(plain.pixel(29, 19), 0xFFC0C0C0u);
  EXPECT_EQ(plain.pixel(10, 3), 0xFFC0C0C0u);

  EXPECT_EQ(BoxesWin->Framed.ScaleWidth(), 20);
  EXPECT_EQ(BoxesWin->Framed.ScaleHeight(), 10);
  QImage wide(20, 10, QImage::Format_RGB32);
  wide.fill(0xFFFFFFFF);
  BoxesWin->Framed.setPicture(wide);
  QImage framed = BoxesWin->Framed.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int x = 0; x < 22; ++x) {
    EXPECT_EQ(framed.pixel(x, 0), 0xFF000000u) << x;
    EXPECT_EQ(framed.pixel(x, 11), 0xFF000000u) << x;
  }
  for (int y = 0; y < 12; ++y) {
    EXPECT_EQ(framed.pixel(0, y), 0xFF000000u) << y;
    EXPECT_EQ(framed.pixel(21, y), 0xFF000000u) << y;
  }
  EXPECT_EQ(framed.pixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(framed.pixel(20, 10), 0xFFFFFFFFu);

  auto& sunken = BoxesWin->Sunken;
  const int border = (24 - sunken.ScaleWidth()) / 2;
  ASSERT_GT(border, 0);
  QImage dark(sunken.ScaleWidth(), sunken.ScaleHeight(), QImage::Format_RGB32);
  dark.fill(0xFF000000);
  sunken.setPicture(dark);
  QImage shown = sunken.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool edge = x < border || y < border || x >= 24 - border || y >= 14 - border;
      const QRgb expected = x == 23 || y == 13 ? 0xFFFFFFFFu : edge ? 0xFF808080u : 0xFF000000u;
      EXPECT_EQ(shown.pixel(x, y), expected) << x << ", " << y;
    }
  }
}

TEST_F(PictureBoxTest, AMissingPictureDrawsBlankAtItsSize) {
  QImage img = platform::LoadPicture("NoSuchPicture.png", 12, 10);
  EXPECT_EQ(img.size(), QSize(12, 10));
  EXPECT_EQ(img.pixel(5, 5), 0xFFFFFFFFu);
}

}  // namespace
