#pragma once
// A game on the field, then a battle started as an encounter starts it.
#include <vector>

#include "tests/field/FieldFixture.h"

class BattleTest : public FieldTest {
 protected:
  // Round, kind of battle, and the two draws of the set-up (the kind of the
  // round, the number of enemies), then the battle begins.
  void StartBattle(int round, float kindDraw, float countDraw, bool boss = false, bool cave = false);
  // A draw that picks whole number n out of range (n + 0.5) / range.
  static float Pick(int n, int range) { return (static_cast<float>(n) + 0.5f) / static_cast<float>(range); }
};
