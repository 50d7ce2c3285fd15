// Circles drawn from kept shapes against the painter's own drawing, pixel for
// pixel: at the places a battle's spell puts its circle, across the edges of
// the image and off it, with pens of several widths, filled or not.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "platform/Circle.h"

namespace {

using platform::DrawCircle;
using platform::KeepCircleShapes;

struct Figure {
  int cx, cy, radius, penWidth;
  QColor pen;
  std::optional<QColor> fill;
};

QImage Noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 13) & 255, (x ^ y) & 255));
  return img;
}

// Draws the figures once from kept shapes and once with the painter alone.
std::pair<QImage, QImage> BothWays(const std::vector<Figure>& figures, QImage base) {
  QImage kept = base, painted = base;
  KeepCircleShapes(true);
  for (const Figure& f : figures) DrawCircle(kept, f.cx, f.cy, f.radius, f.penWidth, f.pen, f.fill);
  KeepCircleShapes(false);
  for (const Figure& f : figures) DrawCircle(painted, f.cx, f.cy, f.radius, f.penWidth, f.pen, f.fill);
  KeepCircleShapes(true);
  return {kept, painted};
}

std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

TEST(CircleShapes, DrawTheSamePixelsAsThePainter) {
  const QColor white(255, 255, 255), black(0, 0, 0), red(200, 10, 10), green(0, 160, 40);
  // The spell's darkness: radius 250 sinking from the top right, one frame a tick.
  std::vector<Figure> spell;
  for (int f = 6; f <= 24; ++f) spell.push_back({300 - 2 * f, 10 * f - 150, 250, 1, white, black});
  std::vector<Figure> scattered;
  for (int k = 0; k < 40; ++k)
    scattered.push_back({(k * 37) % 700 - 110, (k * 53) % 500 - 260, 17 + k % 5, 1, red, green});
  struct Case {
    const char* what;
    std::vector<Figure> figures;
  } cases[] = {
      {"the spell's nineteen frames over one another", spell},
      {"circles scattered over the edges and off the image", scattered},
      {"a rim alone, the inside left as it was", {{60, 40, 30, 1, red, std::nullopt}}},
      {"pens two and five pixels wide", {{100, 100, 40, 2, red, green}, {300, 150, 60, 5, white, std::nullopt}}},
      {"one circle with pens of two widths, filled and not",
       {{100, 100, 30, 1, red, green}, {250, 100, 30, 3, red, green}, {400, 100, 30, 3, red, std::nullopt}}},
      {"the smallest circles", {{10, 10, 0, 1, red, green}, {20, 10, 1, 1, red, green}, {30, 10, 2, 3, red, green}}},
      {"a circle larger than the image round its middle", {{240, 144, 400, 1, white, black}}},
      {"a circle wholly off the image", {{-600, -600, 100, 1, white, black}}},
      {"more shapes than are kept, drawn in turn twice",
       {{50, 50, 10, 1, red, green}, {90, 50, 11, 1, red, green}, {130, 50, 12, 1, red, green},
        {170, 50, 13, 1, red, green}, {210, 50, 14, 1, red, green}, {50, 150, 10, 1, white, black},
        {90, 150, 11, 1, white, black}, {130, 150, 12, 1, white, black}, {170, 150, 13, 1, white, black},
        {210, 150, 14, 1, white, black}}},
      // These go to the painter on both sides: a translucent colour blends,
      // and a shape this large is not worth keeping.
      {"a translucent fill", {{200, 100, 50, 1, white, QColor(0, 0, 255, 100)}}},
      {"a radius past the kept ones", {{240, 144, platform::MostKeptCircleRadius + 1, 1, white, black}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [kept, painted] = BothWays(c.figures, Noise(480, 288));
    EXPECT_EQ(FirstDifference(kept, painted), "");
    const bool offTheImage = c.figures.size() == 1 && c.figures[0].cx < -c.figures[0].radius;
    if (!offTheImage) {
      EXPECT_NE(FirstDifference(kept, Noise(480, 288)), "") << "nothing was drawn";
    }
  }
}

TEST(CircleShapes, OtherImagesGoToThePainter) {
  QImage argb = Noise(64, 64).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  auto [kept, painted] = BothWays({{32, 32, 20, 1, QColor(255, 0, 0), QColor(0, 0, 255)}}, argb);
  EXPECT_EQ(FirstDifference(kept, painted), "");
}

}  // namespace
