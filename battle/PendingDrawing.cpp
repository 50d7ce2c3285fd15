// Placeholders while the scene drawing and the technique and spell effects
// are being written; each goes as its real one lands.
#include "battle/BattleModules.h"

namespace BattleAction {
void DrawBattleBackground() {}
void RestoreBackgroundCells(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void DrawPartyHome() {}
void DrawCharStepForward(std::int32_t) {}
void DrawPartyActing() {}
void DrawCharStepBack(std::int32_t) {}
void DrawTargetHit() {}
void DrawCharHit() {}
void DrawEnemies() {}
void DrawEnemyFlash() {}
void DrawRoundBoss() {}
void DrawLastBoss() {}
void DrawBigMonster() {}
void RedrawEnemies() {}
}  // namespace BattleAction

namespace MagicAction {
void ShowMagicEffect(std::int16_t, std::int16_t) {}
}  // namespace MagicAction

namespace WazaAction {
void ShowWazaEffect(std::int16_t, std::int16_t) {}
}  // namespace WazaAction
