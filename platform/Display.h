#pragma once
// How the program talks to the display, settled before the application
// object opens it.

namespace platform {

// The environment variable that keeps the X11 connection from sharing memory
// with the display server.
inline constexpr const char* NoSharedMemoryVariable = "QT_XCB_NO_MITSHM";

// Call before the application object is made. Under X11 the window's changed
// pixels then go to the server through the connection instead of through
// shared memory, unless the player has set NoSharedMemoryVariable to
// anything (even empty): that choice is kept.
//
// Why: with shared memory the toolkit must hear back from the server before
// it paints again over pixels it sent in the last flush, because the server
// may not have read them yet. The field repaints where the hero stood a tick
// ago, so every walking tick waited a round trip for the server to wake,
// three times the tick's own work on a virtual machine. The field's changes
// are a few thousand pixels a tick, which the connection carries without
// waiting.
void PrepareDisplay();

}  // namespace platform
