#pragma once
// What every window opened from the menus shares.
#include "core/Clamp.h"

namespace Screens {

// Starts the main window's field timer again as a menu screen closes. The
// screens are modeless, so a battle or a story scene may have taken the field
// over while one was open; the field timer must not run under them.
void RestartFieldTimer();

}  // namespace Screens
