// The title art, 320 x 160, shown stretched to 480 x 320 behind the title
// lettering: a night over the lantern field, dark where the light grey title
// is written, with the lanterns glowing in the grass below.
#include <QPainter>
#include <cmath>

#include "Canvas.h"
#include "Pictures.h"
#include "SceneKit.h"

namespace art {
namespace {

using namespace scene;

void lantern(QImage& img, const Palette& pal, int x, int y, int size) {
  // Halo first, dithered so that it fades.
  const int r = 2 + size * 2;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      double d = std::sqrt(dx * dx + dy * dy) / r;
      if (d < 1.0 && dither(x + dx, y + dy, (1.0 - d) * 0.6)) setPx(img, x + dx, y + dy, pal(d < 0.5 ? 'O' : 'o'));
    }
  for (int dy = 0; dy < size + 1; ++dy)
    for (int dx = 0; dx < size; ++dx) setPx(img, x + dx - size / 2, y + dy - size / 2, pal(dy == 0 ? 'Y' : 'y'));
  setPx(img, x, y - size / 2 - 1, pal('K'));
}

// The credit text of the title screen covers this corner of the art (its
// label, 161 x 36 at (8, 264) of the view, over the art stretched 1.5 times
// across and twice down); a lantern's glow reaches 2 + 2 * size pixels.
bool nearCredit(int x, int y, int size) {
  const int reach = 3 + 2 * size;
  return x >= 5 - reach && x <= 113 + reach && y >= 132 - reach && y <= 150 + reach;
}

}  // namespace

QImage titleArt(const Sources& src) {
  const auto& pal = src.pal;
  QImage img = blank(320, 160, pal('b'));
  gradient(img, pal, 0, 104, "bbbBBP");
  // Stars, fewer near the horizon glow.
  for (int i = 0; i < 140; ++i) {
    int x = static_cast<int>(hash(i, 1, 3) * 320), y = static_cast<int>(hash(i, 2, 3) * 96);
    char k = i % 7 == 0 ? 'Y' : (i % 3 == 0 ? 'i' : 'M');
    setPx(img, x, y, pal(k));
    if (i % 17 == 0) {
      setPx(img, x - 1, y, pal('m'));
      setPx(img, x + 1, y, pal('m'));
      setPx(img, x, y - 1, pal('m'));
      setPx(img, x, y + 1, pal('m'));
      setPx(img, x, y, pal('W'));
    }
  }
  // A crescent moon, up right, away from the lettering.
  Canvas sky(320, 110);
  sky.ellipse(272, 22, 12, 12, sky.mat("yYW"));
  QPainterPath bite;
  bite.addEllipse(QPointF(266, 18), 11, 11);
  sky.erase(bite);
  RenderOptions soft;
  soft.outline = false;
  QPainter(&img).drawImage(0, 0, sky.render(pal, soft));
  // Hills and a castle far away, then the dark field.
  fillBelowRidge(img, pal, 108, 18, 40, 13, 159, 'p');
  Canvas castle(320, 160);
  Mat stone = castle.mat("p");
  castle.rect(200, 84, 22, 18, stone);
  castle.rect(196, 78, 6, 24, stone);
  castle.rect(220, 76, 6, 26, stone);
  castle.polygon(QPolygonF({QPointF(195, 78), QPointF(199, 70), QPointF(203, 78)}), stone);
  castle.polygon(QPolygonF({QPointF(219, 76), QPointF(223, 66), QPointF(227, 76)}), stone);
  RenderOptions flat;
  flat.outline = false;
  QPainter(&img).drawImage(0, 0, castle.render(pal, flat));
  setPx(img, 210, 90, pal('y'));
  setPx(img, 223, 82, pal('y'));
  fillBelowRidge(img, pal, 116, 8, 30, 17, 159, 'g', 'G', 1);
  gradient(img, pal, 124, 159, "gG", 0, 319);
  // The lanterns: a winding line of them towards the castle, more scattered
  // near. The line comes in from the lower right, and none glows under the
  // credit text in the lower left corner.
  for (int i = 0; i < 14; ++i) {
    double t = i / 13.0;
    int x = static_cast<int>(205 + 70 * t - std::sin(t * 6) * 30), y = static_cast<int>(104 + t * t * 50);
    lantern(img, pal, x, y, t < 0.4 ? 1 : (t < 0.8 ? 2 : 3));
  }
  for (int i = 0; i < 18; ++i) {
    int x = static_cast<int>(hash(i, 1, 19) * 310) + 5, y = 112 + static_cast<int>(hash(i, 2, 19) * 44);
    int size = 1 + (y - 110) / 20;
    if (!nearCredit(x, y, size)) lantern(img, pal, x, y, size);
  }
  speckle(img, pal, QRect(0, 118, 320, 42), 'v', 0.03, 23, 'G');
  return img;
}

}  // namespace art
