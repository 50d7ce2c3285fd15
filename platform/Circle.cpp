/*
 * Draws circles into a QImage, either with QPainter directly or, for an opaque pen and fill on an
 * RGB32 image with a radius up to MostKeptCircleRadius, by copying colour into row runs recorded
 * once from a painted mask. Kept shapes are found by radius, pen width and whether filled, held in
 * order of use with the latest at the back, and the front one is dropped when MostKeptCircles are
 * held. KeepCircleShapes(false) empties the store and sends every later draw to the painter.
 */
#include "platform/Circle.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

bool keepShapes = true;

void PaintCircle(QImage& image, int cx, int cy, int radius, int penWidth, QColor pen, std::optional<QColor> fill) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(FigurePen(pen, penWidth));
  p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
  p.drawEllipse(QPoint(cx, cy), radius, radius);
}

// A run of one row of a shape, relative to the circle's centre.
struct Run {
  int dy, x0, x1;  // columns [x0, x1)
  bool rim;
};

struct Shape {
  int radius, penWidth;
  bool filled;
  std::vector<Run> runs;
};

// The painter's pixels do not depend on where the circle lies (whole-pixel
// centres), so a shape drawn once round the middle of a mask holds them for
// every place.
Shape MakeShape(int radius, int penWidth, bool filled) {
  // The margin past the radius holds the pen's width and two more pixels: radius 10, pen 3 gives
  // reach 15, a 31-pixel side and the centre at (15, 15).
  const int reach = radius + std::max(1, penWidth) + 2;
  const int side = 2 * reach + 1;
  QImage mask(side, side, QImage::Format_RGB32);
  // The mask's colours only tell rim from inside from nothing; the real colours are put in at draw
  // time.
  const QRgb none = qRgb(0, 0, 0), rim = qRgb(255, 0, 0), inside = qRgb(0, 0, 255);
  mask.fill(none);
  PaintCircle(mask, reach, reach, radius, penWidth, QColor::fromRgb(rim),
              filled ? std::optional<QColor>(QColor::fromRgb(inside)) : std::nullopt);
  Shape shape{radius, penWidth, filled, {}};
  for (int y = 0; y < side; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < side;) {
      const QRgb v = row[x];
      int end = x + 1;
      while (end < side && row[end] == v) ++end;
      // Stored relative to the centre: a rim run over mask columns 14 to 16 with reach 15 becomes
      // x0 = -1, x1 = 2.
      if (v != none) shape.runs.push_back({y - reach, x - reach, end - reach, v == rim});
      x = end;
    }
  }
  return shape;
}

// The shapes drawn last, the latest last.
std::vector<Shape>& Kept() {
  static std::vector<Shape> kept;
  return kept;
}

const Shape& ShapeFor(int radius, int penWidth, bool filled) {
  auto& kept = Kept();
  auto it = std::find_if(kept.begin(), kept.end(), [&](const Shape& s) {
    return s.radius == radius && s.penWidth == penWidth && s.filled == filled;
  });
  if (it != kept.end()) {
    // The hit moves to the back with the others' order kept, so the returned back() is the shape
    // that was found.
    std::rotate(it, it + 1, kept.end());
    return kept.back();
  }
  // Drops the least recently used shape. The returned reference lasts only until the next call,
  // which may move the vector.
  if (kept.size() == MostKeptCircles) kept.erase(kept.begin());
  kept.push_back(MakeShape(radius, penWidth, filled));
  return kept.back();
}

}  // namespace

QPen FigurePen(QColor color, int width) {
  QPen pen(color);
  pen.setWidth(std::max(1, width));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

void KeepCircleShapes(bool on) {
  keepShapes = on;
  if (!on) Kept().clear();
}

void DrawCircle(QImage& image, int cx, int cy, int radius, int penWidth, QColor pen, std::optional<QColor> fill) {
  // Clamped before the lookup, so widths 0 and 1 share one shape, as FigurePen draws them alike.
  penWidth = std::max(1, penWidth);
  // Copying pixels cannot blend, so translucent colours, other formats and large radii go to the
  // painter.
  if (!keepShapes || image.format() != QImage::Format_RGB32 || radius < 0 || radius > MostKeptCircleRadius ||
      pen.alpha() != 255 || (fill && fill->alpha() != 255)) {
    PaintCircle(image, cx, cy, radius, penWidth, pen, fill);
    return;
  }
  const Shape& shape = ShapeFor(radius, penWidth, fill.has_value());
  const QRgb rim = pen.rgba(), inside = fill ? fill->rgba() : 0;
  const int w = image.width(), h = image.height();
  for (const Run& r : shape.runs) {
    const int y = cy + r.dy;
    if (y < 0 || y >= h) continue;
    // Clips each run to the image: cx = 2 with x0 = -5 starts at column 0.
    const int x0 = std::max(0, cx + r.x0), x1 = std::min(w, cx + r.x1);
    if (x0 >= x1) continue;
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + x0, row + x1, r.rim ? rim : inside);
  }
}

}  // namespace platform
