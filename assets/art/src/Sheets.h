#pragma once
// Helpers shared by the picture builders: figure-and-mask sheets, ordered
// dithering between two palette colours, fonts.
#include <QFont>
#include <QImage>
#include <string>

#include "Grids.h"
#include "Palette.h"

namespace art {

// What every builder draws from.
struct Sources {
  Palette pal;
  GridLibrary grids;
};

// A fresh opaque picture filled with one palette colour.
QImage blank(int w, int h, QRgb fill);

// Puts a figure (transparent ground) on the sheet at (x, y) over white, and
// its mask (white figure on black) at (maskX, maskY). The figure's size is
// the cell's size; the cell is cleared first.
void placeMasked(QImage& sheet, const QImage& figure, int x, int y, int maskX, int maskY);

// Writes the mask of the cell at (x, y), w x h, to (maskX, maskY): white
// wherever the cell is not pure white.
void maskFrom(QImage& sheet, int x, int y, int w, int h, int maskX, int maskY);

// 4x4 ordered dither: true when a pixel at (x, y) with blend t in [0, 1]
// takes the second colour.
bool dither(int x, int y, double t);

// A font without smoothing, so lettering stays in the palette.
QFont pixelFont(const char* family, int pixelSize, bool bold = false, bool italic = false);

}  // namespace art
