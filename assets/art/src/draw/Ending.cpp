// The ending: the sunset at sea behind the credits, and the credits sheet
// with the title logo, three headings (each with its mask below it) and the
// seven name plates of light lettering on black.
#include <QPainter>
#include <cmath>

#include "Canvas.h"
#include "Pictures.h"
#include "SceneKit.h"
#include "TextArt.h"

namespace art {
namespace {

using namespace scene;

// Credits: who made what, named by the project's own roles.
constexpr const char* kGraphicsHeading = "グラフィック";
constexpr const char* kSoundHeading = "サウンド";
constexpr const char* kProgramHeading = "プログラム協力・デバッグ";
constexpr const char* kGraphicsPlates[] = {"ドット絵職人", "背景絵師", "エフェクト係"};
constexpr const char* kSoundPlates[] = {"作曲係", "効果音係", "音響調整係"};
constexpr const char* kProgramPlate = "ランタンフィールド制作班・テスト班";

void plate(QImage& sheet, const Palette& pal, QRect cell, const char* text) {
  QPainter p(&sheet);
  p.fillRect(cell, Qt::black);
  p.setFont(pixelFont("IPAPGothic", 18, true));
  p.setPen(pal.color('5'));
  p.drawText(cell.translated(1, 1), Qt::AlignCenter, QString::fromUtf8(text));
  p.setPen(pal.color('W'));
  p.drawText(cell, Qt::AlignCenter, QString::fromUtf8(text));
}

void heading(QImage& sheet, const Palette& pal, int x, int y, int w, const char* text) {
  QImage fig = letteringFigure(pal, QString::fromUtf8(text), pixelFont("IPAPMincho", 24, true), w, 32, "BmMi");
  placeMasked(sheet, fig, x, y, x, y + 32);
}

}  // namespace

QImage sunset(const Sources& src) {
  const auto& pal = src.pal;
  QImage img = blank(454, 300, pal('B'));
  const int horizon = 176;
  gradient(img, pal, 0, horizon, "pPxqEOy");
  // The sun, half sunk, and long clouds lit from below.
  Canvas sky(454, horizon + 1);
  sky.ellipse(300, horizon, 46, 46, sky.mat("OyY"));
  sky.ellipse(300, horizon, 30, 30, sky.mat("YW"));
  Mat cloud = sky.mat("PxX");
  for (int i = 0; i < 7; ++i) {
    double cx = hash(i, 1, 5) * 454, cy = 30 + i * 18 + hash(i, 2, 5) * 10, w = 40 + hash(i, 3, 5) * 70;
    sky.ellipse(cx, cy, w, 3 + hash(i, 4, 5) * 3, cloud);
    sky.ellipse(cx + w * 0.3, cy - 3, w * 0.5, 3, cloud);
  }
  RenderOptions soft;
  soft.outline = false;
  QPainter(&img).drawImage(0, 0, sky.render(pal, soft));
  // A far island.
  for (int x = 20; x < 170; ++x) {
    double t = (x - 20) / 150.0;
    int top = horizon - static_cast<int>(std::sin(t * 3.14159) * 16 + smooth(x / 9.0, 6) * 4);
    for (int y = top; y <= horizon; ++y) setPx(img, x, y, pal('p'));
  }
  // Sea: darker towards the viewer, with the sun's path in broken streaks.
  gradient(img, pal, horizon + 1, 299, "xPBb");
  for (int y = horizon + 2; y < 300; y += 2) {
    double depth = (y - horizon) / double(300 - horizon);
    double half = 34 + depth * 60;
    for (int x = 0; x < 454; ++x) {
      double d = std::abs(x - 300) / half;
      double n = hash(x / (2 + static_cast<int>(depth * 6)), y, 7);
      if (d < 1.0 && n > 0.35 + d * 0.5) setPx(img, x, y, pal(d < 0.35 && n > 0.7 ? 'Y' : (d < 0.7 ? 'y' : 'O')));
      else if (n > 0.93) setPx(img, x, y, pal('x'));
    }
  }
  return img;
}

QImage creditsSheet(const Sources& src) {
  const auto& pal = src.pal;
  QImage sheet = blank(402, 386, qRgb(255, 255, 255));
  QImage logo = letteringFigure(pal, "Lanternfield", pixelFont("IPAPMincho", 52, true), 400, 64, "oOyY", 2);
  placeMasked(sheet, logo, 0, 0, 0, 64);
  heading(sheet, pal, 0, 128, 200, kGraphicsHeading);
  heading(sheet, pal, 200, 128, 200, kSoundHeading);
  heading(sheet, pal, 0, 288, 400, kProgramHeading);
  const QRect graphics[] = {{0, 192, 200, 32}, {200, 192, 200, 32}, {0, 224, 200, 32}};
  const QRect sound[] = {{200, 224, 200, 32}, {0, 256, 200, 32}, {200, 256, 200, 32}};
  for (int i = 0; i < 3; ++i) {
    plate(sheet, pal, graphics[i], kGraphicsPlates[i]);
    plate(sheet, pal, sound[i], kSoundPlates[i]);
  }
  plate(sheet, pal, QRect(0, 352, 400, 32), kProgramPlate);
  return sheet;
}

}  // namespace art
