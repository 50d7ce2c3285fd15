// Checks the pictures the generator wrote into the Pictures folder against
// the layouts the windows rely on.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <string>
#include <vector>

#include "Palette.h"
#include "assets/PictureManifest.h"

namespace {

// Both colours carry full alpha, as px does, so that pixel comparisons match.
const QRgb kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0);

// Every picture except the one whose file name equals that of Tiles is treated as the generator's.
bool madeByGenerator(const pictures::PictureInfo& info) { return std::strcmp(info.file, pictures::Tiles.file) != 0; }

QImage load(const pictures::PictureInfo& info) {
  QImage img(QString(LF_PICTURES_DIR) + "/" + info.file);
  // A missing file gives a null image, which callers assert against. Otherwise the image is
  // converted to one 32-bit format so that pixel reads agree across file types.
  return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
}

// Alpha is forced to full, so a stored alpha cannot make a colour compare unequal.
QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xff000000u; }

// QRect bottom and right are inclusive, so each pixel of the rectangle is counted once, and only
// pixels that are not pure white count.
int figurePixels(const QImage& img, QRect r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += px(img, x, y) != kWhite;
  return n;
}

// Uses the 0.299/0.587/0.114 weights, so a pure white area gives 255 and a black one 0.
double meanLuma(const QImage& img, QRect r) {
  double sum = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      QRgb c = img.pixel(x, y);
      sum += 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
    }
  return sum / (r.width() * r.height());
}

// A figure region and where its mask sits.
struct MaskedRegion {
  const pictures::PictureInfo* picture;
  QRect figure;
  QPoint mask;
};

// In the walk and effect sheets the mask lies to the right of the figure; in the credits it lies
// below. A 128x64 monster sheet has a 64x64 figure at (0, 0) and its mask at (64, 0).
std::vector<MaskedRegion> maskedRegions() {
  using namespace pictures;
  std::vector<MaskedRegion> list = {
      {&HeroWalk, {0, 0, 72, 128}, {72, 0}},
      {&HeroineWalk, {0, 0, 72, 128}, {72, 0}},
      {&Effects, {0, 0, 192, 144}, {192, 0}},
      {&Credits, {0, 0, 400, 64}, {0, 64}},      // title logo
      {&Credits, {0, 128, 200, 32}, {0, 160}},   // first heading
      {&Credits, {200, 128, 200, 32}, {200, 160}},
      {&Credits, {0, 288, 400, 32}, {0, 320}},   // third heading
  };
  for (const auto& m : Monsters) list.push_back({&m, {0, 0, m.width / 2, m.height}, {m.width / 2, 0}});
  return list;
}

TEST(Pictures, EveryManifestPictureExistsAtItsSize) {
  for (const auto& info : pictures::All) {
    if (!madeByGenerator(info)) continue;
    SCOPED_TRACE(info.file);
    QImage img = load(info);
    ASSERT_FALSE(img.isNull()) << "missing";
    EXPECT_EQ(img.width(), info.width);
    EXPECT_EQ(img.height(), info.height);
  }
}

TEST(Pictures, MonsterSheetsHaveTheSizeOfTheirKind) {
  for (int kind = 0; kind < 19; ++kind) {
    SCOPED_TRACE(kind);
    const auto& m = pictures::Monsters[kind];
    // Kinds 0 to 2 are 256x192 and kinds 13 and 18 are 320x240; every other kind is 128x64.
    QSize want = kind <= 2 ? QSize(256, 192) : (kind == 13 || kind == 18 ? QSize(320, 240) : QSize(128, 64));
    EXPECT_EQ(QSize(m.width, m.height), want);
    EXPECT_EQ(std::string(m.users), "Battle.Picture6(" + std::to_string(kind) + ")");
  }
}

TEST(Pictures, MasksAreWhiteExactlyWhereTheFigureIsNotWhite) {
  for (const auto& region : maskedRegions()) {
    SCOPED_TRACE(std::string(region.picture->file) + " figure at " + std::to_string(region.figure.x()) + "," +
                 std::to_string(region.figure.y()));
    QImage img = load(*region.picture);
    ASSERT_FALSE(img.isNull());
    int wrong = 0, notBlackOrWhite = 0;
    for (int y = 0; y < region.figure.height(); ++y)
      for (int x = 0; x < region.figure.width(); ++x) {
        QRgb f = px(img, region.figure.x() + x, region.figure.y() + y);
        QRgb m = px(img, region.mask.x() + x, region.mask.y() + y);
        notBlackOrWhite += m != kWhite && m != kBlack;
        // A pixel is wrong when a drawn figure pixel has a mask that is not white, or a white
        // figure pixel has a white mask.
        wrong += (f != kWhite) != (m == kWhite);
      }
    EXPECT_EQ(notBlackOrWhite, 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(figurePixels(img, region.figure), 0) << "an empty figure";
  }
}

TEST(Pictures, EveryEffectCellTheBattleDrawsHasAFigure) {
  QImage img = load(pictures::Effects);
  ASSERT_FALSE(img.isNull());
  // Cells lie on a 24-pixel grid inside the 192x144 figure area.
  const QPoint used[] = {{0, 0},   {24, 0},   {48, 0},   {72, 0},    {96, 24},  {144, 24}, {0, 48},  {0, 72},
                         {24, 72}, {24, 96},  {72, 96},  {96, 96},   {120, 96}, {168, 96}, {96, 120}};
  for (QPoint cell : used) {
    SCOPED_TRACE(std::to_string(cell.x()) + "," + std::to_string(cell.y()));
    // A real drawing, not a speck: at least a twelfth of the cell.
    EXPECT_GT(figurePixels(img, QRect(cell, QSize(24, 24))), 24 * 24 / 12);
  }
}

// The field draws a frame with its corner at (HeroX - 12, HeroY - 28), so the
// feet must sit at about (12, 28) in every frame, and walking must move.
TEST(Pictures, WalkFramesStandOnTheFootPointAndMove) {
  for (const auto* sheetInfo : {&pictures::HeroWalk, &pictures::HeroineWalk}) {
    QImage sheet = load(*sheetInfo);
    ASSERT_FALSE(sheet.isNull());
    for (int row = 0; row < 4; ++row) {
      // Rows are 32 pixels high and frames 24 wide, and frame 0 of each row is the standing pose.
      QImage standing = sheet.copy(0, row * 32, 24, 32);
      for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(std::string(sheetInfo->file) + " row " + std::to_string(row) + " frame " + std::to_string(f));
        QImage frame = sheet.copy(f * 24, row * 32, 24, 32);
        // Because y rises, lowest ends at the last row with ink. If the frame is blank it stays -1
        // and fails the check below.
        int lowest = -1, left = 24, right = -1;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 24; ++x)
            if (px(frame, x, y) != kWhite) {
              lowest = y;
              left = std::min(left, x);
              right = std::max(right, x);
            }
        EXPECT_GE(lowest, 27);
        EXPECT_LE(lowest, 30);
        // Ink from x 5 to x 19 centres at 12. Anything from 9 to 15 passes.
        EXPECT_NEAR((left + right) / 2.0, 12.0, 3.0);
        EXPECT_GT(figurePixels(frame, frame.rect()), 150) << "too small to read as a figure";
        if (f > 0) {
          EXPECT_NE(frame, standing) << "a walking frame is the standing frame";
        }
      }
      // The two walking frames must also differ from each other.
      EXPECT_NE(sheet.copy(24, row * 32, 24, 32), sheet.copy(48, row * 32, 24, 32));
    }
  }
}

TEST(Pictures, EveryPixelIsAPaletteColour) {
  const auto pal = art::Palette::load(LF_ART_PALETTE);
  for (const auto& info : pictures::All) {
    if (!madeByGenerator(info)) continue;
    SCOPED_TRACE(info.file);
    QImage img = load(info);
    ASSERT_FALSE(img.isNull());
    int strays = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) strays += !pal.contains(img.pixel(x, y));
    EXPECT_EQ(strays, 0);
  }
}

// The credits' name plates are ORed onto the sunset: black ground, light
// lettering, nothing in between that would tint the sky.
TEST(Pictures, CreditPlatesAreLightLetteringOnBlack) {
  QImage img = load(pictures::Credits);
  ASSERT_FALSE(img.isNull());
  const QRect plates[] = {{0, 192, 200, 32}, {200, 192, 200, 32}, {0, 224, 200, 32}, {200, 224, 200, 32},
                          {0, 256, 200, 32}, {200, 256, 200, 32}, {0, 352, 400, 32}};
  for (QRect r : plates) {
    SCOPED_TRACE(std::to_string(r.x()) + "," + std::to_string(r.y()));
    int lit = 0, dim = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        QRgb c = px(img, x, y);
        // Black is the ground. Every other pixel must be light (grey 200 or more), and more than
        // 40 of them must be present.
        if (c == kBlack) continue;
        (qGray(c) >= 200 ? lit : dim)++;
      }
    EXPECT_GT(lit, 40) << "no lettering";
    EXPECT_EQ(dim, 0);
    EXPECT_EQ(px(img, r.left(), r.top()), kBlack);
  }
}

// Labels are written straight over these pictures: light grey over the title,
// dark or coloured text over the window pictures.
TEST(Pictures, LabelsHaveTheContrastTheyNeed) {
  struct Case {
    const pictures::PictureInfo* picture;
    QRect labelArea;
    bool wantsDark;
  };
  // The title entry needs a dark area under its light label, below 80; the others need a light
  // ground, above 170.
  const Case cases[] = {
      {&pictures::Title, {64, 44, 200, 24}, true},  // the title lettering, in the art's own pixels
      {&pictures::StatusBar, {64, 8, 169, 33}, false},
      {&pictures::StatusBar, {304, 8, 169, 33}, false},
      {&pictures::MessageWindow, {8, 8, 233, 49}, false},
      {&pictures::SkillPlate, {16, 16, 169, 25}, false},
      {&pictures::EnemyAttackPlate, {16, 16, 169, 25}, false},
      {&pictures::VictoryPanel, {8, 8, 320, 75}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture->file);
    QImage img = load(*c.picture);
    ASSERT_FALSE(img.isNull());
    double luma = meanLuma(img, c.labelArea);
    if (c.wantsDark) EXPECT_LT(luma, 80.0);
    else EXPECT_GT(luma, 170.0);
  }
}

}  // namespace

namespace {

// The credit text (Main.Label2, white, 161 x 36 at (8, 264) of the view) is
// written over the title art stretched 1.5 times across and twice down: no
// lantern or its glow may sit under it.
TEST(Pictures, NoLanternLightsUpTheCreditText) {
  const auto pal = art::Palette::load(LF_ART_PALETTE);
  QImage img = load(pictures::Title);
  ASSERT_FALSE(img.isNull());
  // View coordinates are brought back to the art's by times two thirds across and one half down.
  // The rectangle is then (5, 132) to (113, 150), the +1 making up for the rounding down of 169 *
  // 2 / 3 = 112.
  const QRect underCredit(QPoint(8 * 2 / 3, 264 / 2), QPoint((8 + 161) * 2 / 3 + 1, (264 + 36) / 2));
  int lit = 0;
  for (int y = underCredit.top(); y <= underCredit.bottom(); ++y)
    for (int x = underCredit.left(); x <= underCredit.right(); ++x)
      for (char lantern : {'o', 'O', 'y', 'Y'}) lit += px(img, x, y) == (pal(lantern) | 0xff000000u);
  EXPECT_EQ(lit, 0);
  // Elsewhere the field still glows.
  int elsewhere = 0;
  // Without this, a title that had no lantern pixels at all would pass the first check trivially.
  for (int y = 100; y < 160; ++y)
    for (int x = 120; x < 320; ++x)
      for (char lantern : {'O', 'y', 'Y'}) elsewhere += px(img, x, y) == (pal(lantern) | 0xff000000u);
  EXPECT_GT(elsewhere, 100);
}

}  // namespace
