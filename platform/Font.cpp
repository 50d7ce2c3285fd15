/*
 * Turns the game's Windows font specs into Qt fonts: face names map to installed IPA faces, and
 * point sizes become pixel sizes.
 */
#include "platform/Font.h"

#include <cmath>
#include <map>

namespace platform {

// Rounds to the nearest pixel, so 11 points gives 14.67 and becomes 15.
int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

std::string FaceFor(const std::string& windowsFace) {
  static const std::map<std::string, std::string> faces = {
      {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"ＭＳ 明朝", "IPAMincho"},
      {"MS UI Gothic", "IPAPGothic"},    {"MS Sans Serif", "IPAPGothic"},
  };
  auto it = faces.find(windowsFace);
  // A face not in the table falls back to IPAPGothic.
  return it != faces.end() ? it->second : "IPAPGothic";
}

QFont MakeFont(const FontSpec& spec) {
  QFont f(QString::fromStdString(FaceFor(spec.face)));
  f.setPixelSize(PointsToPixels(spec.points));
  f.setBold(spec.bold);
  f.setItalic(spec.italic);
  f.setUnderline(spec.underline);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace platform
