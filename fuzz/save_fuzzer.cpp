// A saved game, then one thing a player does after loading it, picked by
// the bytes past the 540-byte record (the game keeps them): a few steps
// each way, a menu screen, a chest, scroll, spring or the dragon's spot, a
// battle played with every command, or a save over the same slot. Each
// input is short, so the fuzzer tries many; together they cover the game.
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
    switch (choices.Pick(5)) {
      case 0:
        for (int key : {platform::KeyUp, platform::KeyRight, platform::KeyDown, platform::KeyLeft}) {
          game.Walk(key, 1 + choices.Pick(8));
          game.Settle();
        }
        break;
      case 1: game.VisitMenu(); break;
      case 2: game.VisitSpot(); break;
      case 3:
        // A battle of the round the save is in, its monsters picked by the choices.
        game.StartGameAt(3, 3, 192, 96);
        platform::ScriptDraws({choices.Pick(100) / 100.0f, choices.Pick(100) / 100.0f}, choices.Pick(100) / 100.0f);
        platform::Dispatch([] { CharAct::StartBattle(); });
        game.Settle();
        break;
      default: game.SaveTo("Fuzz.sav"); break;
    }
    game.Settle();
  } catch (const platform::ProgramEnded&) {
    // The game ended itself (game over, or a refused file): a normal ending.
  }
  return 0;
}
