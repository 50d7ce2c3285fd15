/*
 * Tests the save window opened from the field menu. SaveTest starts a game on screen 4-2 with the
 * hero at (100, 60) and puts an older save in Slot.sav. Expected() derives the record a save
 * should write from the live state: the summary fields plus the screen and foot point. Each case
 * picks a file, presses OK and answers the confirmation. It then compares the file's bytes with
 * Packed(Expected()) or Packed(OldSave) and checks whether the window closed and the field timer
 * resumed. Refusals, failed or interrupted writes, arrow-key choice and saving inside a building
 * are covered as well.
 */
#include <QFile>
#include <QListWidget>

#include "battle/Battle.h"
#include "core/CharAct.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Text.h"
#include "screens/Save.h"
#include "tests/field/FieldFixture.h"
#include "tests/screens_a/SaveFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Input.h"

namespace {

class SaveTest : public FieldTest {
 protected:
  // A game in progress on screen 4-2 with the hero at (100, 60), and a saved
  // game in Slot.sav that differs from it.
  void SetUp() override {
    FieldTest::SetUp();
    WriteMap("map2-4.dat");
    OldSave.Round = 1;
    OldSave.SaveName = {platform::FixedText("古い", 8), platform::FixedText("記録", 8), std::string(8, '\0')};
    WriteSave(dir, "Slot.sav", OldSave);
    StartGameAt(4, 2, 100, 60);
    // Round, names, levels, experience, one proficiency and one bag slot are changed, so the
    // written record can be told both from OldSave and from the state at start.
    Game.Round = 2;
    Game.HeroName = {platform::FixedText("アレン", 8), platform::FixedText("Mia", 8), std::string(8, '\0')};
    Game.Level = {7, 6, 0};
    Game.Exp = {1234, 999, 0};
    Game.Proficiency[3][Hero] = 42;
    Game.Inventory[5] = 12;
  }

  // The menu item "保存", as the player chooses it.
  void OpenSaveWindow() { ASSERT_TRUE(Main->m12.Choose()); }

  // Gives -1 when Slot.sav is not listed.
  int SlotLine() {
    for (int i = 0; i < Save->File1.ListCount(); ++i)
      if (Save->File1.List(i) == "Slot.sav") return i;
    return -1;
  }

  // The record the save should write: the live state with its summary and
  // the hero's screen and foot point.
  GameState Expected() {
    // Starts from the live state, so only the fields a save fills in need setting. Round 2, levels
    // 7 and 6, and screen 4-2 at (100, 60) mirror SetUp.
    GameState g = Game;
    g.SaveRound = 2;
    g.SaveName[0] = g.HeroName[0];
    g.SaveName[1] = g.HeroName[1];
    g.SaveLevel[0] = 7;
    g.SaveLevel[1] = 6;
    g.SavedMapCol = 4;
    g.SavedMapRow = 2;
    g.SavedX = 100;
    g.SavedY = 60;
    return g;
  }

  GameState OldSave;
};

TEST_F(SaveTest, ShowsTheLiveGameAndListsOnlySavedGames) {
  WriteBytes(dir, "notes.txt", {1, 2, 3});
  // A file that is not a save is dropped, while an upper-case .SAV extension is still listed.
  WriteBytes(dir, "UPPER.SAV", std::vector<std::uint8_t>(540, 0));
  OpenSaveWindow();
  EXPECT_TRUE(Save->Visible());
  EXPECT_FALSE(Main->Timer1.Enabled());  // the menu stopped the field
  EXPECT_EQ(Save->Caption(), "ファイルのセーブ");
  EXPECT_EQ(Save->Label1.Caption(), "セーブするファイルの選択");
  EXPECT_EQ(Save->OKButton.Caption(), "セーブ");
  EXPECT_EQ(Save->Label4.Caption(), "ラウンド：2");
  EXPECT_EQ(Save->Label2[0].Caption(), "アレン     ");
  EXPECT_EQ(Save->Label2[1].Caption(), "Mia     ");
  EXPECT_EQ(Save->Label3[0].Caption(), "LV：7");
  EXPECT_EQ(Save->Label3[1].Caption(), "LV：6");
  ASSERT_EQ(Save->File1.ListCount(), 2);
  EXPECT_EQ(Save->File1.List(0), "Slot.sav");
  EXPECT_EQ(Save->File1.List(1), "UPPER.SAV");
  // No line is preselected, so OK right after opening has no file.
  EXPECT_EQ(Save->File1.ListIndex(), -1);
}

TEST_F(SaveTest, YesWritesTheWholeGameAndClosesTheWindow) {
  OpenSaveWindow();
  ASSERT_TRUE(Save->File1.ClickLine(SlotLine()));
  ASSERT_TRUE(Save->OKButton.Press());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "よろしいですか？");
  EXPECT_EQ(boxes[0].title, "ゲームのセーブ");
  EXPECT_EQ(boxes[0].buttons, platform::MsgButtons::YesNo);
  // Unless a test answers otherwise, the confirmation is taken as yes, and the file then holds
  // exactly the packed Expected record.
  EXPECT_EQ(ReadBytes(dir, "Slot.sav"), Packed(Expected()));
  EXPECT_EQ(Game, Expected());
  EXPECT_FALSE(Save.Loaded());
  EXPECT_TRUE(Main->Timer1.Enabled());
  EXPECT_TRUE(Main->IsActive());
}

TEST_F(SaveTest, NoWritesNothingAndTheNextOKAsksAgain) {
  OpenSaveWindow();
  ASSERT_TRUE(Save->File1.ClickLine(SlotLine()));
  // The No applies to this press only: the second OK below gets the default answer and writes.
  Answer(platform::vbNo);
  Save->OKButton.Press();
  EXPECT_EQ(ReadBytes(dir, "Slot.sav"), Packed(OldSave));
  EXPECT_TRUE(Save->Visible());
  EXPECT_FALSE(Main->Timer1.Enabled());
  Save->OKButton.Press();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "よろしいですか？");
  EXPECT_EQ(ReadBytes(dir, "Slot.sav"), Packed(Expected()));
}

TEST_F(SaveTest, WithoutAChosenFileOnlyAsksForOne) {
  QFile::remove(QString::fromStdString(PathIn(dir, "Slot.sav")));
  OpenSaveWindow();
  EXPECT_EQ(Save->File1.ListCount(), 0);
  // Each press warns again, and neither press creates a file.
  for (int i = 0; i < 2; ++i) Save->OKButton.Press();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, "ファイルを選択してください");
    EXPECT_EQ(box.title, "警告");
    EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
  }
  EXPECT_TRUE(Save->Visible());
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.sav"}).isEmpty());  // nothing created
}

TEST_F(SaveTest, ALongerFileKeepsWhatFollowsTheRecord) {
  std::vector<std::uint8_t> bytes = Packed(OldSave);
  for (int i = 0; i < 60; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  WriteBytes(dir, "Slot.sav", bytes);
  OpenSaveWindow();
  Save->File1.ClickLine(SlotLine());
  Save->OKButton.Press();
  std::vector<std::uint8_t> expected = Packed(Expected());
  // The appended tail after the record must survive; only the record's own bytes are rewritten.
  expected.insert(expected.end(), bytes.begin() + 540, bytes.end());
  EXPECT_EQ(ReadBytes(dir, "Slot.sav"), expected);
}

TEST_F(SaveTest, AFileGoneIsNotCreatedAgain) {
  for (bool goneBeforeTheClick : {true, false}) {
    SCOPED_TRACE(goneBeforeTheClick ? "gone since the list was filled" : "gone after it was chosen");
    // Each pass rebuilds the game and Slot.sav, and tears down at its end.
    SetUp();
    OpenSaveWindow();
    if (goneBeforeTheClick) QFile::remove(QString::fromStdString(PathIn(dir, "Slot.sav")));
    ASSERT_TRUE(Save->File1.ClickLine(SlotLine()));
    if (!goneBeforeTheClick) QFile::remove(QString::fromStdString(PathIn(dir, "Slot.sav")));
    Save->OKButton.Press();
    // The first box is the confirmation, the second the write error.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "ファイルに書き込めません。");
    EXPECT_EQ(boxes[1].title, "警告");
    // Whichever way the removal and the click are ordered, no new Slot.sav is left behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathIn(dir, "Slot.sav"))));
    EXPECT_TRUE(Save->Visible());
    TearDown();
  }
}

TEST_F(SaveTest, AWriteThatFailsHalfWayLeavesTheOldSaveWhole) {
  OpenSaveWindow();
  ASSERT_TRUE(Save->File1.ClickLine(SlotLine()));
  // Hidden files are included, so a temporary file left by the failed write would show up as a
  // difference.
  const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  {
    FileSizeLimit limit(100);  // no file may grow past 100 bytes meanwhile
    Save->OKButton.Press();
  }
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "ファイルに書き込めません。");
  EXPECT_EQ(ReadBytes(dir, "Slot.sav"), Packed(OldSave));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);  // nothing left behind
  EXPECT_TRUE(Save->Visible());
  // Once the disk takes it again, the next OK writes the game.
  Save->OKButton.Press();
  EXPECT_EQ(ReadBytes(dir, "Slot.sav"), Packed(Expected()));
  EXPECT_FALSE(Save.Loaded());
}

TEST_F(SaveTest, EveryOpeningShowsTheGameAsItIsThen) {
  OpenSaveWindow();
  Save->File1.ClickLine(SlotLine());
  Save->Window()->close();  // the close box
  EXPECT_FALSE(Save.Loaded());
  EXPECT_TRUE(Main->Timer1.Enabled());
  EXPECT_EQ(ReadBytes(dir, "Slot.sav"), Packed(OldSave));
  // Changed while the window is closed. The next opening must show these values, not those from
  // the first opening.
  Game.Round = 3;
  Game.Level = {9, 8, 0};
  Game.HeroName[1] = platform::FixedText("ミア", 8);
  OpenSaveWindow();
  EXPECT_EQ(Save->Label4.Caption(), "ラウンド：3");
  EXPECT_EQ(Save->Label2[1].Caption(), "ミア      ");
  EXPECT_EQ(Save->Label3[0].Caption(), "LV：9");
  EXPECT_EQ(Save->Label3[1].Caption(), "LV：8");
  // The earlier click does not survive the close.
  EXPECT_EQ(Save->File1.ListIndex(), -1);
}

TEST_F(SaveTest, InsideABuildingTheScreenOutsideAndTheFootPointAreSaved) {
  Shared.InSubMap = true;  // the hero stands at (100, 60) of an interior entered from 4-2
  OpenSaveWindow();
  Save->File1.ClickLine(SlotLine());
  Save->OKButton.Press();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "よろしいですか？");
  // The record is the same as outdoors: screen 4-2 and (100, 60), the point the hero stands at.
  EXPECT_EQ(ReadBytes(dir, "Slot.sav"), Packed(Expected()));
}

// The save window is modeless and may stay open while the player walks on;
// a game saved where it could not be taken up again is refused.
TEST_F(SaveTest, RefusedWhereTheGameCouldNotComeBackAsItWas) {
  struct Case {
    const char* what;
    void (*place)();
    const char* message;
  };
  const Case cases[] = {
      {"in the cave", [] { Shared.InCave = true; }, "ここではセーブできません。"},
      {"during a story scene", [] { Main->Timer3.setEnabled(true); }, "今はセーブできません。"},
      {"during a battle", [] { CharAct::StartBattle(); }, "今はセーブできません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    OpenSaveWindow();
    Save->File1.ClickLine(SlotLine());
    // Applied after the file is chosen, since the window can stay open while the game moves on.
    c.place();
    Save->OKButton.Press();
    // Only the refusal appears. No confirmation is asked, and the file keeps OldSave.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].title, "警告");
    EXPECT_EQ(ReadBytes(dir, "Slot.sav"), Packed(OldSave));
    EXPECT_TRUE(Save->Visible());
  }
}

// The file the save writes is the one the list highlights, however the
// player moved there.
TEST_F(SaveTest, TheArrowKeysChooseTheFileThatIsWritten) {
  // Slot.sav is removed so the list holds just the three new saves.
  QFile::remove(QString::fromStdString(PathIn(dir, "Slot.sav")));
  for (const char* name : {"Save1.sav", "Save2.sav", "Save3.sav"}) WriteSave(dir, name, OldSave);
  OpenSaveWindow();
  auto* files = static_cast<QListWidget*>(Save->File1.Widget());
  ASSERT_EQ(Save->File1.List(0), "Save1.sav");
  // A mouse click selects the first row, and the two Down presses move the highlight with no
  // further click. OK must write the highlighted file.
  input::Click(files->viewport(), files->visualItemRect(files->item(0)).center());
  input::Key(files, Qt::Key_Down);
  input::Key(files, Qt::Key_Down);
  ASSERT_EQ(files->currentRow(), 2);  // Save3.sav is highlighted
  ASSERT_TRUE(Save->OKButton.Press());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "よろしいですか？");
  EXPECT_EQ(ReadBytes(dir, "Save3.sav"), Packed(Expected()));
  EXPECT_EQ(ReadBytes(dir, "Save1.sav"), Packed(OldSave));
  EXPECT_EQ(ReadBytes(dir, "Save2.sav"), Packed(OldSave));
}

}  // namespace
