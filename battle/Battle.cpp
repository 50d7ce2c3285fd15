// The battle window: its controls, its load and activation, the set-up of a
// battle, the three ways out and the battle music.
#include "battle/Battle.h"

#include <cmath>
#include <utility>

#include "assets/PictureManifest.h"
#include "battle/BattleModules.h"
#include "core/Main.h"
#include "core/Pictures.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Files.h"
#include "platform/Random.h"

namespace {
// The battle view's place in the window, in twips, where every shake returns it.
constexpr float ViewRestTwips = 8 * 15;
}  // namespace

bool BigEnemyBattle() { return Shared.BossEvent || Shared.InCave || Shared.MonsterKind == BigMonster; }

Battle::Battle() : platform::Form("BATTLE !", 454, 396) {
  // The view draws its boxes and circles with a 3-pixel pen and fills them
  // solid black unless a box brings its own colour.
  Picture1.setDrawWidth(3);
  Picture1.setFillColor(QColor(0, 0, 0));
  Picture1.setFillSolid(true);
  const platform::FontSpec bold12{"ＭＳ Ｐゴシック", 12, true, false};
  const int slotX[] = {24, 48, 152, 176, 112};
  const int slotY[] = {144, 224, 144, 224, 192};
  for (int s = 0; s < 5; ++s) Label15.Add(Picture1, slotX[s], slotY[s], 73, 17, "9999");
  Label16.Add(Picture1, 344, 184, 37, 16, "9999");
  Label16.Add(Picture1, 360, 240, 37, 16, "9999");
  for (auto* labels : {&Label15, &Label16}) {
    for (std::size_t i = 0; i < labels->size(); ++i) {
      auto& l = (*labels)[i];
      l.setFont(bold12);
      l.setForeColor(QColor(255, 255, 255));
      l.setTransparent(true);
      l.setAlignment(platform::Align::Center);
      l.setVisible(false);
    }
  }
  // The numbers by the party are sized to their text, from their left edge.
  for (std::size_t c = 0; c < Label16.size(); ++c) Label16[c].setAutoSize(true);

  // The name plate comes and goes with every technique and spell.
  Picture9.setHidesInPlace(true);
  Picture9.setVisible(false);
  Picture9.setPicture(LoadPicture(pictures::SkillPlate));
  Label20.setFont({"ＭＳ Ｐゴシック", 14.25, true, false});
  Label20.setForeColor(QColor(192, 0, 0));
  Label20.setTransparent(true);
  Label20.setAlignment(platform::Align::Center);
  // So does the enemies' plate with their special attacks.
  Picture13.setHidesInPlace(true);
  Picture13.setVisible(false);
  Picture13.setPicture(LoadPicture(pictures::EnemyAttackPlate));
  Label24.setFont(bold12);
  Label24.setTransparent(true);
  Label24.setAlignment(platform::Align::Center);

  Picture10.setVisible(false);
  Picture10.setPicture(LoadPicture(pictures::VictoryPanel));
  Label21.setFont({"ＭＳ Ｐゴシック", 14.25, true, false});
  Label21.setForeColor(QColor(128, 0, 128));
  Label22.Add(Picture10, 8, 40, 145, 17);
  Label22.Add(Picture10, 176, 40, 145, 17);
  Label22[0].setForeColor(QColor(0, 0, 192));
  Label22[1].setForeColor(QColor(192, 0, 0));
  Label25.Add(Picture10, 8, 64, 145, 17);
  Label25.Add(Picture10, 176, 64, 145, 17);
  Label25[0].setForeColor(QColor(0, 0, 255));
  Label25[1].setForeColor(QColor(255, 0, 0));
  Label25[0].setVisible(false);
  Label25[1].setVisible(false);
  for (auto* l : {&Label21, &Label22[0], &Label22[1], &Label25[0], &Label25[1]}) {
    if (l != &Label21) l->setFont({"ＭＳ Ｐゴシック", 9.75, true, false});
    l->setTransparent(true);
    l->setAlignment(platform::Align::Center);
  }

  for (auto* sheet : {&Picture2, &Picture3, &Picture7, &Picture11, &Picture12, &Picture8}) sheet->setVisible(false);
  Picture2.setPicture(LoadPicture(pictures::HeroWalk));
  Picture3.setPicture(LoadPicture(pictures::HeroineWalk));
  Picture7.setPicture(LoadPicture(pictures::BattleField));
  Picture11.setPicture(LoadPicture(pictures::BattleAltGround));
  Picture12.setPicture(LoadPicture(pictures::BattleCave));
  Picture8.setPicture(LoadPicture(pictures::Effects));
  for (const auto& info : pictures::Monsters) {
    auto& sheet = Picture6.Add(*this, 0, 0, info.width, info.height);
    sheet.setVisible(false);
    sheet.setPicture(LoadPicture(info));
  }

  Frame1.setFont({"ＭＳ Ｐゴシック", 9, true, false});
  Frame1.setForeColor(QColor(128, 0, 0));
  Command5.setFont({"ＭＳ Ｐゴシック", 7, false, false});
  for (auto* list : {&List1, &List2, &List3, &List4}) list->setVisible(false);

  // The captions of the status, alike on both tabs, lie over the tab
  // control rather than on each tab: the switch of the tab at every turn
  // leaves them as they are.
  const int tabX = SSTab1.Left(), tabY = SSTab1.Top();
  const platform::FontSpec bold11{"ＭＳ Ｐゴシック", 11.25, true, false};
  captions_.Add(*this, tabX + 8, tabY + 40, 40, 17, "HP ：").setFont(bold11);
  captions_.Add(*this, tabX + 8, tabY + 64, 40, 17, "MP ：").setFont(bold11);
  captions_.Add(*this, tabX + 128, tabY + 40, 48, 17, "攻撃 ：");
  captions_.Add(*this, tabX + 128, tabY + 56, 48, 17, "防御 ：");
  captions_.Add(*this, tabX + 128, tabY + 72, 48, 17, "精神 ：");
  captions_.Add(*this, tabX + 224, tabY + 80, 24, 17, "LV ：");
  // Each tab: the character's status and the face.
  for (int c = 0; c < 2; ++c) {
    auto& page = SSTab1.Page(c);
    Label3.Add(page, 48, 40, 73, 17).setFont({"ＭＳ Ｐゴシック", 9.75, true, true});
    Label4.Add(page, 48, 64, 73, 17).setFont({"ＭＳ Ｐゴシック", 9.75, true, true});
    Label8.Add(page, 176, 40, 33, 17).setFont({"ＭＳ Ｐゴシック", 9, true, false});
    Label9.Add(page, 176, 56, 33, 17).setFont({"ＭＳ Ｐゴシック", 9, true, false});
    Label10.Add(page, 176, 72, 33, 17).setFont({"ＭＳ Ｐゴシック", 9, true, false});
    Label12.Add(page, 248, 80, 25, 17).setFont({"ＭＳ Ｐゴシック", 9, true, false});
  }
  // The tabs change hands at every turn.
  SSTab1.SwapPagesInPlace();
  Picture4.setPicture(LoadPicture(pictures::HeroFace));
  Picture5.setPicture(LoadPicture(pictures::HeroineFace));

  Picture1.Click = [this] { Picture1_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  List1.Click = [this] { List1_Click(); };
  List2.Click = [this] { List2_Click(); };
  List3.Click = [this] { List3_Click(); };
  List4.Click = [this] { List4_Click(); };
  SSTab1.Click = [this](int previous) { SSTab1_Click(previous); };
  Timer1.onTick = [this] { Timer1_Timer(); };
  Timer2.onTick = [this] { Timer2_Timer(); };
}

void Battle::Reset() {
  Form::Reset();
  for (auto [timer, interval] : {std::pair{&Timer1, TickAsBuiltMs}, std::pair{&Timer2, MusicLoopMs}}) {
    timer->setEnabled(false);
    if (timer->Interval() != interval) timer->setInterval(interval);
  }
  ChosenItem = 0;
  setUp_ = false;
}

void Battle::Retired() {
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
}

void Battle::Form_Load() {
  Command2.setEnabled(false);
  platform::ChDirToProgramFolder();
  SetupBattle();
  SSTab1.setTabCaption(0, Game.HeroName[Hero]);
  SSTab1.setTabCaption(1, Game.HeroName[Heroine]);
}

void Battle::Form_Activate() {
  // A battle is set up once: a later activation (a click back from a screen
  // left open beside it) must not roll new enemies at full hit points.
  if (setUp_) return;
  setUp_ = true;
  W_M_Name::InitMonTable();
  SSTab1.setTab(0);
  Command1.setEnabled(true);
  Command4.setEnabled(true);
  Command3.setEnabled(true);
  SetupBattle();
  BattleAction::RefreshPartyStatus();
  bool bigMonsterOnly = Shared.MonsterKind == BigMonster && !Shared.BossEvent && !Shared.InCave;
  if (!bigMonsterOnly) Command5.setEnabled(false);
  Timer2.setEnabled(true);
  SSTab1.setTabCaption(0, Game.HeroName[Hero]);
  SSTab1.setTabCaption(1, Game.HeroName[Heroine]);
  LockFaintedAtStart();
}

void Battle::LockFaintedAtStart() {
  // Down means 0 HP until healed: a character left so by a closed battle
  // window or a loaded save starts the battle down, its tab locked.
  for (int c : {Hero, Heroine}) Shared.Fainted[static_cast<std::size_t>(c)] = Game.HP[static_cast<std::size_t>(c)] <= 0;
  if (Shared.Fainted[Hero] && Shared.Fainted[Heroine]) {
    SSTab1.setTabEnabled(0, false);
    SSTab1.setTabEnabled(1, false);
    EnemyAta::GameOver();
  }
  for (int c : {Hero, Heroine}) {
    if (!Shared.Fainted[static_cast<std::size_t>(c)]) continue;
    // As after an enemy phase: the standing character acts alone.
    const int other = 1 - c;
    SSTab1.setTabCaption(c, "気絶");
    SSTab1.setTabEnabled(c, false);
    SSTab1.setTab(other);
    SSTab1.setTabEnabled(other, true);
    Shared.HeroesActed = 1;
  }
}

void Battle::SetupBattle() {
  // Nothing of a battle cut short by an escape carries over: no number, name
  // plate or open choice list left showing, the view back at rest after a shake.
  for (std::size_t s = 0; s < Label15.size(); ++s) Label15[s].setVisible(false);
  for (std::size_t c = 0; c < Label16.size(); ++c) {
    Label16[c].setVisible(false);
    Label16[c].setForeColor(QColor(255, 255, 255));  // a heal's green number may have been cut short
  }
  Picture9.setVisible(false);
  Picture13.setVisible(false);
  Picture10.setVisible(false);
  for (auto* list : {&List1, &List2, &List3, &List4}) {
    list->setVisible(false);
    list->Clear();
  }
  Picture1.setLeftTwips(ViewRestTwips);
  Picture1.setTopTwips(ViewRestTwips);
  platform::Randomize();
  BattleAction::DrawBattleBackground();
  // Both characters at home, without an erase.
  const int homeX[] = {365, 385};
  const int homeY[] = {140, 200};
  for (int c = 0; c < 2; ++c) {
    auto& sheet = c == 0 ? Picture2 : Picture3;
    platform::StretchBlt(Picture1, homeX[c], homeY[c], 40, 56, sheet, 72, 96, 24, 32, platform::SRCPAINT);
    platform::StretchBlt(Picture1, homeX[c], homeY[c], 40, 56, sheet, 0, 96, 24, 32, platform::SRCAND);
  }
  float r = platform::Rnd();
  switch (Game.Round) {
    case 1: Shared.MonsterKind = static_cast<std::int16_t>(std::floor(r * 5.0 + 3)); break;
    case 2: Shared.MonsterKind = static_cast<std::int16_t>(std::floor(r * 5.0 + 8)); break;
    case 3: Shared.MonsterKind = static_cast<std::int16_t>(std::floor(r * 5.0 + 13)); break;
    default: break;
  }
  Shared.EnemyCount = static_cast<std::int16_t>(std::floor(platform::Rnd() * 4.0 + 1));
  for (int s = 0; s < 5; ++s) Shared.EnemyAlive[static_cast<std::size_t>(s)] = false;
  const auto big = static_cast<std::size_t>(BigEnemySlot - 1);
  if (Shared.BossEvent) {
    Shared.EnemyCount = 1;
    Shared.EnemyAlive[big] = true;
    Shared.EnemyHP[big] = Shared.Monsters.MonHP[static_cast<std::size_t>(Game.Round - 1)];
    Shared.MonsterKind = static_cast<std::int16_t>(Game.Round - 1);
    BattleAction::DrawRoundBoss();
  } else if (Shared.InCave) {
    Shared.EnemyCount = 1;
    Shared.EnemyAlive[big] = true;
    Shared.EnemyHP[big] = Shared.Monsters.MonHP[LastBoss];
    Shared.MonsterKind = LastBoss;
    BattleAction::DrawLastBoss();
  } else if (Shared.MonsterKind == BigMonster) {
    Shared.EnemyCount = 1;
    Shared.EnemyAlive[big] = true;
    Shared.EnemyHP[big] = Shared.Monsters.MonHP[BigMonster];
    BattleAction::DrawBigMonster();
  } else {
    const int count = Shared.EnemyCount;
    auto& sheet = Picture6[static_cast<std::size_t>(Shared.MonsterKind)];
    for (int s = 1; s <= count; ++s) {
      Shared.EnemyHP[static_cast<std::size_t>(s - 1)] = Shared.Monsters.MonHP[static_cast<std::size_t>(Shared.MonsterKind)];
      Shared.EnemyAlive[static_cast<std::size_t>(s - 1)] = true;
      int x = (s / 3 + s) * 30;
      int y = s % 2 == 1 ? 90 : 180;
      platform::BitBlt(Picture1, x, y, 64, 64, sheet, 64, 0, platform::SRCPAINT);
      platform::BitBlt(Picture1, x, y, 64, 64, sheet, 0, 0, platform::SRCAND);
    }
  }
  Picture1.Refresh();
}

void Battle::Command5_Click() {
  setUp_ = false;
  Timer1.setEnabled(false);
  BattleAction::StandHealed();
  for (int c : {Hero, Heroine}) {
    if (Shared.Fainted[static_cast<std::size_t>(c)]) {
      Game.HP[static_cast<std::size_t>(c)] = 1;
      Shared.Fainted[static_cast<std::size_t>(c)] = false;
    }
  }
  Shared.MoveUp = Shared.MoveDown = Shared.MoveLeft = Shared.MoveRight = false;
  Sound::CloseBattleMusic();
  Timer2.setEnabled(false);
  Hide();
  Main->Show();
  Command5.setEnabled(true);
  SSTab1.setTabEnabled(0, true);
  SSTab1.setTabEnabled(1, true);
  Shared.HeroActedFlag[0] = Shared.HeroActedFlag[1] = false;
  Shared.HeroesActed = 0;
}

void Battle::Picture1_Click() {
  if (!Picture10.Visible()) return;
  setUp_ = false;
  Shared.BattleMode = ModeIdle;
  Picture10.setVisible(false);
  Shared.MoveUp = Shared.MoveDown = Shared.MoveLeft = Shared.MoveRight = false;
  Sound::CloseBattleMusic();
  if (Shared.InCave) Shared.FinalBossBeaten = true;
  Timer2.setEnabled(false);
  Hide();
  Command5.setEnabled(true);
  Shared.HeroActedFlag[0] = Shared.HeroActedFlag[1] = false;
  SSTab1.setTabEnabled(0, true);
  SSTab1.setTabEnabled(1, true);
  Main->Show();
}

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

void Battle::Form_CloseBox() {
  if (!Shared.BossEvent && !Shared.InCave) {
    Unload();
    return;
  }
  // Leaving a round boss's or the last boss's battle would count as beating
  // it, so there the close box asks the field's question about quitting the
  // game instead: a boss that neither side can wound (as damaged statistics
  // can make) must not hold the player for good. The battle stands still
  // while the question is open and goes on as it was after Cancel.
  const bool ticking = Timer1.Enabled();
  Timer1.setEnabled(false);
  AskToQuit();
  Timer1.setEnabled(ticking);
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
