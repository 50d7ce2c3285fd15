#pragma once

namespace API {
// Sets the new-game state. Leaves the fields a new game keeps (the saved
// summary, the names until the name entry replaces them, the unused
// elements) and every module flag but the ones it names.
void InitGame();
}  // namespace API
