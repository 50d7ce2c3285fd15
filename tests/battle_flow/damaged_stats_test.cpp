// Statistics that only a damaged save holds (an attack, level or spirit
// below 1): the party's blows never raise an enemy's hit points and the
// enemies' blows never raise the party's. A weak blow of a played game on a
// strong defence still heals: the victory tests pin that with the damage.
#include <cstdint>
#include <functional>

#include "battle/Battle.h"
#include "core/State.h"
#include "tests/battle_flow/BattleFixture.h"

namespace {

using DamagedStatsTest = BattleTest;

constexpr int KindHP = 280;  // kind 3 of round 1: defence 10

TEST_F(DamagedStatsTest, APartyBlowNeverRaisesTheEnemysHitPoints) {
  enum Blow { HeroAttack, HeroineAttack, Technique, Spell };
  struct Case {
    const char* what;
    std::function<void()> damage;  // the damaged statistics, set before the battle
    Blow blow;
    float r;
  };
  auto strike = [this](Blow blow) {
    if (blow == HeroineAttack || blow == Spell) {
      ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
    }
    if (blow == Technique) Waza(1, 1);
    if (blow == Spell) Magic(1, 1);
    if (blow == HeroAttack || blow == HeroineAttack) Attack(1);
    RunUntilIdle();
  };
  const Case cases[] = {
      {"attack 0: 0 - 20 + 0", [] { Game.BaseAttack[Hero] = 0; }, HeroAttack, 0.0f},
      {"attack -1: -10 - 20 + 4", [] { Game.BaseAttack[Hero] = -1; }, HeroAttack, 0.99f},
      {"the heroine's attack -1 from a weapon of -5", [] { Game.EquipAttack[Heroine] = -5; }, HeroineAttack, 0.5f},
      {"level -100 with attack 8: 80 - 20 - 495", [] { Game.Level[Hero] = -100; }, HeroAttack, 0.99f},
      {"technique 1 with spirit -256",
       [] {
         Game.Spirit[Hero] = -256;
         Game.WazaLearned[0] = True16;
       },
       Technique, 0.0f},
      {"technique 1 with attack -1",
       [] {
         Game.BaseAttack[Hero] = -1;
         Game.WazaLearned[0] = True16;
       },
       Technique, 0.0f},
      {"spell 1 with spirit -256: (10 - 128) x 8",
       [] {
         Game.Spirit[Heroine] = -256;
         Game.MagicLearned[0] = True16;
       },
       Spell, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The enemies cannot fell the party in the turns played here.
    Game.MaxHP[Hero] = Game.HP[Hero] = Game.MaxHP[Heroine] = Game.HP[Heroine] = 2000;
    Game.MaxMP[Hero] = Game.MP[Hero] = Game.MaxMP[Heroine] = Game.MP[Heroine] = 200;
    c.damage();
    StartBattle(1, 3, 1);
    DrawAlways(c.r);
    for (int turn = 0; turn < 3; ++turn) {
      SCOPED_TRACE(turn);
      const std::int32_t before = Shared.EnemyHP[0];
      strike(c.blow);
      EXPECT_EQ(Battle->Label15[0].Caption(), "0");
      EXPECT_EQ(Shared.EnemyHP[0], before);
      EXPECT_TRUE(Shared.EnemyAlive[0]);
      // The other character's plain attack, then the enemies' turn.
      ASSERT_TRUE(Battle->Command1.Enabled());
      Act(1);
      EXPECT_LE(Shared.EnemyHP[0], KindHP);
    }
  }
}

TEST_F(DamagedStatsTest, AnEnemyBlowOnADamagedRoundNeverHealsTheParty) {
  // 14 + 4 x (-20) - 2 is below 0: the blow strikes for 0.
  Game.HP[Hero] = 50;
  StartBattle(1, 3, 1);
  Game.Round = -20;
  Shared.BattleMode = ModeEnemyAttack;
  Shared.EnemyAttacksLeft = 1;
  Battle->Timer1.setEnabled(true);
  DrawAlways(0.45f);  // v 4: the hero
  RunUntilIdle();
  EXPECT_EQ(Shared.EnemyDamage, 0);
  EXPECT_EQ(Battle->Label16[0].Caption(), "0");
  EXPECT_EQ(Game.HP[Hero], 50);
}

}  // namespace
