#pragma once
// What every test of the game's windows needs: an offscreen Qt, the manual
// clock, message boxes answered and recorded, a silent audio backend, and
// all shared state reset before each test.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/AudioManual.h"
#include "platform/MsgBox.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers for the next message boxes, in order; OK (or Yes) when none.
  void Answer(platform::MsgResult result) { answers_.push_back(result); }

  std::vector<platform::MsgBoxSeen> boxes;      // every box shown, in order
  std::vector<std::string> commands;            // every multimedia command sent
  platform::ManualAudioBackend audio;

 private:
  std::deque<platform::MsgResult> answers_;
};

// The folder the build assembles for the program.
std::string GameDir();
