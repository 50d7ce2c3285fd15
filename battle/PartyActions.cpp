// The party's five actions, one step per battle tick: the character steps
// forward, the effect plays, the numbers float over the targets, the
// character steps back, and the closing tick applies the result and hands
// the turn over. Also the floating numbers, which the enemies' attacks share.
#include <array>
#include <cmath>
#include <cstdint>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Random.h"

namespace {

// The phases of an action by tick. A plain attack floats its number during
// its effect and is over at tick 30; the others at tick 50.
constexpr std::int32_t StepForwardEnd = 5;   // ticks below: stepping forward
constexpr std::int32_t EffectEnd = 25;       // ticks below: the effect
constexpr std::int32_t AttackStepBackEnd = 30;
constexpr std::int32_t FloatEnd = 45;        // ticks below: the floating numbers
constexpr std::int32_t StepBackEnd = 50;
constexpr std::int32_t FirstEffectTick = 6;
constexpr std::int32_t RedrawTick = 26;

// Each floating phase starts one tick after its start value S and runs ten
// steps: the number rises 25 pixels and falls back.
constexpr std::int32_t AttackFloatStart = 5;
constexpr std::int32_t SkillFloatStart = 25;
constexpr std::int32_t EnemyFloatStart = 15;
constexpr std::int32_t SpecialFloatStart = 35;

// Where the floating numbers rest: over enemy slots 1 to 5, then by the hero
// and the heroine.
constexpr int EnemyLabelRestTop[] = {144, 224, 144, 224, 192};
constexpr int PartyLabelRestTop[] = {184, 240};

const QColor White(255, 255, 255);
const QColor Green(0, 255, 0);

std::size_t At(int i) { return static_cast<std::size_t>(i); }

int Skill() { return Battle->List1.ListIndex(); }

// Each step moves the number by (tick - S) - 10 pixels. It is placed from its
// resting top rather than moved from where it stands, so an action cut short
// by an escape leaves no number out of place for the next one.
void Float(platform::Label& label, int restTop, std::int32_t start) {
  const int j = (Shared.BattleTick - start - 1) / 2;  // steps taken before this one
  const int rise = (j + 1) * (j - 9);                 // sum of the steps up to this one
  label.Move(label.Left(), restTop + rise);
}

void FloatOverEnemy(int slot, std::int32_t start) {
  auto& label = Battle->Label15[At(slot - 1)];
  label.setVisible(true);
  Float(label, EnemyLabelRestTop[slot - 1], start);
}

void FloatByCharacter(int c, std::int32_t start) {
  auto& label = Battle->Label16[At(c)];
  label.setVisible(true);
  Float(label, PartyLabelRestTop[c], start);
}

void HideEnemyLabel(int slot) {
  if (slot >= 1 && slot <= BigEnemySlot) Battle->Label15[At(slot - 1)].setVisible(false);
}

// A cell of the effect sheet drawn masked: its mask (192 pixels to the right)
// ORed in, then the cell ANDed over it.
void DrawEffectCell(int sx, int sy, int x, int y, int w, int h) {
  auto& b = *Battle;
  platform::StretchBlt(b.Picture1, x, y, w, h, b.Picture8, sx + 192, sy, 24, 24, platform::SRCPAINT);
  platform::StretchBlt(b.Picture1, x, y, w, h, b.Picture8, sx, sy, 24, 24, platform::SRCAND);
}

// The hit picture over the target of a plain attack.
void DrawHitPicture(int T) {
  if (BigEnemyBattle()) {
    DrawEffectCell(144, 24, 110, 170, 48, 48);
  } else {
    DrawEffectCell(144, 24, (T / 3 + T) * 30 + 20, T % 2 == 1 ? 110 : 200, 48, 48);
  }
}

// Six sparkles over the item's receiver, each at a fresh random place.
void DrawSparkles(int c) {
  for (int i = 0; i < 6; ++i) {
    const int x = static_cast<int>(std::floor(platform::Rnd() * 58.0 + 355));
    const int y = static_cast<int>(std::floor(platform::Rnd() * 54.0 + (c * 54 + 130)));
    DrawEffectCell(24, 0, x, y, 24, 24);
  }
}

// The technique's or spell's cost, paid as it starts; the tab shows it at once.
void PayCost(int c, const std::array<std::int16_t, 11>& costs) {
  Game.MP[At(c)] = static_cast<std::int16_t>(Game.MP[At(c)] - costs[At(Skill() - 1)]);
  BattleAction::RefreshPartyStatus();
}

// The closing tick of an action on the enemies.
void CloseEnemyAction() {
  BattleAction::DamageEnemies();
  BattleAction::NextTurn();
  BattleAction::RedrawEnemies();
  BattleAction::DrawPartyHome();
  BattleAction::CheckVictory();
}

// Ticks 26 to 44 of a technique or spell on the enemies: the effect wiped,
// both characters drawn, the numbers floating.
void FloatAfterEffect(std::int32_t tick) {
  if (tick == RedrawTick) {
    BattleAction::RedrawScene(BattleAction::PartyPose::Acting);
  } else {
    BattleAction::DrawPartyActing();
  }
  BattleAction::AnimateDamageLabels();
}

}  // namespace

namespace BattleAction {

void AttackAction() {
  auto& b = *Battle;
  const std::int32_t tick = Shared.BattleTick;
  if (tick < StepForwardEnd) {
    DrawCharStepForward(tick);
  } else if (tick < EffectEnd) {
    if (tick == FirstEffectTick) {
      Sound::Play("snd2");
      DrawTargetHit();
    }
    AnimateDamageLabels();
  } else if (tick < AttackStepBackEnd) {
    RedrawEnemies();
    // The big enemy's number shows in slot 5's label while the list says 1.
    HideEnemyLabel(b.List2.ListIndex());
    HideEnemyLabel(BigEnemySlot);
    DrawCharStepBack(tick);
  } else {
    CloseEnemyAction();
  }
  b.Picture1.Refresh();
}

void WazaAttackAction() {
  auto& b = *Battle;
  const std::int32_t tick = Shared.BattleTick;
  if (tick == 2) PayCost(Hero, Shared.WazaMP);
  if (tick < StepForwardEnd) {
    DrawCharStepForward(tick);
  } else if (tick < EffectEnd) {
    WazaAction::ShowWazaEffect(static_cast<std::int16_t>(tick), static_cast<std::int16_t>(Skill()));
  } else if (tick < FloatEnd) {
    FloatAfterEffect(tick);
  } else if (tick < StepBackEnd) {
    b.Picture9.setVisible(false);
    HideEnemyLabel(b.List2.ListIndex());
    HideEnemyLabel(BigEnemySlot);
    DrawCharStepBack(tick);
  } else {
    CloseEnemyAction();
  }
  b.Picture1.Refresh();
}

void MagicAttackAction() {
  auto& b = *Battle;
  const std::int32_t tick = Shared.BattleTick;
  if (tick == 2) PayCost(Heroine, Shared.MagicMP);
  if (tick < StepForwardEnd) {
    DrawCharStepForward(tick);
  } else if (tick < EffectEnd) {
    if (tick == FirstEffectTick) DrawEnemyFlash();
    MagicAction::ShowMagicEffect(static_cast<std::int16_t>(tick), static_cast<std::int16_t>(Skill()));
  } else if (tick < FloatEnd) {
    FloatAfterEffect(tick);
  } else if (tick < StepBackEnd) {
    b.Picture9.setVisible(false);
    const int count = Shared.EnemyCount;
    for (int s = 1; s <= count; ++s) HideEnemyLabel(s);
    HideEnemyLabel(BigEnemySlot);
    DrawCharStepBack(tick);
  } else {
    CloseEnemyAction();
  }
  b.Picture1.Refresh();
}

void MagicHealAction() {
  auto& b = *Battle;
  const std::int32_t tick = Shared.BattleTick;
  if (tick == 2) PayCost(Heroine, Shared.MagicMP);
  if (tick < StepForwardEnd) {
    DrawCharStepForward(tick);
  } else if (tick < EffectEnd) {
    MagicAction::ShowMagicEffect(static_cast<std::int16_t>(tick), static_cast<std::int16_t>(Skill()));
  } else if (tick < FloatEnd) {
    if (tick == RedrawTick) DrawPartyHome();
    AnimateDamageLabels();
  } else if (tick < StepBackEnd) {
    DrawCharStepBack(tick);
    b.Label16[0].setVisible(false);
    b.Label16[1].setVisible(false);
    b.Picture9.setVisible(false);
  } else {
    RefreshPartyStatus();
    NextTurn();
    b.Label16[0].setForeColor(White);
    b.Label16[1].setForeColor(White);
    DrawPartyHome();
  }
  b.Picture1.Refresh();
}

void ItemAction() {
  auto& b = *Battle;
  platform::Randomize();
  const std::int32_t tick = Shared.BattleTick;
  const int receiver = b.List4.ListIndex() - 1;
  if (tick < StepForwardEnd) {
    DrawCharStepForward(tick);
  } else if (tick < EffectEnd) {
    if (tick == FirstEffectTick) Sound::Play("snd5");
    DrawSparkles(receiver);
  } else if (tick < FloatEnd) {
    if (tick == RedrawTick) DrawPartyHome();
    AnimateDamageLabels();
  } else if (tick < StepBackEnd) {
    DrawCharStepBack(tick);
    b.Label16[0].setVisible(false);
    b.Label16[1].setVisible(false);
    b.Picture9.setVisible(false);
  } else {
    NextTurn();
    b.Label16[At(receiver)].setForeColor(White);
    DrawPartyHome();
  }
  b.Picture1.Refresh();
}

void AnimateDamageLabels() {
  auto& b = *Battle;
  int T = b.List2.ListIndex();
  if (BigEnemyBattle()) T = BigEnemySlot;
  switch (Shared.BattleMode) {
    case ModeAttack:
      DrawHitPicture(T);
      FloatOverEnemy(T, AttackFloatStart);
      break;
    case ModeWaza:
      FloatOverEnemy(T, SkillFloatStart);
      break;
    case ModeMagic:
      if (!BigEnemyBattle() && Skill() > 3) {
        const int count = Shared.EnemyCount;
        for (int s = 1; s <= count; ++s)
          if (Shared.EnemyAlive[At(s - 1)]) FloatOverEnemy(s, SkillFloatStart);
      } else {
        FloatOverEnemy(T, SkillFloatStart);
      }
      break;
    case ModeEnemyAttack:
      FloatByCharacter(Shared.EnemyTargetDraw % 2, EnemyFloatStart);
      break;
    case ModeHealMagic:
      for (int c : {Hero, Heroine}) b.Label16[At(c)].setForeColor(Green);
      for (int c : {Hero, Heroine}) FloatByCharacter(c, SkillFloatStart);
      break;
    case ModeItem: {
      const int c = b.List4.ListIndex() - 1;
      b.Label16[At(c)].setForeColor(Green);
      // An item that had left the bag by its impact shows no number.
      if (b.ChosenItem != 0) FloatByCharacter(c, SkillFloatStart);
      break;
    }
    case ModeBossAttack:
    case ModeLastBossAttack:
      FloatByCharacter(Hero, SpecialFloatStart);
      FloatByCharacter(Heroine, SpecialFloatStart);
      break;
    default:
      break;
  }
  CalcActionResult();
}

}  // namespace BattleAction
