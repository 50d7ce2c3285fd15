#include "core/InputName.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

#include "core/GameState.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Form.h"
#include "platform/Text.h"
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

// Every character whose Shift-JIS form reads back as another character.
std::vector<std::string> ChangedByShiftJis() {
  std::vector<std::string> changed;
  for (char32_t cp = 1; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string one = QString::fromUcs4(&cp, 1).toStdString();
    const std::string kept = platform::Cp932Kept(one);
    if (!kept.empty() && kept != one) changed.push_back(one);
  }
  return changed;
}

void Type(platform::TextBox& box, const std::string& text) {
  auto* edit = static_cast<QLineEdit*>(box.Widget());
  edit->setFocus();
  for (char32_t cp : QString::fromStdString(text).toUcs4()) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&cp, 1));
    QApplication::sendEvent(edit, &press);
  }
}

void Paste(platform::TextBox& box, const std::string& text) {
  QApplication::clipboard()->setText(QString::fromStdString(text));
  static_cast<QLineEdit*>(box.Widget())->paste();
}

// A name is kept as its Shift-JIS bytes. Where a character's bytes read back
// as another character, the box puts that one in as it is typed or pasted,
// so two names that look different never load back the same.
TEST_F(NameEntryTest, TheBoxesShowEveryNameAsASaveGivesItBack) {
  const std::vector<std::string> changed = ChangedByShiftJis();
  const std::pair<const char*, const char*> known[] = {
      {"〜", "～"}, {"−", "－"}, {"¥", "\\"}, {"—", "―"}};
  for (const auto& [typed, kept] : known) EXPECT_EQ(platform::Cp932Kept(typed), kept) << typed;
  ASSERT_GE(changed.size(), std::size(known));
  WriteMap("map3-3.dat");
  platform::Form::SetModalDriver([&](platform::Form&) {
    for (const std::string& c : changed) {
      SCOPED_TRACE(c);
      for (int i : {0, 1}) {
        auto& box = InputName->Text1[static_cast<std::size_t>(i)];
        box.setText("A");
        if (i == 0) Type(box, c); else Paste(box, c);
        const std::string shown = box.Text();
        ASSERT_EQ(shown, "A" + platform::Cp932Kept(c));
        // What shows is what the name field gives back.
        EXPECT_EQ(platform::UnpackField(platform::PackField(shown, NameLength), NameLength),
                  platform::FixedText(shown, NameLength));
      }
    }
    InputName->Text1[0].setText("");
    InputName->Text1[1].setText("");
    Type(InputName->Text1[0], "ア〜");
    Paste(InputName->Text1[1], "ア～");
    InputName->OKButton.Press();
  });
  Main->Show();
  Main->Command1.Press();
  // The two look alike in the boxes, so they are refused as the same name;
  // an honest pair goes through and comes back from a save as it showed.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "同じ名前です。");
  EXPECT_EQ(InputName->Text1[0].Text(), "ア～");
  platform::Form::SetModalDriver(nullptr);
  InputName->Text1[0].setText("");
  InputName->Text1[1].setText("");
  Type(InputName->Text1[0], "A−");
  Paste(InputName->Text1[1], "B¥C—");
  EXPECT_EQ(InputName->Text1[0].Text(), "A－");
  EXPECT_EQ(InputName->Text1[1].Text(), "B\\C―");
  ASSERT_TRUE(InputName->OKButton.Press());
  ASSERT_TRUE(Shared.GameStarted);
  const SaveRecord saved = PackGameState(Game);
  const GameState loaded = UnpackGameState(std::span<const std::uint8_t, SaveRecordSize>(saved.data(), SaveRecordSize));
  EXPECT_EQ(loaded.HeroName[0], platform::FixedText("A－", NameLength));
  EXPECT_EQ(loaded.HeroName[1], platform::FixedText("B\\C―", NameLength));
}

}  // namespace
