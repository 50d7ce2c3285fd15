// The effect sheet, 384 x 144: 24 x 24 cells, 8 across and 6 down in the
// left half, each cell's mask 192 pixels to its right. Only the cells the
// battle draws are filled; the rest stay empty paper with black masks.
#include <QPainter>
#include <cmath>
#include <functional>

#include "Canvas.h"
#include "Pictures.h"
#include "SceneKit.h"

namespace art {
namespace {

using scene::hash;
constexpr double kPi = 3.14159265358979;

QPolygonF starPolygon(double cx, double cy, int points, double outer, double inner, double turn = -kPi / 2) {
  QPolygonF poly;
  for (int i = 0; i < points * 2; ++i) {
    double a = turn + i * kPi / points, r = i % 2 ? inner : outer;
    poly << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return poly;
}

// A ragged disc: radius varies around the rim.
QPolygonF raggedDisc(double cx, double cy, double r, double rag, int seed, int n = 18) {
  QPolygonF poly;
  for (int i = 0; i < n; ++i) {
    double a = i * 2 * kPi / n, rr = r * (1.0 - rag * hash(i, 0, seed));
    poly << QPointF(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  return poly;
}

RenderOptions glow() {
  RenderOptions o;
  o.outline = false;
  return o;
}

// One stage of an explosion: s from 0 (a spark) to 1 (spent smoke).
QImage blastStage(const Palette& pal, double s, int seed) {
  Canvas c(24, 24);
  if (s < 0.75) {
    double r = 4 + s * 14;
    c.polygon(raggedDisc(12, 12, r, 0.35, seed, 14), c.mat("o"));
    c.polygon(raggedDisc(12, 12, r * 0.75, 0.3, seed + 1, 12), c.mat("O"));
    c.polygon(raggedDisc(12, 12, r * 0.5, 0.3, seed + 2, 10), c.mat("y"));
    c.ellipse(12, 12, r * 0.25, r * 0.25, c.mat("W"));
    if (s > 0.4) c.polygon(raggedDisc(12, 12, r * 0.35, 0.5, seed + 3, 8), c.mat("Y"));
  } else {
    // Smoke with dying embers.
    double r = 10;
    c.polygon(raggedDisc(12, 12, r + 1, 0.3, seed, 14), c.mat("3"));
    c.polygon(raggedDisc(11, 11, r * 0.7, 0.4, seed + 1, 10), c.mat("4"));
    QPainterPath hole;
    hole.addPolygon(raggedDisc(12, 12, 4 + (s - 0.75) * 20, 0.4, seed + 2, 9));
    c.erase(hole);
    for (int i = 0; i < 5; ++i) c.pixel(4 + int(hash(i, 1, seed) * 16), 4 + int(hash(i, 2, seed) * 16), c.mat("O"));
  }
  return c.render(pal, glow());
}

QImage sparkle(const Palette& pal) {
  Canvas c(24, 24);
  c.polygon(starPolygon(12, 12, 4, 11, 2.2), c.mat("c"));
  c.polygon(starPolygon(12, 12, 4, 8, 1.5), c.mat("C"));
  c.polygon(starPolygon(12, 12, 4, 5, 1.5, -kPi / 4), c.mat("C"));
  c.ellipse(12, 12, 2, 2, c.mat("W"));
  c.pixel(4, 5, c.mat("C"));
  c.pixel(19, 18, c.mat("C"));
  c.pixel(19, 5, c.mat("W"));
  return c.render(pal, glow());
}

QImage rock(const Palette& pal, int seed) {
  Canvas c(24, 24);
  // A jagged boulder: an uneven many-sided stone with one lit facet.
  QPolygonF body;
  for (int i = 0; i < 8; ++i) {
    double a = i * 2 * kPi / 8 + hash(i, 3, seed) * 0.4, r = 10.5 - 3.5 * hash(i, 1, seed);
    body << QPointF(12 + r * std::cos(a), 13 + r * std::sin(a) * 0.85);
  }
  c.polygon(body, c.mat("1234"));
  c.polygon(QPolygonF({{7, 9}, {12, 6}, {15, 10}, {10, 12}}), c.mat("45"));
  c.pixel(14, 15, c.mat("1"));
  c.pixel(15, 16, c.mat("1"));
  c.pixel(9, 16, c.mat("2"));
  return c.render(pal);
}

QImage star(const Palette& pal) {
  Canvas c(24, 24);
  c.polygon(starPolygon(12, 12.5, 5, 11, 4.6), c.mat("oyYW"));
  RenderOptions o;
  o.shadowDepth = 1;
  return c.render(pal, o);
}

QImage slash(const Palette& pal) {
  Canvas c(24, 24);
  // A bright crescent cut from upper right to lower left, with an impact flash.
  QPainterPath arc;
  arc.moveTo(21, 2);
  arc.quadTo(17, 17, 2, 21);
  c.stroke(arc, 6, c.mat("Mi"));
  QPainterPath core;
  core.moveTo(20, 3);
  core.quadTo(16, 16, 3, 20);
  c.stroke(core, 2, c.mat("W"));
  c.polygon(starPolygon(12, 12, 4, 6, 1.2, 0), c.mat("Y"));
  c.pixel(12, 12, c.mat("W"));
  return c.render(pal, glow());
}

QImage sun(const Palette& pal) {
  Canvas c(24, 24);
  c.polygon(starPolygon(12, 12, 12, 11.5, 7.5), c.mat("O"));
  c.ellipse(12, 12, 7.5, 7.5, c.mat("oyY"));
  c.ellipse(10.5, 10.5, 3, 3, c.mat("W"));
  RenderOptions o;
  o.outline = false;
  o.shadowDepth = 2;
  return c.render(pal, o);
}

QImage greatBlast(const Palette& pal) {
  Canvas c(24, 24);
  c.polygon(starPolygon(12, 12, 8, 11.5, 4, -kPi / 2 + 0.2), c.mat("x"));
  c.polygon(starPolygon(12, 12, 8, 8, 3.5), c.mat("X"));
  c.ellipse(12, 12, 3.5, 3.5, c.mat("W"));
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 2 + 0.6;
    c.line(12 + 4 * std::cos(a), 12 + 4 * std::sin(a), 12 + 11 * std::cos(a), 12 + 11 * std::sin(a), 1, c.mat("C"));
  }
  return c.render(pal, glow());
}

QImage flame(const Palette& pal) {
  Canvas c(24, 24);
  auto tongue = [&](double cx, double base, double w, double h, double lean, Mat m) {
    QPainterPath p;
    p.moveTo(cx - w, base);
    p.cubicTo(cx - w * 1.2, base - h * 0.5, cx + lean - w * 0.3, base - h * 0.7, cx + lean, base - h);
    p.cubicTo(cx + w * 0.2 + lean * 0.3, base - h * 0.6, cx + w * 1.3, base - h * 0.4, cx + w, base);
    p.closeSubpath();
    c.path(p, m);
  };
  tongue(12, 23, 9, 22, -2, c.mat("R"));
  tongue(8, 23, 4, 14, -3, c.mat("e"));
  tongue(16, 23, 4, 16, 2, c.mat("e"));
  tongue(12, 23, 6.5, 17, 1, c.mat("O"));
  tongue(12, 22, 4, 11, 0, c.mat("y"));
  tongue(12, 21, 2, 6, 0, c.mat("Y"));
  return c.render(pal, glow());
}

QImage ice(const Palette& pal) {
  Canvas c(24, 24);
  Mat shard = c.mat("mMiW");
  auto crystal = [&](double x, double y, double angle, double len, double w) {
    double dx = std::cos(angle), dy = std::sin(angle), nx = -dy, ny = dx;
    c.polygon(QPolygonF({QPointF(x + nx * w, y + ny * w), QPointF(x + dx * len * 0.8 + nx * w, y + dy * len * 0.8 + ny * w),
                         QPointF(x + dx * len, y + dy * len), QPointF(x + dx * len * 0.8 - nx * w, y + dy * len * 0.8 - ny * w),
                         QPointF(x - nx * w, y - ny * w)}),
              shard);
  };
  crystal(12, 22, -kPi / 2, 20, 3);
  crystal(8, 22, -kPi / 2 - 0.35, 15, 2.5);
  crystal(16, 22, -kPi / 2 + 0.4, 13, 2.5);
  crystal(4, 22, -kPi / 2 - 0.7, 8, 2);
  crystal(20, 22, -kPi / 2 + 0.75, 8, 2);
  RenderOptions o;
  o.outlineKey = 'B';
  o.shadowDepth = 1;
  return c.render(pal, o);
}

}  // namespace

QImage effectSheet(const Sources& src) {
  const auto& pal = src.pal;
  QImage sheet = blank(384, 144, qRgb(255, 255, 255));
  // Start with every mask black, so unused cells read as empty.
  QPainter(&sheet).fillRect(192, 0, 192, 144, Qt::black);
  auto put = [&](int x, int y, const QImage& cell) { placeMasked(sheet, cell, x, y, x + 192, y); };
  put(0, 0, blastStage(pal, 0.55, 101));   // blast B
  put(24, 0, sparkle(pal));
  put(48, 0, rock(pal, 7));
  put(72, 0, rock(pal, 19));
  put(96, 24, star(pal));
  put(144, 24, slash(pal));                // the hit mark and the sword's slash
  put(0, 48, blastStage(pal, 0.7, 202));   // blast A
  put(0, 72, sun(pal));                    // the sun, and the fireballs
  put(24, 72, greatBlast(pal));            // the great blast, and the boss's sparks
  put(96, 96, flame(pal));
  put(96, 120, ice(pal));
  // An explosion in eight stages along the row at y 96; the flame has its
  // own cell in the middle, so the stages skip it.
  const int stageX[] = {0, 24, 48, 72, 120, 144, 168};
  for (int i = 0; i < 7; ++i) put(stageX[i], 96, blastStage(pal, (i + 1) / 8.0, 300 + i));
  return sheet;
}

}  // namespace art
