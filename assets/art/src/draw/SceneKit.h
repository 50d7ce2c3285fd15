#pragma once
// Small tools for the painted scenes: repeatable noise, dithered gradients,
// ridge lines and scattered specks, all in palette colours.
#include <QImage>
#include <string>

#include "Sheets.h"

namespace art::scene {

// Repeatable noise in [0, 1) for a pixel and a seed.
double hash(int x, int y, int seed);
// Smooth 1-D noise along x, in [0, 1).
double smooth(double x, int seed);
// Smooth 2-D noise, in [0, 1).
double smooth2(double x, double y, int seed);

// Fills rows y0..y1 (inclusive) blending through the keys from top to bottom.
void gradient(QImage& img, const Palette& pal, int y0, int y1, const std::string& keys, int x0 = 0, int x1 = -1);

// The height of a ridge at x: base plus up to amp, made of a few waves.
int ridge(int x, int base, double amp, double scale, int seed);

// Fills from the ridge line down to y1 with key, the top `rim` rows with rimKey.
void fillBelowRidge(QImage& img, const Palette& pal, int base, double amp, double scale, int seed, int y1,
                    char key, char rimKey = 0, int rim = 0);

// Sprinkles key over the rectangle at the given density.
void speckle(QImage& img, const Palette& pal, QRect r, char key, double density, int seed, char onlyOver = 0);

void setPx(QImage& img, int x, int y, QRgb c);

}  // namespace art::scene
