#pragma once
// The field: walking, the screens of the world, the tile events and the
// encounters.
#include <cstdint>

namespace CharAct {

// One 4-pixel step in the active direction (the field tick's step).
void FieldStep(std::int32_t tick);
// What follows a step: the tile events, the screen edge, the walking hero.
void AfterStep(std::int32_t tick);
// The walking hero, frame tick mod 3 of his facing row.
void DrawHero(std::int32_t frame);
// The hero standing, facing his facing row.
void DrawStandingHero();

// Screens and buildings.
void LoadMapFile();
void CheckScreenEdge();
void CheckHiddenMap();
void EnterBuilding();

// Tile events.
void OpenChest();
void SelectChest();
void GiveChestItem();
void ShowItemGet(std::int16_t slot);
void TakeScroll();
void SelectScroll();
void GiveScrollItem();
void FullRecovery();

// Encounters.
void RollEncounter();
void StartBattle();

}  // namespace CharAct

namespace API {
// Paints the 30 x 16 tiles of the current screen onto the field view.
void DrawMap();
}  // namespace API
