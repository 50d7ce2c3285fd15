/*
 * Exercises the equipment window, opened from the main menu's m21 entry, with one page per
 * character. The hero's page equips with Command1 and takes all off with Command2, the heroine's
 * with Command3 and Command4, and Command5 or Command6 close from the page shown. Opening
 * recomputes attack and defence as base plus EquipAttack or EquipDefense, shown in Label4 for the
 * hero and Label9 for the heroine. Which equip button a clicked bag line enables depends on the
 * page and the line's item, and equipping leaves the item in the bag. Leaving and coming back
 * refills the list and clears the choice.
 */
#include "screens/Wepon.h"

#include "core/Main.h"
#include "core/State.h"
#include "platform/Form.h"
#include "screens/Item.h"
#include "tests/screens_b/ScreensFixture.h"

namespace {

// Items of the shipped table the cases use.
constexpr int BronzeSword = 1;   // hero's weapon, 6
constexpr int LeatherArmor = 2;  // hero's armour, 4
constexpr int OakStaff = 3;      // heroine's weapon, 5
constexpr int TravelRobe = 4;    // heroine's armour, 4
constexpr int FireBook = 13;     // book, skill 1
constexpr int IceBook = 14;      // book, skill 2
constexpr int IronSword = 21;    // hero's weapon, 12
constexpr int Potion = 47;       // recovery

// Open stops the field's timer; EquipButton maps a page index to that page's equip button.
class WeponTest : public ScreensTest {
 protected:
  void Open() { ASSERT_TRUE(Main->m21.Choose()); }
  platform::CommandButton& EquipButton(int tab) { return tab == 0 ? Wepon->Command1 : Wepon->Command3; }
};

TEST_F(WeponTest, AFreshGameShowsNothingEquippedAndTheBaseValues) {
  Open();
  EXPECT_FALSE(Main->Timer1.Enabled());
  EXPECT_TRUE(Wepon->Visible());
  EXPECT_EQ(Wepon->SSTab1.Tab(), 0);
  EXPECT_EQ(Wepon->SSTab1.TabCaption(0), Game.HeroName[Hero]);
  EXPECT_EQ(Wepon->SSTab1.TabCaption(1), Game.HeroName[Heroine]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Wepon->Label2[i].Caption(), "なし");
    EXPECT_EQ(Wepon->Label7[i].Caption(), "なし");
  }
  // Base values with nothing equipped: hero attack 8 and defence 4, heroine attack 4 and defence
  // 6.
  EXPECT_EQ(Wepon->Label4[0].Caption(), "8");
  EXPECT_EQ(Wepon->Label4[1].Caption(), "4");
  EXPECT_EQ(Wepon->Label4[2].Caption(), "1");
  EXPECT_EQ(Wepon->Label9[0].Caption(), "4");
  EXPECT_EQ(Wepon->Label9[1].Caption(), "6");
  EXPECT_EQ(Wepon->Label9[2].Caption(), "12");
  EXPECT_FALSE(Wepon->Command1.Enabled());
  EXPECT_FALSE(Wepon->Command2.Enabled());
  // Both remove-all buttons are off, since nothing is worn.
  Wepon->SSTab1.ClickTab(1);
  EXPECT_FALSE(Wepon->Command3.Enabled());
  EXPECT_FALSE(Wepon->Command4.Enabled());
  // The bag: three potions by name, then "なし".
  ASSERT_EQ(Wepon->List1.ListCount(), 20);
  EXPECT_EQ(Wepon->List1.List(0), ListName(Potion));
  EXPECT_EQ(Wepon->List1.List(3), "なし");
  EXPECT_EQ(Wepon->List1.ListIndex(), -1);
}

TEST_F(WeponTest, OpeningRecomputesAttackAndDefenceFromTheEquipment) {
  // Worked: hero attack 8 + 6 = 14 and heroine defence 6 + 8 = 14, worked out by Open, not set
  // beforehand.
  Game.EquipAttack[Hero] = 6;
  Game.EquipDefense[Heroine] = 8;
  Game.WeaponName[Hero] = Field20("ブロンズソード");
  Open();
  EXPECT_EQ(Game.Attack[Hero], 14);
  EXPECT_EQ(Game.Defense[Heroine], 14);
  EXPECT_EQ(Wepon->Label4[0].Caption(), "14");
  EXPECT_EQ(Wepon->Label9[1].Caption(), "14");
  // Shown trimmed, and the page with something on can take it all off.
  EXPECT_EQ(Wepon->Label2[0].Caption(), "ブロンズソード");
  EXPECT_TRUE(Wepon->Command2.Enabled());
}

TEST_F(WeponTest, TheEquipButtonFollowsTheKindOfTheClickedLine) {
  struct Case {
    const char* what;
    int tab;
    int item;
    bool enabled;
  };
  // Each page enables its equip button for that character's own weapon and armour and for a book;
  // the other character's gear, recovery items and empty slots leave it off.
  const Case cases[] = {
      {"hero: his weapon", 0, BronzeSword, true},     {"hero: his armour", 0, LeatherArmor, true},
      {"hero: a book", 0, FireBook, true},            {"hero: her weapon", 0, OakStaff, false},
      {"hero: her armour", 0, TravelRobe, false},     {"hero: a recovery item", 0, Potion, false},
      {"hero: an empty slot", 0, EmptySlot, false},   {"heroine: her weapon", 1, OakStaff, true},
      {"heroine: her armour", 1, TravelRobe, true},   {"heroine: a book", 1, IceBook, true},
      {"heroine: his weapon", 1, BronzeSword, false}, {"heroine: his armour", 1, LeatherArmor, false},
      {"heroine: a recovery item", 1, Potion, false}, {"heroine: an empty slot", 1, EmptySlot, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bag({Potion, c.item});
    Open();
    Wepon->SSTab1.ClickTab(c.tab);
    ASSERT_TRUE(Wepon->List1.ClickLine(1));
    EXPECT_EQ(EquipButton(c.tab).Enabled(), c.enabled);
    // SelectedSlot follows the clicked line whatever its item.
    EXPECT_EQ(Wepon->SelectedSlot, 1);
    // Only the shown page's close button presses, so Command6 is tried when the hero page's
    // Command5 does not go through.
    ASSERT_TRUE(Wepon->Command5.Press() || Wepon->Command6.Press());
  }
}

TEST_F(WeponTest, ABookServesOneCharacterAtATime) {
  Bag({FireBook, Potion, FireBook});
  Open();
  Wepon->SSTab1.ClickTab(1);
  Wepon->List1.ClickLine(0);
  ASSERT_TRUE(Wepon->Command3.Press());
  // Equipping a book sets the book name and the skill it trains, 1 for FireBook.
  EXPECT_EQ(Game.BookName[Heroine], ListName(FireBook));
  EXPECT_EQ(Game.TrainingSkill[Heroine], 1);

  // On his page neither copy of her book can be equipped.
  Wepon->SSTab1.ClickTab(0);
  for (int line : {0, 2}) {
    Wepon->List1.ClickLine(line);
    EXPECT_FALSE(Wepon->Command1.Enabled()) << line;
  }
  // Once she has taken it off, he can.
  Wepon->SSTab1.ClickTab(1);
  // Her remove-all clears her book as well, freeing it for the hero.
  ASSERT_TRUE(Wepon->Command4.Press());
  Wepon->SSTab1.ClickTab(0);
  Wepon->List1.ClickLine(2);
  EXPECT_TRUE(Wepon->Command1.Enabled());
}

TEST_F(WeponTest, EquippingAWeaponRaisesAttackAndRemovingAllTakesEverythingOff) {
  Bag({IronSword, LeatherArmor, IceBook});
  Open();
  Wepon->List1.ClickLine(0);
  ASSERT_TRUE(Wepon->Command1.Press());
  // Worked: base 8 + IronSword's 12 = 20.
  EXPECT_EQ(Wepon->Label4[0].Caption(), "20");
  EXPECT_EQ(Game.Attack[Hero], 20);
  EXPECT_EQ(Game.EquipAttack[Hero], 12);
  // The name keeps the list line's blanks, in the label and in the game.
  EXPECT_EQ(Wepon->Label2[0].Caption(), ListName(IronSword));
  EXPECT_EQ(Game.WeaponName[Hero], ListName(IronSword));
  EXPECT_TRUE(Wepon->Command2.Enabled());
  // The item stays in the bag.
  EXPECT_EQ(Game.Inventory[0], IronSword);
  EXPECT_EQ(Wepon->List1.List(0), ListName(IronSword));

  Wepon->List1.ClickLine(1);
  ASSERT_TRUE(Wepon->Command1.Press());
  // Worked: defence 4 + LeatherArmor's 4 = 8.
  EXPECT_EQ(Game.Defense[Hero], 8);
  EXPECT_EQ(Game.EquipDefense[Hero], 4);
  EXPECT_EQ(Wepon->Label4[1].Caption(), "8");
  Wepon->List1.ClickLine(2);
  ASSERT_TRUE(Wepon->Command1.Press());
  EXPECT_EQ(Game.TrainingSkill[Hero], 2);
  EXPECT_EQ(Game.BookName[Hero], ListName(IceBook));

  // Remove all clears weapon, armour and book together, returning the totals to the base 8 and 4
  // and the names to the no-item field.
  ASSERT_TRUE(Wepon->Command2.Press());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Wepon->Label2[i].Caption(), "なし");
  EXPECT_EQ(Wepon->Label4[0].Caption(), "8");
  EXPECT_EQ(Wepon->Label4[1].Caption(), "4");
  EXPECT_EQ(Game.Attack[Hero], 8);
  EXPECT_EQ(Game.Defense[Hero], 4);
  EXPECT_EQ(Game.EquipAttack[Hero], 0);
  EXPECT_EQ(Game.EquipDefense[Hero], 0);
  EXPECT_EQ(Game.TrainingSkill[Hero], 0);
  EXPECT_EQ(Game.WeaponName[Hero], Field20("なし"));
  EXPECT_EQ(Game.ArmorName[Hero], Field20("なし"));
  EXPECT_EQ(Game.BookName[Hero], Field20("なし"));
  EXPECT_FALSE(Wepon->Command2.Enabled());
  // The heroine is untouched.
  EXPECT_EQ(Game.Attack[Heroine], 4);
}

TEST_F(WeponTest, TheHeroinesPageEquipsHerOwnWeaponAndArmour) {
  // Worked: her attack 4 + OakStaff's 5 = 9, defence 6 + TravelRobe's 4 = 10; the hero stays at 8
  // with nothing worn.
  Bag({OakStaff, TravelRobe});
  Open();
  Wepon->SSTab1.ClickTab(1);
  Wepon->List1.ClickLine(0);
  ASSERT_TRUE(Wepon->Command3.Press());
  Wepon->List1.ClickLine(1);
  ASSERT_TRUE(Wepon->Command3.Press());
  EXPECT_EQ(Game.Attack[Heroine], 9);
  EXPECT_EQ(Game.Defense[Heroine], 10);
  EXPECT_EQ(Wepon->Label9[0].Caption(), "9");
  EXPECT_EQ(Wepon->Label9[1].Caption(), "10");
  EXPECT_EQ(Game.WeaponName[Heroine], ListName(OakStaff));
  EXPECT_EQ(Game.ArmorName[Heroine], ListName(TravelRobe));
  EXPECT_EQ(Game.Attack[Hero], 8);
  EXPECT_EQ(Game.WeaponName[Hero], Field20("なし"));
}

TEST_F(WeponTest, SwitchingPagesSetsTheNewPagesButtons) {
  // Because the heroine wears something, her remove-all button turns on as soon as her page shows.
  Game.ArmorName[Heroine] = Field20("旅人のローブ");
  Bag({OakStaff, BronzeSword});
  Open();
  // No line selected: the new page's equip button stays off; her remove-all
  // is on since she wears something.
  Wepon->SSTab1.ClickTab(1);
  EXPECT_FALSE(Wepon->Command3.Enabled());
  EXPECT_TRUE(Wepon->Command4.Enabled());
  // A line selected: the button follows the new page.
  Wepon->SSTab1.ClickTab(0);
  Wepon->List1.ClickLine(0);
  EXPECT_FALSE(Wepon->Command1.Enabled());
  Wepon->SSTab1.ClickTab(1);
  EXPECT_TRUE(Wepon->Command3.Enabled());
  // The shared record holds the selected OakStaff line's kind, 3.
  EXPECT_EQ(Shared.ItemRec.Kind, 3);
  Wepon->List1.ClickLine(1);
  Wepon->SSTab1.ClickTab(0);
  EXPECT_TRUE(Wepon->Command1.Enabled());
  EXPECT_FALSE(Wepon->Command2.Enabled());
}

TEST_F(WeponTest, ComingBackToTheWindowRefillsTheListAndWantsANewClick) {
  Bag({BronzeSword});
  Open();
  Wepon->List1.ClickLine(0);
  ASSERT_TRUE(Wepon->Command1.Enabled());
  // Another window changes the bag meanwhile.
  ASSERT_TRUE(Main->m22.Choose());
  ASSERT_TRUE(Item->Visible());
  Game.Inventory[0] = LeatherArmor;
  // Reactivating Wepon refills List1 from the bag and drops the old selection, so both equip
  // buttons stay off until a new click.
  platform::Form::ActivateByClick(&Wepon.Get());
  EXPECT_EQ(Wepon->List1.List(0), ListName(LeatherArmor));
  EXPECT_EQ(Wepon->List1.ListIndex(), -1);
  EXPECT_FALSE(Wepon->Command1.Enabled());
  EXPECT_FALSE(Wepon->Command3.Enabled());
}

TEST_F(WeponTest, ClosingRestartsTheField) {
  // Way 0 closes with the hero page's Command5, way 1 with the heroine page's Command6, and way 2
  // with the close box; each must unload and restart the timer.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Open();
    ASSERT_FALSE(Main->Timer1.Enabled());
    if (way == 0) {
      ASSERT_TRUE(Wepon->Command5.Press());
    } else if (way == 1) {
      Wepon->SSTab1.ClickTab(1);
      ASSERT_TRUE(Wepon->Command6.Press());
    } else {
      platform::Dispatch([] { Wepon->Form_CloseBox(); });
    }
    EXPECT_FALSE(Wepon.Loaded());
    EXPECT_TRUE(Main->Timer1.Enabled());
  }
}

TEST_F(WeponTest, EveryOpeningStartsAfreshOnTheHerosPage) {
  Bag({OakStaff});
  Open();
  Wepon->SSTab1.ClickTab(1);
  Wepon->List1.ClickLine(0);
  Wepon->Command6.Press();
  Open();
  // Reopening resets the page, SelectedSlot and the list selection.
  EXPECT_EQ(Wepon->SSTab1.Tab(), 0);
  EXPECT_EQ(Wepon->SelectedSlot, 0);
  EXPECT_EQ(Wepon->List1.ListIndex(), -1);
  EXPECT_FALSE(Wepon->Command1.Enabled());
  EXPECT_FALSE(Wepon->Command3.Enabled());
}

// An item table with values at the ends of the 32-bit range: what they add
// to attack and defence stops at the ends of the 16-bit range, here and in
// every window that works the sums out again.
class WeponLimitsTest : public WeponTest {
 protected:
  // Replaces three records before start: IronSword at the largest 32-bit value, LeatherArmor at
  // the smallest, and IceBook at 65537.
  void BeforeStart() override {
    WriteItem(IronSword, "大剣", 1, 2147483647);
    WriteItem(LeatherArmor, "紙の鎧", 2, -2147483647 - 1);
    WriteItem(IceBook, "謎の本", 5, 65537);
  }
};

TEST_F(WeponLimitsTest, ValuesBeyondSixteenBitsStopAtTheEndsOfTheRange) {
  Bag({IronSword, LeatherArmor, IceBook});
  Open();
  // Equips all three on the hero's page, in order.
  for (int line = 0; line < 3; ++line) {
    Wepon->List1.ClickLine(line);
    ASSERT_TRUE(Wepon->Command1.Press());
  }
  // Worked: 2147483647 stops at 32767, and 8 + 32767 stops there too; -2147483648 stops at -32768,
  // and 4 - 32768 = -32764; 65537 stops at 32767.
  EXPECT_EQ(Game.EquipAttack[Hero], 32767);
  EXPECT_EQ(Game.Attack[Hero], 32767);
  EXPECT_EQ(Wepon->Label4[0].Caption(), "32767");
  EXPECT_EQ(Game.EquipDefense[Hero], -32768);
  EXPECT_EQ(Game.Defense[Hero], -32764);
  EXPECT_EQ(Wepon->Label4[1].Caption(), "-32764");
  EXPECT_EQ(Game.TrainingSkill[Hero], 32767);  // no skill: trains nothing

  // Opened again, and the character data: the sums come out the same.
  Wepon->Command5.Press();
  Open();
  EXPECT_EQ(Wepon->Label4[0].Caption(), "32767");
  EXPECT_EQ(Wepon->Label4[1].Caption(), "-32764");
  Wepon->Command5.Press();
  // The character data window works the totals out again and gets the same values.
  ASSERT_TRUE(Main->m32.Choose());
  EXPECT_EQ(Game.Attack[Hero], 32767);
  EXPECT_EQ(Game.Defense[Hero], -32764);
}

}  // namespace
