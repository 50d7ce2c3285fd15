// The drawing primitives on the battle view's sizes: a stretch of the
// background over the whole view against a plain copy of the same area, and
// the heaviest effect frame.
#include <benchmark/benchmark.h>

#include <QImage>

#include "platform/Picture.h"

namespace {

QImage Noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  quint32 v = 12345;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<quint32*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | ((v = v * 1664525u + 1013904223u) >> 8);
  }
  return img;
}

// 1:1 copy of a 432 x 264 block: what a stretch of the same area is held to.
void BM_CopyView(benchmark::State& state) {
  QImage view = Noise(432, 264), bg = Noise(480, 288);
  int n = 0;
  for (auto _ : state) {
    // Alternate sources so that the copy always changes the pixels.
    platform::BitBlt(view, 0, 0, 432, 264, bg, (n++ & 1) * 8, 0, platform::SRCCOPY);
    benchmark::DoNotOptimize(view.constBits());
  }
  state.SetItemsProcessed(state.iterations() * 432 * 264);
}
BENCHMARK(BM_CopyView);

// The background (480 x 288) stretched over the whole view (432 x 264):
// worked out afresh (argument 0), and copied from the background kept
// stretched whole, as from the second time on (1).
void BM_StretchBackground(benchmark::State& state) {
  QImage view = Noise(432, 264);
  // Two backgrounds in turn, so that every stretch changes the pixels.
  const QImage bg[2] = {Noise(480, 288), Noise(480, 288).mirrored(true, false)};
  platform::KeepStretchedPictures(state.range(0) != 0);
  state.SetLabel(state.range(0) != 0 ? "kept stretched" : "afresh");
  int n = 0;
  for (auto _ : state) {
    platform::StretchBlt(view, 0, 0, 432, 264, bg[n++ & 1], 0, 0, 480, 288, platform::SRCCOPY);
    benchmark::DoNotOptimize(view.constBits());
  }
  platform::KeepStretchedPictures(true);
  state.SetItemsProcessed(state.iterations() * 432 * 264);
}
BENCHMARK(BM_StretchBackground)->Arg(0)->Arg(1);

// The heaviest effect frame: a 24 x 24 cell stretched to 432 x 432 over the
// view, masked (mask, then figure), twice.
void BM_EffectFrame(benchmark::State& state) {
  QImage view = Noise(432, 264), sheet = Noise(384, 144);
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      platform::StretchBlt(view, 0, -84, 432, 432, sheet, 96 + 192, 96, 24, 24, platform::SRCPAINT);
      platform::StretchBlt(view, 0, -84, 432, 432, sheet, 96, 96, 24, 24, platform::SRCAND);
    }
    benchmark::DoNotOptimize(view.constBits());
  }
}
BENCHMARK(BM_EffectFrame);

// A hero frame masked and enlarged to 40 x 56, as every battle tick draws.
void BM_MaskedHero(benchmark::State& state) {
  QImage view = Noise(432, 264), sheet = Noise(144, 128);
  for (auto _ : state) {
    platform::StretchBlt(view, 365, 140, 40, 56, sheet, 72, 96, 24, 32, platform::SRCPAINT);
    platform::StretchBlt(view, 365, 140, 40, 56, sheet, 0, 96, 24, 32, platform::SRCAND);
    benchmark::DoNotOptimize(view.constBits());
  }
}
BENCHMARK(BM_MaskedHero);

}  // namespace
