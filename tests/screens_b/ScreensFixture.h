#pragma once
// A game running on the field, with the equipment and item windows one menu
// choice away.
#include <initializer_list>
#include <string>

#include "core/GameState.h"
#include "core/Main.h"
#include "tests/field/FieldFixture.h"

class ScreensTest : public FieldTest {
 protected:
  void SetUp() override;
  // Runs before the program starts, while the item table is still closed.
  virtual void BeforeStart() {}
  // Rewrites record n of the test's own "Item.dat".
  void WriteItem(int n, const std::string& name, int kind, int value);

  // Bag slots from 0 on; the rest empty. ItemCount follows.
  void Bag(std::initializer_list<int> items);
  // The item's name as the lists show it: 20 characters, blanks included.
  static std::string ListName(int item);
  static std::string Field20(const std::string& text);
};
