#pragma once
// The field: walking, the screens of the world, the tile events and the
// encounters.
#include <cstdint>

namespace CharAct {

// The pixels of one step of the hero.
inline constexpr int StepPixels = 4;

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
// A change of screen at an edge; a screen that cannot be read is refused
// and the hero is put back where the step began.
void CheckScreenEdge();
void CheckHiddenMap();
// Opens the building whose door is above the hero; false when its screen
// cannot be read, and the step up is then not taken.
bool EnterBuilding();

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
