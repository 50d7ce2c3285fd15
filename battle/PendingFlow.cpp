// Placeholders while the party's actions, the results, the enemies' attacks
// and the victory are being written; each goes as its real one lands.
#include "battle/BattleModules.h"

namespace BattleAction {
void AttackAction() {}
void WazaAttackAction() {}
void MagicAttackAction() {}
void MagicHealAction() {}
void ItemAction() {}
void AnimateDamageLabels() {}
void CalcActionResult() {}
void DamageEnemies() {}
void CheckEnemyDefeated(std::int16_t) {}
void DamageParty() {}
void RefreshPartyStatus() {}
void CheckVictory() {}
void GainSkillProficiency(std::int16_t) {}
}  // namespace BattleAction

namespace EnemyAta {
void NormalEnemyAttack() {}
void BossFlameAttack() {}
void LastBossAttack() {}
void GameOver() { throw 0; }
}  // namespace EnemyAta
