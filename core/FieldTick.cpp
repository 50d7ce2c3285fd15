// The main window's field tick and the story dialogue.
#include "core/CharAct.h"
#include "core/Main.h"
#include "core/MapFile.h"
#include "core/Sound.h"
#include "core/State.h"
#include "screens/Ending.h"

namespace {

// Empty lines of the script that end its scenes.
constexpr std::int16_t OpeningEndLine = 20;
// Each boss line is followed by its round's scene. The click handler jumps the story line to one
// of these values so that the next scene starts.
constexpr std::int16_t Boss1EndLine = 23;
constexpr std::int16_t Boss2EndLine = 27;
constexpr std::int16_t Boss3EndLine = 31;
constexpr std::int16_t FinalEndLine = 45;

// The empty line that ends the scene now running: the one after the round's
// boss, or the final scene after the last boss.
std::int16_t SceneEndLine() {
  // The click handler calls this only while BossEvent or FinalBossBeaten is set, so when there is
  // no boss event the final scene must be the one running.
  if (!Shared.BossEvent) return FinalEndLine;
  // A round of 0 or below counts as round 1, and round 3 or above (including the cave) counts as
  // round 3.
  if (Game.Round <= 1) return Boss1EndLine;
  return Game.Round == 2 ? Boss2EndLine : Boss3EndLine;
}

// Called on every field tick. Rounds 1 to 3 each have their own track. Any other round gets cave
// music only while InCave is set, and otherwise gets nothing.
void KeepFieldMusicPlaying() {
  switch (Game.Round) {
    case 1: Sound::KeepPlaying("bgm1", "Round1.mid", true); break;
    case 2: Sound::KeepPlaying("bgm2", "Round2.mid", true); break;
    case 3: Sound::KeepPlaying("bgm3", "Round3.mid", true); break;
    default:
      if (Shared.InCave) Sound::KeepPlaying("bgm8", "Doukutu.mid", true);
      break;
  }
}

// Timer2 plays the find sound only when MsgTick reaches 1, so zeroing it makes the next message
// play the sound again.
void ZeroTickCounters() { Shared.FieldTick = Shared.MsgTick = Shared.DlgTick = Shared.BattleTick = 0; }

void StartNextRound() {
  ZeroTickCounters();
  // Steps past the empty end line, for example from 23 to 24.
  Game.StoryLine += 1;
  Shared.BossEvent = false;
  Game.Round += 1;
  Shared.MapCol = 3;
  Shared.MapRow = 3;
  Shared.HeroX = 208;
  Shared.HeroY = 112;
  // Refills the 15 chest spots and 4 scroll spots. The extra last element of each flag array is
  // left untouched.
  for (int k = 0; k <= 14; ++k) Game.ChestFlags[static_cast<std::size_t>(k)] = True16;
  for (int k = 0; k <= 3; ++k) Game.ScrollFlags[static_cast<std::size_t>(k)] = True16;
  MapFile::Read(MapFile::OutdoorName(Shared.MapRow, Shared.MapCol));
  Main->EndDialogue();
}

void EnterCave() {
  // Round 4 sends the music to the cave track and makes ItemHere give nothing.
  Game.Round = CaveRound;
  Main->m12.setEnabled(false);
  Shared.MapCol = 0;
  Shared.MapRow = 0;
  Shared.HeroX = 232;
  Shared.HeroY = 224;
  Shared.BossEvent = false;
  Shared.InCave = true;
  Game.StoryLine = 32;
  MapFile::Read(MapFile::OutdoorName(Shared.MapRow, Shared.MapCol));
  Main->EndDialogue();
  // EndDialogue enables m12 again, so this call has to come after it.
  Main->m12.setEnabled(false);  // the cave offers no saving
}

}  // namespace

// The map is drawn before the step so that the hero sprite is painted over it, not under it.
void Main::Timer1_Timer() {
  if (!Shared.GameStarted) return;
  Shared.FieldTick += 1;
  KeepFieldMusicPlaying();
  API::DrawMap();
  CharAct::FieldStep(Shared.FieldTick);
  // FieldStep draws nothing when no direction is held, so the standing frame is drawn here.
  if (!Shared.MoveUp && !Shared.MoveDown && !Shared.MoveLeft && !Shared.MoveRight) CharAct::DrawStandingHero();
  Picture1.Refresh();
}

void Main::Timer3_Timer() {
  // Steps of 2 make Label7 blink: for example, at DlgTick 2 and 4 it is hidden, at 6 and 8 it is
  // shown, and at 10 it is hidden again.
  Shared.DlgTick += 2;
  Picture5.setVisible(true);
  Label7.setVisible(Shared.DlgTick % 10 >= 5);
  Label6[0].setVisible(false);
  Label6[1].setVisible(false);
  FaceBox.setVisible(true);
  Picture9.setVisible(true);
  Label8.setVisible(true);
  std::size_t line = static_cast<std::size_t>(Game.StoryLine);
  // A negative StoryLine becomes a huge size_t, so it also shows as empty.
  Label8.setCaption(line < Shared.StoryText.size() ? Shared.StoryText[line] : "");
  // Even lines show Picture7's face and odd lines show Picture8's.
  platform::BitBlt(Picture9, 0, 0, 48, 48, Game.StoryLine % 2 == 0 ? Picture7 : Picture8, 0, 0, platform::SRCCOPY);
  Picture9.Refresh();
  API::DrawMap();
  Picture1.Refresh();
}

void Main::Picture1_Click() {
  if (!Shared.GameStarted) return;
  auto closeMessage = [this] {
    Picture5.setVisible(false);
    Shared.MsgTick = 0;
    ShowPartyStatus();
  };
  auto resumeField = [this] {
    m1.setEnabled(true);
    m2.setEnabled(true);
    m3.setEnabled(true);
    Timer2.setEnabled(false);
    Timer1.setEnabled(true);
  };
  // MessagePending is set by FullRecovery. Other messages, such as a chest find, take the next
  // branch.
  if (Shared.OpeningDone && !Shared.BossEvent && Shared.MessagePending) {
    closeMessage();
    Shared.MessagePending = false;
    resumeField();
  } else if (Shared.OpeningDone && !Shared.BossEvent && !Shared.MessagePending && !Shared.FinalBossBeaten) {
    closeMessage();
    resumeField();
  } else if (Shared.OpeningDone && (Shared.BossEvent || Shared.FinalBossBeaten)) {
    // A story line outside the script (a damaged save) ends the scene at
    // this click rather than talking on for ever.
    if (Game.StoryLine < 0 || Game.StoryLine >= FinalEndLine) {
      Game.StoryLine = SceneEndLine();
    } else {
      Game.StoryLine += 1;
    }
    if (Game.StoryLine == Boss1EndLine || Game.StoryLine == Boss2EndLine) {
      StartNextRound();
    } else if (Game.StoryLine == Boss3EndLine) {
      EnterCave();
    } else if (Game.StoryLine == FinalEndLine) {
      Timer3.setEnabled(false);
      Ending->Show();
      ::Main.Unload();
    }
  } else if (!Shared.OpeningDone) {
    Game.StoryLine += 1;
    if (Game.StoryLine == OpeningEndLine) {
      Game.StoryLine = 21;
      Shared.OpeningDone = true;
      EndDialogue();
    }
  }
}

void Main::EndDialogue() {
  Timer3.setEnabled(false);
  m1.setEnabled(true);
  m2.setEnabled(true);
  m3.setEnabled(true);
  m12.setEnabled(true);
  Label6[0].setVisible(true);
  Label6[1].setVisible(true);
  FaceBox.setVisible(false);
  Picture9.setVisible(false);
  Label8.setVisible(false);
  Picture5.setVisible(false);
  Timer1.setEnabled(true);
}
