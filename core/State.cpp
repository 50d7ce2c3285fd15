/*
 * Holds the single shared module state and resets it together with the game state.
 */
#include "core/State.h"

ModuleState Shared;

void ResetSharedState() {
  Shared = ModuleState{};
  Game = GameState{};
}
