/*
 * Drives the battle's turn loop directly. BattleAction::NextTurn either hands the turn from one
 * character to the other or, once both have acted, opens the enemy phase. EnemyAta::EndEnemyAttack
 * either ends an attack or starts the next one. Before each call the tests set by hand the shared
 * counters these calls read (HeroesActed, HeroActedFlag, EnemyAttacksLeft, BattleMode) and Timer1.
 * Two tests also watch Qt itself: paints of the status captions and shows done through Qt, each
 * followed by a check that the backing store matches a fresh grab of the window.
 */
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QStringList>

#include "battle/Battle.h"
#include "battle/BattleModules.h"
#include "core/State.h"
#include "platform/Random.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/ShowsAndHides.h"

namespace {

class TurnsTest : public BattleTest {};

TEST_F(TurnsTest, AnIdleTickChangesNothing) {
  StartBattle(1, Pick(0, 5), Pick(0, 4));
  // Both ModeIdle and mode 1 are expected to leave BattleTick at 7.
  for (std::int16_t mode : {std::int16_t{ModeIdle}, std::int16_t{1}}) {
    Shared.BattleMode = mode;
    Shared.BattleTick = 7;
    Battle->Timer1_Timer();
    EXPECT_EQ(Shared.BattleTick, 7);
  }
}

TEST_F(TurnsTest, TheFirstHandOverGivesTheOtherCharacterTheTurn) {
  StartBattle(1, Pick(0, 5), Pick(1, 4));
  // One character acted, both tabs locked and Timer1 running: NextTurn should open only the
  // heroine's tab, with magic but no skills, and stop the timer.
  Shared.HeroesActed = 1;
  Battle->SSTab1.setTabEnabled(0, false);
  Battle->SSTab1.setTabEnabled(1, false);
  Battle->Timer1.setEnabled(true);
  BattleAction::NextTurn();
  EXPECT_EQ(Battle->SSTab1.Tab(), 1);
  EXPECT_TRUE(Battle->SSTab1.TabEnabled(1));
  EXPECT_FALSE(Battle->SSTab1.TabEnabled(0));
  EXPECT_TRUE(Battle->Command2.Enabled());
  EXPECT_FALSE(Battle->Command3.Enabled());
  EXPECT_FALSE(Battle->Timer1.Enabled());
}

// Counts the paints of the widgets it watches.
class PaintCount : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // Returning false lets each paint reach the label; the filter only counts.
    return false;
  }
};

// The status captions read alike on both tabs and stay put at the hand-over
// while the figures and the face under them change; the window then shows
// what a fresh drawing of it shows.
TEST_F(TurnsTest, TheHandOverLeavesTheStatusCaptionsUnpainted) {
  StartBattle(1, Pick(0, 5), Pick(1, 4));
  QWidget* window = Battle->Window();
  // Three rounds of events let the first shows and paints settle, so that only the hand-over's
  // paints get counted.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const QStringList captions = {"HP ：", "MP ：", "攻撃 ：", "防御 ：", "精神 ：", "LV ："};
  PaintCount count;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    // Only the labels whose text is one of the captions are watched.
    if (!captions.contains(label->text())) continue;
    EXPECT_TRUE(label->isVisible()) << label->text().toStdString();
    label->installEventFilter(&count);
  }
  Shared.HeroesActed = 1;
  Battle->Timer1.setEnabled(true);
  BattleAction::NextTurn();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(Battle->SSTab1.Tab(), 1);
  EXPECT_EQ(count.paints, 0);
  // The backing store holds what the window shows, and grab renders it afresh; a difference would
  // mean an area was left stale by a skipped paint.
  const auto* store = static_cast<const QImage*>(window->backingStore()->paintDevice());
  const QImage shows = store->copy(QRect(QPoint(0, 0), window->size())).convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(shows == window->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Under X, each of Qt's own shows asks the server where the pointer is
// (a round trip, whenever the mouse was last over the window). The hand-over
// to the other character and a boss's special attack, with its plate, go
// through none, and the window then shows what a fresh drawing shows.
TEST_F(TurnsTest, TheHandOverAndABossSpecialAttackShowAndHideNothingThroughQt) {
  StartBattle(2, Pick(0, 5), Pick(0, 4), true);
  for (std::size_t c : {Hero, Heroine}) Game.MaxHP[c] = Game.HP[c] = 9999;  // the party stands the attack
  QWidget* window = Battle->Window();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  // From here on, the count of shows must stay at zero through both turns.
  testing_support::ShowsAndHides shows(window);
  Shared.HeroesActed = 1;
  Battle->Timer1.setEnabled(true);
  BattleAction::NextTurn();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(Battle->SSTab1.Tab(), 1);
  // Both characters have acted, so this NextTurn opens the enemy phase; in the table below, the
  // draw 0.3 gives the round 2 boss its special attack.
  Shared.HeroesActed = 2;
  Shared.HeroActedFlag = {true, true, false};
  platform::ScriptDraws({0.3f}, 0.0f);
  Battle->Timer1.setEnabled(true);
  BattleAction::NextTurn();
  ASSERT_EQ(Shared.BattleMode, ModeBossAttack);
  bool plateSeen = false;
  // Ticks until the special attack's mode ends, capped at 200 so that a stuck mode fails instead
  // of hanging; the plate must be seen on at least one tick.
  for (int n = 0; n < 200 && Shared.BattleMode == ModeBossAttack; ++n) {
    Battle->Timer1_Timer();
    plateSeen = plateSeen || Battle->Picture13.Visible();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  EXPECT_NE(Shared.BattleMode, ModeBossAttack);
  EXPECT_TRUE(plateSeen);
  // After the attack the turn is back on the hero's tab.
  EXPECT_EQ(Battle->SSTab1.Tab(), 0);
  EXPECT_EQ(shows.count, 0);
  const auto* store = static_cast<const QImage*>(window->backingStore()->paintDevice());
  const QImage now = store->copy(QRect(QPoint(0, 0), window->size())).convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(now == window->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// With the boss's draw, 0.3 gives the special in rounds 2 and 3 but not in round 1, and 0.5 does
// not give it in round 3; for the last boss, 0.2 gives it and 0.9 does not. A special counts as
// one attack, while a plain phase of a single large enemy counts two.
TEST_F(TurnsTest, TheEnemyPhaseCountsItsAttacksByKindOfBattle) {
  struct Case {
    const char* what;
    int round;
    bool boss, cave;
    int count;       // enemies set up
    int deadSlots;   // of them, dead before the phase
    float special;   // the boss's draw
    std::int16_t mode;
    int attacks;
  };
  const Case cases[] = {
      {"three monsters, one down", 1, false, false, 3, 1, 0.0f, ModeEnemyAttack, 2},
      {"the big monster", 3, false, false, 1, 0, 0.0f, ModeEnemyAttack, 2},
      {"round 1 boss, special drawn", 1, true, false, 1, 0, 0.3f, ModeEnemyAttack, 1},
      {"round 2 boss special", 2, true, false, 1, 0, 0.3f, ModeBossAttack, 1},
      {"round 3 boss plain", 3, true, false, 1, 0, 0.5f, ModeEnemyAttack, 2},
      {"round 3 boss special", 3, true, false, 1, 0, 0.3f, ModeBossAttack, 1},
      {"last boss plain", 4, false, true, 1, 0, 0.9f, ModeEnemyAttack, 2},
      {"last boss special", 4, false, true, 1, 0, 0.2f, ModeLastBossAttack, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    StartBattle(c.round, Pick(0, 5), Pick(c.count - 1, 4), c.boss, c.cave);
    // The dead slots are the first ones: three set up with one dead leave two standing, hence 2
    // attacks.
    for (int s = 0; s < c.deadSlots; ++s) Shared.EnemyAlive[static_cast<std::size_t>(s)] = false;
    // Both characters acted; after NextTurn the counters and flags are expected cleared, both tabs
    // locked and Timer1 running the phase.
    Shared.HeroesActed = 2;
    Shared.HeroActedFlag = {true, true, false};
    platform::ScriptDraws({c.special}, 0.0f);
    Battle->Timer1.setEnabled(true);
    BattleAction::NextTurn();
    EXPECT_EQ(Shared.BattleMode, c.mode);
    EXPECT_EQ(Shared.EnemyAttacksLeft, c.attacks);
    EXPECT_EQ(Shared.HeroesActed, 0);
    EXPECT_FALSE(Shared.HeroActedFlag[0]);
    EXPECT_FALSE(Battle->SSTab1.TabEnabled(0));
    EXPECT_FALSE(Battle->SSTab1.TabEnabled(1));
    EXPECT_TRUE(Battle->Timer1.Enabled());
    TearDown();
  }
}

TEST_F(TurnsTest, AfterTheEnemiesTheStandingCharacterActsAlone) {
  struct Case {
    bool heroDown;
    int tab;
    bool magic, waza;
  };
  // With the hero down, tab 1 opens with magic and without skills; with the heroine down, tab 0
  // opens with skills and without magic.
  for (Case c : {Case{true, 1, true, false}, Case{false, 0, false, true}}) {
    SetUp();
    StartBattle(1, Pick(0, 5), Pick(0, 4));
    Shared.Fainted[c.heroDown ? Hero : Heroine] = true;
    Game.HP[c.heroDown ? Hero : Heroine] = 0;  // down: no hit points left
    Shared.BattleMode = ModeEnemyAttack;
    Shared.EnemyAttacksLeft = 0;
    Battle->Timer1.setEnabled(true);
    EnemyAta::EndEnemyAttack();
    EXPECT_EQ(Battle->SSTab1.Tab(), c.tab);
    EXPECT_TRUE(Battle->SSTab1.TabEnabled(c.tab));
    EXPECT_FALSE(Battle->SSTab1.TabEnabled(1 - c.tab));
    EXPECT_EQ(Battle->Command2.Enabled(), c.magic);
    EXPECT_EQ(Battle->Command3.Enabled(), c.waza);
    EXPECT_EQ(Shared.HeroesActed, 1);
    EXPECT_EQ(Shared.BattleMode, ModeIdle);
    EXPECT_FALSE(Battle->Timer1.Enabled());
    TearDown();
  }
}

TEST_F(TurnsTest, AnotherAttackLeftStartsItFromTheFirstTick) {
  StartBattle(3, Pick(0, 5), Pick(0, 4));
  Shared.BattleMode = ModeEnemyAttack;
  Shared.EnemyAttacksLeft = 1;
  // With one attack left, the mode is kept and the tick goes back from 36 to 0, so the next attack
  // plays from its start.
  Shared.BattleTick = 36;
  Battle->Timer1.setEnabled(true);
  EnemyAta::EndEnemyAttack();
  EXPECT_EQ(Shared.BattleTick, 0);
  EXPECT_EQ(Shared.BattleMode, ModeEnemyAttack);
  EXPECT_TRUE(Battle->Timer1.Enabled());
}

}  // namespace
