#pragma once
// What the bitmap copies are checked against, and the pictures they copy.
#include <QImage>
#include <QRandomGenerator>

#include "platform/Picture.h"

namespace stretch_reference {

// The copies, pixel for pixel, against the plain definition: destination
// pixel (i, j) takes source pixel (sx + i * sw / w, sy + j * sh / h) and
// combines it by the raster operation; pixels off either image are skipped.
inline QImage Reference(QImage dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw,
                        int sh, platform::Rop rop) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const int dx = x + i, dy = y + j;
      const int fx = sx + static_cast<int>(static_cast<long long>(i) * sw / w);
      const int fy = sy + static_cast<int>(static_cast<long long>(j) * sh / h);
      if (dx < 0 || dy < 0 || dx >= dst.width() || dy >= dst.height()) continue;
      if (fx < 0 || fy < 0 || fx >= src.width() || fy >= src.height()) continue;
      const QRgb s = src.pixel(fx, fy), d = dst.pixel(dx, dy);
      dst.setPixel(dx, dy, rop == platform::SRCCOPY ? s : rop == platform::SRCPAINT ? (d | s) : (d & s));
    }
  }
  return dst;
}

inline QImage Noise(int w, int h, quint32 seed) {
  QImage img(w, h, QImage::Format_RGB32);
  QRandomGenerator rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xFF000000u | (rng.generate() & 0xFFFFFFu));
  return img;
}

}  // namespace stretch_reference
