#include "battle/Battle.h"

#include "core/Main.h"
#include "core/Pictures.h"
#include "core/Sound.h"
#include "core/State.h"
#include "platform/Files.h"

namespace {
constexpr std::int16_t ModeIdle = 0;
}

Battle::Battle() : platform::Form("BATTLE !", 454, 396) {
  Picture10.setVisible(false);
  Picture10.setPicture(LoadPicture(pictures::VictoryPanel));
  Label22.Add(Picture10, 8, 40, 145, 17);
  Label22.Add(Picture10, 176, 40, 145, 17);
  Label22[0].setForeColor(QColor(0, 0, 192));
  Label22[1].setForeColor(QColor(192, 0, 0));
  for (int i = 0; i < 2; ++i) {
    Label22[i].setFont({"ＭＳ Ｐゴシック", 9.75, true, false});
    Label22[i].setTransparent(true);
    Label22[i].setAlignment(platform::Align::Center);
  }
  Command5.setFont({"ＭＳ Ｐゴシック", 7, false, false});
  Timer2.onTick = [this] { Timer2_Timer(); };
}

void Battle::Form_Load() { platform::ChDirToProgramFolder(); }

void Battle::Form_Unload() {
  Shared.BattleMode = ModeIdle;
  Shared.FieldTick = Shared.MsgTick = Shared.DlgTick = Shared.BattleTick = 0;
  Shared.HeroesActed = 0;
  Shared.MoveUp = Shared.MoveDown = Shared.MoveLeft = Shared.MoveRight = false;
  Timer2.setEnabled(false);
  Hide();
  Main->Show();
  Main->Timer1.setEnabled(true);
}

void Battle::Timer2_Timer() {
  if (!Shared.BossEvent && !Shared.InCave) {
    Sound::KeepPlaying("bgm4", "Battle1.mid", false);
  } else if (Shared.BossEvent) {
    Sound::KeepPlaying("bgm5", "Boss.mid", false);
  } else {
    Sound::KeepPlaying("bgm6", "LastBoss.mid", false);
  }
}
