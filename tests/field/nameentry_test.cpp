#include "core/InputName.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Form.h"
#include "tests/field/FieldFixture.h"

namespace {

class NameEntryTest : public FieldTest {
 protected:
  // Opens the name entry from the title, types the names, presses OK and
  // leaves the window as the player would see it then.
  void Enter(const std::string& hero, const std::string& heroine) {
    WriteMap("map3-3.dat");  // the screen the opening shows
    platform::Form::SetModalDriver([&](platform::Form&) {
      InputName->Text1[0].setText(hero);
      InputName->Text1[1].setText(heroine);
      InputName->OKButton.Press();
    });
    Main->Show();
    Main->Command1.Press();
  }
};

TEST_F(NameEntryTest, ChecksRunInOrderAndOnlyTheFirstFailureIsReported) {
  struct Case {
    const char* hero;
    const char* heroine;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"", "", "名前を入力してください。"},
      {"   ", "Mia", "名前を入力してください。"},
      {"", "七文字の名前だ", "名前を入力してください。"},
      {"Mia", " Mia ", "同じ名前です。"},
      {"mia", "Mia", nullptr},
      {"七文字の名前だ", "Mia", "文字制限を超えています。"},
      {"六文字の名前", "A B", nullptr},
      {"\xE3\x80\x80" "アレン" "\xE3\x80\x80", "Mia", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero + std::string("|") + c.heroine);
    SetUp();
    Enter(c.hero, c.heroine);
    if (c.message) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.message);
      EXPECT_EQ(boxes[0].title, "警告");
      EXPECT_TRUE(InputName->Visible());
      EXPECT_EQ(InputName->Text1[0].Text(), c.hero);  // the texts stay as typed
      EXPECT_FALSE(Shared.GameStarted);
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(Shared.GameStarted);
      EXPECT_FALSE(InputName.Loaded());
    }
    TearDown();
  }
}

TEST_F(NameEntryTest, AcceptedNamesAreStoredTrimmedAndPadded) {
  Enter("  Tom ", "\xE3\x80\x80" "ミア");
  EXPECT_EQ(Game.HeroName[0], "Tom     ");
  EXPECT_EQ(Game.HeroName[1], "ミア      ");
  EXPECT_FALSE(Main->m11.Enabled());
  EXPECT_FALSE(Main->Command1.Visible());
}

TEST_F(NameEntryTest, CancelLeavesTheTitleAndAFreshNewGame) {
  platform::Form::SetModalDriver([](platform::Form&) {
    InputName->Text1[0].setText("Tom");
    InputName->CancelButton.Press();
  });
  Main->Show();
  Game.Round = 3;  // a previewed save
  Main->Command1.Press();
  EXPECT_FALSE(Shared.GameStarted);
  EXPECT_EQ(Game.Round, 1);  // the activation reset the game state
  EXPECT_TRUE(Main->Command1.Visible());
  EXPECT_TRUE(Main->IsActive());
  // Opened again, the boxes are empty.
  platform::Form::SetModalDriver([](platform::Form& f) {
    EXPECT_EQ(InputName->Text1[0].Text(), "");
    f.Unload();
  });
  Main->Command1.Press();
}

}  // namespace
