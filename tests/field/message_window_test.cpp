// The message window as the player sees it: the speaker's face in its sunken
// box during a scene, and no trace of that box under a found item's name or
// the spring's message.
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "tests/field/FieldFixture.h"

namespace {

constexpr int Chest = 36;
constexpr int Spring = 135;

class MessageWindowTest : public FieldTest {
 protected:
  QImage Shot() { return Main->Picture5.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // Dark pixels on the left side of the face box, in the rows below both
  // lines of text and above the window's own trim, where only the box's frame
  // can be dark.
  static int DarkAroundTheFace(const QImage& shot) {
    int dark = 0;
    for (int y = 51; y <= 57; ++y)
      for (int x = 258; x <= 300; ++x) dark += qGray(shot.pixel(x, y)) < 150;
    return dark;
  }
};

TEST_F(MessageWindowTest, TheFaceBoxShowsOnlyWithAFace) {
  struct Case {
    const char* name;
    int tile;  // the tile under the hero; 0: none, a scene line shows
    bool afterScene;  // a scene line was shown and clicked away first
    bool face;
  };
  for (const Case& c : {Case{"a found item", Chest, false, false}, Case{"the spring", Spring, false, false},
                        Case{"a scene line", 0, true, true}, Case{"a found item after a scene", Chest, true, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteMap("map3-3.dat", Grass, {{{12, 6}, c.tile ? c.tile : Grass}});
    StartGameAt(3, 3, 200, 100);
    if (c.afterScene) {
      Shared.OpeningDone = false;
      Game.StoryLine = 3;
      Main->Form_Activate();
      platform::Clock::Advance(50);
      if (c.tile != 0) {
        Game.StoryLine = 19;
        ClickView();  // the opening's last line: the field starts
        ASSERT_TRUE(Shared.OpeningDone);
      }
    }
    Tick();
    platform::Clock::Advance(50);
    ASSERT_TRUE(Main->Picture5.Visible());
    const QImage shot = Shot();
    if (c.face) {
      EXPECT_GT(DarkAroundTheFace(shot), 40) << "the face sits in no box";
    } else {
      EXPECT_EQ(DarkAroundTheFace(shot), 0) << "an empty face box shows through the message";
    }
    TearDown();
  }
}

}  // namespace
