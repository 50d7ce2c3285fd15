// The framed picture boxes of the main and battle windows as the player sees
// them, on the real pictures: a one-pixel black frame around the box's own
// picture, and no strip of another colour along the right or bottom edge.
#include <QPixmap>
#include <QWidget>
#include <string>

#include "core/Main.h"
#include "core/Pictures.h"
#include "tests/battle_draw/DrawFixture.h"

namespace {

class FramedPictureTest : public DrawTest {};

// A point of the box covered by one of the controls it holds.
bool UnderAControl(platform::PictureBox& box, QPoint at) {
  for (QObject* o : box.ContainerWidget()->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // A label hidden by the game stays a shown widget that takes no updates.
    if (w && w->isVisible() && w->updatesEnabled() &&
        w->geometry().translated(box.ContainerWidget()->pos()).contains(at)) {
      return true;
    }
  }
  return false;
}

TEST_F(FramedPictureTest, FramedBoxesShowTheirPictureInsideABlackFrame) {
  Main->Show();
  Battle->Show();
  struct Case {
    const char* name;
    platform::PictureBox& box;
    const pictures::PictureInfo& picture;
  };
  const Case cases[] = {
      {"Main.Picture5, the message window", Main->Picture5, pictures::MessageWindow},
      {"Main.Picture6, the status bar", Main->Picture6, pictures::StatusBar},
      {"Battle.Picture9, the spell and technique plate", Battle->Picture9, pictures::SkillPlate},
      {"Battle.Picture13, the boss attack plate", Battle->Picture13, pictures::EnemyAttackPlate},
      {"Battle.Picture10, the victory panel", Battle->Picture10, pictures::VictoryPanel},
      {"Battle.Picture4, the hero's face", Battle->Picture4, pictures::HeroFace},
      {"Battle.Picture5, the heroine's face", Battle->Picture5, pictures::HeroineFace},
  };
  for (const Case& c : cases) {
    c.box.setVisible(true);
    const QImage picture = platform::LoadPicture(c.picture.file, c.picture.width, c.picture.height);
    const QImage shot = c.box.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = c.box.Width(), h = c.box.Height();
    ASSERT_EQ(shot.size(), QSize(w, h)) << c.name;
    ASSERT_EQ(QSize(w - 2, h - 2), picture.size()) << c.name << ": the picture fills the frame";
    int wrong = 0;
    for (int x = 0; x < w; ++x) wrong += (shot.pixel(x, 0) != 0xFF000000u) + (shot.pixel(x, h - 1) != 0xFF000000u);
    for (int y = 0; y < h; ++y) wrong += (shot.pixel(0, y) != 0xFF000000u) + (shot.pixel(w - 1, y) != 0xFF000000u);
    EXPECT_EQ(wrong, 0) << c.name << ": frame pixels that are not black";
    // The two inner edges where the strip used to be show the picture.
    int strip = 0;
    for (int y = 1; y < h - 1; ++y) {
      for (int x : {w - 3, w - 2}) {
        if (!UnderAControl(c.box, {x, y})) strip += shot.pixel(x, y) != (picture.pixel(x - 1, y - 1) | 0xFF000000u);
      }
    }
    for (int x = 1; x < w - 1; ++x) {
      for (int y : {h - 3, h - 2}) {
        if (!UnderAControl(c.box, {x, y})) strip += shot.pixel(x, y) != (picture.pixel(x - 1, y - 1) | 0xFF000000u);
      }
    }
    EXPECT_EQ(strip, 0) << c.name << ": pixels along the right and bottom edges that are not the picture's";
  }
}

}  // namespace
