/*
 * Exercises the item window, opened from the main menu's m22 entry over a bag filled by Bag, and
 * the item-use window it hands a chosen item to. The fixture rewrites the Herb record before the
 * program starts, so its recovery value is 35. Cases check which of Use and Discard a clicked or
 * key-selected line enables, and that Discard asks first through a message box answered by Answer.
 * They also check that sorting reorders only the twenty bag slots, and that giving an item clamps
 * HP and MP to their maxima and empties the slot. Closing either window, or finishing a use,
 * restarts Main's Timer1.
 */
#include "screens/Item.h"

#include <QListWidget>

#include "core/Items.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "screens/ItemUse.h"
#include "tests/screens_b/ScreensFixture.h"
#include "tests/support/Input.h"

namespace {

constexpr int BronzeSword = 1;  // hero's weapon
constexpr int LeatherArmor = 2;
constexpr int FireBook = 13;
constexpr int Herb = 29;        // recovery; its value is rewritten to 35 below
constexpr int Potion = 47;      // recovery, 200
constexpr int Elixir = 49;      // recovery, 9999
constexpr int Scroll = 37;

// Open, Use and Discard wrap the menu entry and the window's Command1 and Command2, so each case
// reads as the player's steps.
class ItemTest : public ScreensTest {
 protected:
  // Runs before the program starts, so the item table both windows read already holds the
  // rewritten Herb record.
  void BeforeStart() override { WriteItem(Herb, "薬草", 6, 35); }
  void Open() { ASSERT_TRUE(Main->m22.Choose()); }
  platform::CommandButton& Use() { return Item->Command1; }
  platform::CommandButton& Discard() { return Item->Command2; }
  // Opens the window, picks the line and gives its item to character c.
  void UseOn(int line, int c) {
    Open();
    // The line index is the bag slot; the ItemUse button index is the character number passed
    // straight through, Hero or Heroine.
    ASSERT_TRUE(Item->List1.ClickLine(line));
    ASSERT_TRUE(Use().Press());
    ASSERT_TRUE(ItemUse->Command1[static_cast<std::size_t>(c)].Press());
  }
};

TEST_F(ItemTest, FirstOpeningListsTheBagWithNothingSelected) {
  // Slot 1 is empty, so the placeholder shows between two named items, and again on every line
  // past the three filled slots.
  Bag({Potion, EmptySlot, FireBook});
  Open();
  // Opening the window stops the field's timer; the closing tests check that it starts again.
  EXPECT_FALSE(Main->Timer1.Enabled());
  ASSERT_EQ(Item->List1.ListCount(), 20);
  EXPECT_EQ(Item->List1.List(0), ListName(Potion));
  EXPECT_EQ(Item->List1.List(1), "なし");
  EXPECT_EQ(Item->List1.List(2), ListName(FireBook));
  EXPECT_EQ(Item->List1.List(19), "なし");
  EXPECT_EQ(Item->List1.ListIndex(), -1);
  EXPECT_FALSE(Use().Enabled());
  EXPECT_FALSE(Discard().Enabled());
  // Sorting needs no selection.
  ASSERT_TRUE(Item->Command8.Press());
  EXPECT_EQ(Item->List1.List(1), ListName(Potion));
}

TEST_F(ItemTest, TheClickedLineDecidesWhatCanBeUsedOrDiscarded) {
  struct Case {
    const char* what;
    int item;
    bool use, discard;
  };
  const Case cases[] = {
      {"an empty slot", EmptySlot, false, false}, {"a book", FireBook, false, false},
      {"a recovery item", Potion, true, true},    {"a weapon not worn", BronzeSword, false, true},
      {"a scroll", Scroll, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bag({Potion, c.item});
    Open();
    ASSERT_TRUE(Item->List1.ClickLine(1));
    EXPECT_EQ(Use().Enabled(), c.use);
    EXPECT_EQ(Discard().Enabled(), c.discard);
    // Closed through the close box between cases, dispatched on the event loop, so each case opens
    // the window from scratch.
    platform::Dispatch([] { Item->Form_CloseBox(); });
  }
}

TEST_F(ItemTest, TheButtonsFollowTheArrowKeysOntoAnEmptyLine) {
  Bag({Potion, EmptySlot, Potion});
  Open();
  // Drives the real QListWidget with mouse and key events, showing that the buttons follow the
  // current row however it moves, not only through ClickLine.
  auto* lines = static_cast<QListWidget*>(Item->List1.Widget());
  input::Click(lines->viewport(), lines->visualItemRect(lines->item(0)).center());
  EXPECT_TRUE(Use().Enabled());
  EXPECT_TRUE(Discard().Enabled());
  input::Key(lines, Qt::Key_Down);
  EXPECT_EQ(Item->List1.ListIndex(), 1);
  EXPECT_FALSE(Use().Enabled());
  EXPECT_FALSE(Discard().Enabled());
  input::Key(lines, Qt::Key_End);
  // End reaches the last of the 20 lines, an empty slot beyond the bag's three items.
  EXPECT_EQ(Item->List1.ListIndex(), 19);
  EXPECT_FALSE(Discard().Enabled());
  input::Key(lines, Qt::Key_Home);
  input::Key(lines, Qt::Key_Down);
  input::Key(lines, Qt::Key_Down);
  EXPECT_TRUE(Discard().Enabled());
  // What is discarded is the highlighted line's item.
  ASSERT_TRUE(Discard().Press());
  EXPECT_EQ(Game.Inventory[0], Potion);
  EXPECT_EQ(Game.Inventory[2], EmptySlot);
  // The refilled list shows nothing selected, focus or not.
  EXPECT_EQ(Item->List1.ListIndex(), -1);
  EXPECT_EQ(lines->currentRow(), -1);
  EXPECT_TRUE(lines->selectedItems().isEmpty());
}

TEST_F(ItemTest, WhatLooksEquippedByItsFirstFiveCharactersIsKept) {
  struct Case {
    const char* what;
    int slotOf;               // which equipment field is set
    std::string equipped;     // its name
    bool discard;
  };
  // BronzeSword's name is compared with one equipment field at a time: five matching leading
  // characters, even an exact copy, keep Discard off; four matching characters or another name
  // leave it on.
  const Case cases[] = {
      {"his weapon, a second copy", 0, "ブロンズソード", false},
      {"her armour with the same first five characters", 3, "ブロンズソ", false},
      {"his armour, four characters alike", 2, "ブロンズ", true},
      {"her weapon, another name", 1, "樫の杖", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every field is reset first, so only the field the case sets can match.
    Game.WeaponName = {Field20("なし"), Field20("なし"), Field20("")};
    Game.ArmorName = Game.WeaponName;
    // slotOf 0 and 1 pick a weapon entry, 2 and 3 the armour entry two places lower.
    auto& field = c.slotOf < 2 ? Game.WeaponName[static_cast<std::size_t>(c.slotOf)]
                               : Game.ArmorName[static_cast<std::size_t>(c.slotOf - 2)];
    field = Field20(c.equipped);
    Bag({BronzeSword});
    Open();
    ASSERT_TRUE(Item->List1.ClickLine(0));
    EXPECT_EQ(Discard().Enabled(), c.discard);
    platform::Dispatch([] { Item->Form_CloseBox(); });
  }
}

TEST_F(ItemTest, DiscardingAsksFirstAndLeavesAnEmptySlotInPlace) {
  Bag({LeatherArmor, Potion, Potion});
  Open();
  Item->List1.ClickLine(1);
  // The first box is answered Cancel, so the bag and ItemCount stay as they were.
  Answer(platform::vbCancel);
  ASSERT_TRUE(Discard().Press());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "捨ててもよろしいですか？\r\n" + ListName(Potion));
  EXPECT_EQ(boxes[0].title, "アイテム削除");
  EXPECT_EQ(boxes[0].buttons, platform::MsgButtons::OKCancel);
  EXPECT_EQ(Game.Inventory[1], Potion);
  EXPECT_EQ(Game.ItemCount, 3);

  ASSERT_TRUE(Discard().Press());  // answered OK
  // Discarding leaves slot 1 empty in place: the later Potion is not moved up, and ItemCount drops
  // from 3 to 2.
  EXPECT_EQ(Game.Inventory[1], EmptySlot);
  EXPECT_EQ(Game.Inventory[2], Potion);
  EXPECT_EQ(Game.ItemCount, 2);
  EXPECT_EQ(Item->List1.List(1), "なし");
  EXPECT_EQ(Item->List1.ListIndex(), -1);
  EXPECT_FALSE(Use().Enabled());
  EXPECT_FALSE(Discard().Enabled());
}

TEST_F(ItemTest, SortingOrdersTheBagByItemNumberWithTheEmptySlotsLast) {
  // Numbers 5 and 12 go before Potion (47), and the empty slots 0 and 3 move to the end.
  Bag({EmptySlot, Potion, 5, EmptySlot, 12});
  Game.Inventory[20] = 3;  // outside the bag: left alone
  Open();
  // A line is selected before sorting, so the test can show that the refill leaves both buttons
  // off.
  Item->List1.ClickLine(1);
  ASSERT_TRUE(Item->Command8.Press());
  EXPECT_EQ(Game.Inventory[0], 5);
  EXPECT_EQ(Game.Inventory[1], 12);
  EXPECT_EQ(Game.Inventory[2], Potion);
  for (int s = 3; s < 20; ++s) EXPECT_EQ(Game.Inventory[s], EmptySlot) << s;
  EXPECT_EQ(Game.Inventory[20], 3);
  EXPECT_EQ(Item->List1.List(2), ListName(Potion));
  EXPECT_FALSE(Use().Enabled());
  EXPECT_FALSE(Discard().Enabled());
}

TEST_F(ItemTest, UseShowsTheItemUseWindowWithTheItemAndBothCharacters) {
  Bag({BronzeSword, Potion});
  // Hero at 95 of 120 HP and heroine at 7 of 30 MP, read back in ItemUse's labels; the other
  // values are the fresh game's.
  Game.HP[Hero] = 95;
  Game.MP[Heroine] = 7;
  Open();
  Item->List1.ClickLine(1);
  ASSERT_TRUE(Use().Press());
  // Use hides the item window without unloading it.
  EXPECT_FALSE(Item->Visible());
  EXPECT_TRUE(Item.Loaded());
  ASSERT_TRUE(ItemUse->Visible());
  EXPECT_EQ(ItemUse->Label3.Caption(), "誰に使いますか？");
  EXPECT_EQ(ItemUse->Label4.Caption(), ListName(Potion));
  // Potion's 200 is shown for HP, and a tenth of it, 20, for MP.
  EXPECT_EQ(ItemUse->Label5.Caption(), "回復値(HP:200MP:20)");
  EXPECT_EQ(ItemUse->Label1[0].Caption(), "HP:95/120");
  EXPECT_EQ(ItemUse->Label2[0].Caption(), "MP:10/10");
  EXPECT_EQ(ItemUse->Label1[1].Caption(), "HP:80/80");
  EXPECT_EQ(ItemUse->Label2[1].Caption(), "MP:7/30");
  EXPECT_EQ(ItemUse->Command1[0].Caption(), Game.HeroName[Hero]);
  EXPECT_EQ(ItemUse->Command1[1].Caption(), Game.HeroName[Heroine]);
}

TEST_F(ItemTest, UsingRestoresUpToTheMaximaAndUsesTheItemUp) {
  struct Case {
    const char* what;
    int item, c;
    int hp, mp;                  // before
    int hpAfter, mpAfter;
  };
  // Worked: Potion on the hero, 95+200 stops at 120 and 10+20 MP stops at his maximum of 10;
  // Herb's 35 adds 35 HP and 35/10 = 3 MP, 10 to 13; Elixir on 79 and 29 stops at 80 and 30.
  const Case cases[] = {
      {"200 on the hero at 95/120 and 10/30 magic", Potion, Hero, 95, 10, 120, 10},
      {"200 on the heroine at 5/80 and 10/30", Potion, Heroine, 5, 10, 80, 30},
      {"35 gives a tenth rounded down", Herb, Heroine, 10, 10, 45, 13},
      {"at full strength it is still used", Potion, Hero, 120, 10, 120, 10},
      {"9999 on a character near its maxima", Elixir, Heroine, 79, 29, 80, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The item under test sits in slot 1 between two Potions, so emptying it can be told apart
    // from moving the others.
    Bag({Potion, k.item, Potion});
    // Both characters start at their maxima, 120/10 and 80/30, before the case lowers one.
    Game.HP = {120, 80, 0};
    Game.MP = {10, 30, 0};
    Game.HP[static_cast<std::size_t>(k.c)] = static_cast<std::int16_t>(k.hp);
    Game.MP[static_cast<std::size_t>(k.c)] = static_cast<std::int16_t>(k.mp);
    UseOn(1, k.c);
    EXPECT_EQ(Game.HP[static_cast<std::size_t>(k.c)], k.hpAfter);
    EXPECT_EQ(Game.MP[static_cast<std::size_t>(k.c)], k.mpAfter);
    EXPECT_EQ(Game.Inventory[1], EmptySlot);
    EXPECT_EQ(Game.Inventory[0], Potion);
    EXPECT_EQ(Game.ItemCount, 2);
    // Both windows are gone from sight and the field runs again.
    EXPECT_FALSE(ItemUse->Visible());
    EXPECT_FALSE(Item->Visible());
    EXPECT_TRUE(Main->IsActive());
    EXPECT_TRUE(Main->Timer1.Enabled());
    // Unloaded between cases so each UseOn opens the window anew.
    platform::Dispatch([] { Item->Unload(); });
  }
}

TEST_F(ItemTest, OpeningAgainAfterUseStartsWithNothingSelected) {
  Bag({Potion, Potion});
  UseOn(0, Hero);
  Open();
  EXPECT_TRUE(Item->Visible());
  EXPECT_EQ(Item->List1.List(0), "なし");
  EXPECT_EQ(Item->List1.ListIndex(), -1);
  EXPECT_FALSE(Use().Enabled());
  EXPECT_FALSE(Discard().Enabled());
}

TEST_F(ItemTest, UseWarnsWhenTheSharedRecordIsNoLongerARecoveryItem) {
  Bag({Potion});
  Open();
  Item->List1.ClickLine(0);
  LookupItem(BronzeSword);  // another window reads a record meanwhile
  // Use checks the shared record, which now holds BronzeSword, so it refuses with a warning and
  // leaves the item window up.
  ASSERT_TRUE(Use().Press());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "使えません。");
  EXPECT_EQ(boxes[0].title, "警告");
  EXPECT_EQ(boxes[0].buttons, platform::MsgButtons::OK);
  EXPECT_TRUE(Item->Visible());
  EXPECT_FALSE(ItemUse.Loaded());
}

TEST_F(ItemTest, TheItemUseWindowGivesTheChosenItemEvenAfterAnotherRecordWasRead) {
  Bag({Potion});
  Game.HP[Hero] = 10;
  Open();
  Item->List1.ClickLine(0);
  ASSERT_TRUE(Use().Press());
  LookupItem(BronzeSword);  // value 6
  ASSERT_TRUE(ItemUse->Command1[0].Press());
  // HP goes from 10 to 120 on the Potion's 200; the sword's 6 would give 16, so the value used is
  // the Potion's, not the shared record's.
  EXPECT_EQ(Game.HP[Hero], 120);
  EXPECT_EQ(Game.Inventory[0], EmptySlot);
}

TEST_F(ItemTest, WhenTheItemWindowIsShownAgainTheItemUseWindowGivesNothing) {
  Bag({Potion, Potion});
  Game.HP[Hero] = 10;
  Open();
  Item->List1.ClickLine(1);
  ASSERT_TRUE(Use().Press());
  ASSERT_TRUE(ItemUse->Visible());
  Open();  // the menu again: the refill clears the choice
  ASSERT_TRUE(Item->Visible());
  // Bringing ItemUse forward again shows it sees the cleared choice: both character buttons off
  // and no item name.
  platform::Form::ActivateByClick(&ItemUse.Get());
  EXPECT_FALSE(ItemUse->Command1[0].Enabled());
  EXPECT_FALSE(ItemUse->Command1[1].Enabled());
  EXPECT_EQ(ItemUse->Label4.Caption(), "");
  // Even a press that got through touches nothing and closes the window.
  platform::Dispatch([] { ItemUse->Command1_Click(0); });
  EXPECT_FALSE(ItemUse.Loaded());
  EXPECT_EQ(Game.HP[Hero], 10);
  EXPECT_EQ(Game.Inventory[0], Potion);
  EXPECT_EQ(Game.Inventory[1], Potion);
  EXPECT_EQ(Game.ItemCount, 2);
}

TEST_F(ItemTest, ClosingTheItemUseWindowUsesNothingAndTheFieldResumes) {
  Bag({Potion});
  Game.HP[Hero] = 10;
  Open();
  Item->List1.ClickLine(0);
  ASSERT_TRUE(Use().Press());
  platform::Dispatch([] { ItemUse->Form_CloseBox(); });
  EXPECT_FALSE(ItemUse.Loaded());
  EXPECT_EQ(Game.HP[Hero], 10);
  EXPECT_EQ(Game.Inventory[0], Potion);
  // Closing ItemUse gives Main back the focus and restarts the timer the item window stopped.
  EXPECT_TRUE(Main->IsActive());
  EXPECT_TRUE(Main->Timer1.Enabled());
}

TEST_F(ItemTest, ClosingTheItemWindowRestartsTheField) {
  Open();
  ASSERT_FALSE(Main->Timer1.Enabled());
  platform::Dispatch([] { Item->Form_CloseBox(); });
  EXPECT_FALSE(Item.Loaded());
  EXPECT_TRUE(Main->Timer1.Enabled());
}

// Recovery values at the ends of the 32-bit range: the sums stop at the ends
// of the 16-bit range before the maxima are applied.
class ItemLimitsTest : public ItemTest {
 protected:
  // Adds the limit records after Herb, written with the same 6 as Herb so both act as recovery
  // items in these cases.
  void BeforeStart() override {
    ItemTest::BeforeStart();
    WriteItem(LeatherArmor, "大霊薬", 6, 2147483647);
    WriteItem(FireBook, "毒薬", 6, -2147483647 - 1);
  }
};

TEST_F(ItemLimitsTest, RecoveryValuesBeyondSixteenBitsStopAtTheEndsOfTheRange) {
  struct Case {
    const char* what;
    int item;
    int hpAfter, mpAfter;
  };
  // Worked: 8 + 2147483647 stops at 32767 and then at the hero's maximum 120, and the MP tenth
  // also passes 32767 and stops at 10; the smallest value's HP sum and tenth both stop at -32768.
  const Case cases[] = {
      {"the largest value fills both", LeatherArmor, 120, 10},
      {"the smallest value empties both as far as they go", FireBook, -32768, -32768},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bag({k.item});
    Game.HP = {8, 80, 0};
    Game.MP = {2, 30, 0};
    UseOn(0, Hero);
    EXPECT_EQ(Game.HP[Hero], k.hpAfter);
    EXPECT_EQ(Game.MP[Hero], k.mpAfter);
    EXPECT_EQ(Game.Inventory[0], EmptySlot);
    platform::Dispatch([] { Item->Unload(); });
  }
}

}  // namespace
