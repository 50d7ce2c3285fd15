// An item table, then one or two of the equipment, item and status screens
// of a game whose bag holds items picked by the table's own bytes. A last
// byte of 0xFE or 0xFF puts a folder or a FIFO in the table's place.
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
  fuzz::WriteFile("Item.dat", data, size, true);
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
    // One or two of the screens that read the table, in the order picked.
    for (int k = 0, screens = 1 + choices.Pick(2); k < screens; ++k) {
      switch (choices.Pick(3)) {
        case 0: game.PlayEquipment(); break;
        case 1: game.PlayItems(); break;
        default: game.PlayStatus(); break;
      }
    }
  } catch (const platform::ProgramEnded&) {
  }
  return 0;
}
