#pragma once
// A program folder of the test's own: the real item table and pictures, and
// map screens the test writes, so that walking can be tested on known ground.
#include <QTemporaryDir>
#include <map>
#include <string>
#include <utility>

#include "tests/support/GameTest.h"

class FieldTest : public GameTest {
 protected:
  static constexpr int Grass = 7;  // walkable
  static constexpr int Wall = 1;   // blocks

  void SetUp() override;

  // Writes Mapdata/<file>: every tile `fill` but the (col, row) overrides.
  void WriteMap(const std::string& file, int fill = Grass, const std::map<std::pair<int, int>, int>& tiles = {});
  // The program started, a game running on screen (col, row) with the hero at
  // (x, y) after the main window's activation; the opening is over.
  void StartGameAt(int col, int row, int x, int y);
  // Field ticks of the platform's timer resolution.
  void Tick(int n = 1);
  void Press(int key);
  void Release(int key);
  // A click on the field view.
  void ClickView();

  QTemporaryDir dir;
};
