#pragma once
// The battle's shared procedures: the party's actions, the drawing of the
// scene, the enemies' attacks, and the technique and spell effects.
#include <cstdint>

namespace BattleAction {
// Turn order.
void NextTurn();
// The party's action sequences, one step per battle tick.
void AttackAction();
void WazaAttackAction();
void MagicAttackAction();
void MagicHealAction();
void ItemAction();
void AnimateDamageLabels();
// Results.
void CalcActionResult();
// The bag slot holding the chosen battle item: the slot it was chosen from
// while it still holds it, else the first that does; -1 once it has left
// the bag.
int FindChosenItem();
// Damage, victory, proficiency.
void DamageEnemies();
void CheckEnemyDefeated(std::int16_t slot);
void DamageParty();
void RefreshPartyStatus();
// A character marked down whose hit points are above 0 (healed from the
// item-use window beside the battle) stands again, with its name on its tab.
void StandHealed();
void CheckVictory();
void GainSkillProficiency(std::int16_t c);
// Drawing the scene.
void DrawBattleBackground();
// The background put back where an effect drew over it, the enemies drawn
// again and the party in its pose, as the three drawn one after another.
enum class PartyPose { Home, Acting };
void RedrawScene(PartyPose pose);
void RestoreBackgroundCells(std::int16_t col, std::int16_t row, std::int16_t cols, std::int16_t rows);
void DrawPartyHome();
void DrawCharStepForward(std::int32_t tick);
void DrawPartyActing();
void DrawCharStepBack(std::int32_t tick);
void DrawTargetHit();
void DrawCharHit();
void DrawEnemies();
void DrawEnemyFlash();
void DrawRoundBoss();
void DrawLastBoss();
void DrawBigMonster();
void RedrawEnemies();
}  // namespace BattleAction

namespace EnemyAta {
void NormalEnemyAttack();
void BossFlameAttack();
void LastBossAttack();
void EndEnemyAttack();
[[noreturn]] void GameOver();
}  // namespace EnemyAta

namespace MagicAction {
void ShowMagicEffect(std::int16_t frame, std::int16_t spell);
void SetMagicTargetPos();
void DrawFireBreath(std::int16_t frame);
void DrawAbsoluteZero(std::int16_t frame);
void DrawRefresh(std::int16_t frame);
void DrawEarthquake(std::int16_t frame);
void DrawThunderDescent(std::int16_t frame);
void DrawSunPresenter(std::int16_t frame);
void DrawDarkPressure(std::int16_t frame);
void DrawHealingWind(std::int16_t frame);
void DrawAtomicBomb(std::int16_t frame);
void DrawGeoSplit(std::int16_t frame);
}  // namespace MagicAction

namespace WazaAction {
void ShowWazaEffect(std::int16_t frame, std::int16_t technique);
void SetWazaTargetPos();
void DrawFlameDanceSword(std::int16_t frame);
void DrawIceRockSword(std::int16_t frame);
void DrawPowerBreak(std::int16_t frame);
void DrawEarthSword(std::int16_t frame);
void DrawThunderSlash(std::int16_t frame);
void DrawCleave(std::int16_t frame);
void DrawDarkSlash(std::int16_t frame);
void DrawCircleSlash(std::int16_t frame);
void DrawDeathblow(std::int16_t frame);
void DrawTrueDemonSlash(std::int16_t frame);
}  // namespace WazaAction
