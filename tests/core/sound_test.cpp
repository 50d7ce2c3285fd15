/*
 * Checks the sound layer through its MCI-style command strings, which the fixture logs in
 * commands, and through the audio double, which records what really loads and plays. It covers the
 * test for a "stopped" status reply, the loop rule that reopens and restarts a track, and the
 * commands that open battle sounds. It also checks that any program folder name reaches the audio
 * backend exactly, that a missing track is looked for only once, and the fixed lists of closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/GameState.h"
#include "core/Sound.h"
#include "core/State.h"
#include "platform/Files.h"
#include "tests/support/GameTest.h"

namespace {

class SoundTest : public GameTest {
 protected:
  // Builds the open command the game is expected to send: the quoted path under the Sound folder,
  // followed by the alias.
  std::string OpenOf(const char* alias, const char* file) {
    return std::string("open \"") + platform::ProgramFolder() + "/Sound/" + file + "\" alias " + alias;
  }
};

TEST_F(SoundTest, TheStoppedTestReadsTheFirstSevenCharactersInAnyCase) {
  struct Case {
    const char* reply;
    bool stopped;
  };
  for (Case c : {Case{"stopped", true}, Case{"STOPPED", true}, Case{"Stopped", true}, Case{"stoppedness", true},
                 Case{"playing", false}, Case{"stop", false}, Case{"", false}, Case{"not ready", false}}) {
    SCOPED_TRACE(c.reply);
    // Filling with 'x' first shows that the test stops at the copied NUL and reads no bytes left
    // from an earlier reply.
    Shared.MciReturn.fill('x');  // whatever an earlier reply left behind
    std::memcpy(Shared.MciReturn.data(), c.reply, std::strlen(c.reply) + 1);
    // A reply counts as stopped when its first seven characters match "stopped" in any case.
    // "stop" is too short, and "stoppedness" still starts with the word.
    EXPECT_EQ(Sound::ReplySaysStopped(), c.stopped);
  }
}

TEST_F(SoundTest, TheLoopRuleStartsATrackAndRestartsItWhenItEnds) {
  auto tick = [] { Sound::KeepPlaying("bgm1", "Round1.mid", true); };
  tick();
  EXPECT_EQ(commands, (std::vector<std::string>{OpenOf("bgm1", "Round1.mid"), "status bgm1 mode", "play bgm1 from 0"}));
  commands.clear();
  // Open and status are sent on every tick. A play follows only when the status reply says
  // stopped.
  tick();  // still playing: the repeated open is refused, no play
  EXPECT_EQ(commands, (std::vector<std::string>{OpenOf("bgm1", "Round1.mid"), "status bgm1 mode"}));
  EXPECT_EQ(std::string(Shared.MciReturn.data()), "playing");
  // Ending the music makes the next status reply say stopped, so the third tick plays from 0
  // again.
  audio.EndMusic();
  commands.clear();
  tick();
  EXPECT_EQ(commands.back(), "play bgm1 from 0");
  EXPECT_EQ(audio.MusicSounding(), platform::ProgramFolder() + "/Sound/Round1.mid");
}

TEST_F(SoundTest, BattleSoundsCloseTheFieldMusicAndOpenTheRightTrack) {
  struct Case {
    const char* what;
    int round;
    bool boss, cave;
    std::vector<std::string> first;  // the closes and the battle music
  };
  const Case cases[] = {
      {"round 1", 1, false, false, {"close bgm1", "Battle1.mid"}},
      {"round 3 boss", 3, true, false, {"close bgm3", "Boss.mid"}},
      {"cave", 4, false, true, {"close bgm8", "LastBoss.mid"}},
      {"round 4 outside the cave", 4, false, false, {"Battle1.mid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    commands.clear();
    Game.Round = static_cast<std::int16_t>(c.round);
    Shared.BossEvent = c.boss;
    Shared.InCave = c.cave;
    CharAct::OpenBattleSounds();
    // Each case expects its own closes and battle track, then exactly nine effect opens.
    ASSERT_EQ(commands.size(), c.first.size() + 9);
    for (std::size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_NE(commands[i].find(c.first[i]), std::string::npos) << commands[i];
    }
    const char* effects[] = {"Cut", "Fire", "Atomic", "Fresh", "Quake", "Win", "Thunder", "Bom", "Ice"};
    for (int k = 0; k < 9; ++k) {
      // The nine effects take the aliases snd2 to snd10, in the order of the list above.
      std::string alias = "snd" + std::to_string(k + 2);
      EXPECT_EQ(commands[c.first.size() + k], OpenOf(alias.c_str(), (std::string(effects[k]) + ".wav").c_str()));
    }
  }
}

// Whatever the program's folder is called, the open names exactly its file,
// and an ordinary folder still gets the plain quoted text.
TEST_F(SoundTest, TheOpenNamesTheFileExactlyInAnyFolder) {
  // Folder names with spaces, quotes, backslashes, a trailing backslash, bytes that are not valid
  // UTF-8, and alias text inside the name.
  const std::string folders[] = {
      "/home/ann/Lantern field",       "/home/ann/say \"hi\"",     "/home/ann/back\\slash",
      "/home/ann/ends in\\",          "/home/ann/\"",              "/home/ann/\"\"\\\\\"",
      "/home/ann/caf\xe9 \xff\xfe",    "/home/ann/\xe3\x81\x82\x83", "/home/ann/\"\" alias bgm2",
  };
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    platform::SetProgramFolder(folder);
    audio.ClearLog();
    Sound::KeepPlaying("bgm1", "Round1.mid", true);
    EXPECT_EQ(audio.MusicSounding(), folder + "/Sound/Round1.mid");
    Sound::Open("snd9", "Bom.wav");
    Sound::Play("snd9");
    EXPECT_EQ(audio.ChannelSounding(0), folder + "/Sound/Bom.wav");
    Sound::Close("bgm1");
    Sound::Close("snd9");
    // Closing both aliases leaves nothing loaded in the audio double.
    EXPECT_EQ(audio.LoadedCount(), 0);
  }
  platform::SetProgramFolder("/home/ann/Lantern field");
  EXPECT_EQ(Sound::OpenCommand("bgm1", "Round1.mid"), R"(open "/home/ann/Lantern field/Sound/Round1.mid" alias bgm1)");
}

// A missing track is looked for once, not on every tick of the field.
TEST_F(SoundTest, AMissingTrackIsLookedForOnce) {
  const std::string round1 = platform::ProgramFolder() + "/Sound/Round1.mid";
  audio.MarkMissing(round1);
  // 100 ticks of the field loop, each sending open and status: 200 commands in all, and no play.
  for (int tick = 0; tick < 100; ++tick) Sound::KeepPlaying("bgm1", "Round1.mid", true);
  // The audio double logs each attempt to load the music file, so one log entry means it was tried
  // only once.
  EXPECT_EQ(std::count(audio.Log().begin(), audio.Log().end(), "load music " + round1), 1);
  EXPECT_EQ(audio.MusicSounding(), "");
  EXPECT_EQ(commands.size(), 200u);  // the game still sends its open and status on every tick
}

TEST_F(SoundTest, ExitCloseLists) {
  Sound::CloseAllOnGameOverOrEnding();
  // 17 closes: bgm1 to bgm7, then snd1 to snd10. Quitting from the menu closes bgm8 as well.
  ASSERT_EQ(commands.size(), 17u);
  EXPECT_EQ(commands[6], "close bgm7");
  EXPECT_EQ(commands[7], "close snd1");
  EXPECT_EQ(commands[16], "close snd10");
  commands.clear();
  Sound::CloseBattleMusic();
  EXPECT_EQ(commands, (std::vector<std::string>{"close bgm4", "close bgm5", "close bgm6"}));
}

}  // namespace
