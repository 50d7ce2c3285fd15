// The enemies' side of a turn, one step per battle tick: the ordinary
// attack on one character, the round boss's flame and the last boss's
// attack on both, and the end of the game when both are down.
#include <cmath>
#include <cstdint>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/Sound.h"
#include "core/State.h"
#include "platform/Dispatch.h"
#include "platform/MsgBox.h"
#include "platform/Random.h"

namespace {

// The phases of an attack by tick: the plate (or a pause) below 15, the
// effect to 34, a special attack's floating numbers to 54, then the close.
constexpr std::int32_t PlateEnd = 15;
constexpr std::int32_t EffectEnd = 35;
constexpr std::int32_t FloatEnd = 55;
constexpr std::int32_t StrikeTick = 16;
constexpr std::int32_t RedrawTick = 36;
constexpr std::int32_t OrdinaryCloseTick = 36;
constexpr std::int32_t SpecialCloseTick = 56;

// The effect sheet's cells and where their masks are.
constexpr int MaskOffset = 192;
constexpr int FlameX = 96, FlameY = 96;
constexpr int SparkX = 24, SparkY = 72;

// Draws a 24 x 24 cell of the effect sheet masked, stretched to w x h.
void DrawEffectCell(int sx, int sy, int x, int y, int w, int h) {
  auto& b = *Battle;
  platform::StretchBlt(b.Picture1, x, y, w, h, b.Picture8, sx + MaskOffset, sy, 24, 24, platform::SRCPAINT);
  platform::StretchBlt(b.Picture1, x, y, w, h, b.Picture8, sx, sy, 24, 24, platform::SRCAND);
}

int DrawFloor(double scale, double offset) {
  return static_cast<int>(std::floor(static_cast<double>(platform::Rnd()) * scale + offset));
}

// What every tick of an attack does first: a fresh seed, and the command
// buttons off while the enemies act.
void BeginTick() {
  platform::Randomize();
  auto& b = *Battle;
  b.Command1.setEnabled(false);
  b.Command2.setEnabled(false);
  b.Command3.setEnabled(false);
  b.Command4.setEnabled(false);
}

void ShowPlate(const char* name) {
  Battle->Picture13.setVisible(true);
  Battle->Label24.setCaption(name);
}

// The close of an attack: the numbers and the plate away, one attack fewer,
// and the turn order decides what follows (possibly the end of the game).
void CloseAttack(std::int32_t closeTick) {
  auto& b = *Battle;
  b.Picture13.setVisible(false);
  b.Label16[0].setVisible(false);
  b.Label16[1].setVisible(false);
  if (Shared.BattleTick == closeTick) Shared.EnemyAttacksLeft = static_cast<std::int16_t>(Shared.EnemyAttacksLeft - 1);
  EnemyAta::EndEnemyAttack();
}

}  // namespace

namespace EnemyAta {

void NormalEnemyAttack() {
  BeginTick();
  const std::int32_t t = Shared.BattleTick;
  if (t < PlateEnd) {
    // A short pause before the blow.
  } else if (t < EffectEnd) {
    if (t == StrikeTick) {
      Sound::Play("snd9");
      // Fainted characters can be picked too.
      Shared.EnemyTargetDraw = static_cast<std::int16_t>(DrawFloor(10, 0));
      BattleAction::DrawCharHit();
    }
    BattleAction::AnimateDamageLabels();
  } else {
    BattleAction::DrawPartyHome();
    BattleAction::DamageParty();
    CloseAttack(OrdinaryCloseTick);
  }
  Battle->Picture1.Refresh();
}

void BossFlameAttack() {
  BeginTick();
  const std::int32_t t = Shared.BattleTick;
  if (t < PlateEnd) {
    ShowPlate("獄　炎");
  } else if (t < EffectEnd) {
    if (t == StrikeTick) Sound::Play("snd3");
    // One flame a tick, never erased: a column of fire rising over the party.
    const int x = static_cast<int>(std::nearbyint(355 + 10 * std::cos(static_cast<double>(t))));
    const int y = 246 - 20 * (t - 15);
    DrawEffectCell(FlameX, FlameY, x, y, 72, 72);
  } else if (t < FloatEnd) {
    if (t == RedrawTick) BattleAction::RedrawScene(BattleAction::PartyPose::Home);
    BattleAction::AnimateDamageLabels();
  } else {
    Battle->Picture13.setVisible(false);
    BattleAction::DamageParty();
    CloseAttack(SpecialCloseTick);
  }
  Battle->Picture1.Refresh();
}

void LastBossAttack() {
  BeginTick();
  auto& b = *Battle;
  const std::int32_t t = Shared.BattleTick;
  if (t < PlateEnd) {
    ShowPlate("デス･スプリート");
  } else if (t < EffectEnd) {
    Sound::Play("snd4");
    // The view shakes by 20 twips, down on every other tick and back up on
    // the next, so it rests where it began once the effect is over.
    const float shake = (t / 2) % 2 == 0 ? 20.0f : -20.0f;
    b.Picture1.setTopTwips(b.Picture1.TopTwips() + shake);
    // A band that grows 8 pixels a tick and turns from red towards magenta.
    const int u = t - 10;
    b.Picture1.BoxFilled(0, 146 - 4 * u, 432, 146 + 4 * u, QColor(255, 0, 10 * u));
    for (int i = 0; i <= 10; ++i) {
      const int x = DrawFloor(200, 230);
      const int y = DrawFloor(230, 50);
      const int size = DrawFloor(48, 24);
      DrawEffectCell(SparkX, SparkY, x, y, size, size);
    }
  } else if (t < FloatEnd) {
    if (t == RedrawTick) BattleAction::RedrawScene(BattleAction::PartyPose::Home);
    BattleAction::AnimateDamageLabels();
  } else {
    BattleAction::DamageParty();
    CloseAttack(SpecialCloseTick);
  }
  b.Picture1.Refresh();
}

void GameOver() {
  Battle->Timer1.setEnabled(false);
  Sound::CloseAllOnGameOverOrEnding();
  platform::MsgBox("全滅しました。", platform::MsgButtons::OK, "GAME OVER");
  platform::EndProgram();
}

}  // namespace EnemyAta
