#pragma once
// The character-data window: one page per character with statistics,
// equipment and the learned skills with their proficiency.
#include "platform/Controls.h"
#include "platform/Form.h"

class Chardata : public platform::Form {
 public:
  Chardata();

  platform::TabControl SSTab1{*this, 0, 0, 401, 441, 2};
  platform::Frame Frame3{SSTab1.Page(0), 8, 128, 137, 169, "ステータス"};
  platform::Frame Frame4{SSTab1.Page(1), 8, 128, 137, 169, "ステータス"};
  platform::Frame Frame1{SSTab1.Page(0), 8, 304, 161, 81, "装備"};
  platform::Frame Frame5{SSTab1.Page(1), 8, 304, 161, 81, "装備"};
  platform::Frame Frame2{SSTab1.Page(0), 176, 96, 217, 289, "技"};
  platform::Frame Frame6{SSTab1.Page(1), 176, 96, 217, 289, "魔法"};
  // The nine values (level, HP, MP, max HP, max MP, attack, defence,
  // spirit, experience) of the hero and the heroine.
  platform::ControlArray<platform::Label> Label10, Label11;
  // Weapon, armour and book names.
  platform::ControlArray<platform::Label> Label14, Label15;
  // Skill rows: name, proficiency or "★", "/" and the value needed or
  // "MASTER"; the hero's techniques and the heroine's spells.
  platform::ControlArray<platform::Label> Label21, Label23, Label22;
  platform::ControlArray<platform::Label> Label24, Label28, Label27;
};

inline platform::FormRef<Chardata> Chardata;
