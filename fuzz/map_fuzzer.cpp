// A map screen, then the field on it: the hero placed by the file's own
// bytes, field ticks and a few steps each way. A last byte of 0xFE or 0xFF
// puts a folder or a FIFO in the screen's place.
#include <cstdint>

#include "core/CharAct.h"
#include "fuzz/FuzzGame.h"
#include "platform/Dispatch.h"
#include "platform/Form.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("Mapdata/map3-3.dat", data, size, true);
  fuzz::Choices choices(data, size);
  fuzz::Session game(choices);
  try {
    if (!game.Start()) return 0;
    game.StartGameAt(3, 3, (1 + choices.Pick(28)) * 16 + 8, (1 + choices.Pick(14)) * 16 + 8);
    game.Tick(2);
    for (int key : {platform::KeyUp, platform::KeyRight, platform::KeyDown, platform::KeyLeft}) {
      game.Walk(key, 1 + choices.Pick(12));
      game.Settle();
    }
  } catch (const platform::ProgramEnded&) {
  }
  return 0;
}
