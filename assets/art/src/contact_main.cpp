// Contact sheets for looking the art over: every picture at 1x, the small
// ones enlarged, and mock battle and title scenes drawn the way the windows
// draw them (masks with OR, figures with AND, the stretched sizes).
//   lf_art_contact <Pictures folder> <output folder>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/PictureManifest.h"
#include "platform/RuntimeDir.h"

namespace {

// A missing or unreadable file becomes a magenta block of the manifest size, so the page still
// shows where it belongs. Every result is converted to RGB32 so the raster operations in
// drawMasked work on opaque pixels.
QImage load(const std::filesystem::path& dir, const pictures::PictureInfo& info) {
  QImage img(QString::fromStdString((dir / info.file).string()));
  if (img.isNull()) {
    img = QImage(info.width, info.height, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 255));  // missing: loud magenta
  }
  return img.convertToFormat(QImage::Format_RGB32);
}

// Lays pictures out left to right in rows, each under its caption.
class Page {
 public:
  explicit Page(int width) : width_(width) {}
  void add(const QString& caption, const QImage& img, int scale) {
    QSize s = img.size() * scale;
    // Wraps to a new row when the item would pass the page width, unless the row is still empty,
    // so an item wider than the page gets a row of its own.
    if (x_ + s.width() > width_ && x_ > 8) newRow();
    // The picture sits 14 pixels below the row top to leave room for its caption, which save draws
    // 3 pixels above it.
    items_.push_back({caption, img, QRect(QPoint(x_, y_ + 14), s)});
    // Columns are at least 90 pixels wide so captions under small pictures do not collide.
    x_ += std::max(s.width(), 90) + 12;
    rowH_ = std::max(rowH_, s.height() + 14);
  }
  void newRow() {
    x_ = 8;
    y_ += rowH_ + 10;
    rowH_ = 0;
  }
  void save(const std::filesystem::path& file) {
    // The page height is the last row's bottom plus a 10 pixel margin, known only once all items
    // are added.
    QImage page(width_, y_ + rowH_ + 10, QImage::Format_RGB32);
    page.fill(qRgb(120, 124, 136));
    QPainter p(&page);
    p.setFont(QFont("IPAPGothic", 9));
    for (const auto& it : items_) {
      p.setPen(Qt::white);
      p.drawText(it.rect.left(), it.rect.top() - 3, it.caption);
      p.drawImage(it.rect, it.img);
    }
    p.end();
    page.save(QString::fromStdString(file.string()));
  }

 private:
  struct Item {
    QString caption;
    QImage img;
    QRect rect;
  };
  int width_, x_ = 8, y_ = 0, rowH_ = 0;
  std::vector<Item> items_;
};

// Masked drawing as the windows do it: the mask ORed, then the figure ANDed.
void drawMasked(QPainter& p, const QRect& to, const QImage& sheet, const QRect& figure, const QRect& mask) {
  // The mask is white where the figure is and black elsewhere, so ORing it paints a white hole and
  // leaves the ground untouched. ANDing the figure, laid over white, then keeps the ground where
  // the figure is white and puts the figure's colours into the hole.
  p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  p.drawImage(to, sheet, mask);
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawImage(to, sheet, figure);
  // Restores normal drawing so later calls on the painter are not raster operations.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QImage battleMock(const QImage& ground, const QImage& hero, const QImage& heroine,
                  const std::vector<QImage>& monsters, const QImage& big, int bigKindSize) {
  QImage view(432, 264, QImage::Format_RGB32);
  QPainter p(&view);
  p.drawImage(QRect(0, 0, 432, 264), ground);
  const QPoint places[] = {QPoint(30, 90), QPoint(60, 180), QPoint(120, 90), QPoint(150, 180)};
  // A big sheet replaces the four small places; its left half is the figure and its right half the
  // mask.
  if (!big.isNull()) {
    int fw = big.width() / 2;
    // bigKindSize 192 stretches a 128 x 192 boss figure to 160 x 240. Other sizes draw at the
    // sheet's own figure size, so a 320 wide sheet draws 160 x 240.
    QRect to(75, 30, bigKindSize == 192 ? 160 : fw, bigKindSize == 192 ? 240 : big.height());
    drawMasked(p, to, big, QRect(0, 0, fw, big.height()), QRect(fw, 0, fw, big.height()));
  } else {
    // Only the first four monsters are drawn, at fixed places, each a 64 x 64 figure with its mask
    // at x 64.
    for (std::size_t i = 0; i < monsters.size() && i < 4; ++i)
      drawMasked(p, QRect(places[i].x(), places[i].y(), 64, 64), monsters[i], QRect(0, 0, 64, 64), QRect(64, 0, 64, 64));
  }
  // Both party members show row 3, frame 0 of their walk sheet, stretched from 24 x 32 to 40 x 56.
  drawMasked(p, QRect(365, 140, 40, 56), hero, QRect(0, 96, 24, 32), QRect(72, 96, 24, 32));
  drawMasked(p, QRect(385, 200, 40, 56), heroine, QRect(0, 96, 24, 32), QRect(72, 96, 24, 32));
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lf_art_contact <Pictures folder> <output folder>\n");
    return 2;
  }
  // Set before QGuiApplication is built so Qt picks the offscreen platform and no display is
  // needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::UsePrivateRuntimeDir();
  QGuiApplication app(argc, argv);
  const std::filesystem::path in = argv[1], out = argv[2];
  std::filesystem::create_directories(out);
  using namespace pictures;

  Page all(1500);
  for (const auto& info : All) all.add(info.file, load(in, info), 1);
  all.save(out / "all-1x.png");

  Page party(1500);
  for (const auto* info : {&HeroWalk, &HeroineWalk}) party.add(info->file, load(in, *info), 5);
  party.newRow();
  for (const auto* info : {&HeroFace, &HeroineFace, &Icon}) party.add(info->file, load(in, *info), 5);
  party.newRow();
  // Every walk frame at the battle's 40 x 56, twice enlarged again.
  for (const auto* info : {&HeroWalk, &HeroineWalk}) {
    QImage sheet = load(in, *info);
    for (int row = 0; row < 4; ++row)
      for (int f = 0; f < 3; ++f) {
        // Frame f of row r sits at (f * 24, r * 32); the masks are not shown on this page.
        QImage frame = sheet.copy(f * 24, row * 32, 24, 32).scaled(40, 56);
        party.add(QString("%1 r%2 f%3").arg(info == &HeroWalk ? "hero" : "heroine").arg(row).arg(f), frame, 2);
      }
    party.newRow();
  }
  party.save(out / "party.png");

  Page monsters(1500);
  for (int k = 0; k < 19; ++k) {
    QImage m = load(in, Monsters[k]);
    // 128-wide sheets are shown three times enlarged, the larger sheets twice.
    monsters.add(QString("kind %1").arg(k), m, m.width() == 128 ? 3 : 2);
  }
  monsters.save(out / "monsters.png");

  Page fx(1600);
  fx.add(Effects.file, load(in, Effects), 4);
  fx.newRow();
  for (const auto* info : {&SkillPlate, &EnemyAttackPlate, &VictoryPanel, &MessageWindow}) fx.add(info->file, load(in, *info), 2);
  fx.newRow();
  fx.add(StatusBar.file, load(in, StatusBar), 2);
  fx.save(out / "effects-panels.png");

  Page scenes(1500);
  QImage hero = load(in, HeroWalk), heroine = load(in, HeroineWalk);
  std::vector<QImage> four = {load(in, Monster03), load(in, Monster04), load(in, Monster05), load(in, Monster06)};
  std::vector<QImage> four2 = {load(in, Monster08), load(in, Monster10), load(in, Monster11), load(in, Monster12)};
  std::vector<QImage> four3 = {load(in, Monster14), load(in, Monster15), load(in, Monster16), load(in, Monster17)};
  scenes.add("field battle", battleMock(load(in, BattleField), hero, heroine, four, {}, 0), 2);
  scenes.add("sand battle", battleMock(load(in, BattleAltGround), hero, heroine, four2, {}, 0), 2);
  scenes.newRow();
  scenes.add("field, round 3", battleMock(load(in, BattleField), hero, heroine, four3, {}, 0), 2);
  scenes.add("round boss 1", battleMock(load(in, BattleField), hero, heroine, {}, load(in, Monster00), 192), 2);
  scenes.newRow();
  scenes.add("bone dragon", battleMock(load(in, BattleAltGround), hero, heroine, {}, load(in, Monster13), 240), 2);
  scenes.add("cave, last boss", battleMock(load(in, BattleCave), hero, heroine, {}, load(in, Monster18), 240), 2);
  scenes.newRow();
  QImage title = load(in, Title).scaled(480, 320);
  {
    QPainter p(&title);
    p.setFont(QFont("IPAPMincho", 36, QFont::Bold));
    p.setPen(QColor(224, 224, 224));
    p.drawText(QRect(96, 88, 301, 48), Qt::AlignCenter, "Lanternfield");
    p.setPen(Qt::black);
    // The mock start button is a filled box with its label centred on it.
    p.fillRect(176, 184, 137, 33, QColor(212, 208, 200));
    p.drawText(QRect(176, 184, 137, 33), Qt::AlignCenter, "始めから");
  }
  scenes.add("title as shown", title.copy(0, 0, 481, 304), 1);
  scenes.add(Sunset.file, load(in, Sunset), 1);
  scenes.save(out / "scenes.png");
  return 0;
}
