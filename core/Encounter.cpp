// Random encounters, the boss spots, and the switch to the battle window.
#include <cmath>

#include "battle/Battle.h"
#include "core/CharAct.h"
#include "core/Main.h"
#include "core/Sound.h"
#include "core/State.h"
#include "platform/Random.h"

namespace {
constexpr int EncounterRange = 150;
constexpr int EncounterHit = 100;
}  // namespace

namespace CharAct {

void RollEncounter() {
  platform::Randomize();
  float r = platform::Rnd();
  Shared.EncounterRoll = static_cast<std::int16_t>(std::floor(static_cast<double>(r) * EncounterRange));
  if (Shared.EncounterRoll == EncounterHit && !Shared.InSubMap && !Shared.InCave) {
    StartBattle();
    return;
  }
  bool onSpotX = Shared.HeroX >= 224 && Shared.HeroX <= 240;
  // Only rounds 1 to 3 have a round boss: in any other round (a damaged
  // save's) nobody waits at the spot.
  bool roundBossRound = Game.Round >= 1 && Game.Round <= 3;
  if (Shared.MapCol == 4 && Shared.MapRow == 1 && onSpotX && Shared.HeroY <= 116 && roundBossRound) {
    Shared.BossEvent = true;
    StartBattle();
    return;
  }
  if (Shared.InCave && onSpotX && Shared.HeroY <= 48) StartBattle();
}

void StartBattle() {
  OpenBattleSounds();
  Main->Timer1.setEnabled(false);
  Battle->Show();
  Main->Hide();
  Battle->Timer2.setEnabled(true);
}

}  // namespace CharAct
