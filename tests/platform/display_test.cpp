/*
 * Checks that PrepareDisplay sets the variable named by platform::NoSharedMemoryVariable to "1"
 * only when it is unset, and leaves any value already there, including an empty one, as it is. The
 * fixture records the variable's state before each test and restores it afterwards, so the cases
 * do not leak into the rest of the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Display.h"

namespace {

// The variable as the process had it before the test, put back after it.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // getenv gives null for an unset variable, so before_ stays empty, which keeps "unset" apart
    // from "set to an empty string".
    if (const char* v = std::getenv(platform::NoSharedMemoryVariable)) before_ = v;
  }
  void TearDown() override {
    if (before_) {
      setenv(platform::NoSharedMemoryVariable, before_->c_str(), 1);
    } else {
      unsetenv(platform::NoSharedMemoryVariable);
    }
  }

 private:
  std::optional<std::string> before_;
};

TEST_F(DisplayTest, SharedMemoryIsLeftOffOnlyWhenThePlayerHasNotChosen) {
  struct Case {
    const char* name;
    std::optional<std::string> set;  // what the player set, or nothing
    std::string after;
  };
  const Case cases[] = {
      {"not set: the connection carries the pixels", std::nullopt, "1"},
      {"set empty: kept as it is", std::string(), ""},
      {"set to 0: kept as it is", std::string("0"), "0"},
      {"set to 1: kept as it is", std::string("1"), "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.set) {
      setenv(platform::NoSharedMemoryVariable, c.set->c_str(), 1);
    } else {
      unsetenv(platform::NoSharedMemoryVariable);
    }
    platform::PrepareDisplay();
    const char* now = std::getenv(platform::NoSharedMemoryVariable);
    // ASSERT rather than EXPECT, because the next line builds a string from the pointer and must
    // not see null.
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(std::string(now), c.after);
  }
}

}  // namespace
