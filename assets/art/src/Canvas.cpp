/*
 * Paints figures as flat material codes and turns them into palette colours afterwards. Every
 * fill, stroke and line is painted in Source mode without antialiasing, and pixel writes the code
 * directly, so a pixel holds exactly one material code and never a blend. at decodes that code
 * back. render uses it to pick a ramp key per pixel from its distance to the material's own edges,
 * then optionally rings the figure with an outline. Materials come from mat before drawing, since
 * render indexes mats_ by the decoded code.
 */
#include "Canvas.h"

#include <QPainter>
#include <stdexcept>

namespace art {
namespace {

// Packs the material index plus one into red (high byte) and green (low byte) with blue fixed, so
// index 0 becomes red 0, green 1 and alpha 0 stays free to mean nothing painted. Indices up to
// 65534 fit.
QColor code(Mat m) { return QColor::fromRgb(qRgb(((m + 1) >> 8) & 255, (m + 1) & 255, 7)); }

}  // namespace

Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_ARGB32) {
  image_.fill(Qt::transparent);
}

// Registering the same key string again returns the existing index, so mat("1234") twice yields
// one material.
Mat Canvas::mat(const std::string& keys) {
  if (keys.empty() || keys.size() > 4) throw std::runtime_error("a material has one to four keys");
  for (std::size_t i = 0; i < mats_.size(); ++i)
    if (mats_[i] == keys) return static_cast<Mat>(i);
  mats_.push_back(keys);
  return static_cast<Mat>(mats_.size() - 1);
}

void Canvas::path(const QPainterPath& shape, Mat m) {
  QPainter p(&image_);
  // Antialiasing off and Source composition keep edge pixels from mixing two codes, which at would
  // decode into an unrelated material.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setPen(Qt::NoPen);
  p.setBrush(code(m));
  p.drawPath(shape);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Mat m) {
  QPainterPath s;
  s.addEllipse(QPointF(cx, cy), rx, ry);
  path(s, m);
}

void Canvas::rect(double x, double y, double w, double h, Mat m) {
  QPainterPath s;
  s.addRect(x, y, w, h);
  path(s, m);
}

void Canvas::polygon(const QPolygonF& points, Mat m) {
  QPainterPath s;
  s.addPolygon(points);
  s.closeSubpath();
  path(s, m);
}

void Canvas::stroke(const QPainterPath& shape, double width, Mat m) {
  QPainterPathStroker st;
  st.setWidth(width);
  st.setCapStyle(Qt::RoundCap);
  st.setJoinStyle(Qt::RoundJoin);
  path(st.createStroke(shape), m);
}

void Canvas::line(double x1, double y1, double x2, double y2, double width, Mat m) {
  // Widths of 1 or less are drawn with a one-pixel pen; wider lines become a filled, round-capped
  // stroke outline through stroke.
  if (width <= 1.0) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setPen(QPen(code(m), 1));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    return;
  }
  QPainterPath s;
  s.moveTo(x1, y1);
  s.lineTo(x2, y2);
  stroke(s, width, m);
}

void Canvas::pixel(int x, int y, Mat m) {
  // Writes outside the canvas are ignored.
  if (x >= 0 && y >= 0 && x < width() && y < height()) image_.setPixel(x, y, code(m).rgba());
}

void Canvas::erase(const QPainterPath& shape) {
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::transparent);
  p.drawPath(shape);
}

Mat Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return -1;
  QRgb c = image_.pixel(x, y);
  if (qAlpha(c) == 0) return -1;
  // Reverses code: red 0, green 1 decodes to material 0, while alpha 0 or any point off the canvas
  // gives -1.
  return ((qRed(c) << 8) | qGreen(c)) - 1;
}

QImage Canvas::render(const Palette& pal, const RenderOptions& opt) const {
  QImage out(width(), height(), QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      Mat m = at(x, y);
      if (m < 0) continue;
      const std::string& keys = mats_[m];
      char key = keys[0];
      if (keys.size() > 1) {
        // Distance to the edge of this material towards the light and away from it.
        auto reach = [&](int dx, int dy, int limit) {
          for (int d = 1; d <= limit; ++d)
            if (at(x + dx * d, y + dy * d) != m) return d;
          return limit + 1;
        };
        // A pixel is in the shadow band when the material ends within shadowDepth below it or
        // diagonally down-right. It is on the lit rim when the material ends within lightDepth
        // above it or up-left. Shadow wins when both apply.
        int toShadow = std::min(reach(1, 1, opt.shadowDepth), reach(0, 1, opt.shadowDepth));
        int toLight = std::min(reach(-1, -1, opt.lightDepth), reach(0, -1, opt.lightDepth));
        const int n = static_cast<int>(keys.size());
        // Ramps: 2 keys dark/mid, 3 keys dark/mid/light, 4 keys deep/dark/mid/light.
        int mid = n >= 3 ? n - 2 : 1;
        int idx = mid;
        if (toShadow <= opt.shadowDepth) idx = (n == 4 && toShadow == 1) ? 0 : mid - 1;
        else if (toLight <= opt.lightDepth && n >= 3) idx = n - 1;
        key = keys[std::max(0, idx)];
      }
      out.setPixel(x, y, pal(key));
    }
  }
  if (opt.outline) {
    QImage ringed = out;
    const QRgb ink = pal(opt.outlineKey);
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) {
        // Only see-through pixels with a painted 4-neighbour in out are inked. Reading out rather
        // than ringed keeps the ring one pixel wide instead of spreading.
        if (qAlpha(out.pixel(x, y)) != 0) continue;
        bool edge = false;
        const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
        for (int i = 0; i < 4 && !edge; ++i) {
          int ax = x + nx[i], ay = y + ny[i];
          edge = ax >= 0 && ay >= 0 && ax < width() && ay < height() && qAlpha(out.pixel(ax, ay)) != 0;
        }
        if (edge) ringed.setPixel(x, y, ink);
      }
    out = ringed;
  }
  return out;
}

}  // namespace art
