#include "core/Main.h"
#include "core/State.h"
#include "tests/field/FieldFixture.h"

namespace {

using platform::KeyDown;
using platform::KeyLeft;
using platform::KeyRight;
using platform::KeyUp;

class KeysTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    Main->Show();
  }
  // The walking direction as a letter, "" when none.
  std::string Walking() {
    std::string s;
    if (Shared.MoveUp) s += "U";
    if (Shared.MoveDown) s += "D";
    if (Shared.MoveLeft) s += "L";
    if (Shared.MoveRight) s += "R";
    return s;
  }
};

TEST_F(KeysTest, ThreeKeysHeldResumeInTheOrderTheyWereOverridden) {
  Press(KeyUp);
  Press(KeyDown);
  Press(KeyLeft);
  EXPECT_EQ(Walking(), "L");
  EXPECT_TRUE(Shared.HeldUp);
  EXPECT_TRUE(Shared.HeldDown);
  EXPECT_EQ(Main->LastHeldKey, 2);
  Release(KeyLeft);
  EXPECT_EQ(Walking(), "D");
  EXPECT_EQ(Shared.FacingRow, FaceDown);
  EXPECT_EQ(Main->LastHeldKey, 1);
  Release(KeyDown);
  EXPECT_EQ(Walking(), "U");
  EXPECT_EQ(Shared.FacingRow, FaceUp);
  Release(KeyUp);
  EXPECT_EQ(Walking(), "");
  EXPECT_EQ(Main->LastHeldKey, 0);
}

TEST_F(KeysTest, ReleasingAHeldKeyOnlyForgetsIt) {
  Press(KeyUp);
  Press(KeyRight);
  Release(KeyUp);
  EXPECT_EQ(Walking(), "R");
  EXPECT_FALSE(Shared.HeldUp);
  EXPECT_EQ(Main->LastHeldKey, 0);
  Release(KeyRight);
  EXPECT_EQ(Walking(), "");
}

TEST_F(KeysTest, AKeyReleasedWhileAMenuHadTheKeyboardCanResumeLater) {
  Press(KeyUp);
  Press(KeyLeft);
  Main->m1.Open();  // the hero stops; up stays held
  EXPECT_EQ(Walking(), "");
  EXPECT_TRUE(Shared.HeldUp);
  // Up and left are released while the menu has the keyboard: the window
  // never sees those releases. Later:
  Press(KeyDown);
  Press(KeyRight);
  Release(KeyRight);
  EXPECT_EQ(Walking(), "D");
  EXPECT_EQ(Main->LastHeldKey, 1);
  Release(KeyDown);
  EXPECT_EQ(Walking(), "U");  // walking up with the up key long released
}

TEST_F(KeysTest, ARepeatedPressOfTheActiveKeyChangesNothing) {
  Press(KeyUp);
  Press(KeyDown);
  Press(KeyDown);
  EXPECT_EQ(Walking(), "D");
  EXPECT_EQ(Main->LastHeldKey, 1);
  EXPECT_TRUE(Shared.HeldUp);
}

}  // namespace
