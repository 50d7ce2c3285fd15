// A saved game, then what a player does after loading it: the field drawn,
// a few steps, the chests, scrolls and spring of the world, the dragon's
// spot, the status pages and the menu screens, a battle played with every
// command, and a save over the same slot. Bytes past the 540-byte record
// (the game keeps them) steer the choices.
#include <cstdint>

#include "core/CharAct.h"
#include "core/GameState.h"
#include "fuzz/FuzzGame.h"
#include "platform/Dispatch.h"
#include "platform/Form.h"
#include "platform/Random.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("Fuzz.sav", data, size);
  fuzz::Choices choices;
  if (size > SaveRecordSize) choices = fuzz::Choices(data + SaveRecordSize, size - SaveRecordSize);
  fuzz::Session game(choices);
  try {
    if (!game.Start() || !game.LoadFrom("Fuzz.sav")) return 0;
    game.Tick(3);
    game.Settle();
    for (int key : {platform::KeyUp, platform::KeyRight, platform::KeyDown, platform::KeyLeft}) {
      if (!game.FieldFree()) return 0;  // a battle or scene that never ends: nothing more a player can do
      game.Walk(key, 1 + choices.Pick(8));
      game.Settle();
    }
    if (!game.FieldFree()) return 0;
    game.VisitMenus();
    game.VisitSpots();
    if (!game.FieldFree()) return 0;
    // A battle of the round the save is in, its monsters picked by the choices.
    game.StartGameAt(3, 3, 192, 96);
    platform::ScriptDraws({choices.Pick(100) / 100.0f, choices.Pick(100) / 100.0f}, choices.Pick(100) / 100.0f);
    platform::Dispatch([] { CharAct::StartBattle(); });
    game.PlayBattle();
    game.Settle();
    if (game.FieldFree()) game.SaveTo("Fuzz.sav");
  } catch (const platform::ProgramEnded&) {
    // The game ended itself (game over, or a refused file): a normal ending.
  }
  return 0;
}
