// Pictures the world for review:
//   worldrender GAMEDIR OUTDIR
// writes OUTDIR/world.png (every outdoor screen at its place in the grid,
// the cave at (0, 0) and the hidden screen at (6, 4)), OUTDIR/interiors.png
// (the five buildings side by side) and OUTDIR/sheet.png (the tile sheet
// three times enlarged, each cell numbered with its code).
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <iostream>

#include "platform/RuntimeDir.h"
#include "tools/worldcheck.h"

namespace {

// ScreenW and ScreenH set the slot each screen gets in the pictures, and Gap leaves a dark strip
// between neighbouring slots.
constexpr int ScreenW = 480, ScreenH = 256, Gap = 8;

// Copies each 16-pixel tile from the sheet, which is read as 30 cells per row: code v comes from
// column (v-1)%30 and row (v-1)/30, so code 31 is taken from (0, 16).
void DrawScreen(QPainter& p, const QImage& sheet, const WorldCheck::Screen& s, int ox, int oy) {
  for (int x = 0; x < WorldCheck::MapColumns; ++x)
    for (int y = 0; y < WorldCheck::MapRows; ++y) {
      int v = s.tile[x][y];
      if (v < 1 || v > 240) {
        p.fillRect(ox + x * 16, oy + y * 16, 16, 16, Qt::magenta);  // draws nothing in the game
        continue;
      }
      p.drawImage(ox + x * 16, oy + y * 16, sheet, (v - 1) % 30 * 16, (v - 1) / 30 * 16, 16, 16);
    }
}

// Draws the text in black one pixel down and right, then in white on top, so the label stays
// readable on light and dark tiles alike.
void Label(QPainter& p, int x, int y, const QString& text) {
  p.setPen(Qt::black);
  p.drawText(x + 5, y + 17, text);
  p.setPen(Qt::white);
  p.drawText(x + 4, y + 16, text);
}

}  // namespace

int main(int argc, char** argv) {
  platform::UsePrivateRuntimeDir();
  // The application object is built before any QFont or text drawing, which Qt needs for font
  // rendering.
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: worldrender GAMEDIR OUTDIR\n";
    return 2;
  }
  std::string dir = argv[1], out = argv[2];
  QImage sheet(QString::fromStdString(dir + "/Pictures/Tiles.png"));
  if (sheet.isNull()) {
    std::cerr << dir << "/Pictures/Tiles.png: cannot read\n";
    return 1;
  }
  std::vector<std::string> errors;
  WorldCheck::World world = WorldCheck::LoadWorld(dir + "/Mapdata", errors);
  // Load errors are only reported; rendering goes on with whatever screens did load.
  for (const auto& e : errors) std::cerr << e << "\n";
  QFont font("Sans", 11, QFont::Bold);

  // Seven columns by six rows of slots make a picture of 3416 by 1584 pixels.
  QImage map(7 * (ScreenW + Gap), 6 * (ScreenH + Gap), QImage::Format_RGB32);
  map.fill(QColor(40, 40, 48));
  {
    // Each painter lives in its own block so it is finished before its image is scaled or saved.
    QPainter p(&map);
    p.setFont(font);
    for (int col = 0; col < 7; ++col)
      for (int row = 0; row < 6; ++row) {
        auto it = world.find(WorldCheck::OutdoorName(col, row));
        // A missing outdoor screen leaves its slot filled with the background colour.
        if (it == world.end()) continue;
        int ox = col * (ScreenW + Gap), oy = row * (ScreenH + Gap);
        DrawScreen(p, sheet, it->second, ox, oy);
        Label(p, ox, oy, QString("(%1, %2) %3").arg(col).arg(row).arg(QString::fromStdString(it->first)));
      }
  }
  QImage inside(5 * (ScreenW + Gap), ScreenH, QImage::Format_RGB32);
  inside.fill(QColor(40, 40, 48));
  {
    QPainter p(&inside);
    p.setFont(font);
    int i = 0;
    for (const char* name : {"Book1.dat", "Book2.dat", "Book3.dat", "Fresh.dat", "BookF.dat"}) {
      auto it = world.find(name);
      if (it != world.end()) {
        DrawScreen(p, sheet, it->second, i * (ScreenW + Gap), 0);
        Label(p, i * (ScreenW + Gap), 0, name);
      }
      // i advances even when a building is missing, so each building keeps its fixed slot.
      ++i;
    }
  }
  // Each 16-pixel cell becomes 48 pixels, so code v's label sits near the corner of cell
  // ((v-1)%30, (v-1)/30) at the 48-pixel spacing.
  QImage big = sheet.scaled(sheet.width() * 3, sheet.height() * 3);
  {
    QPainter p(&big);
    p.setFont(QFont("Sans", 7));
    for (int v = 1; v <= 240; ++v) Label(p, (v - 1) % 30 * 48 - 3, (v - 1) / 30 * 48 - 5, QString::number(v));
  }
  // The saves are chained with &&, so once one fails the later pictures are not written.
  bool ok = map.save(QString::fromStdString(out + "/world.png")) &&
            inside.save(QString::fromStdString(out + "/interiors.png")) &&
            big.save(QString::fromStdString(out + "/sheet.png"));
  if (!ok) std::cerr << out << ": cannot write the pictures\n";
  return ok ? 0 : 1;
}
