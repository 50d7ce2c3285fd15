// The three battle backgrounds, 480 x 288: the grass field, the sand flats
// (the ground of the world's second-background tiles) and the cave of the
// last boss. The horizon sits high enough that the enemies (left) and the
// party (right) both stand on the ground.
#include <QPainter>
#include <cmath>

#include "Canvas.h"
#include "Pictures.h"
#include "SceneKit.h"

namespace art {
namespace {

using namespace scene;

void clouds(QImage& img, const Palette& pal, int seed, const std::string& ramp) {
  Canvas c(img.width(), 110);
  Mat m = c.mat(ramp);
  for (int i = 0; i < 5; ++i) {
    double cx = 40 + i * 100 + hash(i, 1, seed) * 50, cy = 22 + hash(i, 2, seed) * 40;
    double w = 28 + hash(i, 3, seed) * 26;
    for (int k = 0; k < 4; ++k)
      c.ellipse(cx + (k - 1.5) * w * 0.45, cy - (k == 1 || k == 2 ? 5 : 0), w * 0.4, w * 0.22, m);
  }
  RenderOptions o;
  o.outline = false;
  o.shadowDepth = 3;
  QPainter(&img).drawImage(0, 0, c.render(pal, o));
}

// A little tuft of grass, larger near the viewer.
void tuft(QImage& img, const Palette& pal, int x, int y, int size) {
  for (int i = 0; i < size; ++i) {
    setPx(img, x - i, y - i, pal('V'));
    setPx(img, x + i, y - i, pal('V'));
    setPx(img, x, y - i, pal('l'));
    setPx(img, x - i, y - i + 1, pal('G'));
  }
}

}  // namespace

QImage battleField(const Sources& src) {
  const auto& pal = src.pal;
  QImage img = blank(480, 288, pal('v'));
  gradient(img, pal, 0, 120, "mMMii");
  clouds(img, pal, 11, "45W");
  // Far mountains with snow, then a line of forest, then the meadow.
  fillBelowRidge(img, pal, 122, 60, 90, 3, 140, 'm', 'M', 2);
  for (int x = 0; x < 480; ++x) {
    int top = ridge(x, 122, 60, 90, 3);
    for (int y = top; y < top + 6 && y < 104; ++y) setPx(img, x, y, pal(dither(x, y, (y - top) / 6.0) ? 'M' : 'W'));
  }
  fillBelowRidge(img, pal, 132, 16, 14, 7, 150, 'G', 'v', 1);
  speckle(img, pal, QRect(0, 110, 480, 40), 'g', 0.25, 9, 'G');
  gradient(img, pal, 140, 287, "vvvV", 0, 479);
  for (int x = 0; x < 480; ++x)
    for (int y = ridge(x, 140, 6, 30, 5); y < 144; ++y) setPx(img, x, y, pal('G'));
  // Texture that grows with nearness: specks far away, tufts up close.
  speckle(img, pal, QRect(0, 144, 480, 144), 'G', 0.07, 21);
  speckle(img, pal, QRect(0, 144, 480, 144), 'V', 0.05, 22);
  for (int i = 0; i < 260; ++i) {
    int y = 150 + static_cast<int>(hash(i, 7, 31) * 138);
    int x = static_cast<int>(hash(i, 8, 31) * 480);
    tuft(img, pal, x, y, 1 + (y - 140) / 50);
  }
  // A few flowers.
  for (int i = 0; i < 40; ++i) {
    int x = static_cast<int>(hash(i, 3, 41) * 480), y = 160 + static_cast<int>(hash(i, 4, 41) * 120);
    char petal = i % 3 == 0 ? 'Q' : (i % 3 == 1 ? 'Y' : 'W');
    setPx(img, x, y, pal(petal));
    setPx(img, x + 1, y, pal('y'));
    setPx(img, x - 1, y, pal(petal));
    setPx(img, x, y - 1, pal(petal));
    setPx(img, x, y + 1, pal(petal));
  }
  return img;
}

QImage battleAltGround(const Sources& src) {
  const auto& pal = src.pal;
  QImage img = blank(480, 288, pal('u'));
  gradient(img, pal, 0, 124, "MiiYY");
  // A pale sun and flat-topped mesas on the horizon.
  {
    Canvas c(480, 130);
    c.ellipse(380, 40, 16, 16, c.mat("YW"));
    RenderOptions o;
    o.outline = false;
    QPainter(&img).drawImage(0, 0, c.render(pal, o));
  }
  for (int x = 0; x < 480; ++x) {
    double m = smooth(x / 60.0, 51);
    if (m > 0.55) {
      int top = 128 - static_cast<int>((m - 0.55) * 120);
      top = std::max(top, 96);
      for (int y = top; y < 132; ++y) setPx(img, x, y, pal(y == top ? 'J' : (dither(x, y, (y - top) / 30.0) ? 'j' : 'J')));
    }
  }
  fillBelowRidge(img, pal, 138, 10, 50, 53, 150, 'J', 'u', 2);
  gradient(img, pal, 146, 287, "JuuU", 0, 479);
  // Wind ripples across the sand, wider apart nearer the viewer.
  for (int band = 0; band < 26; ++band) {
    double y0 = 150 + std::pow(band / 26.0, 1.6) * 138;
    for (int x = 0; x < 480; ++x) {
      int y = static_cast<int>(y0 + 2.5 * std::sin(x / (18.0 + band) + band * 1.7));
      if (hash(x / 6, band, 61) < 0.8) {
        setPx(img, x, y, pal('J'));
        if (band > 8) setPx(img, x, y - 1, pal('U'));
      }
    }
  }
  speckle(img, pal, QRect(0, 150, 480, 138), 'j', 0.015, 63);
  // Scattered stones.
  Canvas rocks(480, 288);
  Mat stone = rocks.mat("1234");
  for (int i = 0; i < 9; ++i) {
    double x = hash(i, 1, 71) * 470, y = 160 + hash(i, 2, 71) * 120, r = 2 + (y - 150) / 30.0;
    rocks.ellipse(x, y, r * 1.6, r, stone);
  }
  QPainter(&img).drawImage(0, 0, rocks.render(pal));
  return img;
}

QImage battleCave(const Sources& src) {
  const auto& pal = src.pal;
  QImage img = blank(480, 288, pal('1'));
  // Back wall: blotchy dark rock.
  for (int y = 0; y < 170; ++y)
    for (int x = 0; x < 480; ++x) {
      double n = 0.65 * smooth2(x / 26.0, y / 14.0, 81) + 0.25 * smooth2(x / 7.0, y / 5.0, 82) + 0.1 * hash(x, y, 83);
      char k = n < 0.38 ? 'p' : (n < 0.62 ? '1' : (dither(x, y, (n - 0.62) * 4) ? '2' : '1'));
      setPx(img, x, y, pal(k));
    }
  gradient(img, pal, 0, 40, "kp", 0, 479);
  // Floor of worn stone, lit from the middle.
  fillBelowRidge(img, pal, 170, 14, 40, 83, 287, '2', '3', 2);
  for (int y = 160; y < 288; ++y)
    for (int x = 0; x < 480; ++x) {
      if ((img.pixel(x, y) | 0xff000000u) == pal('2') && hash(x / 2, y, 84) < 0.08) setPx(img, x, y, pal('1'));
    }
  for (int i = 0; i < 30; ++i) {  // cracks
    int x = static_cast<int>(hash(i, 1, 85) * 480), y = 180 + static_cast<int>(hash(i, 2, 85) * 100);
    for (int k = 0; k < 12; ++k) {
      setPx(img, x, y, pal('1'));
      x += hash(i, k, 86) < 0.5 ? 1 : 2;
      y += hash(i, k, 87) < 0.5 ? 0 : 1;
    }
  }
  // Stalactites from the roof and glowing crystals along the walls.
  Canvas c(480, 288);
  Mat rock = c.mat("p123");
  for (int i = 0; i < 16; ++i) {
    double x = i * 31 + hash(i, 0, 88) * 20, w = 6 + hash(i, 1, 88) * 10, len = 20 + hash(i, 2, 88) * 50;
    c.polygon(QPolygonF({QPointF(x - w, 0), QPointF(x + w, 0), QPointF(x + w * 0.15, len)}), rock);
  }
  Mat crystal = c.mat("NcC");
  Mat crystalDeep = c.mat("PxX");
  for (int i = 0; i < 7; ++i) {
    bool left = i < 4;
    double x = left ? 10 + i * 22 + hash(i, 3, 89) * 10 : 330 + (i - 4) * 40 + hash(i, 3, 89) * 10;
    double y = 150 + hash(i, 4, 89) * 30, h = 14 + hash(i, 5, 89) * 18;
    Mat m = i % 2 ? crystal : crystalDeep;
    c.polygon(QPolygonF({QPointF(x - 4, y), QPointF(x - 2, y - h), QPointF(x + 1, y - h - 4), QPointF(x + 4, y)}), m);
    c.polygon(QPolygonF({QPointF(x + 3, y), QPointF(x + 6, y - h * 0.6), QPointF(x + 9, y)}), m);
  }
  QPainter(&img).drawImage(0, 0, c.render(pal));
  // The crystals' glow on the floor around them.
  for (int y = 140; y < 200; ++y)
    for (int x = 0; x < 480; ++x)
      if ((img.pixel(x, y) | 0xff000000u) == pal('2') && hash(x, y, 90) < 0.02) setPx(img, x, y, pal('N'));
  return img;
}

}  // namespace art
