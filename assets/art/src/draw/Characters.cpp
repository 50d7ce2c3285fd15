// The party's pictures from the sprite grids: walk sheets, portraits, icon.
#include <QPainter>
#include <string>

#include "Pictures.h"

namespace art {
namespace {

// Rows of a walk sheet by facing, top to bottom.
constexpr const char* kFacings[] = {"up", "right", "down", "left"};
constexpr int kFrameW = 24, kFrameH = 32, kMaskOffset = 72;

QImage walkSheet(const Sources& src, const std::string& who) {
  QImage sheet = blank(144, 128, qRgb(255, 255, 255));
  for (int row = 0; row < 4; ++row)
    for (int f = 0; f < 3; ++f) {
      const QImage& frame = src.grids.get(who + "." + kFacings[row] + "." + std::to_string(f));
      if (frame.width() != kFrameW || frame.height() != kFrameH)
        throw std::runtime_error(who + " walk frames must be 24x32");
      placeMasked(sheet, frame, f * kFrameW, row * kFrameH, kMaskOffset + f * kFrameW, row * kFrameH);
    }
  return sheet;
}

// Portraits sit on a warm parchment backdrop, lighter at the top.
QImage portrait(const Sources& src, const std::string& who) {
  QImage img = blank(48, 48, src.pal('U'));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if (dither(x, y, y / 56.0)) img.setPixel(x, y, src.pal('u'));
  QPainter p(&img);
  p.drawImage(0, 0, src.grids.get(who + ".face"));
  return img;
}

}  // namespace

QImage heroWalk(const Sources& src) { return walkSheet(src, "hero"); }
QImage heroineWalk(const Sources& src) { return walkSheet(src, "heroine"); }
QImage heroFace(const Sources& src) { return portrait(src, "hero"); }
QImage heroineFace(const Sources& src) { return portrait(src, "heroine"); }

QImage programIcon(const Sources& src) {
  QImage img = blank(32, 32, src.pal('b'));
  QPainter p(&img);
  p.drawImage(0, 0, src.grids.get("icon"));
  return img;
}

}  // namespace art
