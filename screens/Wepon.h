#pragma once
// The equipment window "装備・はずす": the bag on the left, one page per
// character on the right with the equipped weapon, armour and book, attack,
// defence and spirit, and the buttons to equip, remove all and close.
#include <cstdint>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class Wepon : public platform::Form {
 public:
  Wepon();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload() override;
  void List1_Click();
  void SSTab1_Click(int previousTab);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();

  // Act on the character of the page shown and on the record in ItemRec.
  void EquipWeaponStats();
  void EquipArmorStats();
  void UnequipWeapon();
  void UnequipArmor();
  // Fills both pages from the game state.
  void ShowEquipment();

  platform::Label Label5{*this, 8, 16, 145, 25, "アイテムリスト"};
  platform::ListBox List1{*this, 8, 48, 137, 172};
  platform::TabControl SSTab1{*this, 160, 8, 305, 225, 2};

  // The hero's page.
  platform::PictureBox Picture1{SSTab1.Page(0), 16, 32, 50, 50};
  platform::ControlArray<platform::Label> Label1;  // "武器 ：", "防具 ：", "本  ："
  platform::ControlArray<platform::Label> Label2;  // weapon, armour and book names
  platform::ControlArray<platform::Label> Label3;  // "攻撃力 ：", "守備力 ：", "精神力 ："
  platform::ControlArray<platform::Label> Label4;  // attack, defence, spirit
  platform::CommandButton Command1{SSTab1.Page(0), 16, 96, 65, 33, "装備 >>"};
  platform::CommandButton Command2{SSTab1.Page(0), 16, 136, 65, 33, "<< すべて　　はずす"};
  platform::CommandButton Command5{SSTab1.Page(0), 16, 176, 65, 33, "閉じる"};

  // The heroine's page.
  platform::PictureBox Picture2{SSTab1.Page(1), 16, 32, 50, 50};
  platform::ControlArray<platform::Label> Label6;
  platform::ControlArray<platform::Label> Label7;
  platform::ControlArray<platform::Label> Label8;
  platform::ControlArray<platform::Label> Label9;
  platform::CommandButton Command3{SSTab1.Page(1), 16, 96, 65, 33, "装備 >>"};
  platform::CommandButton Command4{SSTab1.Page(1), 16, 136, 65, 33, "<< すべて　　はずす"};
  platform::CommandButton Command6{SSTab1.Page(1), 16, 176, 65, 33, "閉じる"};

  // The bag slot of the last click on the list.
  std::int16_t SelectedSlot = 0;

  // As built, the last click's slot included.
  void Reset() override;

 private:
  void FillBagList();
  // Whether the page's equip button may be pressed for the record in
  // ItemRec and the list line `line` (-1: none selected).
  bool CanEquip(int tab, int line) const;
  // Whether the page's three name labels all read "なし".
  bool NothingEquipped(int tab);
  void Equip(int c);
  void RemoveAll(int c);
};

inline platform::FormRef<Wepon> Wepon;
