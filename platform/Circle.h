#pragma once
// Circles drawn as the toolkit's painter draws them (not smoothed, a solid
// pen of whole pixels with round caps, filled or not), from shapes kept as
// the rows they cover: drawing one again, anywhere, fills those rows, where
// the painter would trace and fill a curve every time (a battle's spell draws
// the same large circle at a new place on each frame).
#include <QColor>
#include <QImage>
#include <QPen>
#include <cstddef>
#include <optional>

namespace platform {

// The pen of a picture box's figures: whole pixels wide, round-capped.
QPen FigurePen(QColor color, int width);

// Onto an RGB32 image: the same pixels as a QPainter::drawEllipse
// round (cx, cy) with those radii, the pen and the brush. Colours that are
// not opaque, other images and very large circles go to the painter itself.
void DrawCircle(QImage& image, int cx, int cy, int radius, int penWidth, QColor pen, std::optional<QColor> fill);

// Off, every circle goes to the painter (tests compare the shapes with that).
void KeepCircleShapes(bool on);
// Shapes are kept up to this radius, a few at a time.
inline constexpr int MostKeptCircleRadius = 1024;
inline constexpr std::size_t MostKeptCircles = 4;

}  // namespace platform
