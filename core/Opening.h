#pragma once

namespace Opening {
// Fills the story lines, once at start-up.
void LoadStoryText();
}  // namespace Opening
