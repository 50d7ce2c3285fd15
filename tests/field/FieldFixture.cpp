/*
 * Gives each test a program folder of its own in a temporary directory: SetUp makes an empty
 * Mapdata folder, copies the item table, links the pictures and points the platform there, and
 * WriteMap then writes screens into it. Time moves only when Tick advances the platform clock, and
 * input goes through the main window's key and click entry points.
 */
#include "tests/field/FieldFixture.h"

#include <QDir>
#include <QFile>
#include <fstream>

#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Files.h"

void FieldTest::SetUp() {
  GameTest::SetUp();
  QDir(dir.path()).mkdir("Mapdata");
  QFile::copy(QString::fromStdString(GameDir() + "/Item.dat"), dir.filePath("Item.dat"));
  QFile::link(QString::fromStdString(GameDir() + "/Pictures"), dir.filePath("Pictures"));
  platform::SetProgramFolder(dir.path().toStdString());
}

void FieldTest::WriteMap(const std::string& file, int fill, const std::map<std::pair<int, int>, int>& tiles) {
  std::ofstream out(dir.filePath(QString::fromStdString("Mapdata/" + file)).toStdString());
  // Each written line is one column c, holding rows 0 to 15; an override at (12, 6) is the seventh
  // value of the thirteenth line.
  for (int c = 0; c < 30; ++c) {
    for (int r = 0; r < 16; ++r) {
      auto it = tiles.find({c, r});
      out << (it != tiles.end() ? it->second : fill) << (r == 15 ? "\n" : ",");
    }
  }
}

void FieldTest::StartGameAt(int col, int row, int x, int y) {
  Main->Show();
  // Set before the activation, so that Form_Activate finds a started game past its opening.
  Shared.GameStarted = true;
  Shared.OpeningDone = true;
  Shared.MapCol = static_cast<std::int16_t>(col);
  Shared.MapRow = static_cast<std::int16_t>(row);
  Shared.HeroX = static_cast<std::int16_t>(x);
  Shared.HeroY = static_cast<std::int16_t>(y);
  Main->Form_Activate();
}

void FieldTest::Tick(int n) { platform::Clock::Advance(static_cast<std::int64_t>(platform::TimerResolutionMs) * n); }

void FieldTest::Press(int key) { Main->DeliverKey(key, true); }

void FieldTest::Release(int key) { Main->DeliverKey(key, false); }

void FieldTest::ClickView() { Main->Picture1.ClickAt(300, 200); }
