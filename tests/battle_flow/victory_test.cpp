// Damage taken off the enemies, the victory panel, experience, proficiency
// and the mastery lines.
#include "battle/Battle.h"
#include "core/Main.h"
#include "core/State.h"
#include "tests/battle_flow/BattleFixture.h"

namespace {

// Adds LastOneStanding, which ends a battle with a single Act on a chosen slot.
class VictoryTest : public BattleTest {
 protected:
  // Leaves only `slot` standing, with `hp` hit points.
  void LastOneStanding(int slot, int hp) {
    // Five enemy slots; `slot` counts from 1, the arrays from 0.
    for (std::size_t s = 0; s < 5; ++s) Shared.EnemyAlive[s] = false;
    Shared.EnemyAlive[static_cast<std::size_t>(slot - 1)] = true;
    Shared.EnemyHP[static_cast<std::size_t>(slot - 1)] = hp;
  }
};

// Four enemies of kind 4 give each character the whole 216, not a share. That is enough to lift
// the hero to level 2 in the same victory.
TEST_F(VictoryTest, FourEnemiesGiveEachCharacterTheWholeExperience) {
  StartBattle(1, 4, 4);
  LastOneStanding(1, 1);
  // Clears the effect log so the later comparison sees only the victory sounds.
  Effects();
  // One blow on the last enemy at 1 HP ends the battle.
  Act(1);
  EXPECT_TRUE(Battle->Picture10.Visible());
  EXPECT_EQ(Battle->Label21.Caption(), "経験値　216ポイント獲得！");
  EXPECT_EQ(Game.Exp[Hero], 216);
  EXPECT_EQ(Game.Exp[Heroine], 216);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"play snd2 from 0", "play snd7 from 0"}));
  for (auto* button : {&Battle->Command1, &Battle->Command2, &Battle->Command3, &Battle->Command4, &Battle->Command5})
    EXPECT_FALSE(button->Enabled());
  EXPECT_FALSE(Battle->Timer1.Enabled());
  EXPECT_EQ(Shared.HeroesActed, 0);
  // The level-up check runs after the experience.
  EXPECT_EQ(Game.Level[Hero], 2);
  EXPECT_EQ(Battle->Label22[1].Caption(), "ミア    LEVEL UP !");
}

// A fainted character is set back on her feet with 1 HP, but gains no experience or proficiency
// and loses the mastery line. One kind-3 enemy still gives the hero 62.
TEST_F(VictoryTest, ACharacterDownAtTheVictoryGetsUpWithOneHitPointAndNothingElse) {
  Game.TrainingSkill[Heroine] = 1;
  Game.HP[Heroine] = 0;
  StartBattle(1, 3, 1);
  LastOneStanding(1, 1);
  Shared.Fainted[Heroine] = true;
  Battle->SSTab1.setTabCaption(1, "気絶");
  Battle->Label25[1].setVisible(true);  // an earlier victory's line
  Act(1);
  EXPECT_EQ(Game.HP[Heroine], 1);
  EXPECT_FALSE(Shared.Fainted[Heroine]);
  EXPECT_EQ(Game.Exp[Heroine], 0);
  EXPECT_EQ(Game.Proficiency[0][Heroine], 0);
  EXPECT_FALSE(Battle->Label25[1].Visible());
  // Her tab is rewritten only when the next battle starts.
  EXPECT_EQ(Battle->SSTab1.TabCaption(1), "気絶");
  // Her HP label keeps showing 0 until it is next redrawn.
  EXPECT_EQ(Battle->Label3[1].Caption(), "0/80");
  EXPECT_EQ(Game.Exp[Hero], 62);
}

// Proficiency gains by kind of battle: a round-1 boss gives 20, a round-3 boss 60, the big monster
// 20, three round-2 enemies 6 and the last boss 4. Only totals at or above 20 show the mastery
// line, which is why 6 and 4 show none. A total already at 25 that gains 1 shows it again.
TEST_F(VictoryTest, ProficiencyByKindOfBattleAndTheMasteryLine) {
  enum Kind { Ordinary, Boss, Big, Last };
  struct Case {
    const char* what;
    Kind kind;
    int round;
    int count;
    int before;
    int after;
    bool master;
  };
  const Case cases[] = {
      {"round 1 boss", Boss, 1, 1, 0, 20, true},
      {"round 3 boss", Boss, 3, 1, 0, 60, true},
      {"the big monster", Big, 3, 1, 0, 20, true},
      {"three enemies in round 2", Ordinary, 2, 3, 0, 6, false},
      {"the last boss", Last, CaveRound, 1, 0, 4, false},
      {"already mastered shows again", Ordinary, 1, 1, 25, 26, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Game.BaseAttack[Hero] = 100;
    Game.TrainingSkill[Hero] = 1;  // technique 1, mastered at 20
    Game.Proficiency[0][Hero] = static_cast<std::int16_t>(c.before);
    // She has no training skill set, so her proficiency must not move.
    Game.Proficiency[0][Heroine] = 7;  // no book: stays
    switch (c.kind) {
      // Kind 3 is used in round 1 and kind 8 in later rounds.
      case Ordinary: StartBattle(c.round, c.round == 1 ? 3 : 8, c.count); break;
      case Boss: StartBossBattle(c.round); break;
      case Big: StartBigMonsterBattle(); break;
      case Last: StartLastBossBattle(); break;
    }
    // Bosses and the big monster stand in BigEnemySlot.
    LastOneStanding(c.kind == Ordinary ? 1 : BigEnemySlot, 1);
    Act(1);
    ASSERT_TRUE(Battle->Picture10.Visible());
    EXPECT_EQ(Game.Proficiency[0][Hero], c.after);
    EXPECT_EQ(Game.Proficiency[0][Heroine], 7);
    EXPECT_EQ(Battle->Label25[0].Visible(), c.master);
    if (c.master) {
      EXPECT_EQ(Battle->Label25[0].Caption(), "ユウ     MASTER !");
    }
    EXPECT_FALSE(Battle->Label25[1].Visible());
  }
}

TEST_F(VictoryTest, BossExperience) {
  struct Case {
    int round;
    int gain;
  };
  // Bosses give 10000 times the round; the last boss gives 0.
  for (const Case& c : {Case{1, 10000}, Case{2, 20000}, Case{3, 30000}, Case{CaveRound, 0}}) {
    SCOPED_TRACE(c.round);
    SetUp();
    Game.BaseAttack[Hero] = 100;
    if (c.round == CaveRound) {
      StartLastBossBattle();
    } else {
      StartBossBattle(c.round);
    }
    LastOneStanding(BigEnemySlot, 1);
    Act(1);
    EXPECT_EQ(Game.Exp[Hero], c.gain);
    EXPECT_EQ(Battle->Label21.Caption(), "経験値　" + std::to_string(c.gain) + "ポイント獲得！");
  }
}

TEST_F(VictoryTest, DamageAppliedAtTheClose) {
  struct Case {
    const char* what;
    int baseAttack;
    int kind;
    int hp;
    int hpAfter;
    bool alive;
  };
  // The first case shows that damage is not held at 0 against an enemy: 1 HP minus -40 leaves 41.
  // In the second, kind 3 has 60 HP and takes exactly 60.
  const Case cases[] = {
      {"a negative number heals the enemy", 1, 0, 1, 41, true},  // 10 - 50: -40 against the round-1 boss
      {"exactly 0 is defeated", 8, 3, 60, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Game.BaseAttack[Hero] = static_cast<std::int16_t>(c.baseAttack);
    const int slot = c.kind == 0 ? BigEnemySlot : 1;
    if (c.kind == 0) {
      StartBossBattle(1);
    } else {
      StartBattle(1, c.kind, 1);
    }
    Shared.EnemyHP[static_cast<std::size_t>(slot - 1)] = c.hp;
    Act(1);
    EXPECT_EQ(Shared.EnemyHP[static_cast<std::size_t>(slot - 1)], c.hpAfter);
    EXPECT_EQ(Shared.EnemyAlive[static_cast<std::size_t>(slot - 1)], c.alive);
    // The victory panel shows only when the enemy is defeated.
    EXPECT_EQ(Battle->Picture10.Visible(), !c.alive);
  }
}

// At level 1 the draw adds nothing, so the spell comes to 54 × 17 = 918. Against the big monster
// it strikes only slot 5 (index 4), once, for that number.
TEST_F(VictoryTest, AnAllEnemySpellOnABigEnemyStrikesOnceForTheNumberShown) {
  Game.MagicLearned[3] = True16;
  Game.MaxMP[Heroine] = Game.MP[Heroine] = 60;
  StartBigMonsterBattle();
  ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
  Magic(4);
  RunUntilIdle();
  EXPECT_EQ(Battle->Label15[4].Caption(), "918");
  EXPECT_EQ(Shared.EnemyHP[4], 42000 - 918);
}

TEST_F(VictoryTest, VictoryOnTheSecondActionAgainstTheBigMonsterSkipsItsAttacks) {
  Game.BaseAttack[Heroine] = 100;
  StartBigMonsterBattle();
  // The first action uses the hero's turn; the heroine's attack of 100 then finishes the monster
  // at 1 HP.
  Act(1);
  Shared.EnemyHP[4] = 1;
  Effects();
  Act(1);
  EXPECT_TRUE(Battle->Picture10.Visible());
  // Both of the monster's attacks remain, unused, because victory came before they ran.
  EXPECT_EQ(Shared.EnemyAttacksLeft, 2);
  EXPECT_EQ(Shared.HeroesActed, 0);
  EXPECT_FALSE(Battle->Timer1.Enabled());
  EXPECT_EQ(Effects(), (std::vector<std::string>{"play snd2 from 0", "play snd7 from 0"}));
}

TEST_F(VictoryTest, AWholeBattleFromTheFirstBlowBackToTheField) {
  StartBattle(1, 5, 2);  // two of kind 5: 200 HP, attack 8, defence 5
  DrawAlways(0.5f);
  int turns = 0;
  // The cap of 20 turns ends the loop if the battle never ends.
  while (!Battle->Picture10.Visible() && turns < 20) {
    ++turns;
    // Aims at the first enemy while it lives, then at the second.
    const int target = Shared.EnemyAlive[0] ? 1 : 2;
    Act(target);
  }
  // The hero hits for 72, the heroine for 32; the enemies strike back.
  EXPECT_FALSE(Shared.EnemyAlive[0]);
  EXPECT_FALSE(Shared.EnemyAlive[1]);
  EXPECT_LT(Game.HP[Hero] + Game.HP[Heroine], 200);
  // Two kind-5 enemies give 100 experience to each character.
  EXPECT_EQ(Game.Exp[Hero], 100);
  EXPECT_EQ(Game.Exp[Heroine], 100);
  // Clicking the victory panel closes the battle and returns to the field.
  ASSERT_TRUE(Battle->Picture1.ClickAt(200, 200));
  EXPECT_FALSE(Battle->Visible());
  EXPECT_TRUE(Main->Visible());
}

}  // namespace
