#pragma once
// The item window "アイテム": the bag, and the buttons to use a recovery
// item (through the item-use window), discard an item and sort the bag.
#include "platform/Controls.h"
#include "platform/Form.h"

class Item : public platform::Form {
 public:
  Item();

  void Form_Activate() override;
  void Form_Unload() override;
  void List1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command8_Click();

  void FillItemList();
  // Orders the bag by item number, the empty slots last.
  void SortItems();

  platform::Label Label1{*this, 40, 8, 113, 25, "アイテムリスト"};
  platform::ListBox List1{*this, 8, 32, 153, 124};
  platform::CommandButton Command1{*this, 176, 40, 73, 33, "使う"};
  platform::CommandButton Command2{*this, 176, 80, 73, 33, "捨てる"};
  platform::CommandButton Command8{*this, 176, 120, 73, 33, "整理"};
};

inline platform::FormRef<Item> Item;
