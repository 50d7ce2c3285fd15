// The multimedia command interpreter on the manual audio backend: sounds
// play until the test ends them, and the backend's log shows every call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/AudioManual.h"
#include "platform/Mci.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

constexpr const char* Round1 = "/game/Sound/Round1.mid";
constexpr const char* Battle1 = "/game/Sound/Battle1.mid";
constexpr const char* Cut = "/game/Sound/Cut.wav";
constexpr const char* Fire = "/game/Sound/Fire.wav";
constexpr const char* Bom = "/game/Sound/Bom.wav";

class MciTest : public ::testing::Test {
 protected:
  void SetUp() override { MciUseBackend(audio); }
  void TearDown() override { MciReset(); }

  static unsigned Send(const std::string& command) {
    return mciSendStringA(command, nullptr, 0, nullptr);
  }
  static unsigned Open(const std::string& path, const std::string& alias) {
    return Send("open \"" + path + "\" alias " + alias);
  }
  // The reply of "status A mode" in a game-sized buffer; "error N" when the
  // command fails.
  static std::string Mode(const std::string& alias) {
    std::array<char, 256> reply{};
    unsigned err = mciSendStringA("status " + alias + " mode", reply.data(),
                                  reply.size(), nullptr);
    if (err != MciOk) return "error " + std::to_string(err);
    return reply.data();
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(audio.Log().begin(), audio.Log().end(), line));
  }

  ManualAudioBackend audio;
};

TEST_F(MciTest, OpenPicksDeviceByExtensionAndReadsBothSeparators) {
  struct Case {
    const char* command;
    const char* alias;
    const char* load;
  };
  const Case cases[] = {
      {R"(open "C:\Program Files\Lanternfield\Sound\Cut.wav" alias snd2)", "snd2",
       "load effect C:/Program Files/Lanternfield/Sound/Cut.wav"},
      {R"(open "/home/a b/Sound/Round1.mid" alias bgm1)", "bgm1",
       "load music /home/a b/Sound/Round1.mid"},
      {R"(OPEN "/g/SOUND/BOSS.MID" ALIAS Bgm5)", "BGM5", "load music /g/SOUND/BOSS.MID"},
      {R"(Open "/g/Sound/Theme.midi" Alias bgm9)", "bgm9", "load music /g/Sound/Theme.midi"},
      {R"(open  "/g/Sound/Fire.WAV"   alias   snd3 )", "snd3", "load effect /g/Sound/Fire.WAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    audio.ClearLog();
    EXPECT_EQ(Send(c.command), MciOk);
    EXPECT_THAT(audio.Log(), ElementsAre(c.load));
    EXPECT_EQ(Mode(c.alias), "stopped");
  }
}

// Any name in quotes reads back byte for byte: quotes, backslashes that are
// part of a name, blanks, bytes that are not UTF-8. A plain name is only put
// in quotes.
TEST_F(MciTest, QuotedNamesReadBackExactly) {
  EXPECT_EQ(MciQuoted("/g/Sound/Cut.wav"), "\"/g/Sound/Cut.wav\"");
  EXPECT_EQ(MciQuoted(R"(/a"b\c)"), R"("/a""b\\c")");
  const std::string paths[] = {
      "/home/a b/Sound/Cut.wav",   "/home/\"q\"/Sound/Cut.wav",   "/home/b\\s/Sound/Cut.wav",
      "/home/end\\/Sound/Cut.wav", "/\"/Sound/Cut.wav",           "/\"\"\"\\\\\\/Sound/Cut.wav",
      "/h/\xff\xfe\x80/Cut.wav",   "/h/x\" alias snd3 \"/Cut.wav", "/h/tab\there/Cut.wav",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    audio.ClearLog();
    ASSERT_EQ(Send("open " + MciQuoted(path) + " alias snd2"), MciOk);
    EXPECT_THAT(audio.Log(), ElementsAre("load effect " + path));
    ASSERT_EQ(Send("close snd2"), MciOk);
  }
  // A name of the other kind keeps its device.
  EXPECT_EQ(Send("open " + MciQuoted("/h/\"x.wav\"/R.mid") + " alias bgm1"), MciOk);
  EXPECT_THAT(audio.Log().back(), "load music /h/\"x.wav\"/R.mid");
}

TEST_F(MciTest, RepeatedOpenFailsAndKeepsTheFirstBinding) {
  ASSERT_EQ(Open(Cut, "snd2"), MciOk);
  EXPECT_EQ(Open(Fire, "snd2"), MciAliasInUse);
  EXPECT_EQ(Open(Cut, "SND2"), MciAliasInUse);
  EXPECT_EQ(Send("play snd2 from 0"), MciOk);
  EXPECT_EQ(audio.ChannelSounding(0), Cut);
  // The refused opens never reach the backend: the field tick sends one on
  // every tick.
  EXPECT_EQ(Count(std::string("load effect ") + Fire), 0);
  EXPECT_EQ(Count(std::string("load effect ") + Cut), 1);
}

TEST_F(MciTest, MissingFileFailsTheOpenAndLeavesTheAliasUnbound) {
  audio.MarkMissing(Round1);
  EXPECT_EQ(Open(Round1, "bgm1"), MciCannotLoad);
  EXPECT_EQ(Mode("bgm1"), "error 4");
  EXPECT_EQ(Send("play bgm1 from 0"), MciAliasNotOpen);
  EXPECT_EQ(Send("close bgm1"), MciAliasNotOpen);
  EXPECT_EQ(audio.MusicSounding(), "");
  // The alias is free for a file that loads.
  EXPECT_EQ(Open(Battle1, "bgm1"), MciOk);
  EXPECT_EQ(Mode("bgm1"), "stopped");
  // The missing file is not looked for again, under any alias, until the
  // backend changes.
  EXPECT_EQ(Open(Round1, "bgm2"), MciCannotLoad);
  EXPECT_EQ(Count(std::string("load music ") + Round1), 1);
  MciUseBackend(audio);
  EXPECT_EQ(Open(Round1, "bgm2"), MciCannotLoad);
  EXPECT_EQ(Count(std::string("load music ") + Round1), 2);
}

TEST_F(MciTest, CommandsToAnAliasThatIsNotOpenFailAndChangeNothing) {
  ASSERT_EQ(Open(Round1, "bgm1"), MciOk);
  ASSERT_EQ(Open(Cut, "snd2"), MciOk);
  ASSERT_EQ(Send("play bgm1 from 0"), MciOk);
  ASSERT_EQ(Send("close snd2"), MciOk);  // closed: no longer open either
  audio.ClearLog();
  for (const char* command : {"status bgm4 mode", "play bgm4 from 0", "close bgm4",
                              "status snd2 mode", "play snd2 from 0", "close snd2"}) {
    SCOPED_TRACE(command);
    char reply[16];
    std::memset(reply, '#', sizeof reply);
    EXPECT_EQ(mciSendStringA(command, reply, sizeof reply, nullptr), MciAliasNotOpen);
    EXPECT_EQ(std::string(reply, sizeof reply), std::string(sizeof reply, '#'));
  }
  EXPECT_THAT(audio.Log(), ElementsAre());
  EXPECT_EQ(audio.MusicSounding(), Round1);
}

TEST_F(MciTest, MalformedAndUnknownCommandsFailAndBindNothing) {
  struct Case {
    const char* command;
    unsigned error;
  };
  const Case cases[] = {
      {"", MciUnknownCommand},
      {"   ", MciUnknownCommand},
      {"stop bgm1", MciUnknownCommand},
      {"seek bgm1 to start", MciUnknownCommand},
      {R"(open "/g/Sound/Cut.wav alias snd2)", MciBadSyntax},
      {R"(open "/g/Sound/Cut.wav" snd2)", MciBadSyntax},
      {R"(open "/g/Sound/Cut.wav" alias)", MciBadSyntax},
      {R"(open "" alias snd2)", MciBadSyntax},
      {R"(open "/g/Sound/Cut.ogg" alias snd2)", MciUnknownDevice},
      {R"(open "/g/Sound.d/Cut" alias snd2)", MciUnknownDevice},
      {"status snd2", MciBadSyntax},
      {"status snd2 position", MciBadSyntax},
      {"play snd2 from 10", MciBadSyntax},
      {"play snd2 to 0", MciBadSyntax},
      {"close", MciBadSyntax},
      {"close snd2 now", MciBadSyntax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Send(c.command), c.error);
  }
  EXPECT_THAT(audio.Log(), ElementsAre());
  EXPECT_EQ(Mode("snd2"), "error 4");
}

TEST_F(MciTest, StatusReplyOverwritesOnlyTheStartOfTheBuffer) {
  ASSERT_EQ(Open(Round1, "bgm1"), MciOk);

  char reply[12];
  std::memcpy(reply, "ABCDEFGHIJK", 12);
  ASSERT_EQ(mciSendStringA("status bgm1 mode", reply, sizeof reply, nullptr), MciOk);
  EXPECT_EQ(std::string(reply, 12), std::string("stopped\0IJK\0", 12));

  ASSERT_EQ(mciSendStringA("play bgm1 from 0", reply, sizeof reply, nullptr), MciOk);
  EXPECT_EQ(std::string(reply, 12), std::string("stopped\0IJK\0", 12));
  ASSERT_EQ(mciSendStringA("status bgm1 mode", reply, sizeof reply, nullptr), MciOk);
  EXPECT_EQ(std::string(reply, 12), std::string("playing\0IJK\0", 12));

  // Exactly room for the reply and its terminator; one byte less is refused
  // untouched.
  char tight[8];
  ASSERT_EQ(mciSendStringA("status bgm1 mode", tight, 8, nullptr), MciOk);
  EXPECT_EQ(std::string(tight, 8), std::string("playing\0", 8));
  char shorter[7];
  std::memset(shorter, '#', 7);
  EXPECT_EQ(mciSendStringA("status bgm1 mode", shorter, 7, nullptr), MciReplyTooLong);
  EXPECT_EQ(std::string(shorter, 7), "#######");
  EXPECT_EQ(mciSendStringA("status bgm1 mode", nullptr, 0, nullptr), MciReplyTooLong);
}

// The game's loop rule for a music alias, once per timer tick: open (refused
// while open), status, play when the reply says stopped.
TEST_F(MciTest, MusicReportsStoppedBeforeFirstPlayAndAfterItsEndSoTheLoopRestartsIt) {
  auto tick = [&] {
    Open(Round1, "bgm1");
    if (Mode("bgm1") == "stopped") Send("play bgm1 from 0");
  };
  const std::string play = std::string("play music ") + Round1;

  tick();
  EXPECT_EQ(Count(play), 1);
  EXPECT_EQ(Mode("bgm1"), "playing");
  tick();
  tick();
  EXPECT_EQ(Count(play), 1);

  audio.EndMusic();
  EXPECT_EQ(Mode("bgm1"), "stopped");
  tick();
  EXPECT_EQ(Count(play), 2);
  EXPECT_EQ(Mode("bgm1"), "playing");

  // A battle closes the field music; the next tick binds it afresh and it
  // starts from the beginning.
  Send("close bgm1");
  EXPECT_EQ(audio.MusicSounding(), "");
  tick();
  EXPECT_EQ(Count(std::string("load music ") + Round1), 2);
  EXPECT_EQ(Count(play), 3);
  EXPECT_EQ(audio.FreedWhileSounding(), 0);
}

TEST_F(MciTest, PlayingOneMusicHaltsTheOtherWhichThenReportsStopped) {
  ASSERT_EQ(Open(Round1, "bgm1"), MciOk);
  ASSERT_EQ(Open(Battle1, "bgm4"), MciOk);
  ASSERT_EQ(Send("play bgm1 from 0"), MciOk);
  audio.ClearLog();

  ASSERT_EQ(Send("play bgm4 from 0"), MciOk);
  EXPECT_THAT(audio.Log(), ElementsAre("halt music", std::string("play music ") + Battle1));
  EXPECT_EQ(Mode("bgm1"), "stopped");
  EXPECT_EQ(Mode("bgm4"), "playing");

  // A play of the music that sounds starts it over, halted first as well.
  audio.ClearLog();
  ASSERT_EQ(Send("play bgm4 from 0"), MciOk);
  EXPECT_THAT(audio.Log(), ElementsAre("halt music", std::string("play music ") + Battle1));

  // Closing the silent track leaves the other one sounding.
  ASSERT_EQ(Send("close bgm1"), MciOk);
  EXPECT_EQ(audio.MusicSounding(), Battle1);
  EXPECT_EQ(Mode("bgm4"), "playing");
}

TEST_F(MciTest, CloseStopsAtOnceHaltingBeforeFreeing) {
  ASSERT_EQ(Open(Battle1, "bgm4"), MciOk);
  ASSERT_EQ(Open(Cut, "snd2"), MciOk);
  ASSERT_EQ(Send("play bgm4 from 0"), MciOk);
  ASSERT_EQ(Send("play snd2 from 0"), MciOk);
  audio.ClearLog();

  ASSERT_EQ(Send("close bgm4"), MciOk);
  ASSERT_EQ(Send("close snd2"), MciOk);
  EXPECT_THAT(audio.Log(), ElementsAre("halt music", std::string("free music ") + Battle1,
                                       "halt channel 0", std::string("free effect ") + Cut));
  EXPECT_EQ(audio.MusicSounding(), "");
  EXPECT_EQ(audio.ChannelSounding(0), "");
  EXPECT_EQ(audio.FreedWhileSounding(), 0);
  EXPECT_EQ(audio.LoadedCount(), 0);
  EXPECT_EQ(Mode("bgm4"), "error 4");
}

TEST_F(MciTest, EffectsOverlapAndAReplayRestartsOnlyItself) {
  ASSERT_EQ(Open(Cut, "snd2"), MciOk);
  ASSERT_EQ(Open(Fire, "snd3"), MciOk);
  ASSERT_EQ(Open(Round1, "bgm1"), MciOk);
  ASSERT_EQ(Send("play bgm1 from 0"), MciOk);
  ASSERT_EQ(Send("play snd2 from 0"), MciOk);
  ASSERT_EQ(Send("play snd3 from 0"), MciOk);
  EXPECT_EQ(Mode("snd2"), "playing");
  EXPECT_EQ(Mode("snd3"), "playing");
  EXPECT_EQ(Mode("bgm1"), "playing");

  audio.ClearLog();
  ASSERT_EQ(Send("play snd2 from 0"), MciOk);
  EXPECT_THAT(audio.Log(), ElementsAre(std::string("play effect ") + Cut + " on 0"));
  EXPECT_EQ(audio.ChannelSounding(1), Fire);

  audio.EndChannel(0);
  EXPECT_EQ(Mode("snd2"), "stopped");
  EXPECT_EQ(Mode("snd3"), "playing");
  EXPECT_EQ(Mode("bgm1"), "playing");
}

// A technique closes an effect partway and opens it again: it gets a free
// channel and never takes over the channel of an effect that is still open.
TEST_F(MciTest, ReopenedEffectTakesAFreeChannel) {
  ASSERT_EQ(Open(Cut, "snd2"), MciOk);
  ASSERT_EQ(Open(Bom, "snd9"), MciOk);
  ASSERT_EQ(Open(Fire, "snd3"), MciOk);
  ASSERT_EQ(Send("play snd9 from 0"), MciOk);
  ASSERT_EQ(Send("play snd3 from 0"), MciOk);
  ASSERT_EQ(Send("close snd9"), MciOk);
  EXPECT_EQ(Mode("snd3"), "playing");

  ASSERT_EQ(Open(Bom, "snd9"), MciOk);
  EXPECT_EQ(Mode("snd9"), "stopped");
  ASSERT_EQ(Send("play snd9 from 0"), MciOk);
  ASSERT_EQ(Send("play snd2 from 0"), MciOk);
  EXPECT_EQ(audio.ChannelSounding(0), Cut);
  EXPECT_EQ(audio.ChannelSounding(1), Bom);
  EXPECT_EQ(audio.ChannelSounding(2), Fire);
}

TEST_F(MciTest, ChangingBackendOrResettingClosesEveryAlias) {
  ASSERT_EQ(Open(Round1, "bgm1"), MciOk);
  ASSERT_EQ(Open(Cut, "snd2"), MciOk);
  ASSERT_EQ(Open(Fire, "snd3"), MciOk);
  ASSERT_EQ(Send("play bgm1 from 0"), MciOk);
  ASSERT_EQ(Send("play snd2 from 0"), MciOk);

  ManualAudioBackend other;
  MciUseBackend(other);
  EXPECT_EQ(audio.LoadedCount(), 0);
  EXPECT_EQ(audio.FreedWhileSounding(), 0);
  EXPECT_EQ(audio.MusicSounding(), "");

  // The aliases are free again, now on the new backend.
  EXPECT_EQ(Open(Round1, "bgm1"), MciOk);
  EXPECT_EQ(other.LoadedCount(), 1);
  EXPECT_EQ(audio.LoadedCount(), 0);

  MciReset();
  EXPECT_EQ(other.LoadedCount(), 0);
}

}  // namespace
}  // namespace platform
