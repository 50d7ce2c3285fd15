/*
 * Drives the main window through a GameTest fixture and checks what start-up, the title menus,
 * quitting, activation and clicks on the menu bar leave behind. Each test first calls
 * StartProgram, which shows Main. The state it checks lives in Main's controls and timers, in
 * Shared, and in two fixture logs: boxes, the message boxes shown, and commands, the sound
 * commands sent. Answer sets the reply to the next message box, so it must come before the choice
 * that asks. Tests that need a game in progress set Shared.GameStarted, and OpeningDone where
 * needed, by hand and then call Form_Activate.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <fstream>

#include "battle/Battle.h"
#include "core/Main.h"
#include "core/Pictures.h"
#include "core/State.h"
#include "platform/Dispatch.h"
#include "platform/Files.h"
#include "screens/Load.h"
#include "tests/support/GameTest.h"
#include "tests/support/Input.h"

namespace {

class MainTest : public GameTest {
 protected:
  // What the program does at start-up.
  void StartProgram() { Main->Show(); }
};

TEST_F(MainTest, StartsIntoTheTitleScreen) {
  StartProgram();
  EXPECT_EQ(Main->Caption(), "Lanternfield");
  EXPECT_EQ(Main->ContainerWidget()->size(), QSize(496, 303));
  EXPECT_TRUE(Main->IsActive());
  // All four title labels must be showing. Order in the list does not matter, since each is
  // checked alone.
  for (auto* label : {&Main->Label1, &Main->Label3, &Main->Label4, &Main->Label2}) EXPECT_TRUE(label->Visible());
  EXPECT_EQ(Main->Label1.Caption(), "Lanternfield");
  EXPECT_EQ(Main->Label3.Caption(), "- Lanternfield -");
  EXPECT_FALSE(Main->Label2.Caption().empty());
  EXPECT_TRUE(Main->Command1.Reachable());
  EXPECT_EQ(Main->Command1.Caption(), "始めから");
  EXPECT_FALSE(Main->Picture5.Visible());
  EXPECT_FALSE(Main->Picture6.Visible());
  EXPECT_FALSE(Main->Timer1.Enabled());
  EXPECT_FALSE(Main->Timer2.Enabled());
  EXPECT_FALSE(Main->Timer3.Enabled());
  // No game is running yet, and the hero already holds his start position of 192, 96 before any
  // game begins.
  EXPECT_FALSE(Shared.GameStarted);
  EXPECT_EQ(Shared.HeroX, 192);
  EXPECT_EQ(Shared.HeroY, 96);
}

TEST_F(MainTest, OnlyLoadAndQuitCanBeChosenAtTheTitle) {
  StartProgram();
  struct Case {
    platform::Menu* item;
    bool usable;
  };
  auto& m = *Main;
  for (Case c : {Case{&m.m1, true}, Case{&m.m11, true}, Case{&m.m12, false}, Case{&m.m14, true},
                 Case{&m.m2, false}, Case{&m.m21, true}, Case{&m.m22, true}, Case{&m.m3, false},
                 Case{&m.m32, true}, Case{&m.m33, true}, Case{&m.m35, true}}) {
    SCOPED_TRACE(c.item->Caption());
    EXPECT_EQ(c.item->Enabled(), c.usable);
  }
  // An item of a switched-off menu cannot be chosen even though it is on.
  EXPECT_FALSE(m.m21.Choose());
  EXPECT_FALSE(m.m12.Choose());
}

TEST_F(MainTest, StartUpFillsTablesOpensTheItemsAndLoadsTheBattleHidden) {
  StartProgram();
  // Start-up loads the battle window but keeps it hidden, with its timer already set to a 15 ms
  // interval.
  EXPECT_TRUE(Battle.Loaded());
  EXPECT_FALSE(Battle->Visible());
  EXPECT_EQ(Battle->Timer1.Interval(), 15);
  EXPECT_EQ(Shared.WazaName[9], "奥義･真魔神斬");
  EXPECT_EQ(Shared.MagicMP[7], 60);
  // Index 9 is the last filled technique name, so index 10 must be empty.
  EXPECT_EQ(Shared.WazaName[10], "");
  EXPECT_FALSE(Shared.StoryText[0].empty());
  // Filling the tables and opening the item file shows no message box.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MainTest, TheTitleArtIsStretchedTo480By320) {
  StartProgram();
  QImage art = LoadPicture(pictures::Title);
  const QImage& view = Main->Picture1.Image();
  // Main shows the art 1.5 times wider and 2 times taller. For example, art pixel (100, 50) must
  // appear at view pixel (150, 100), and (318, 151) at (477, 302).
  for (auto [x, y] : {std::pair{0, 0}, {100, 50}, {318, 151}, {212, 107}}) {
    EXPECT_EQ(view.pixel(x * 3 / 2, y * 2), art.pixel(x, y)) << x << "," << y;
  }
}

TEST_F(MainTest, QuitConfirmedClosesEverySoundInOrderAndEnds) {
  StartProgram();
  // The reply is queued before the choice because the question is asked inside Choose.
  Answer(platform::vbOK);
  // Confirming ends the program by throwing ProgramEnded out of Choose, so the test catches it
  // here.
  EXPECT_THROW(Main->m14.Choose(), platform::ProgramEnded);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "終了しますか？");
  EXPECT_EQ(boxes[0].title, "ゲームの終了");
  EXPECT_EQ(boxes[0].buttons, platform::MsgButtons::OKCancel);
  // Expected close order: bgm1 to bgm8, then snd1 to snd10, which makes 18 commands and nothing
  // else.
  std::vector<std::string> expected;
  for (int i = 1; i <= 8; ++i) expected.push_back("close bgm" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) expected.push_back("close snd" + std::to_string(i));
  EXPECT_EQ(commands, expected);
}

TEST_F(MainTest, QuitCancelledStartsTheFieldTimerWhateverRanBefore) {
  StartProgram();
  // Timer2 is switched on first to show that cancelling leaves it running.
  Main->Timer2.setEnabled(true);  // a field message is showing
  Answer(platform::vbCancel);
  // After a cancel, Choose returns normally, Timer1 is switched on even at the title, and no sound
  // is closed.
  EXPECT_TRUE(Main->m14.Choose());
  EXPECT_TRUE(Main->Timer1.Enabled());
  EXPECT_TRUE(Main->Timer2.Enabled());
  EXPECT_TRUE(commands.empty());
}

TEST_F(MainTest, TheCloseBoxAsksTheSameQuestion) {
  StartProgram();
  Answer(platform::vbCancel);
  // The window's close box leads to the same OK/Cancel question as the quit item. Cancel keeps the
  // test running.
  Main->Form_CloseBox();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "終了しますか？");
}

TEST_F(MainTest, OpeningAMenuStopsTheHeroButKeepsHeldKeys) {
  StartProgram();
  // MoveLeft stands for a step in progress, and HeldUp and LastHeldKey for keys the player is
  // holding.
  Shared.MoveLeft = true;
  Shared.HeldUp = true;
  Main->LastHeldKey = 1;
  EXPECT_TRUE(Main->m1.Open());
  EXPECT_FALSE(Shared.MoveLeft);
  // Opening the menu clears the pending step and LastHeldKey, but HeldUp survives, so the held key
  // works again once the menu closes.
  EXPECT_EQ(Main->LastHeldKey, 0);
  EXPECT_TRUE(Shared.HeldUp);
}

TEST_F(MainTest, FirstActivationOfAGameShowsTheStatusBarAndStartsTheOpening) {
  // A program folder whose screen 3-3 holds the numbers 1, 2, 3, ... in
  // column order.
  QTemporaryDir dir;
  // Item.dat is copied in as well, because start-up without it ends the program (see
  // AMissingItemTableIsReportedAndEndsTheProgram).
  QDir(dir.path()).mkdir("Mapdata");
  QFile::copy(QString::fromStdString(GameDir() + "/Item.dat"), dir.filePath("Item.dat"));
  {
    std::ofstream map(dir.filePath("Mapdata/map3-3.dat").toStdString());
    // Writes 480 numbers, 16 to a line: a comma follows each, except every 16th, which ends its
    // line.
    for (int i = 1; i <= 480; ++i) map << i << (i % 16 ? "," : "\n");
  }
  platform::SetProgramFolder(dir.path().toStdString());
  StartProgram();
  // Activation only sets up a game when GameStarted is set, so it is set here before
  // Form_Activate.
  Shared.GameStarted = true;  // as the name entry's OK leaves it
  Main->Form_Activate();
  EXPECT_FALSE(Main->Label1.Visible());
  EXPECT_FALSE(Main->Label4.Visible());
  EXPECT_TRUE(Main->Picture6.Visible());
  // The status bar shows HP and MP as current/maximum for each of two heroes.
  EXPECT_EQ(Main->Label5[0].Caption(), "HP ：120/120");
  EXPECT_EQ(Main->Label5[1].Caption(), "MP ：10/10");
  EXPECT_EQ(Main->Label5[2].Caption(), "HP ：80/80");
  EXPECT_EQ(Main->Label5[3].Caption(), "MP ：30/30");
  // The opening dialogue runs on Timer3, and the field timer Timer1 stays off until it ends.
  EXPECT_TRUE(Main->Timer3.Enabled());
  EXPECT_FALSE(Main->Timer1.Enabled());
  for (auto* m : {&Main->m1, &Main->m11, &Main->m12, &Main->m2, &Main->m3}) EXPECT_FALSE(m->Enabled());
  // The first index moves on every 16 numbers, so MapTile[a][b] holds a*16 + b + 1. For example,
  // [29][15] gives 29*16 + 16 = 480, and [30][16] lies past the file, so it stays 0.
  EXPECT_EQ(Shared.MapTile[0][0], 1);  // screen 3-3 was read, column by column
  EXPECT_EQ(Shared.MapTile[0][15], 16);
  EXPECT_EQ(Shared.MapTile[1][0], 17);
  EXPECT_EQ(Shared.MapTile[29][15], 480);
  EXPECT_EQ(Shared.MapTile[30][16], 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MainTest, ActivationChoosesTheFieldOrADialogueAndTheSaveItem) {
  struct Case {
    const char* what;
    bool inSubMap, bossEvent, inCave, finalBeaten;
    bool field, dialogue, save, file;
  };
  // Each row gives the flags set before activation and then the expected states of Timer1, Timer3,
  // m12 and m1.
  const Case cases[] = {
      {"field outdoors", false, false, false, false, true, false, true, true},
      {"inside a building", true, false, false, false, true, false, false, true},
      {"after a round boss", false, true, false, false, false, true, false, false},
      {"in the cave", false, false, true, false, true, false, false, true},
      {"after the last boss", false, false, true, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp is run again for each case, so no window, timer or flag carries over from the case
    // before.
    SetUp();
    StartProgram();
    Shared.GameStarted = true;
    Shared.OpeningDone = true;
    Shared.InSubMap = c.inSubMap;
    Shared.BossEvent = c.bossEvent;
    Shared.InCave = c.inCave;
    Shared.FinalBossBeaten = c.finalBeaten;
    Main->Form_Activate();
    EXPECT_EQ(Main->Timer1.Enabled(), c.field);
    EXPECT_EQ(Main->Timer3.Enabled(), c.dialogue);
    EXPECT_EQ(Main->m12.Enabled(), c.save);
    EXPECT_EQ(Main->m1.Enabled(), c.file);
    EXPECT_FALSE(Main->m11.Enabled());
  }
}

TEST_F(MainTest, AMissingItemTableIsReportedAndEndsTheProgram) {
  QTemporaryDir empty;
  platform::SetProgramFolder(empty.path().toStdString());
  // With no Item.dat, start-up shows one box that names the file and then ends the program.
  EXPECT_THROW(StartProgram(), platform::ProgramEnded);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Item.dat"), std::string::npos);
}

TEST_F(MainTest, WindowItemsStopTheFieldAndShowTheirWindow) {
  StartProgram();
  Shared.GameStarted = true;
  Shared.OpeningDone = true;
  Main->Form_Activate();
  ASSERT_TRUE(Main->Timer1.Enabled());
  // m35 turns the field timer off, and Main stops being the active window because the item's
  // window now has focus.
  EXPECT_TRUE(Main->m35.Choose());
  EXPECT_FALSE(Main->Timer1.Enabled());
  EXPECT_FALSE(Main->IsActive());
}

// The menus under the player's mouse, as Qt's menu bar takes the clicks:
// opening "ファイル" stops the hero, and "ロード" in it shows the load window;
// a menu switched off opens nothing.
TEST_F(MainTest, TheMenusOpenAndChooseUnderThePlayersMouse) {
  StartProgram();
  QMenuBar* bar = Main->MenuBar();
  const auto named = [](const QList<QAction*>& actions, const char* caption) -> QAction* {
    for (QAction* a : actions)
      if (a->text() == QString::fromUtf8(caption)) return a;
    return nullptr;
  };
  QAction* file = named(bar->actions(), "ファイル");
  QAction* items = named(bar->actions(), "アイテム");
  ASSERT_TRUE(file && file->menu() && items && items->menu());

  Shared.MoveLeft = true;
  input::Click(bar, bar->actionGeometry(file).center());
  // The click only takes effect once Qt has handled its events, so the checks below wait for
  // processEvents.
  QApplication::processEvents();
  QMenu* fileMenu = file->menu();
  ASSERT_TRUE(fileMenu->isVisible());
  EXPECT_FALSE(Shared.MoveLeft);
  QAction* load = named(fileMenu->actions(), "ロード");
  ASSERT_NE(load, nullptr);
  input::Click(fileMenu, fileMenu->actionGeometry(load).center());
  QApplication::processEvents();
  EXPECT_FALSE(fileMenu->isVisible());
  EXPECT_TRUE(Load->Visible());
  // The load window is unloaded so that it does not stay open for the click that follows.
  Load.Unload();

  // At the title "アイテム" is switched off.
  input::Click(bar, bar->actionGeometry(items).center());
  QApplication::processEvents();
  // A menu that is switched off does not open its popup when clicked.
  EXPECT_FALSE(items->menu()->isVisible());
}

}  // namespace
