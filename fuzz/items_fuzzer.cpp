// An item table, then the equipment and item screens of a game whose bag
// holds items picked by the table's own bytes.
#include <cstdint>

#include "core/GameState.h"
#include "core/State.h"
#include "fuzz/FuzzGame.h"
#include "platform/Dispatch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("Item.dat", data, size);
  fuzz::Choices choices(data, size);
  fuzz::Session game(choices);
  try {
    if (!game.Start()) return 0;
    game.StartGameAt(3, 3, 192, 96);
    // A bag of items from the table, some slots empty, the count kept true.
    std::int16_t count = 0;
    for (std::size_t slot = 0; slot < 20; ++slot) {
      int pick = choices.Pick(64);
      Game.Inventory[slot] = pick >= 56 ? EmptySlot : static_cast<std::int16_t>(pick);
      if (Game.Inventory[slot] != EmptySlot) ++count;
    }
    Game.ItemCount = count;
    game.PlayEquipment();
    game.PlayItems();
    game.PlayStatus();
    game.PlayEquipment();
  } catch (const platform::ProgramEnded&) {
  }
  return 0;
}
