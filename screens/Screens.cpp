#include "screens/Screens.h"

#include "battle/Battle.h"
#include "core/Main.h"

namespace Screens {

void RestartFieldTimer() {
  // After the ending the main window is gone; touching it would load a fresh
  // title screen behind the credits.
  if (!Main.Loaded()) return;
  // Differs from the plain restart: not while a battle or a story scene runs,
  // where field ticks would walk the hero and roll encounters underneath.
  if (::Battle.Loaded() && ::Battle->Visible()) return;
  if (Main->Timer3.Enabled()) return;
  Main->Timer1.setEnabled(true);
}

}  // namespace Screens
