// The painted field, pixel for pixel, against a reviewed picture. Set
// LF_UPDATE_GOLDEN=1 to write the picture anew after a deliberate change of
// the art or the drawing, and look at it before committing it.
#include <QImage>
#include <cstdlib>

#include "core/Main.h"
#include "core/State.h"
#include "tests/field/FieldFixture.h"

namespace {

class GoldenTest : public FieldTest {};

TEST_F(GoldenTest, AFieldScreenWithTheHero) {
  std::map<std::pair<int, int>, int> tiles;
  for (int c = 0; c < 30; ++c)
    for (int r = 0; r < 16; ++r) tiles[{c, r}] = (c * 16 + r) % 240 + 1;  // every tile of the sheet, twice
  tiles[{12, 6}] = Grass;  // the hero stands on grass
  WriteMap("map3-3.dat", Grass, tiles);
  StartGameAt(3, 3, 200, 100);
  Shared.FacingRow = FaceLeft;
  Tick();
  QImage field = Main->Picture1.Image().copy(0, 0, 480, 256);

  std::string golden = std::string(LF_TEST_DATA) + "/golden_field.png";
  if (std::getenv("LF_UPDATE_GOLDEN")) {
    ASSERT_TRUE(field.save(QString::fromStdString(golden)));
    GTEST_SKIP() << "wrote " << golden;
  }
  QImage expected(QString::fromStdString(golden));
  ASSERT_FALSE(expected.isNull()) << "no golden picture at " << golden;
  expected = expected.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(field.size(), expected.size());
  int differing = 0;
  for (int y = 0; y < field.height(); ++y)
    for (int x = 0; x < field.width(); ++x) differing += field.pixel(x, y) != expected.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
