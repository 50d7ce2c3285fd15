// Level-up after a victory, and the pages of the character-data window.
#include <algorithm>

#include "battle/Battle.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Text.h"
#include "screens/Chardata.h"

namespace {

// Upper bound for max HP and max MP only; attack, defense and spirit grow without a cap in this
// file.
constexpr int StatCap = 9999;

// Per-level growth: each stat adds a fixed base plus the new level modulo a divisor, so the gain
// repeats in a short cycle; every divisor must be nonzero.
struct Gains {
  int hpBase, hpMod, mpBase, mpMod, attackMod, defenseMod, spiritMod;
};
// Per level L: max HP + hpBase + L mod hpMod, and so on.
constexpr Gains HeroGains{30, 4, 5, 3, 4, 3, 2};
// Example: the heroine reaching level 5 gains 25 + 5 % 3 = 27 max HP and 10 + 5 % 4 = 11 max MP.
constexpr Gains HeroineGains{25, 3, 10, 4, 3, 4, 3};

std::int16_t Capped(int value) { return static_cast<std::int16_t>(std::min(value, StatCap)); }

// Gains levels while Level² × factor / 2 ≤ Exp, so one call can raise several levels. The label is
// shown only if at least one is gained. Example with factor 300: level 3 gives 1350 ≤ 1400 Exp, so
// level 4; then 2400 > 1400 stops. The sum is worked in double so the product cannot overflow an
// int.
void RaiseLevels(std::size_t c, double factor, const Gains& g) {
  auto& label = Battle->Label22[c];
  label.setVisible(false);
  while (static_cast<double>(Game.Level[c]) * Game.Level[c] * factor / 2.0 <= static_cast<double>(Game.Exp[c])) {
    label.setVisible(true);
    label.setCaption(platform::CharLeft(Game.HeroName[c], 6) + "LEVEL UP !");
    Game.Level[c] += 1;
    // L is the level just reached, so the gains use the new level, not the old one.
    int L = Game.Level[c];
    Game.MaxHP[c] = Capped(Game.MaxHP[c] + g.hpBase + L % g.hpMod);
    Game.MaxMP[c] = Capped(Game.MaxMP[c] + g.mpBase + L % g.mpMod);
    Game.BaseAttack[c] = static_cast<std::int16_t>(Game.BaseAttack[c] + L % g.attackMod);
    Game.BaseDefense[c] = static_cast<std::int16_t>(Game.BaseDefense[c] + L % g.defenseMod);
    Game.Spirit[c] = static_cast<std::int16_t>(Game.Spirit[c] + 1 + L % g.spiritMod);
  }
}

// One character's page: references to that window's labels and to the matching learned, name and
// master tables, all eleven entries long.
struct Page {
  platform::ControlArray<platform::Label>& values;
  platform::ControlArray<platform::Label>& equipment;
  const std::array<std::int16_t, 11>& learned;
  const std::array<std::string, 11>& names;
  const std::array<std::int16_t, 11>& master;
  platform::ControlArray<platform::Label>& nameLabels;
  platform::ControlArray<platform::Label>& needLabels;
  platform::ControlArray<platform::Label>& proficiencyLabels;
};

// Fills nine numbers in a fixed order, then the three equipment names. Only the first ten table
// rows are looked at, and unlearned rows keep whatever captions they had.
void ShowStatus(std::size_t c, const Page& p) {
  const int values[] = {Game.Level[c], Game.HP[c],      Game.MP[c],     Game.MaxHP[c], Game.MaxMP[c],
                        Game.Attack[c], Game.Defense[c], Game.Spirit[c], Game.Exp[c]};
  for (std::size_t i = 0; i < 9; ++i) p.values[i].setCaption(std::to_string(values[i]));
  p.equipment[0].setCaption(Game.WeaponName[c]);
  p.equipment[1].setCaption(Game.ArmorName[c]);
  p.equipment[2].setCaption(Game.BookName[c]);
  for (std::size_t k = 0; k < 10; ++k) {
    if (!p.learned[k]) continue;
    int proficiency = Game.Proficiency[k][c];
    // Below the master value the row reads the proficiency and "/master"; at or above it, "MASTER"
    // and a star.
    if (proficiency < p.master[k]) {
      p.needLabels[k].setCaption("/" + std::to_string(p.master[k]));
      p.proficiencyLabels[k].setCaption(std::to_string(proficiency));
    } else {
      p.needLabels[k].setCaption("MASTER");
      p.proficiencyLabels[k].setCaption("★");
    }
    p.nameLabels[k].setCaption(p.names[k]);
    // A learned row's name in 11-point type, its numbers right-aligned.
    auto font = p.nameLabels[k].Font();
    font.points = 11.0;
    p.nameLabels[k].setFont(font);
    p.needLabels[k].setAlignment(platform::Align::Right);
    p.proficiencyLabels[k].setAlignment(platform::Align::Right);
  }
}

}  // namespace

namespace W_M_Name {

// Hides both level-up labels before checking, so a label stays up only for a character who rose;
// each character uses their own factor and gains.
void CheckLevelUp() {
  Battle->Label22[0].setVisible(false);
  Battle->Label22[1].setVisible(false);
  RaiseLevels(Hero, 300, HeroGains);
  RaiseLevels(Heroine, 310, HeroineGains);
  Battle->Command5.setEnabled(false);
}

void ShowHeroStatus() {
  auto& w = *Chardata;
  ShowStatus(Hero, {w.Label10, w.Label14, Game.WazaLearned, Shared.WazaName, Shared.WazaMaster, w.Label21, w.Label22,
                    w.Label23});
}

void ShowHeroineStatus() {
  auto& w = *Chardata;
  ShowStatus(Heroine, {w.Label11, w.Label15, Game.MagicLearned, Shared.MagicName, Shared.MagicMaster, w.Label24,
                       w.Label27, w.Label28});
}

}  // namespace W_M_Name
