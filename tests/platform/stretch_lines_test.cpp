// Shrinks read their source a 64-byte line at a time where they can. Wherever
// the picture's pixels lie in those lines, a shrink gives the nearest pixels
// and reads nothing outside the picture (a sanitized build stops at any read
// of the memory around it).
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Picture.h"
#include "tests/platform/KernelLevels.h"
#include "tests/platform/StretchReference.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LF_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LF_TEST_ASAN 1
#endif
#if defined(LF_TEST_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace {

using stretch_reference::Noise;
using stretch_reference::Reference;

// Marks memory as off limits to the sanitized build, or back as usable.
void OffLimits(const void* at, std::size_t bytes, bool off) {
#if defined(LF_TEST_ASAN)
  if (off) ASAN_POISON_MEMORY_REGION(at, bytes);
  else ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#else
  (void)at, (void)bytes, (void)off;
#endif
}

// A copy of `picture` whose first pixel lies `place` pixels into a 64-byte
// line, its rows one after the other, with the memory before and after it off
// limits.
class PlacedPicture {
 public:
  PlacedPicture(const QImage& picture, int place) {
    const std::size_t bytes = static_cast<std::size_t>(picture.width()) * 4 * picture.height();
    size_ = (place * 4 + bytes + 64 + 63) / 64 * 64;
    memory_.reset(static_cast<uchar*>(std::aligned_alloc(64, size_)));
    uchar* first = memory_.get() + place * 4;
    image_ = QImage(first, picture.width(), picture.height(), picture.width() * 4, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
      std::memcpy(image_.scanLine(y), picture.constScanLine(y), static_cast<std::size_t>(picture.width()) * 4);
    OffLimits(memory_.get(), place * 4, true);
    OffLimits(first + bytes, size_ - place * 4 - bytes, true);
  }
  ~PlacedPicture() { OffLimits(memory_.get(), size_, false); }
  PlacedPicture(const PlacedPicture&) = delete;
  PlacedPicture& operator=(const PlacedPicture&) = delete;
  const QImage& Image() const { return image_; }

 private:
  struct Free {
    void operator()(uchar* p) const { std::free(p); }
  };
  std::unique_ptr<uchar, Free> memory_;
  std::size_t size_ = 0;
  QImage image_;
};

class StretchLines : public ::testing::TestWithParam<platform::Kernels> {
 protected:
  void SetUp() override {
    if (!platform::UseKernels(GetParam())) GTEST_SKIP() << "the processor lacks these kernels";
    platform::KeepStretchedPictures(false);
  }
  void TearDown() override {
    platform::UseKernels(platform::Kernels::Best);
    platform::KeepStretchedPictures(true);
  }
};

TEST_P(StretchLines, AShrinkGivesTheNearestPixelsWhereverThePictureLies) {
  struct Case {
    const char* what;
    int width;  // of the picture, 12 rows high
    int x, w, sx, sw;
  };
  const Case cases[] = {
      {"the whole row a little narrower", 96, 0, 86, 0, 96},
      {"the whole row to just over half", 96, 0, 49, 0, 96},
      {"from near the row's start, in lines of their own", 96, 3, 60, 5, 90},
      {"up to the row's end", 96, 1, 45, 19, 77},
      {"rows lying at other places in their lines", 100, 0, 71, 0, 100},
      {"from near the start of rows at other places", 100, 2, 40, 13, 79},
      {"a row narrower than a line", 13, 1, 9, 0, 13},
  };
  for (const Case& c : cases) {
    const QImage picture = Noise(c.width, 12, 5);
    for (int place = 0; place < 16; ++place) {
      const PlacedPicture placed(picture, place);
      for (platform::Rop rop : {platform::SRCCOPY, platform::SRCPAINT, platform::SRCAND}) {
        QImage dst = Noise(100, 12, 9);
        const QImage expected = Reference(dst, c.x, 1, c.w, 10, picture, c.sx, 0, c.sw, 12, rop);
        platform::StretchBlt(dst, c.x, 1, c.w, 10, placed.Image(), c.sx, 0, c.sw, 12, rop);
        EXPECT_TRUE(dst == expected) << c.what << ", first pixel " << place << " into its line, raster op " << rop;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, StretchLines, kernel_levels::Every, kernel_levels::Name);

}  // namespace
