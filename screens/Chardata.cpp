/*
 * Builds the two-page character window and fills it each time the window is shown. The constructor
 * places the captions and value labels into the frames of each page, styles them, makes all labels
 * transparent and wires both close buttons. Form_Load enlarges the portraits. Form_Activate
 * recomputes attack and defence in Game, then writes the points to the next level, the names and
 * the equipment, and calls the shared status routines. Either button unloads the form, and
 * unloading hides it and restarts the field timer.
 */
#include "screens/Chardata.h"


#include "core/Pictures.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "screens/SaveLoad.h"
#include "screens/Screens.h"

namespace {

const platform::FontSpec Bold9{"ＭＳ Ｐゴシック", 9, true, false};
const platform::FontSpec Bold975{"ＭＳ Ｐゴシック", 9.75, true, false};
const platform::FontSpec Bold1125{"ＭＳ Ｐゴシック", 11.25, true, false};
const platform::FontSpec Bold12{"ＭＳ Ｐゴシック", 12, true, false};

void StyleFrame(platform::Frame& frame, const platform::FontSpec& font, QColor color) {
  frame.setFont(font);
  frame.setForeColor(color);
}

// The points still needed for the next level: level squared times the
// character's factor, halved, less the experience; worked out in double
// precision and shown as a whole number.
std::string PointsToNextLevel(std::size_t c, double factor) {
  // Example: level 3, factor 300 and 1000 experience give 3 × 3 × 300 / 2 − 1000 = 350. When the
  // experience is already larger, the negative result is shown as it is.
  double level = Game.Level[c];
  double points = level * level * factor / 2.0 - static_cast<double>(Game.Exp[c]);
  return std::to_string(static_cast<long long>(points));
}

}  // namespace

Chardata::Chardata() : platform::Form("キャラデータ", 403, 444) {
  Picture1.setPicture(LoadPicture(pictures::HeroFace));
  Picture2.setPicture(LoadPicture(pictures::HeroineFace));

  StyleFrame(Frame7[0], Bold975, QColor(255, 255, 0));
  StyleFrame(Frame8, Bold975, QColor(255, 255, 0));
  // Element 0 of Label16 belongs to the hero's page and element 1 to the heroine's; the two frames
  // place it at slightly different x.
  Label16.Add(Frame7[0], 16, 16, 113, 17);
  Label16.Add(Frame8, 8, 16, 121, 17);
  for (int c = 0; c < 2; ++c) {
    Label16[c].setFont(Bold9);
    Label16[c].setAlignment(platform::Align::Right);
  }

  StyleFrame(Frame3, Bold12, QColor(0, 0, 192));
  StyleFrame(Frame4, Bold12, QColor(255, 0, 255));
  const char* const captions[] = {"HP ：", "MP ：", "MAXHP ：", "MAXMP ：", "攻撃力 ：", "守備力 ：", "精神力 ：", "経験値 ："};
  // Elements 0 to 7 stand at y 32 to 144, 16 apart, so element 7 "経験値 ：" lines up with Label9 on
  // the hero's page. "LV ：" is added last at y 16.
  for (int i = 0; i < 8; ++i) Label29.Add(Frame4, 8, 32 + 16 * i, 56, 17, captions[i]);
  Label29.Add(Frame4, 8, 16, 56, 17, "LV ：");
  for (int i = 0; i < 9; ++i) {
    // Value rows 0 to 8 run from y 16 to 144 beside the caption rows, so element 0 holds the
    // level.
    Label10.Add(Frame3, 64, 16 + 16 * i, 65, 17).setFont(Bold9);
    Label11.Add(Frame4, 64, 16 + 16 * i, 65, 17).setFont(Bold9);
  }

  StyleFrame(Frame1, Bold12, QColor(192, 0, 192));
  StyleFrame(Frame5, Bold12, QColor(192, 64, 0));
  const char* const equipment[] = {"武器 ：", "防具 ：", "本  ："};
  for (int i = 0; i < 3; ++i) {
    // Equipment rows sit at y 24, 40 and 56, with the captions at x 8 and the names at x 48.
    Label12.Add(Frame1, 8, 24 + 16 * i, 40, 17, equipment[i]);
    Label13.Add(Frame5, 8, 24 + 16 * i, 40, 17, equipment[i]);
    Label14.Add(Frame1, 48, 24 + 16 * i, 105, 17).setFont(Bold9);
    Label15.Add(Frame5, 48, 24 + 16 * i, 105, 17).setFont(Bold9);
  }

  StyleFrame(Frame2, Bold12, QColor(128, 128, 255));
  StyleFrame(Frame6, Bold12, QColor(255, 0, 0));
  Label19.Add(Frame2, 40, 16, 65, 17, "技名").setFont(Bold1125);
  Label20.Add(Frame2, 136, 16, 65, 17, "熟練度").setFont(Bold1125);
  Label25.setFont(Bold1125);
  Label26.setFont(Bold1125);
  for (int i = 0; i < 10; ++i) {
    // Ten rows, 24 apart: row 9 sits at y 264, inside the 289-high frames.
    int y = 48 + 24 * i;
    Label21.Add(Frame2, 8, y, 105, 17);
    Label23.Add(Frame2, 120, y, 41, 17);
    Label22.Add(Frame2, 160, y, 49, 17);
    Label24.Add(Frame6, 8, y, 105, 17);
    Label28.Add(Frame6, 120, y, 41, 17);
    Label27.Add(Frame6, 152, y, 57, 17);
  }

  // The frames' panels show through every label inside them.
  for (auto* label : {&Label17, &Label18, &Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8,
                      &Label9, &Label25, &Label26}) {
    label->setTransparent(true);
  }
  for (auto* labels : {&Label16, &Label29, &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label19,
                       &Label20, &Label21, &Label23, &Label22, &Label24, &Label28, &Label27}) {
    for (std::size_t i = 0; i < labels->size(); ++i) (*labels)[i].setTransparent(true);
  }

  // The handlers capture this, so they call the members of this instance.
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

void Chardata::Form_Load() {
  // Each picture's top-left 48 × 48 area is stretched onto the same picture at 80 × 80. Refresh
  // then shows the result.
  platform::StretchBlt(Picture1, 0, 0, 80, 80, Picture1, 0, 0, 48, 48, platform::SRCCOPY);
  platform::StretchBlt(Picture2, 0, 0, 80, 80, Picture2, 0, 0, 48, 48, platform::SRCCOPY);
  Picture1.Refresh();
  Picture2.Refresh();
}

void Chardata::Form_Activate() {
  for (std::size_t c : {std::size_t{Hero}, std::size_t{Heroine}}) {
    // Attack and defence are rebuilt from the equipment bonus plus the base value each time the
    // window is shown, and stored back into Game.
    Game.Attack[c] = Clamp16(Game.EquipAttack[c] + Game.BaseAttack[c]);
    Game.Defense[c] = Clamp16(Game.EquipDefense[c] + Game.BaseDefense[c]);
  }
  // The hero's factor is 300 and the heroine's is 310.
  Label16[0].setCaption(PointsToNextLevel(Hero, 300));
  Label16[1].setCaption(PointsToNextLevel(Heroine, 310));
  SSTab1.setTabCaption(0, Game.HeroName[Hero]);
  SSTab1.setTabCaption(1, Game.HeroName[Heroine]);
  Label14[0].setCaption(Game.WeaponName[Hero]);
  Label14[1].setCaption(Game.ArmorName[Hero]);
  Label14[2].setCaption(Game.BookName[Hero]);
  Label15[0].setCaption(Game.WeaponName[Heroine]);
  Label15[1].setCaption(Game.ArmorName[Heroine]);
  Label15[2].setCaption(Game.BookName[Heroine]);
  // These run only after the recomputed attack and defence have been stored.
  W_M_Name::ShowHeroStatus();
  W_M_Name::ShowHeroineStatus();
}

// Both buttons unload through the global reference ::Chardata; the leading :: names that object
// rather than the class.
void Chardata::Command1_Click() { ::Chardata.Unload(); }

void Chardata::Command2_Click() { ::Chardata.Unload(); }

void Chardata::Form_Unload() {
  // The window is hidden, and the field's timer starts again.
  Hide();
  Screens::RestartFieldTimer();
}
