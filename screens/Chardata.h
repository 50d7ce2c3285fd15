#pragma once
// The character-data window: one page per character with statistics,
// equipment, the points still needed for the next level, and the learned
// skills with their proficiency. It only shows; nothing changes in it.
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

class Chardata : public platform::Form {
 public:
  Chardata();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload() override;
  void Command1_Click();
  void Command2_Click();

  platform::TabControl SSTab1{*this, 0, 0, 401, 441, 2};

  // The portraits, 48 x 48 pictures shown enlarged to 80 x 80.
  platform::PictureBox Picture1{SSTab1.Page(0), 16, 40, 84, 84, platform::PictureBorder::Sunken};
  platform::PictureBox Picture2{SSTab1.Page(1), 16, 40, 84, 84, platform::PictureBorder::Sunken};

  // "次のレベルまであと" with the points still needed and "ポイント".
  platform::ControlArray<platform::Frame> Frame7;
  platform::Frame Frame8{SSTab1.Page(1), 176, 40, 217, 41, "次のレベルまであと"};
  platform::ControlArray<platform::Label> Label16;
  // Frame7(0) is made here, just before the label inside it.
  platform::Label Label17{Frame7.Add(SSTab1.Page(0), 176, 40, 217, 41, "次のレベルまであと"), 152, 16, 57, 17,
                          "ポイント"};
  platform::Label Label18{Frame8, 152, 16, 57, 17, "ポイント"};

  platform::Frame Frame3{SSTab1.Page(0), 8, 128, 137, 169, "ステータス"};
  platform::Frame Frame4{SSTab1.Page(1), 8, 128, 137, 169, "ステータス"};
  // The nine captions of the hero's page, and of the heroine's page, whose
  // "LV ：" is element 8.
  platform::Label Label1{Frame3, 8, 16, 56, 17, "LV ："};
  platform::Label Label2{Frame3, 8, 32, 56, 17, "HP ："};
  platform::Label Label3{Frame3, 8, 48, 56, 17, "MP ："};
  platform::Label Label4{Frame3, 8, 64, 56, 17, "MAXHP ："};
  platform::Label Label5{Frame3, 8, 80, 56, 17, "MAXMP ："};
  platform::Label Label6{Frame3, 8, 96, 56, 17, "攻撃力 ："};
  platform::Label Label7{Frame3, 8, 112, 56, 17, "守備力 ："};
  platform::Label Label8{Frame3, 8, 128, 56, 17, "精神力 ："};
  platform::Label Label9{Frame3, 8, 144, 56, 17, "経験値 ："};
  platform::ControlArray<platform::Label> Label29;
  // The nine values (level, HP, MP, max HP, max MP, attack, defence,
  // spirit, experience) of the hero and the heroine.
  platform::ControlArray<platform::Label> Label10, Label11;

  platform::Frame Frame1{SSTab1.Page(0), 8, 304, 161, 81, "装備"};
  platform::Frame Frame5{SSTab1.Page(1), 8, 304, 161, 81, "装備"};
  // "武器 ：", "防具 ：", "本  ：", then the weapon, armour and book names.
  platform::ControlArray<platform::Label> Label12, Label13;
  platform::ControlArray<platform::Label> Label14, Label15;

  platform::Frame Frame2{SSTab1.Page(0), 176, 96, 217, 289, "技"};
  platform::Frame Frame6{SSTab1.Page(1), 176, 96, 217, 289, "魔法"};
  platform::ControlArray<platform::Label> Label19, Label20;
  platform::Label Label25{Frame6, 32, 16, 65, 17, "魔法名"};
  platform::Label Label26{Frame6, 136, 16, 65, 17, "熟練度"};
  // Skill rows: name, proficiency or "★", "/" and the value needed or
  // "MASTER"; the hero's techniques and the heroine's spells.
  platform::ControlArray<platform::Label> Label21, Label23, Label22;
  platform::ControlArray<platform::Label> Label24, Label28, Label27;

  platform::CommandButton Command1{SSTab1.Page(0), 152, 400, 81, 25, "閉じる"};
  platform::CommandButton Command2{SSTab1.Page(1), 152, 400, 81, 25, "閉じる"};
};

inline platform::FormRef<Chardata> Chardata;
