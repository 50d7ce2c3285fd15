// The bag and the party while a battle runs with the item, item-use and
// equipment windows left open beside it: those windows stay usable, so the
// bag can be sorted, thinned or used, and the equipment changed, between the
// choice of a battle item and the moment it lands.
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "battle/Battle.h"
#include "core/GameState.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Form.h"
#include "platform/Text.h"
#include "screens/Item.h"
#include "screens/ItemUse.h"
#include "screens/Wepon.h"
#include "tests/battle_flow/BattleFixture.h"

namespace {

constexpr int BronzeSword = 1;
constexpr int LeatherArmor = 2;
constexpr int Potion = 47;  // 200 hit points

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The first bag slot that holds the item, -1 when none does.
int SlotOf(int item) {
  for (int slot = 0; slot < BagSize; ++slot)
    if (Game.Inventory[At(slot)] == item) return slot;
  return -1;
}

class BagTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Game.Inventory.fill(EmptySlot);
    Game.Inventory[0] = Potion;
    Game.Inventory[1] = BronzeSword;
    Game.Inventory[2] = LeatherArmor;
    Game.ItemCount = 3;
    Game.MaxHP[Hero] = 2000;
    Game.HP[Hero] = 1000;
    Game.HP[Heroine] = 10;
    start = Contents();
  }

  // How many of each item the bag holds.
  static std::map<int, int> Contents() {
    std::map<int, int> held;
    for (int slot = 0; slot < BagSize; ++slot)
      if (Game.Inventory[At(slot)] != EmptySlot) held[Game.Inventory[At(slot)]] += 1;
    return held;
  }

  // The count matches the filled slots, and nothing is in the bag more often
  // than it was at the start.
  void CheckBag() const {
    int filled = 0;
    for (int slot = 0; slot < BagSize; ++slot) filled += Game.Inventory[At(slot)] != EmptySlot;
    EXPECT_EQ(Game.ItemCount, filled);
    for (const auto& [item, n] : Contents()) EXPECT_LE(n, start.count(item) ? start.at(item) : 0) << "item " << item;
  }

  // On the field: the equipment and item windows opened from the menu, then
  // the field clicked again, the windows left open.
  static void OpenScreens(bool itemUse) {
    Main->Form_Activate();
    ASSERT_TRUE(Main->m21.Choose());
    ASSERT_TRUE(Main->m22.Choose());
    if (itemUse) {
      ASSERT_TRUE(Item->List1.ClickLine(SlotOf(Potion)));
      ASSERT_TRUE(Item->Command1.Press());
      ASSERT_TRUE(ItemUse->Visible());
    }
    platform::Form::ActivateByClick(&*Main);
  }

  std::map<int, int> start;
};

// The player's steps, in the battle and in the windows beside it.
void ChoosePotion() {
  ASSERT_TRUE(Battle->Command4.Press());
  ASSERT_TRUE(Battle->List3.ClickLine(1));  // the potion of slot 0
}
void PickHero() { ASSERT_TRUE(Battle->List4.ClickLine(1)); }
void Sort() { ASSERT_TRUE(Item->Command8.Press()); }
void Discard(int item) {
  ASSERT_TRUE(Item->List1.ClickLine(SlotOf(item)));
  ASSERT_TRUE(Item->Command2.Press());
}
void UseOnHeroine() { ASSERT_TRUE(ItemUse->Command1[1].Press()); }
void EquipSword() {
  ASSERT_TRUE(Wepon->List1.ClickLine(SlotOf(BronzeSword)));
  ASSERT_TRUE(Wepon->Command1.Press());
  EXPECT_EQ(Game.EquipAttack[Hero], 6);
}
void UnequipAll() {
  ASSERT_TRUE(Wepon->Command2.Press());
  EXPECT_EQ(Game.EquipAttack[Hero], 0);
}

TEST_F(BagTest, NoItemIsLostOrDoubledWhateverTheWindowsBesideTheBattleDo) {
  enum When { BeforeTarget, BeforeImpact };
  struct Case {
    const char* what;
    std::function<void()> order;
    When when;
    bool itemUse;     // the item-use window open with the potion
    bool swordOn;     // the sword equipped before the battle
    bool refused;     // the pick of the target finds the potion gone
    int heroHP;       // after the action
    int heroineHP;
    std::map<int, int> bag;  // at the end
  };
  const std::map<int, int> swordAndArmour = {{BronzeSword, 1}, {LeatherArmor, 1}};
  const Case cases[] = {
      {"sorted before the target", Sort, BeforeTarget, false, false, false, 1200, 10, swordAndArmour},
      {"sorted before the impact", Sort, BeforeImpact, false, false, false, 1200, 10, swordAndArmour},
      {"the potion discarded before the target", [] { Discard(Potion); }, BeforeTarget, false, false, true, 1000,
       10, swordAndArmour},
      {"the potion discarded before the impact", [] { Discard(Potion); }, BeforeImpact, false, false, false, 1000,
       10, swordAndArmour},
      {"the sword discarded before the impact", [] { Discard(BronzeSword); }, BeforeImpact, false, false, false,
       1200, 10, {{LeatherArmor, 1}}},
      {"the potion used on the heroine before the target", UseOnHeroine, BeforeTarget, true, false, true, 1000, 80,
       swordAndArmour},
      {"the potion used on the heroine before the impact", UseOnHeroine, BeforeImpact, true, false, false, 1000, 80,
       swordAndArmour},
      {"the sword equipped before the target", EquipSword, BeforeTarget, false, false, false, 1200, 10,
       swordAndArmour},
      {"the sword equipped before the impact", EquipSword, BeforeImpact, false, false, false, 1200, 10,
       swordAndArmour},
      {"all taken off before the target", UnequipAll, BeforeTarget, false, true, false, 1200, 10, swordAndArmour},
      {"all taken off before the impact", UnequipAll, BeforeImpact, false, true, false, 1200, 10, swordAndArmour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.swordOn) {
      Game.WeaponName[Hero] = platform::FixedText("ブロンズソード", ItemNameLength);
      Game.EquipAttack[Hero] = 6;
    }
    OpenScreens(c.itemUse);
    StartBattle(1, 3, 2);
    CheckBag();
    ChoosePotion();
    CheckBag();
    if (c.when == BeforeTarget) {
      c.order();
      CheckBag();
    }
    PickHero();
    CheckBag();
    if (c.refused) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes.back().text, "それは使えません");
      EXPECT_FALSE(Battle->Timer1.Enabled());
      EXPECT_TRUE(Battle->List3.Visible());
      EXPECT_EQ(Battle->List3.List(1), "なし");  // the list shows the bag as it is now
      EXPECT_TRUE(Battle->List3.ClickLine(0));  // the player gives up the item
      EXPECT_TRUE(Battle->Command1.Enabled());
      RunUntilIdle();
    } else {
      Tick(5);  // the sparkles
      if (c.when == BeforeImpact) {
        c.order();
        CheckBag();
      }
      Tick(9);  // tick 28: the number has risen by the hero
      const bool heals = c.heroHP > 1000;
      EXPECT_EQ(Battle->Label16[0].Visible(), heals);
      if (heals) {
        EXPECT_EQ(Battle->Label16[0].Caption(), "200");
      }
      CheckBag();
      RunUntilIdle();
      CheckBag();
      EXPECT_EQ(Battle->SSTab1.Tab(), 1);  // the hero's turn is spent either way
    }
    EXPECT_EQ(Game.HP[Hero], c.heroHP);
    EXPECT_EQ(Game.HP[Heroine], c.heroineHP);
    EXPECT_EQ(Contents(), c.bag);
  }
}

// The item window keeps the line it had selected while the battle empties
// that slot: its discard then finds nothing to throw away.
TEST_F(BagTest, ALineTheBattleHasEmptiedIsNotDiscardedAgain) {
  OpenScreens(false);
  StartBattle(1, 3, 2);
  ChoosePotion();
  PickHero();
  Tick(5);
  ASSERT_TRUE(Item->List1.ClickLine(0));  // the potion, in the item window
  ASSERT_TRUE(Item->Command2.Enabled());
  Tick(9);  // it lands: the slot empties
  ASSERT_EQ(Game.Inventory[0], EmptySlot);
  CheckBag();
  const std::size_t shown = boxes.size();
  ASSERT_TRUE(Item->Command2.Press());
  CheckBag();
  EXPECT_EQ(boxes.size(), shown);  // no question about an empty line
  EXPECT_EQ(Game.ItemCount, 2);
  EXPECT_EQ(Item->List1.List(0), "なし");
  EXPECT_FALSE(Item->Command2.Enabled());
  RunUntilIdle();
  EXPECT_EQ(Game.HP[Hero], 1200);
}

// The bag list open in the battle while the item window sorts: a click on a
// line that no longer holds what it shows brings the list up to date first.
TEST_F(BagTest, TheBagListCatchesUpWithASortBeforeAnythingIsChosen) {
  OpenScreens(false);
  StartBattle(1, 3, 2);
  ASSERT_TRUE(Battle->Command4.Press());
  Sort();  // the sword, the armour, the potion
  ASSERT_TRUE(Battle->List3.ClickLine(1));  // the line still reads the potion
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(Battle->List4.Visible());
  LookupItem(BronzeSword);
  EXPECT_EQ(Battle->List3.List(1), Shared.ItemRec.Name);
  LookupItem(Potion);
  EXPECT_EQ(Battle->List3.List(3), Shared.ItemRec.Name);
  ASSERT_TRUE(Battle->List3.ClickLine(3));
  PickHero();
  RunUntilIdle();
  CheckBag();
  EXPECT_EQ(Game.HP[Hero], 1200);
  EXPECT_EQ(Contents(), (std::map<int, int>{{BronzeSword, 1}, {LeatherArmor, 1}}));
}

// A character down in the battle and healed from the item-use window is
// standing again: from the next hand-over the tab is back, and the victory
// keeps the healed hit points and gives the experience.
TEST_F(BagTest, AFaintedCharacterHealedBesideTheBattleStandsAgain) {
  struct Case {
    const char* what;
    int hpAtStart;
  };
  const Case cases[] = {{"knocked down in the battle", 10}, {"at 0 HP from a save", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Game.MaxHP[Hero] = 120;
    Game.HP[Hero] = static_cast<std::int16_t>(c.hpAtStart);
    OpenScreens(true);
    StartBattle(1, 3, 2);
    DrawAlways(0.45f);  // every enemy strikes the hero, for 16
    if (c.hpAtStart > 0) {
      Act(1);
      Act(1);
    }
    ASSERT_TRUE(Shared.Fainted[Hero]);
    ASSERT_EQ(Game.HP[Hero], 0);
    ASSERT_EQ(Battle->SSTab1.Tab(), 1);
    ASSERT_TRUE(ItemUse->Command1[0].Press());  // the potion, given to the hero
    EXPECT_EQ(Game.HP[Hero], 120);
    CheckBag();

    // The heroine's blow hands the turn over: the hero's name is back on his
    // tab, and after the enemies' strikes he may act.
    Attack(1);
    Tick(15);
    EXPECT_FALSE(Shared.Fainted[Hero]);
    EXPECT_EQ(Battle->SSTab1.TabCaption(0), Game.HeroName[Hero]);
    RunUntilIdle();
    EXPECT_EQ(Game.HP[Hero], 120 - 2 * 16);
    EXPECT_TRUE(Battle->SSTab1.TabEnabled(0));
    ASSERT_TRUE(Battle->SSTab1.ClickTab(0));
    EXPECT_TRUE(Battle->Command3.Enabled());

    // Both enemies at their last hit point: the hero and the heroine finish them.
    Shared.EnemyHP[0] = Shared.EnemyHP[1] = 1;
    const std::int32_t exp = Game.Exp[Hero];
    Act(1);
    Act(2);
    ASSERT_TRUE(Battle->Picture10.Visible());
    EXPECT_EQ(Game.HP[Hero], 120 - 2 * 16);
    EXPECT_EQ(Game.Exp[Hero], exp + 2 * Shared.Monsters.MonExp[3]);
  }
}

// An escape with the healed character still marked down keeps the heal.
TEST_F(BagTest, AnEscapeKeepsTheHealGivenBesideTheBattle) {
  Game.MaxHP[Hero] = 120;
  Game.HP[Hero] = 0;
  OpenScreens(true);
  StartBigMonsterBattle();
  ASSERT_TRUE(Shared.Fainted[Hero]);
  ASSERT_TRUE(ItemUse->Command1[0].Press());
  ASSERT_TRUE(Battle->Command5.Press());
  EXPECT_EQ(Game.HP[Hero], 120);
  EXPECT_FALSE(Shared.Fainted[Hero]);
}

}  // namespace
