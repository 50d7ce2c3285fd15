// The numbers each action comes to, pinned by worked cases, and what heals
// and items change at once.
#include "battle/Battle.h"
#include "core/State.h"
#include "platform/Random.h"
#include "tests/battle_flow/BattleFixture.h"

namespace {

using ResultsTest = BattleTest;

// With the single draw at 0.0, a is 0 and the damage is 60. At 0.99, a reaches its top value of 4
// and the damage is 64.
TEST_F(ResultsTest, PlainAttackShowsItsNumberAtTick6AndTakesItOffAtTheClose) {
  // Hero at level 1 with attack 8 on a kind of defence 10: 80 - 20 + a, a from 0 to 4.
  struct Case {
    float r;
    int damage;
  };
  for (const Case& c : {Case{0.0f, 60}, Case{0.99f, 64}}) {
    SCOPED_TRACE(c.damage);
    // The fixture ran SetUp once already; each case calls it again so no HP, draw or timer state
    // carries over from the previous case.
    SetUp();
    StartBattle(1, 3, 2);
    DrawAlways(c.r);
    // Targets enemy 2, which is index 1 in EnemyHP and Label15, so EnemyHP[0] must stay at 280.
    Attack(2);
    // Three fixture ticks reach battle tick 6, where the number is computed and shown but not yet
    // subtracted.
    Tick(3);
    EXPECT_EQ(Shared.AttackDamage, c.damage);
    EXPECT_EQ(Battle->Label15[1].Caption(), std::to_string(c.damage));
    EXPECT_EQ(Shared.EnemyHP[1], 280);  // nothing taken off while the number floats
    RunUntilIdle();
    EXPECT_EQ(Shared.EnemyHP[1], 280 - c.damage);
    EXPECT_EQ(Shared.EnemyHP[0], 280);
  }
}

// Unmastered damage is 200 at spirit 30 and 132 at spirit 13. Mastered, 200 × 1.3 would be exactly
// 260, so the float result falls to 259, while 132 × 1.3 = 171.6 floors to 171. Her MP drops by
// the spell's cost of 10 to 20.
TEST_F(ResultsTest, SpellOnOneEnemyAndTheMasteryFactor) {
  // Spell 1 costs 10 and multiplies by 8; a mastered one by 1.3 at single
  // precision, one lower than an exact 1.3 where that would be whole.
  struct Case {
    int spirit;
    bool mastered;
    int damage;
  };
  for (const Case& c : {Case{30, false, 200}, Case{30, true, 259}, Case{13, false, 132}, Case{13, true, 171}}) {
    SCOPED_TRACE(testing::Message() << c.spirit << (c.mastered ? " mastered" : ""));
    SetUp();
    Game.MagicLearned[0] = True16;
    Game.Spirit[Heroine] = static_cast<std::int16_t>(c.spirit);
    // 20 is the mastery threshold for spell 1; 19 sits just below it.
    Game.Proficiency[0][Heroine] = c.mastered ? 20 : 19;
    StartBattle(1, 7, 1);
    DrawAlways(0.99f);  // at level 1 the spell's draw adds nothing
    // Switches to the heroine's tab (index 1) before casting, since she is the one casting spell
    // 1.
    ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
    Magic(1, 1);
    RunUntilIdle();
    EXPECT_EQ(Shared.MagicDamage[0], c.damage);
    EXPECT_EQ(Battle->Label15[0].Caption(), std::to_string(c.damage));
    EXPECT_EQ(Shared.EnemyHP[0], 300 - c.damage);
    EXPECT_EQ(Game.MP[Heroine], 20);
  }
}

// d = floor(r × 2). The draws 0.0, 0.5 and 0.99 give d = 0, 1 and 1, so slot 1 takes 54 × 17 = 918
// and slots 2 and 3 take 55 × 17 = 935. One draw per slot, taken in slot order, is what makes slot
// 1 the lowest.
TEST_F(ResultsTest, AllEnemySpellTakesOneDrawPerSlotInOrder) {
  // At level 10 the draw adds floor(r x 2): spell 4 is (48 + 6 + d) x 17.
  Game.MagicLearned[3] = True16;
  // Level 10 is what lets the draw add to the spell; at level 1 it adds nothing.
  Game.Level[Heroine] = 10;
  Game.MaxMP[Heroine] = Game.MP[Heroine] = 60;
  StartBattle(2, 9, 3);
  ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
  Magic(4);
  Tick(12);  // tick 24
  // Draws are scripted only after tick 24 so the one tick that rolls the damage consumes them. Any
  // later draw falls back to 0.0.
  platform::ScriptDraws({0.0f, 0.5f, 0.99f}, 0.0f);
  Tick();
  EXPECT_EQ(Shared.MagicDamage[0], 918);
  EXPECT_EQ(Shared.MagicDamage[1], 935);
  EXPECT_EQ(Shared.MagicDamage[2], 935);
  EXPECT_EQ(Battle->Label15[1].Caption(), "935");
}

// For k = 1, mastery turns b = 25 into 25 × 4 × 1.3, which in float is just under 130, so the
// floor gives 79 and 223 in all. Unmastered it is 100 - 50 + 144 = 194.
TEST_F(ResultsTest, TechniqueDamage) {
  // Hero with spirit 10 and attack 18 against defence 25, no draw bonus.
  struct Case {
    int k;
    bool mastered;
    int damage;
  };
  const Case cases[] = {
      {1, true, 223},    // b = 25: floor(129.99.. - 50) + 144
      {1, false, 194},   // (100 - 50) + 144
      {10, false, 8190}, // b = 103: 103 x 80 - 50, and no bonus for the attack
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k << (c.mastered ? " mastered" : ""));
    SetUp();
    Game.BaseAttack[Hero] = 18;
    Game.Spirit[Hero] = 10;
    Game.MaxMP[Hero] = Game.MP[Hero] = 200;
    // Technique numbers start at 1, and the arrays start at 0.
    Game.WazaLearned[static_cast<std::size_t>(c.k - 1)] = True16;
    // 500 is far above any mastery threshold; 0 leaves the technique unmastered.
    Game.Proficiency[static_cast<std::size_t>(c.k - 1)][Hero] = c.mastered ? 500 : 0;
    StartBattle(2, 8, 1);
    // A draw of 0 keeps any draw bonus out of these numbers.
    DrawAlways(0.0f);
    Waza(c.k, 1);
    RunUntilIdle();
    EXPECT_EQ(Shared.WazaDamage, c.damage);
    EXPECT_EQ(Battle->Label15[0].Caption(), std::to_string(c.damage));
    EXPECT_EQ(Shared.EnemyHP[0], 1250 - c.damage);
  }
}

// One draw decides both the target and the bonus. Per the case names, r = 0.45 and 0.55 give v = 4
// on the hero and v = 5 on the heroine. A defence of 100 would take the hero below zero, and the
// damage is held at 0.
TEST_F(ResultsTest, OrdinaryEnemyAttackPicksItsTargetAndBonusFromOneDraw) {
  struct Case {
    const char* what;
    float r;
    bool cave;
    int heroDefense;
    int hit;
    int damage;
  };
  const Case cases[] = {
      {"v 4 hits the hero: 14 + 4 - 2", 0.45f, false, 4, Hero, 16},
      {"v 5 hits the heroine: 14 + 5 - 3", 0.55f, false, 4, Heroine, 16},
      {"never below 0", 0.0f, false, 100, Hero, 0},
      {"the cave's round 4: 700 + 36 - 3", 0.95f, true, 4, Heroine, 733},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Game.BaseDefense[Hero] = static_cast<std::int16_t>(c.heroDefense);
    // With HP of 2000 neither character faints, so the HP left after the close checks the damage
    // exactly.
    Game.MaxHP[Hero] = Game.HP[Hero] = Game.MaxHP[Heroine] = Game.HP[Heroine] = 2000;
    if (c.cave) {
      StartLastBossBattle();
    } else {
      StartBattle(1, 3, 1);
    }
    // Enters the enemy's attack directly by setting the mode and one attack, then starting the
    // timer, without a player turn first.
    Shared.BattleMode = ModeEnemyAttack;
    Shared.EnemyAttacksLeft = 1;
    Battle->Timer1.setEnabled(true);
    DrawAlways(c.r);
    // The number is computed and shown at the impact; HP changes only at RunUntilIdle.
    Tick(8);  // the impact, tick 16
    EXPECT_EQ(Shared.EnemyDamage, c.damage);
    EXPECT_TRUE(Battle->Label16[static_cast<std::size_t>(c.hit)].Visible());
    // Only the character who was hit gets a visible number.
    EXPECT_FALSE(Battle->Label16[static_cast<std::size_t>(1 - c.hit)].Visible());
    EXPECT_EQ(Battle->Label16[static_cast<std::size_t>(c.hit)].Caption(), std::to_string(c.damage));
    RunUntilIdle();
    EXPECT_EQ(Game.HP[static_cast<std::size_t>(c.hit)], 2000 - c.damage);
    EXPECT_EQ(Game.HP[static_cast<std::size_t>(1 - c.hit)], 2000);
  }
}

// Heals are 50 and 44 unmastered, 64 and 57 mastered. Her HP of 30 + 44 gives 74, while 30 + 57 =
// 87 is capped at her maximum of 80. The hero at 0 HP comes back with his whole heal.
TEST_F(ResultsTest, PartyHealRevivesAndCapsAtOnce) {
  // Spell 3 with the heroine's spirit 12: the hero's base 112 / 8, hers 80 / 9.
  struct Case {
    bool mastered;
    int heroHeal, heroineHeal;
    int heroineHP;
  };
  for (const Case& c : {Case{false, 50, 44, 74}, Case{true, 64, 57, 80}}) {
    SCOPED_TRACE(c.mastered ? "mastered" : "not mastered");
    SetUp();
    Game.MagicLearned[2] = True16;
    Game.Proficiency[2][Heroine] = c.mastered ? 50 : 0;
    Game.MaxHP[Hero] = 112;
    Game.HP[Hero] = 0;
    Game.HP[Heroine] = 30;
    StartBattle(1, 3, 1);
    // Marks the hero fainted and sets his tab caption by hand. That is the state the heal must
    // undo: the flag cleared and the caption put back to his name.
    Shared.Fainted[Hero] = true;
    Battle->SSTab1.setTabCaption(0, "気絶");
    DrawAlways(0.5f);
    ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
    Magic(3);
    // Checked at the impact: HP, fainting and tab caption change here, before the numbers rise and
    // before the close.
    Tick(13);  // the impact, tick 26: applied before the numbers rise
    EXPECT_EQ(Shared.HealAmount[Hero], c.heroHeal);
    EXPECT_EQ(Shared.HealAmount[Heroine], c.heroineHeal);
    EXPECT_EQ(Game.HP[Hero], c.heroHeal);
    EXPECT_EQ(Game.HP[Heroine], c.heroineHP);
    EXPECT_FALSE(Shared.Fainted[Hero]);
    EXPECT_EQ(Battle->SSTab1.TabCaption(0), Game.HeroName[Hero]);
    EXPECT_EQ(Battle->Label16[0].Caption(), std::to_string(c.heroHeal));
    EXPECT_EQ(Battle->Label16[1].Caption(), std::to_string(c.heroineHeal));
    // The spell's cost takes all of her MP.
    EXPECT_EQ(Game.MP[Heroine], 0);
  }
}

TEST_F(ResultsTest, BattleItems) {
  struct Case {
    const char* what;
    int item;
    int receiver;
    int hp, maxHP, mp, maxMP;
    bool fainted;
    int hpAfter, mpAfter;
    const char* shown;
  };
  // Item 47 gives 200 of 400 HP and 20 MP to a fainted receiver. Item 48 adds 500 HP and 50 MP.
  // Item 49 shows 9999 but stops at the maxima of 120 and 10.
  const Case cases[] = {
      {"47 revives a fainted heroine", 47, Heroine, 0, 400, 0, 30, true, 200, 20, "200"},
      {"48 on the hero", 48, Hero, 10, 600, 0, 100, false, 510, 50, "500"},
      {"49 on a full hero stops at the maxima", 49, Hero, 120, 120, 10, 10, false, 120, 10, "9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const auto r = static_cast<std::size_t>(c.receiver);
    // The item sits in the fifth slot, and UseItem(4, …) picks that slot.
    Game.Inventory[4] = static_cast<std::int16_t>(c.item);
    Game.ItemCount = 4;
    Game.HP[r] = static_cast<std::int16_t>(c.hp);
    Game.MaxHP[r] = static_cast<std::int16_t>(c.maxHP);
    Game.MP[r] = static_cast<std::int16_t>(c.mp);
    Game.MaxMP[r] = static_cast<std::int16_t>(c.maxMP);
    StartBattle(1, 3, 1);
    if (c.fainted) {
      Shared.Fainted[r] = true;
      Battle->SSTab1.setTabCaption(c.receiver, "気絶");
    }
    DrawAlways(0.5f);
    UseItem(4, c.receiver);
    Tick(13);
    EXPECT_EQ(Game.HP[r], c.hpAfter);
    EXPECT_EQ(Game.MP[r], c.mpAfter);
    EXPECT_FALSE(Shared.Fainted[r]);
    EXPECT_EQ(Battle->SSTab1.TabCaption(c.receiver), Game.HeroName[r]);
    EXPECT_EQ(Battle->Label16[r].Caption(), c.shown);
    EXPECT_EQ(Battle->Label3[r].Caption(), std::to_string(c.hpAfter) + "/" + std::to_string(c.maxHP));
    // The slot is emptied and the count lowered at the impact, not at the close.
    EXPECT_EQ(Game.Inventory[4], EmptySlot);  // consumed as it takes effect
    EXPECT_EQ(Game.ItemCount, 3);
    RunUntilIdle();
    EXPECT_EQ(Game.Inventory[4], EmptySlot);
    // Slot 0 still holds 47 and slot 5 stays empty, so using an item does not shift the bag.
    EXPECT_EQ(Game.Inventory[0], 47);
    EXPECT_EQ(Game.Inventory[5], EmptySlot);
    EXPECT_EQ(Game.ItemCount, 3);
  }
}

// The draws come in pairs, hero first and heroine second, as the scripted order shows. Round 2
// gives 350 to 389, round 3 gives 750 to 875, and the last boss gives up to 1299.
TEST_F(ResultsTest, BossSpecialAttacksDrawTheHerosDamageFirst) {
  struct Case {
    const char* what;
    int round;
    float heroDraw, heroineDraw;
    int hero, heroine;
  };
  const Case cases[] = {
      {"round 2 flame", 2, 0.0f, 0.999f, 350, 389},
      {"round 3 flame", 3, 0.5f, 0.0f, 875, 750},
      {"last boss", CaveRound, 0.999f, 0.5f, 1299, 1150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Game.MaxHP[Hero] = Game.HP[Hero] = Game.MaxHP[Heroine] = Game.HP[Heroine] = 3000;
    // Even a defence of 500 leaves these numbers unchanged.
    Game.BaseDefense[Hero] = 500;  // defence plays no part
    if (c.round == CaveRound) {
      StartLastBossBattle();
      Shared.BattleMode = ModeLastBossAttack;
    } else {
      StartBossBattle(c.round);
      Shared.BattleMode = ModeBossAttack;
    }
    Shared.EnemyAttacksLeft = 1;
    Battle->Timer1.setEnabled(true);
    // Stops one tick short of the impact so the scripted pair is the one the impact consumes.
    Tick(17);
    platform::ScriptDraws({c.heroDraw, c.heroineDraw}, 0.0f);
    Tick();  // the impact, tick 36
    EXPECT_EQ(Shared.AllDamage[Hero], c.hero);
    EXPECT_EQ(Shared.AllDamage[Heroine], c.heroine);
    EXPECT_EQ(Battle->Label16[0].Caption(), std::to_string(c.hero));
    EXPECT_EQ(Battle->Label16[1].Caption(), std::to_string(c.heroine));
    RunUntilIdle();
    EXPECT_EQ(Game.HP[Hero], 3000 - c.hero);
    EXPECT_EQ(Game.HP[Heroine], 3000 - c.heroine);
    // After the close the battle returns to idle.
    EXPECT_EQ(Shared.BattleMode, ModeIdle);
  }
}

}  // namespace
