/*
 * Implements the sheet helpers. Figures are laid over white, and their masks are derived from
 * whatever is not pure white. A Bayer dither test and a font set up without smoothing complete the
 * set.
 */
#include "Sheets.h"

#include <QPainter>

namespace art {

QImage blank(int w, int h, QRgb fill) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

void placeMasked(QImage& sheet, const QImage& figure, int x, int y, int maskX, int maskY) {
  QPainter p(&sheet);
  // Any pure white pixel of the figure also counts as ground in the mask, because maskFrom cannot
  // tell it from the cleared cell.
  p.fillRect(x, y, figure.width(), figure.height(), Qt::white);
  p.drawImage(x, y, figure);
  p.end();
  maskFrom(sheet, x, y, figure.width(), figure.height(), maskX, maskY);
}

void maskFrom(QImage& sheet, int x, int y, int w, int h, int maskX, int maskY) {
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) {
      QRgb c = sheet.pixel(x + dx, y + dy) | 0xff000000u;
      sheet.setPixel(maskX + dx, maskY + dy, c == white ? black : white);
    }
}

bool dither(int x, int y, double t) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // t 0 never takes the second colour and t 1 always does. t 0.5 picks the 8 cells whose threshold
  // is below 7.5, which is half the pixels.
  return t * 16.0 > bayer[y & 3][x & 3] + 0.5;
}

QFont pixelFont(const char* family, int pixelSize, bool bold, bool italic) {
  QFont f(family);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setItalic(italic);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

}  // namespace art
