#pragma once
// A drawing surface for procedural figures. Shapes are painted flat with a
// material; rendering then shades each ramp material by itself (light from the
// upper left: a lit rim on that side, a shadow band on the lower right) and
// rings the whole figure with the outline colour, which gives the drawn
// monsters and effects the same hand-pixelled look as the grid sprites.
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <string>
#include <vector>

#include "Palette.h"

namespace art {

// A material: one palette key paints flat; two to four keys make a ramp,
// darkest first.
using Mat = int;

struct RenderOptions {
  bool outline = true;
  char outlineKey = 'K';
  int shadowDepth = 2;  // how far the shadow band reaches in from the lower right
  int lightDepth = 1;   // how far the lit rim reaches in from the upper left
};

class Canvas {
 public:
  Canvas(int width, int height);

  Mat mat(const std::string& keys);
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  void ellipse(double cx, double cy, double rx, double ry, Mat m);
  void rect(double x, double y, double w, double h, Mat m);
  void polygon(const QPolygonF& points, Mat m);
  void path(const QPainterPath& path, Mat m);
  // A stroke of the given width with round ends.
  void line(double x1, double y1, double x2, double y2, double width, Mat m);
  void stroke(const QPainterPath& path, double width, Mat m);
  void pixel(int x, int y, Mat m);
  void erase(const QPainterPath& path);  // back to see-through

  Mat at(int x, int y) const;  // -1 where nothing is painted
  // Palette colours on a transparent ground.
  QImage render(const Palette& pal, const RenderOptions& opt = {}) const;

 private:
  QImage image_;  // material index + 1 stored in the colour, alpha 0 for none
  std::vector<std::string> mats_;
};

}  // namespace art
