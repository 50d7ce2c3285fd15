/*
 * Checks API::InitGame three ways. It packs a new game into the same record that NewGameRecord
 * builds from field offsets alone. It leaves untouched every game and shared field it does not
 * set, and sets the ones it does. It loads the battle window hidden and stops the field timer. The
 * tests fix no call order among themselves, since the GameTest fixture sets up each one.
 */
#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "core/API.h"
#include "core/GameState.h"
#include "core/Main.h"
#include "core/State.h"
#include "tests/support/GameTest.h"

void PutLE16(SaveRecord& r, int offset, int v);

namespace {

class InitGameTest : public GameTest {};

// The record of a game saved right after a new game started, built from the
// field offsets alone.
SaveRecord NewGameRecord() {
  // Zero-initialised, so every field this function does not write packs as 0.
  SaveRecord r{};
  PutLE16(r, 0, 1);    // Round
  PutLE16(r, 2, 13);   // SavedX
  PutLE16(r, 4, 7);    // SavedY
  // Writes -1 into each of the first fifteen chest flags and first four scroll flags;
  // ChestFlags[14] reads back as True16 after InitGame in the next test.
  for (int k = 0; k < 15; ++k) PutLE16(r, 8 + 2 * k, -1);  // ChestFlags 0-14
  for (int k = 0; k < 4; ++k) PutLE16(r, 42 + 2 * k, -1);  // ScrollFlags 0-3
  const int hero[] = {1, 120, 10, 120, 10, 0, 0, 0, 8, 4, 8, 4, 1};
  const int heroine[] = {1, 80, 30, 80, 30, 0, 0, 0, 4, 6, 4, 6, 12};
  // Each of the 13 fields holds three 2-byte elements, so it spans 6 bytes: the hero at 82 + 6f,
  // the heroine 2 bytes on, and the third element left at 0.
  for (int f = 0; f < 13; ++f) {  // Level .. Spirit, three elements each from 82
    PutLE16(r, 82 + 6 * f, hero[f]);
    PutLE16(r, 84 + 6 * f, heroine[f]);
  }
  // Each of the three fields holds two 20-byte names, one per character at a stride of 20; the 4
  // bytes given are followed by 16 spaces.
  for (int field : {270, 330, 390}) {  // "なし" for both characters
    for (int c = 0; c < 2; ++c) {
      int at = field + 20 * c;
      r[at] = 0x82, r[at + 1] = 0xC8, r[at + 2] = 0x82, r[at + 3] = 0xB5;
      for (int i = 4; i < 20; ++i) r[at + i] = 0x20;
    }
  }
  PutLE16(r, 450, 3);  // ItemCount
  // The first three of the twenty slots hold item 47, matching ItemCount 3; the rest hold 99.
  for (int s = 0; s < 20; ++s) PutLE16(r, 452 + 2 * s, s < 3 ? 47 : 99);
  return r;
}

TEST_F(InitGameTest, ANewGamePacksToTheExpectedRecord) {
  API::InitGame();
  EXPECT_EQ(PackGameState(Game), NewGameRecord());
}

TEST_F(InitGameTest, KeepsWhatANewGameKeeps) {
  Main->Timer1.Interval();  // the program has started: both windows are loaded
  // Passing a default state through pack and unpack starts the test from values a record can hold.
  Game = UnpackGameState(PackGameState(GameState{}));
  // Each value set from here to HeroY lies outside what InitGame writes, such as ChestFlags[15]
  // past the fifteen it sets, and must survive the call unchanged.
  Game.Reserved = 77;
  Game.ScrollIndex = 2;
  Game.SavedMapCol = 5;
  Game.SavedMapRow = 4;
  Game.HeroName[0] = "Previewd";
  Game.SaveName[1] = "Saved   ";
  Game.SaveLevel[0] = 40;
  Game.SaveRound = 3;
  Game.ChestFlags[15] = 5;
  Game.ScrollFlags[4] = 6;
  Game.WazaLearned[10] = True16;
  Game.Inventory[20] = 12;
  Game.Proficiency[4][0] = 90;
  Game.Level[2] = 9;
  Shared.HeroX = 300;
  Shared.HeroY = 40;
  Shared.InCave = true;
  Shared.OpeningDone = true;
  Shared.FieldTick = 5;
  Shared.BattleTick = 9;
  // MoveUp must survive while HeldUp must be cleared, so the two look alike but test opposite
  // rules.
  Shared.MoveUp = true;
  Shared.HeldUp = true;
  Shared.EventDone = true;
  Shared.RecoveryDone = true;
  // MapCol 0 is a value InitGame is expected to overwrite, with 3.
  Shared.MapCol = 0;
  GameState before = Game;

  API::InitGame();

  EXPECT_EQ(Game.Reserved, 77);
  EXPECT_EQ(Game.ScrollIndex, 2);
  EXPECT_EQ(Game.SavedMapCol, 5);
  EXPECT_EQ(Game.SavedMapRow, 4);
  EXPECT_EQ(Game.HeroName, before.HeroName);
  EXPECT_EQ(Game.SaveName, before.SaveName);
  EXPECT_EQ(Game.SaveLevel, before.SaveLevel);
  EXPECT_EQ(Game.SaveRound, 3);
  EXPECT_EQ(Game.ChestFlags[15], 5);
  EXPECT_EQ(Game.ScrollFlags[4], 6);
  EXPECT_EQ(Game.WazaLearned[10], True16);
  EXPECT_EQ(Game.Inventory[20], 12);
  EXPECT_EQ(Game.Proficiency[4][0], 90);
  EXPECT_EQ(Game.Level[2], 9);
  EXPECT_EQ(Shared.HeroX, 300);
  EXPECT_EQ(Shared.HeroY, 40);
  EXPECT_TRUE(Shared.InCave);
  EXPECT_TRUE(Shared.OpeningDone);
  EXPECT_TRUE(Shared.MoveUp);
  EXPECT_EQ(Shared.FieldTick, 5);
  // ...and sets what it sets.
  EXPECT_EQ(Shared.BattleTick, 0);
  EXPECT_FALSE(Shared.HeldUp);
  EXPECT_FALSE(Shared.EventDone);
  EXPECT_FALSE(Shared.RecoveryDone);
  EXPECT_EQ(Shared.MapCol, 3);
  EXPECT_EQ(Shared.MapRow, 3);
  EXPECT_EQ(Game.Round, 1);
  EXPECT_EQ(Game.ChestFlags[14], True16);
}

TEST_F(InitGameTest, LoadsTheBattleWindowHiddenAndStopsTheField) {
  // The battle window is not loaded until InitGame loads it.
  EXPECT_FALSE(Battle.Loaded());
  // The field timer is turned on first so the test can see InitGame turn it off.
  Main->Timer1.setEnabled(true);
  API::InitGame();
  EXPECT_TRUE(Battle.Loaded());
  EXPECT_FALSE(Battle->Visible());
  EXPECT_EQ(Battle->Timer1.Interval(), 15);
  EXPECT_FALSE(Main->Timer1.Enabled());
}

}  // namespace
