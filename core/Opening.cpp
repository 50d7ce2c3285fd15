#include "core/Opening.h"

#include "core/State.h"

namespace {
#if __has_include("StoryLines.inc")
const char* const StoryLines[StoryLineCount] = {
#include "StoryLines.inc"
};
#else
// Until the story script is written, every line reads as a placeholder.
const char* const StoryLines[StoryLineCount] = {};
#endif
}  // namespace

namespace Opening {

void LoadStoryText() {
  for (int i = 0; i < StoryLineCount; ++i) {
    const char* line = StoryLines[i];
    Shared.StoryText[static_cast<std::size_t>(i)] = line ? line : "……";
  }
}

}  // namespace Opening
