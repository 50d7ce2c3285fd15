/*
 * Per-test setup and cleanup for the window tests. SetUp empties the recorded boxes, commands and
 * queued answers, discards forms and shared state, and points the program at the built game
 * folder. It then installs hooks that record into this fixture. TearDown removes those hooks
 * again, so none of them outlives the fixture whose `this` they capture.
 */
#include "tests/support/GameTest.h"

#include "core/Items.h"
#include "core/Sound.h"
#include "core/State.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Mci.h"
#include "platform/Random.h"

std::string GameDir() { return LF_GAME_DIR; }

void GameTest::SetUp() {
  boxes.clear();
  commands.clear();
  answers_.clear();
  platform::FormRefBase::DiscardAll();
  ResetSharedState();
  CloseItemTable();
  platform::SetProgramFolder(GameDir());
  platform::ChDirToProgramFolder();
  platform::ScriptDraws({}, 0.0f);  // no random battle unless a test asks for one
  platform::MciUseBackend(audio);
  Sound::SetCommandObserver([this](const std::string& c) { commands.push_back(c); });
  platform::SetMsgBoxResponder([this](const platform::MsgBoxSeen& seen) {
    boxes.push_back(seen);
    if (!answers_.empty()) {
      auto a = answers_.front();
      answers_.pop_front();
      return a;
    }
    // With no queued answer, a Yes/No box gets Yes and any other box gets OK.
    return seen.buttons == platform::MsgButtons::YesNo ? platform::vbYes : platform::vbOK;
  });
  platform::Form::SetModalDriver(nullptr);
}

void GameTest::TearDown() {
  platform::FormRefBase::DiscardAll();
  Sound::SetCommandObserver(nullptr);
  platform::MciReset();
  platform::SetMsgBoxResponder(nullptr);
  platform::Form::SetModalDriver(nullptr);
}
