#pragma once
// The item-use window "使う": gives the recovery item chosen in the item
// window to the character whose button is pressed.
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class ItemUse : public platform::Form {
 public:
  ItemUse();

  void Form_Activate() override;
  void Command1_Click(int index);

  platform::Label Label3{*this, 48, 8, 133, 16, "誰に使いますか？"};
  platform::Label Label4{*this, 24, 40, 169, 17};
  platform::Label Label5{*this, 32, 64, 161, 17};
  platform::Frame Frame1{*this, 8, 80, 217, 193};
  platform::PictureBox Picture1{Frame1, 16, 16, 50, 50};
  platform::PictureBox Picture2{Frame1, 16, 104, 50, 50};
  platform::ControlArray<platform::Label> Label1;  // "HP:" lines
  platform::ControlArray<platform::Label> Label2;  // "MP:" lines
  platform::ControlArray<platform::CommandButton> Command1;  // index = character

 private:
  // The bag slot chosen in the item window, with its record read into
  // ItemRec; -1 when that choice no longer holds a recovery item.
  int ChosenSlot();
};

inline platform::FormRef<ItemUse> ItemUse;
