/*
 * Sets the display environment before the application object connects.
 */
#include "platform/Display.h"

#include <cstdlib>

namespace platform {

// Overwrite flag 0 keeps any value the player already set.
void PrepareDisplay() { setenv(NoSharedMemoryVariable, "1", 0); }

}  // namespace platform
