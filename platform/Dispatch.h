#pragma once
// Every event the game handles (a timer tick, a click, a key, a menu choice)
// runs through Dispatch, one at a time, each handler to its end. Windows
// unloaded by a handler are destroyed only once no handler is running.
#include <functional>
#include <memory>

namespace platform {

void Dispatch(const std::function<void()>& handler);

// True while a handler runs.
bool InHandler();

// Keeps an object alive until the outermost handler has returned.
void DeleteLater(std::shared_ptr<void> object);

// Ends the program at once with the exit status given: no unload handler
// runs and nothing is saved. Under the test harness this throws ProgramEnded
// instead, so a test can see that the program would have ended, and how.
[[noreturn]] void EndProgram(int status = 0);
struct ProgramEnded {
  int status = 0;
};
void SetEndProgramThrows(bool throws);

// Whether Qt's application object exists yet.
bool QCoreApplicationRunning();

}  // namespace platform
