/*
 * Puts the game in its new-game state: it clears the held keys and event flags, places the field
 * at screen 3-3, gives both characters their starting stats, learned lists, equipment and bag, and
 * stops the field timer.
 */
#include "core/API.h"

#include "battle/Battle.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Text.h"

namespace API {

void InitGame() {
  Shared.HeldUp = Shared.HeldDown = Shared.HeldLeft = Shared.HeldRight = false;
  Shared.RecoveryDone = false;
  Shared.EventDone = false;

  // The first touch of the battle window loads it, and its load handler
  // runs here, before any of the values below are set.
  Battle->Timer1.setInterval(15);

  Shared.MapCol = 3;
  Shared.MapRow = 3;

  GameState& g = Game;
  // Each line sets the hero, then the heroine; HP and MP start at their maxima, and attack and
  // defense at their base values.
  g.Level[Hero] = 1, g.Level[Heroine] = 1;
  g.HP[Hero] = 120, g.HP[Heroine] = 80;
  g.MP[Hero] = 10, g.MP[Heroine] = 30;
  g.MaxHP[Hero] = 120, g.MaxHP[Heroine] = 80;
  g.MaxMP[Hero] = 10, g.MaxMP[Heroine] = 30;
  g.EquipAttack[Hero] = 0, g.EquipAttack[Heroine] = 0;
  g.EquipDefense[Hero] = 0, g.EquipDefense[Heroine] = 0;
  g.TrainingSkill[Hero] = 0, g.TrainingSkill[Heroine] = 0;
  g.Attack[Hero] = 8, g.Attack[Heroine] = 4;
  g.Defense[Hero] = 4, g.Defense[Heroine] = 6;
  g.BaseAttack[Hero] = 8, g.BaseAttack[Heroine] = 4;
  g.BaseDefense[Hero] = 4, g.BaseDefense[Heroine] = 6;
  g.Spirit[Hero] = 1, g.Spirit[Heroine] = 12;
  g.Exp[Hero] = 0, g.Exp[Heroine] = 0;
  g.Round = 1;
  g.SavedX = 13;
  g.SavedY = 7;
  g.StoryLine = 0;

  for (int k = 0; k < 10; ++k) {
    g.WazaLearned[static_cast<std::size_t>(k)] = False16;
    g.MagicLearned[static_cast<std::size_t>(k)] = False16;
  }

  const std::string none = platform::FixedText(NoEquipName, ItemNameLength);
  for (int c : {Hero, Heroine}) {
    g.WeaponName[static_cast<std::size_t>(c)] = none;
    g.ArmorName[static_cast<std::size_t>(c)] = none;
    g.BookName[static_cast<std::size_t>(c)] = none;
  }

  // The first three slots hold item 47 and the rest are empty, matching the ItemCount of 3 below.
  for (int s = 0; s < BagSize; ++s) g.Inventory[static_cast<std::size_t>(s)] = s < 3 ? 47 : EmptySlot;
  g.ChestIndex = 0;
  g.ItemCount = 3;

  // Both bounds are inclusive: 15 chest flags (0 to 14) and 4 scroll flags (0 to 3).
  for (int k = 0; k <= 14; ++k) g.ChestFlags[static_cast<std::size_t>(k)] = True16;
  for (int k = 0; k <= 3; ++k) g.ScrollFlags[static_cast<std::size_t>(k)] = True16;

  Shared.BattleTick = 0;
  Main->Timer1.setEnabled(false);
}

}  // namespace API
