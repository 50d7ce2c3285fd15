/*
 * Tests the load window from the title screen. LoadTest writes two saves, A.sav and B.sav, whose
 * fields all differ from a new game. A click on a file reads it straight into the live state as a
 * preview and fills the summary labels. OK reads the file again and takes the game onto the field.
 * Closing the window instead resets the new-game fields. Other cases cover short, empty and
 * missing files, a file longer than a record, and a new game started while a preview is open. The
 * last one checks that a game saved and then loaded in a fresh run returns to the same screen and
 * foot point.
 */
#include <QFile>

#include "core/InputName.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Text.h"
#include "screens/Load.h"
#include "screens/Save.h"
#include "tests/field/FieldFixture.h"
#include "tests/screens_a/SaveFiles.h"

namespace {

// A saved game whose every field differs from a new game's.
GameState SavedGame(int round, const char* hero, const char* heroine) {
  GameState g;
  g.Round = static_cast<std::int16_t>(round);
  g.SavedX = 136;
  g.SavedY = 44;
  g.Reserved = 0x0505;
  for (auto& f : g.ChestFlags) f = False16;
  g.ChestIndex = 9;
  g.ScrollIndex = 2;
  g.SavedMapCol = 5;
  g.SavedMapRow = 1;
  g.HeroName = {platform::FixedText(hero, 8), platform::FixedText(heroine, 8), std::string(8, ' ')};
  g.Level = {12, 11, 0};
  g.HP = g.MaxHP = {400, 300, 0};
  g.MP = g.MaxMP = {50, 90, 0};
  g.Attack = g.BaseAttack = {40, 30, 0};
  g.Defense = g.BaseDefense = {20, 25, 0};
  g.Spirit = {10, 40, 0};
  for (auto& k : g.Proficiency) k = {33, 44, 0};
  for (auto* names : {&g.WeaponName, &g.ArmorName, &g.BookName})
    *names = {platform::FixedText("なし", 20), platform::FixedText("なし", 20), std::string(20, ' ')};
  g.ItemCount = 1;
  for (auto& s : g.Inventory) s = EmptySlot;
  g.Inventory[0] = 48;
  g.Exp = {20000, 19000, 0};
  g.StoryLine = 24;
  // The summary differs from the names and levels: the window shows it.
  g.SaveName = {platform::FixedText("記録一", 8), platform::FixedText("記録二", 8), std::string(8, ' ')};
  // The summary levels 13 and 14 differ from the live levels 12 and 11, so the labels show which
  // copy the window reads.
  g.SaveLevel = {13, 14, 0};
  // One more than the live round: for round 3 the window shows 4, proving it uses the summary
  // copy.
  g.SaveRound = static_cast<std::int16_t>(round + 1);
  return g;
}

// Writes the maps for screens 3-3 and 5-1 beside the two saves and leaves the title screen up.
// Each test opens the load window itself.
class LoadTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    WriteMap("map3-3.dat");
    WriteMap("map1-5.dat");
    WriteSave(dir, "A.sav", SavedGame(2, "アレン", "ミア"));
    WriteSave(dir, "B.sav", SavedGame(3, "Tom", "Ann"));
    Main->Show();  // the title screen
  }

  void OpenLoadWindow() { ASSERT_TRUE(Main->m11.Choose()); }

  // Looks a file up by its listed name, not by its position. ASSERT and FAIL end only this helper,
  // so a missing name is reported but the calling test goes on.
  void Click(const std::string& file) {
    for (int i = 0; i < Load->File1.ListCount(); ++i)
      if (Load->File1.List(i) == file) {
        ASSERT_TRUE(Load->File1.ClickLine(i));
        return;
      }
    FAIL() << file << " is not listed";
  }
};

// Before any click, the summary labels hold placeholders rather than values from the live game.
TEST_F(LoadTest, BuiltWithPlaceholderSummary) {
  OpenLoadWindow();
  EXPECT_EQ(Load->Caption(), "ファイルのロード");
  EXPECT_EQ(Load->Label1.Caption(), "ロードするファイルの選択");
  EXPECT_EQ(Load->OKButton.Caption(), "ロード");
  EXPECT_EQ(Load->Label4.Caption(), "ラウンド：１");
  EXPECT_EQ(Load->Label2[0].Caption(), "名前１");
  EXPECT_EQ(Load->Label2[1].Caption(), "名前２");
  EXPECT_EQ(Load->Label3[0].Caption(), "レベル：1");
  EXPECT_EQ(Load->Label3[1].Caption(), "レベル：1");
}

TEST_F(LoadTest, AClickPreviewsTheFileAndOKLoadsTheLastOneClicked) {
  OpenLoadWindow();
  Click("A.sav");
  EXPECT_EQ(Game, SavedGame(2, "アレン", "ミア"));  // the preview is the live state
  Click("B.sav");
  EXPECT_EQ(Game, SavedGame(3, "Tom", "Ann"));
  EXPECT_EQ(Load->Label4.Caption(), "ラウンド：4");  // the summary copy, not the live round
  EXPECT_EQ(Load->Label2[0].Caption(), "記録一     ");
  EXPECT_EQ(Load->Label2[1].Caption(), "記録二     ");
  EXPECT_EQ(Load->Label3[0].Caption(), "LV：13");
  EXPECT_EQ(Load->Label3[1].Caption(), "LV：14");

  Game.Round = 1;  // whatever happened to the preview, OK reads the file again
  ASSERT_TRUE(Load->OKButton.Press());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Game, SavedGame(3, "Tom", "Ann"));
  EXPECT_TRUE(Shared.GameStarted);
  EXPECT_TRUE(Shared.OpeningDone);
  EXPECT_EQ(Shared.MapCol, 5);
  EXPECT_EQ(Shared.MapRow, 1);
  EXPECT_EQ(Shared.HeroX, 136);
  EXPECT_EQ(Shared.HeroY, 44);
  // After a good load the window is unloaded. The title's start button and load menu item are off,
  // and the save menu item is on.
  EXPECT_FALSE(Load.Loaded());
  EXPECT_FALSE(Main->Command1.Visible());
  EXPECT_FALSE(Main->m11.Enabled());
  // The main window's activation takes the loaded game onto the field.
  EXPECT_TRUE(Main->IsActive());
  EXPECT_TRUE(Main->Picture6.Visible());
  EXPECT_EQ(Main->Label5[0].Caption(), "HP ：400/400");
  EXPECT_TRUE(Main->Timer1.Enabled());
  EXPECT_FALSE(Main->Timer3.Enabled());
  EXPECT_TRUE(Main->m12.Enabled());
}

TEST_F(LoadTest, ClosingAfterAPreviewGivesBackANewGame) {
  GameState startUp = Game;
  OpenLoadWindow();
  Click("A.sav");
  Load->Window()->close();  // the close box
  EXPECT_FALSE(Load.Loaded());
  EXPECT_FALSE(Shared.GameStarted);
  EXPECT_TRUE(Main->Command1.Visible());
  EXPECT_TRUE(Main->Label1.Visible());
  EXPECT_FALSE(Main->Picture6.Visible());
  // Every field a new game sets is back, proficiency included; the fields
  // that only a save writes, and the unused elements, keep the preview's.
  const GameState a = SavedGame(2, "アレン", "ミア");
  // Built from the start-up state, with only the fields the reset leaves alone copied from A.
  // Element 2 of the name lists and bag slot 20 are the unused elements.
  GameState expected = startUp;
  expected.Reserved = a.Reserved;
  expected.ScrollIndex = a.ScrollIndex;
  expected.SavedMapCol = a.SavedMapCol;
  expected.SavedMapRow = a.SavedMapRow;
  expected.HeroName = a.HeroName;
  expected.SaveName = a.SaveName;
  expected.SaveLevel = a.SaveLevel;
  expected.SaveRound = a.SaveRound;
  expected.WeaponName[2] = a.WeaponName[2];
  expected.ArmorName[2] = a.ArmorName[2];
  expected.BookName[2] = a.BookName[2];
  expected.Inventory[20] = a.Inventory[20];
  EXPECT_EQ(Game, expected);
  for (const auto& skill : Game.Proficiency)
    for (auto p : skill) EXPECT_EQ(p, 0);
}

TEST_F(LoadTest, ANewGameAfterAnAbandonedPreviewStartsWithNoProficiency) {
  OpenLoadWindow();
  Click("A.sav");
  Load->Window()->close();
  // Runs when the name window opens modally from Command1: it types both names and presses OK, as
  // a player would.
  platform::Form::SetModalDriver([](platform::Form&) {
    InputName->Text1[0].setText("Tom");
    InputName->Text1[1].setText("Ann");
    InputName->OKButton.Press();
  });
  Main->Command1.Press();
  ASSERT_TRUE(Shared.GameStarted);
  // Level 1 and heroine HP 80 are the new-game values, unlike A's 12 and 300.
  EXPECT_EQ(Game.Level[Hero], 1);
  EXPECT_EQ(Game.HP[Heroine], 80);
  EXPECT_EQ(Game.Round, 1);
  EXPECT_EQ(Game.HeroName[0], "Tom     ");
  for (const auto& skill : Game.Proficiency) EXPECT_EQ(skill[Hero] + skill[Heroine], 0);
}

// Here the preview is still open when the new game starts. Starting unloads the window, and none
// of A's proficiency leaks in.
TEST_F(LoadTest, ANewGameStartedWithAPreviewStillOpenStartsWithNoProficiency) {
  OpenLoadWindow();
  Click("A.sav");  // the preview stays open behind the title
  platform::Form::SetModalDriver([](platform::Form&) {
    InputName->Text1[0].setText("Tom");
    InputName->Text1[1].setText("Ann");
    InputName->OKButton.Press();
  });
  Main->Command1.Press();
  ASSERT_TRUE(Shared.GameStarted);
  EXPECT_FALSE(Load.Loaded());
  EXPECT_EQ(Game.Round, 1);
  for (const auto& skill : Game.Proficiency) EXPECT_EQ(skill[Hero] + skill[Heroine], 0);
}

// With both saves removed the list is empty, so OK can only warn. The window stays open and no
// game starts.
TEST_F(LoadTest, WithoutAChosenFileOnlyAsksForOne) {
  for (const char* f : {"A.sav", "B.sav"}) QFile::remove(QString::fromStdString(PathIn(dir, f)));
  OpenLoadWindow();
  EXPECT_EQ(Load->File1.ListCount(), 0);
  Load->OKButton.Press();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "ファイルを選択してください");
  EXPECT_EQ(boxes[0].title, "警告");
  EXPECT_FALSE(Shared.GameStarted);
  EXPECT_TRUE(Load->Visible());
}

TEST_F(LoadTest, ALongerFileIsReadUpToItsRecord) {
  std::vector<std::uint8_t> bytes = Packed(SavedGame(2, "アレン", "ミア"));
  // Padding to 700 bytes with 0xEE checks that only the leading record is read and that the file
  // is not touched.
  bytes.resize(700, 0xEE);
  WriteBytes(dir, "A.sav", bytes);
  OpenLoadWindow();
  Click("A.sav");
  Load->OKButton.Press();
  EXPECT_EQ(Game, SavedGame(2, "アレン", "ミア"));
  EXPECT_EQ(ReadBytes(dir, "A.sav"), bytes);  // loading writes nothing
}

TEST_F(LoadTest, AFileTooShortOrGoneIsReportedAndNothingIsRead) {
  struct Case {
    const char* what;
    void (*spoil)(const QTemporaryDir&);
  };
  const Case cases[] = {
      {"short", [](const QTemporaryDir& d) { WriteBytes(d, "B.sav", std::vector<std::uint8_t>(539, 1)); }},
      {"empty", [](const QTemporaryDir& d) { WriteBytes(d, "B.sav", {}); }},
      {"gone", [](const QTemporaryDir& d) { QFile::remove(QString::fromStdString(PathIn(d, "B.sav"))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh program and fresh files, so the fixture is torn down and set up
    // again by hand.
    TearDown();
    SetUp();
    OpenLoadWindow();
    Click("A.sav");
    // Spoiled after A's preview but before B is clicked, so the click under test is a failing one.
    c.spoil(dir);
    Click("B.sav");
    EXPECT_EQ(Game, SavedGame(2, "アレン", "ミア"));  // the last good preview stays
    // The failed click resets the summary to its placeholder, even though the live state keeps A's
    // values.
    EXPECT_EQ(Load->Label4.Caption(), "ラウンド：１");
    Load->OKButton.Press();
    // One warning comes from the failed click and one from OK, both with the same text.
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
      EXPECT_EQ(box.text, "このファイルは読み込めません。");
      EXPECT_EQ(box.title, "警告");
    }
    EXPECT_FALSE(Shared.GameStarted);
    EXPECT_TRUE(Load->Visible());
  }
}

// The load window stays open while a new game begins from the title. Starting unloads it, so a
// later OK cannot load over the new game.
TEST_F(LoadTest, ANewGameClosesAnOpenLoadWindowSoItCannotOverwriteIt) {
  OpenLoadWindow();
  platform::Form::SetModalDriver([](platform::Form&) {
    InputName->Text1[0].setText("Tom");
    InputName->Text1[1].setText("Ann");
    InputName->OKButton.Press();
  });
  Main->Command1.Press();  // "始めから" stays usable while the window is open
  ASSERT_TRUE(Shared.GameStarted);
  EXPECT_FALSE(Load.Loaded());
  EXPECT_EQ(Game.HeroName[0], "Tom     ");
  EXPECT_TRUE(boxes.empty());
}

// A game saved and loaded again in a later run of the program stands
// exactly where it was saved.
TEST_F(LoadTest, ASavedGameComesBackWhereTheHeroStood) {
  WriteMap("map2-4.dat");
  // StartGameAt puts the hero on screen 4-2 at (100, 60). The fields below are then set away from
  // new-game values, so the reload can be checked against them.
  StartGameAt(4, 2, 100, 60);
  Game.HeroName = {platform::FixedText("アレン", 8), platform::FixedText("Mia", 8), std::string(8, ' ')};
  Game.Level = {5, 4, 0};
  Game.Proficiency[0][Heroine] = 17;
  Game.Exp[Hero] = 4321;
  GameState played = Game;
  ASSERT_TRUE(Main->m12.Choose());
  Save->File1.ClickLine(0);  // A.sav
  Save->OKButton.Press();
  std::vector<std::uint8_t> saved = ReadBytes(dir, "A.sav");

  // Tearing down and setting up again stands for a fresh run of the program.
  TearDown();
  SetUp();  // the program starts again
  // SetUp has just rewritten A.sav from SavedGame, so the bytes the save produced are put back
  // before loading.
  WriteBytes(dir, "A.sav", saved);
  OpenLoadWindow();
  Click("A.sav");
  Load->OKButton.Press();
  // The position comes from the written save, not from the 5-1 and (136, 44) that SetUp's A.sav
  // held.
  EXPECT_EQ(Shared.MapCol, 4);
  EXPECT_EQ(Shared.MapRow, 2);
  EXPECT_EQ(Shared.HeroX, 100);
  EXPECT_EQ(Shared.HeroY, 60);
  EXPECT_EQ(Game.Level, played.Level);
  EXPECT_EQ(Game.Proficiency, played.Proficiency);
  EXPECT_EQ(Game.Exp, played.Exp);
  EXPECT_EQ(Game.HeroName, played.HeroName);
  EXPECT_TRUE(Main->Timer1.Enabled());
}

}  // namespace
