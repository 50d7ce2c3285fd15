#pragma once
// SIGTERM (a desktop session logging out, `kill`) and SIGINT (Ctrl+C in a
// terminal) end the program as its quit command does, at any moment: on the
// title, the field, in battle, with a message box open.
#include <functional>

namespace platform {

// From now on SIGTERM and SIGINT end the program with status 0: the signal
// handler only wakes the event loop (the main one, or the one of a modal box
// that is open), which runs beforeEnd and then ends the program as
// EndProgram does, saving nothing. Call once, after the application object
// exists.
void EndOnTerminationSignals(std::function<void()> beforeEnd);

}  // namespace platform
