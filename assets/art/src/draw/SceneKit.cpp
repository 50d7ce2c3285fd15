/*
 * Builds repeatable noise from one integer hash: hash mixes pixel coordinates and a seed into a
 * fraction, smooth and smooth2 blend neighbouring lattice hashes with a smoothstep weight, and
 * ridge sums three smooth octaves into a skyline height. gradient, fillBelowRidge and speckle
 * paint palette keys through setPx, which drops pixels outside the image, so their rectangles and
 * ridges may run past the edges.
 */
#include "SceneKit.h"

#include <cmath>

namespace art::scene {

double hash(int x, int y, int seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               static_cast<unsigned>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits and divides by 2^24, so the result lies in [0, 1): 0xffffff gives
  // 16777215/16777216.
  return (h & 0xffffff) / double(0x1000000);
}

double smooth(double x, int seed) {
  int i = static_cast<int>(std::floor(x));
  // u is the smoothstep 3f² − 2f³, flat at both cell ends so neighbouring cells meet without a
  // kink; f = 0.5 gives u = 0.5.
  double f = x - i, u = f * f * (3 - 2 * f);
  return hash(i, 0, seed) * (1 - u) + hash(i + 1, 0, seed) * u;
}

double smooth2(double x, double y, int seed) {
  int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
  double fx = x - i, fy = y - j, u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
  double top = hash(i, j, seed) * (1 - u) + hash(i + 1, j, seed) * u;
  double bottom = hash(i, j + 1, seed) * (1 - u) + hash(i + 1, j + 1, seed) * u;
  return top * (1 - v) + bottom * v;
}

void setPx(QImage& img, int x, int y, QRgb c) {
  if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, c);
}

void gradient(QImage& img, const Palette& pal, int y0, int y1, const std::string& keys, int x0, int x1) {
  if (x1 < 0) x1 = img.width() - 1;
  const int n = static_cast<int>(keys.size());
  for (int y = y0; y <= y1; ++y) {
    double t = y1 > y0 ? double(y - y0) / (y1 - y0) * (n - 1) : 0.0;
    // Clamping to n − 2 keeps keys[i + 1] in range on the last row: with "gG" at y = y1, t = 1, i
    // = 0 and frac = 1.
    int i = std::min(static_cast<int>(t), n - 2 < 0 ? 0 : n - 2);
    double frac = n > 1 ? t - i : 0.0;
    for (int x = x0; x <= x1; ++x) {
      char k = n == 1 ? keys[0] : (dither(x, y, frac) ? keys[i + 1] : keys[i]);
      setPx(img, x, y, pal(k));
    }
  }
}

int ridge(int x, int base, double amp, double scale, int seed) {
  double v = 0.55 * smooth(x / scale, seed) + 0.3 * smooth(x / (scale * 0.4), seed + 1) +
             0.15 * smooth(x / (scale * 0.15), seed + 2);
  // The weights sum to 1, so v stays in [0, 1) and the returned row lies between base − amp and
  // base.
  return base - static_cast<int>(std::lround(v * amp));
}

void fillBelowRidge(QImage& img, const Palette& pal, int base, double amp, double scale, int seed, int y1,
                    char key, char rimKey, int rim) {
  for (int x = 0; x < img.width(); ++x) {
    int top = ridge(x, base, amp, scale, seed);
    for (int y = top; y <= y1; ++y) setPx(img, x, y, pal(rimKey && y < top + rim ? rimKey : key));
  }
}

void speckle(QImage& img, const Palette& pal, QRect r, char key, double density, int seed, char onlyOver) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
      if (onlyOver && (img.pixel(x, y) | 0xff000000u) != pal(onlyOver)) continue;
      if (hash(x, y, seed) < density) img.setPixel(x, y, pal(key));
    }
}

}  // namespace art::scene
