#pragma once
// Fonts. The game names Windows Japanese faces and point sizes at 96 dpi;
// they map here, in one place, to the IPA fonts and to pixel sizes, so every
// layout matches whatever the screen's dpi.
#include <QFont>
#include <string>

namespace platform {

struct FontSpec {
  std::string face = "ＭＳ Ｐゴシック";
  double points = 9;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Windows points at 96 dpi to pixels: 9 -> 12, 9.75 -> 13, 36 -> 48.
int PointsToPixels(double points);

// The installed face that stands in for a Windows face name.
std::string FaceFor(const std::string& windowsFace);

QFont MakeFont(const FontSpec& spec);

}  // namespace platform
