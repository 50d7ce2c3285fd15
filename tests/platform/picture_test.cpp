#include <gtest/gtest.h>

#include <QImage>

#include "platform/Picture.h"
#include "tests/support/GameTest.h"

namespace {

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

TEST_F(PictureBoxTest, AMissingPictureDrawsBlankAtItsSize) {
  QImage img = platform::LoadPicture("NoSuchPicture.png", 12, 10);
  EXPECT_EQ(img.size(), QSize(12, 10));
  EXPECT_EQ(img.pixel(5, 5), 0xFFFFFFFFu);
}

}  // namespace
