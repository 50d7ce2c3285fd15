#pragma once
// Shared pieces for drawing monsters on a Canvas.
#include <QPolygonF>
#include <cmath>

#include "Canvas.h"

namespace art {

// An eye: a light ball with a dark pupil towards the party (right).
inline void eye(Canvas& c, double x, double y, double r, char iris) {
  c.ellipse(x, y, r + 0.5, r + 0.5, c.mat("W"));
  if (r >= 2) c.ellipse(x + r * 0.35, y, r * 0.55, r * 0.7, c.mat(std::string(1, iris)));
  c.pixel(static_cast<int>(std::lround(x + r * 0.45)), static_cast<int>(std::lround(y)), c.mat(r >= 2 ? "K" : std::string(1, iris)));
}

inline QPolygonF starPolygon(double cx, double cy, int points, double outer, double inner, double turn = -1.5707963267949) {
  QPolygonF poly;
  for (int i = 0; i < points * 2; ++i) {
    double a = turn + i * 3.14159265358979 / points, r = i % 2 ? inner : outer;
    poly << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return poly;
}

// A tentacle from (x1, y1) curling to (x2, y2).
inline void tentacle(Canvas& c, double x1, double y1, double x2, double y2, double width, Mat m) {
  QPainterPath t;
  t.moveTo(x1, y1);
  t.cubicTo(x1 - 10, y1 + 4, x2 + 10, y2 - 10, x2, y2);
  c.stroke(t, width, m);
}

// The dragons and other big figures: 128 x 192 for the round bosses (kinds
// 0 to 2), 160 x 240 for the bone dragon (13) and the god dragon (18).
QImage dragonFigure(const Palette& pal, int kind);

}  // namespace art
