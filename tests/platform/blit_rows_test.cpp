// The row loops under the bitmap copies: every length, so that each width
// of vector step and every leftover pixel after them is taken.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/Picture.h"
#include "tests/platform/KernelLevels.h"

namespace {

class BlitRows : public ::testing::TestWithParam<platform::Kernels> {
 protected:
  void SetUp() override {
    if (!platform::UseKernels(GetParam())) GTEST_SKIP() << "the processor lacks these kernels";
  }
  void TearDown() override { platform::UseKernels(platform::Kernels::Best); }
};

TEST_P(BlitRows, EachRasterOpCombinesEveryPixelOfRowsOfEveryLength) {
  // Each pixel its own pattern, so that a pixel combined with its
  // neighbour's source, or left out, shows.
  auto under = [](int i, int j) { return 0xFF000000u | static_cast<QRgb>((i * 2654435761u + j * 40503u) & 0xFFFFFF); };
  auto over = [](int i, int j) { return 0xFF000000u | static_cast<QRgb>((i * 97u + j * 2246822519u) & 0xFFFFFF); };
  for (platform::Rop rop : {platform::SRCPAINT, platform::SRCAND}) {
    for (int n = 1; n <= 40; ++n) {
      SCOPED_TRACE(testing::Message() << "rop " << rop << ", " << n << " pixels");
      // Rows from column 1 of both images, and a column either side that
      // must stay as it was.
      QImage dst(n + 2, 2, QImage::Format_RGB32), src(n + 2, 2, QImage::Format_RGB32);
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < n + 2; ++i) {
          dst.setPixel(i, j, under(i, j));
          src.setPixel(i, j, over(i, j));
        }
      platform::BitBlt(dst, 1, 0, n, 2, src, 1, 0, rop);
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < n + 2; ++i) {
          const QRgb a = under(i, j), b = over(i, j);
          const QRgb expected = i == 0 || i == n + 1 ? a : rop == platform::SRCPAINT ? (a | b) : (a & b);
          ASSERT_EQ(dst.pixel(i, j), expected) << "at (" << i << ", " << j << ")";
        }
    }
  }
}

TEST_P(BlitRows, SamePixelsTellsRowsOfEveryLengthThatDifferInAnyOnePixel) {
  for (int n = 0; n <= 40; ++n) {
    std::vector<quint32> a(static_cast<std::size_t>(n) + 1), b;
    for (int i = 0; i <= n; ++i) a[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<quint32>(i * 7919);
    b = a;
    b[static_cast<std::size_t>(n)] ^= 1;  // past the row: not compared
    EXPECT_TRUE(platform::SamePixels(a.data(), b.data(), n)) << n << " pixels";
    for (int at = 0; at < n; ++at) {
      for (quint32 bit : {0x1u, 0x80000000u}) {
        b = a;
        b[static_cast<std::size_t>(at)] ^= bit;
        EXPECT_FALSE(platform::SamePixels(a.data(), b.data(), n)) << n << " pixels, differing at " << at;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BlitRows, kernel_levels::Every, kernel_levels::Name);

}  // namespace
