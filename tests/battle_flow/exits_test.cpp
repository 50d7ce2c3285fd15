// The ways out of a battle and back into the next one: the close box, the
// escape in the middle of an action or a choice, screens left open beside
// the battle, and keys still held from the field.
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <functional>

#include "battle/Battle.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Dispatch.h"
#include "screens/Chardata.h"
#include "screens/Item.h"
#include "tests/battle_flow/BattleFixture.h"

namespace {

class ExitsTest : public BattleTest {
 protected:
  // The player closes the battle window with its close box.
  static void CloseBox() { Battle->Window()->close(); }
  static void Escape() { ASSERT_TRUE(Battle->Command5.Press()); }
  static void SendKey(platform::Form& form, QEvent::Type type, int key, bool repeat, unsigned long time = 0) {
    QKeyEvent ev(type, key, Qt::NoModifier, QString(), repeat);
    ev.setTimestamp(time);
    QApplication::sendEvent(form.Window()->windowHandle(), &ev);
  }
};

TEST_F(ExitsTest, TheCloseBoxSkipsNoBossButAsksToQuitThereAndLeavesOtherBattles) {
  struct Case {
    const char* what;
    std::function<void()> start;
    bool leaves;
  };
  const Case cases[] = {
      {"round boss", [this] { StartBossBattle(1); }, false},
      {"last boss", [this] { StartLastBossBattle(); }, false},
      {"big monster", [this] { StartBigMonsterBattle(); }, true},
      {"ordinary", [this] { StartBattle(1, 3, 2); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.start();
    Act(1);  // the hero's blow lands and the heroine's turn comes
    const std::int32_t hp = Shared.EnemyHP[4];
    const bool boss = Shared.BossEvent;
    if (!c.leaves) Answer(platform::vbCancel);
    CloseBox();
    if (c.leaves) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_FALSE(Battle.Loaded());
      EXPECT_TRUE(Main->Visible());
      EXPECT_TRUE(Main->Timer1.Enabled());
      continue;
    }
    // The question about quitting, cancelled: nothing happened, the boss
    // stands with its wounds, its scene does not start, the round does not
    // advance, and the fight goes on.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "終了しますか？");
    EXPECT_EQ(boxes[0].title, "ゲームの終了");
    EXPECT_TRUE(Battle.Loaded());
    EXPECT_TRUE(Battle->Visible());
    EXPECT_FALSE(Main->Visible());
    EXPECT_FALSE(Main->Timer1.Enabled());
    EXPECT_FALSE(Main->Timer3.Enabled());
    EXPECT_EQ(Shared.BossEvent, boss);
    EXPECT_FALSE(Shared.FinalBossBeaten);
    EXPECT_EQ(Game.Round, boss ? 1 : CaveRound);
    EXPECT_EQ(Shared.EnemyHP[4], hp);
    EXPECT_EQ(Battle->SSTab1.Tab(), 1);
    Attack(1);
    EXPECT_TRUE(Battle->Timer1.Enabled());
    // Asked in the middle of the heroine's blow: the blow stands still for
    // as long as the question is open and goes on after Cancel.
    Tick(2);
    const std::int32_t tick = Shared.BattleTick;
    platform::MsgResult answer = platform::vbCancel;
    platform::SetMsgBoxResponder([this, &answer](const platform::MsgBoxSeen& seen) {
      boxes.push_back(seen);
      Tick(20);  // the player takes a while to answer
      return answer;
    });
    platform::Dispatch([] { Battle->Form_CloseBox(); });
    EXPECT_EQ(Shared.BattleTick, tick);
    EXPECT_TRUE(Battle->Timer1.Enabled());
    Tick(1);
    EXPECT_GT(Shared.BattleTick, tick);
    // OK quits the game: the only way out of a boss that nobody can wound.
    answer = platform::vbOK;
    commands.clear();
    EXPECT_THROW(platform::Dispatch([] { Battle->Form_CloseBox(); }), platform::ProgramEnded);
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_FALSE(commands.empty());  // every sound closed on the way out
    EXPECT_FALSE(Main->Timer3.Enabled());
    EXPECT_EQ(Game.Round, boss ? 1 : CaveRound);
  }
}

TEST_F(ExitsTest, AFaintedCharacterGetsNoTurnUntilHealed) {
  struct Case {
    const char* what;
    std::function<void()> between;  // what happens on the field before the next battle
    bool heroDown;
  };
  const Case cases[] = {
      {"closed with the hero down", [] {}, true},
      {"healed on the field after", [] { Game.HP[Hero] = 50; }, false},
      {"a save loaded with the hero at 0 HP", [] { Shared.Fainted[Hero] = false; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Game.HP[Hero] = 10;
    StartBattle(1, 3, 2);
    DrawAlways(0.45f);  // both enemies strike the hero for 16
    Act(1);
    Act(1);
    ASSERT_TRUE(Shared.Fainted[Hero]);
    ASSERT_EQ(Game.HP[Hero], 0);
    CloseBox();
    ASSERT_TRUE(Main->Visible());
    c.between();
    StartBattle(1, 3, 2);
    DrawAlways(0.45f);
    if (!c.heroDown) {
      EXPECT_FALSE(Shared.Fainted[Hero]);
      EXPECT_EQ(Battle->SSTab1.Tab(), 0);
      EXPECT_TRUE(Battle->SSTab1.TabEnabled(0));
      EXPECT_EQ(Battle->SSTab1.TabCaption(0), Game.HeroName[Hero]);
      continue;
    }
    EXPECT_TRUE(Shared.Fainted[Hero]);
    EXPECT_EQ(Battle->SSTab1.Tab(), 1);
    EXPECT_FALSE(Battle->SSTab1.TabEnabled(0));
    EXPECT_FALSE(Battle->SSTab1.ClickTab(0));
    EXPECT_EQ(Battle->SSTab1.TabCaption(0), "気絶");
    EXPECT_TRUE(Battle->Command2.Enabled());
    EXPECT_FALSE(Battle->Command3.Enabled());
    // The heroine's one blow ends the party's turn: the enemies strike next.
    Attack(1);
    Tick(15);
    EXPECT_EQ(Shared.BattleMode, ModeEnemyAttack);
    EXPECT_EQ(Shared.EnemyHP[0], 280 - Shared.AttackDamage);
  }
}

TEST_F(ExitsTest, BothCharactersDownWhenABattleBeginsIsTheEndOfTheGame) {
  Game.HP[Hero] = 0;
  Game.HP[Heroine] = 0;
  Shared.Fainted[Hero] = Shared.Fainted[Heroine] = true;
  EXPECT_THROW(StartBattle(1, 3, 2), platform::ProgramEnded);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "全滅しました。");
}

TEST_F(ExitsTest, NoWayOutBetweenImpactAndCloseKeepsWhatAnActionCost) {
  struct Case {
    const char* what;
    std::function<void()> leave;
  };
  const Case cases[] = {{"escape", [] { Escape(); }}, {"close box", [] { CloseBox(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Game.HP[Hero] = 20;
    Game.MagicLearned[2] = True16;
    StartBigMonsterBattle();
    ASSERT_EQ(Game.Inventory[1], 47);
    const std::int16_t count = Game.ItemCount;
    UseItem(1, Hero);  // the hero gives himself the item of bag slot 1
    Tick(13);          // tick 26: the heal lands
    EXPECT_EQ(Game.HP[Hero], 120);
    EXPECT_EQ(Game.Inventory[1], EmptySlot);
    EXPECT_EQ(Game.ItemCount, count - 1);
    c.leave();
    EXPECT_EQ(Game.Inventory[1], EmptySlot);
    EXPECT_EQ(Game.ItemCount, count - 1);

    // The heroine's heal is paid for before it lands.
    Game.HP[Hero] = 20;
    StartBigMonsterBattle();
    ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
    const std::int16_t mp = Game.MP[Heroine];
    Magic(3);
    Tick(13);
    EXPECT_GT(Game.HP[Hero], 20);
    EXPECT_EQ(Game.MP[Heroine], mp - Shared.MagicMP[2]);
    c.leave();
    EXPECT_EQ(Game.MP[Heroine], mp - Shared.MagicMP[2]);
    // The whole item action still empties its slot once.
    StartBigMonsterBattle();
    UseItem(2, Hero);
    RunUntilIdle();
    EXPECT_EQ(Game.Inventory[2], EmptySlot);
    EXPECT_EQ(Game.ItemCount, count - 2);
  }
}

TEST_F(ExitsTest, AnEscapeMidSpellOrMidChoiceLeavesNothingForTheNextBattle) {
  struct Case {
    const char* what;
    std::function<void()> before;  // in the big-monster battle, up to the escape
  };
  const Case cases[] = {
      {"spell 4 shaking sideways", [this] { Magic(4); Tick(3); }},
      {"spell 6 shaking up and down", [this] { Magic(6); Tick(5); }},
      {"spell 10 shaking up and down", [this] { Magic(10); Tick(3); }},
      {"the target list open", [this] { ASSERT_TRUE(Battle->Command1.Press()); }},
      {"the spell list open", [this] { ASSERT_TRUE(Battle->Command2.Press()); }},
      {"the item-target list open",
       [this] {
         ASSERT_TRUE(Battle->Command4.Press());
         ASSERT_TRUE(Battle->List3.ClickLine(2));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    for (auto& learned : Game.MagicLearned) learned = True16;
    Game.MaxMP[Heroine] = Game.MP[Heroine] = 999;
    StartBigMonsterBattle();
    ASSERT_TRUE(Battle->SSTab1.ClickTab(1));
    c.before();
    Escape();
    StartBattle(3, 14, 2);
    EXPECT_EQ(Battle->Picture1.LeftTwips(), 120.0f);
    EXPECT_EQ(Battle->Picture1.TopTwips(), 120.0f);
    EXPECT_FALSE(Battle->Picture9.Visible());
    EXPECT_FALSE(Battle->Picture13.Visible());
    EXPECT_FALSE(Battle->Picture10.Visible());
    for (auto* list : {&Battle->List1, &Battle->List2, &Battle->List3, &Battle->List4}) {
      EXPECT_FALSE(list->Visible());
      EXPECT_EQ(list->ListCount(), 0);
    }
    // The new battle runs as any other: the hero's blow on its second enemy.
    EXPECT_EQ(Battle->SSTab1.Tab(), 0);
    Act(2);
    EXPECT_EQ(Battle->SSTab1.Tab(), 1);
    EXPECT_EQ(Battle->Picture1.LeftTwips(), 120.0f);
  }
}

TEST_F(ExitsTest, AnEscapeAfterAGreenHealLeavesTheNextBattlesNumbersWhite) {
  auto colour = [](int c) { return Battle->Label16[static_cast<std::size_t>(c)].ForeColor().name().toStdString(); };
  Game.HP[Hero] = 20;
  StartBigMonsterBattle();
  UseItem(1, Hero);
  Tick(14);  // tick 28: the heal's number floats green by the hero
  ASSERT_TRUE(Battle->Label16[0].Visible());
  ASSERT_EQ(colour(Hero), "#00ff00");
  Escape();
  StartBattle(1, 3, 2);
  DrawAlways(0.45f);  // both enemies strike the hero
  Act(1);
  Attack(1);
  // The enemies' numbers by the hero, on every tick they float.
  int floated = 0;
  while (Battle->Timer1.Enabled()) {
    Tick();
    if (Battle->Label16[0].Visible()) {
      ++floated;
      EXPECT_EQ(colour(Hero), "#ffffff") << "tick " << Shared.BattleTick;
    }
  }
  EXPECT_GT(floated, 0);
}

TEST_F(ExitsTest, AScreenLeftOpenDoesNotSetTheBattleUpAgain) {
  struct Case {
    const char* what;
    std::function<void()> open;    // on the field, before the battle
    std::function<void()> return_; // during the battle, back to it
  };
  const Case cases[] = {
      {"item window clicked, then the battle window", [] { ASSERT_TRUE(Main->m22.Choose()); },
       [] {
         platform::Form::ActivateByClick(&*Item);
         EXPECT_TRUE(Item->IsActive());
         platform::Form::ActivateByClick(&*Battle);
       }},
      {"character data closed with its button", [] { ASSERT_TRUE(Main->m32.Choose()); },
       [] {
         platform::Form::ActivateByClick(&*Chardata);
         ASSERT_TRUE(Chardata->Command1.Press());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Main->Form_Activate();
    c.open();
    platform::Form::ActivateByClick(&*Main);  // back to the field, the screen left open
    ASSERT_TRUE(Main->Timer1.Enabled());
    StartBigMonsterBattle();
    Act(1);  // the hero wounds it; the heroine's turn
    const std::int32_t hp = Shared.EnemyHP[4];
    ASSERT_NE(hp, Shared.Monsters.MonHP[BigMonster]);
    c.return_();
    EXPECT_TRUE(Battle->IsActive());
    EXPECT_EQ(Shared.EnemyHP[4], hp);
    EXPECT_EQ(Battle->SSTab1.Tab(), 1);
    EXPECT_EQ(Shared.HeroesActed, 1);
    EXPECT_FALSE(Battle->Command3.Enabled());
    EXPECT_TRUE(Battle->Command2.Enabled());
    EXPECT_FALSE(Main->Timer1.Enabled());
    // The next battle is set up afresh.
    Escape();
    StartBattle(1, 4, 3);
    EXPECT_EQ(Shared.MonsterKind, 4);
    EXPECT_EQ(Shared.EnemyCount, 3);
    EXPECT_EQ(Shared.EnemyHP[0], Shared.Monsters.MonHP[4]);
    EXPECT_EQ(Battle->SSTab1.Tab(), 0);
    EXPECT_TRUE(Battle->Command3.Enabled());
  }
}

TEST_F(ExitsTest, AnArrowHeldFromTheFieldNeverReachesTheBattle) {
  for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}) {
    SCOPED_TRACE(key);
    TearDown();
    SetUp();
    Main->Form_Activate();
    SendKey(*Main, QEvent::KeyPress, key, false, 1000);  // the player walks
    StartBattle(1, 3, 2);  // into an encounter, the key still down
    // The window system gives the new window the keyboard, and the held key
    // repeats into it: pairs of a release and a press at the same moment,
    // marked as repeats or not.
    Battle->Window()->activateWindow();
    QApplication::setActiveWindow(Battle->Window());
    for (unsigned long t = 1600; t < 3200; t += 40) {
      const bool marked = (t / 40) % 3 != 0;
      SendKey(*Battle, QEvent::KeyRelease, key, marked, t);
      SendKey(*Battle, QEvent::KeyPress, key, marked, t);
    }
    EXPECT_EQ(Battle->SSTab1.Tab(), 0);
    EXPECT_FALSE(Battle->Command2.Enabled());
    EXPECT_TRUE(Battle->Command3.Enabled());
    SendKey(*Battle, QEvent::KeyRelease, key, false, 3300);
    // A key pressed in the battle window still works its controls.
    Act(1);
    EXPECT_EQ(Battle->SSTab1.Tab(), 1);
  }
}

}  // namespace
