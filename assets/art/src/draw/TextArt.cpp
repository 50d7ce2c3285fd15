/*
 * Turns the text into a vector path, centres its bounding box in a w x h Canvas, strokes an
 * outline beneath the ramp fill and renders with shading depths scaled to the height.
 */
#include "TextArt.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "Canvas.h"

namespace art {

QImage letteringFigure(const Palette& pal, const QString& text, const QFont& font, int w, int h,
                       const std::string& ramp, int outlineWidth) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  QRectF box = path.boundingRect();
  path.translate(std::round((w - box.width()) / 2 - box.left()), std::round((h - box.height()) / 2 - box.top()));
  Canvas c(w, h);
  if (outlineWidth > 1) c.stroke(path, outlineWidth * 2 - 1, c.mat("K"));
  c.path(path, c.mat(ramp));
  RenderOptions o;
  // For h = 60 this gives shadowDepth 3 and lightDepth 2; small figures floor both at 1.
  o.shadowDepth = std::max(1, h / 20);
  o.lightDepth = std::max(1, h / 28);
  return c.render(pal, o);
}

}  // namespace art
