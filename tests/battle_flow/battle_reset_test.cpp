// A battle window kept from an earlier program, put back as built and
// loaded again, starts a battle as a newly built one does: whatever the
// earlier program left in it, a player or the game can tell no difference
// when the next battle opens and after the same blow.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/Battle.h"
#include "core/State.h"
#include "platform/Form.h"
#include "tests/battle_flow/BattleFixture.h"
#include "tests/support/WidgetFacts.h"

namespace {

using widget_facts::ExpectSameLook;
using widget_facts::Look;

constexpr int Potion = 47;

// The window, and what the battle keeps beside its controls.
Look Observe() {
  Look look = widget_facts::Observe(*Battle);
  look.facts.push_back("tick every " + std::to_string(Battle->Timer1.Interval()) + " on " +
                       std::to_string(Battle->Timer1.Enabled()) + ", music every " +
                       std::to_string(Battle->Timer2.Interval()) + " on " + std::to_string(Battle->Timer2.Enabled()) +
                       ", chosen item " + std::to_string(Battle->ChosenItem));
  return look;
}

class BattleResetTest : public BattleTest {
 protected:
  void TearDown() override {
    ::Battle.KeepSpare(false);
    BattleTest::TearDown();
  }
  // A program started again in the same process, as the fuzz targets start
  // one between inputs: the last program's battle window kept as the spare
  // that the start-up loads, or not.
  void StartAgain(bool reuse) {
    BattleTest::TearDown();
    ::Battle.KeepSpare(reuse);
    ::Battle.Discard();
    if (reuse) platform::FormRefBase::OfferSpares();
    BattleTest::SetUp();
    Game.Inventory[0] = Potion;
    Game.ItemCount = 1;
  }
  // The close box, as the player clicks it.
  static void CloseBox() { Battle->Window()->close(); }
};

TEST_F(BattleResetTest, ABattleWindowKeptFromAnEarlierProgramFightsAsANewOne) {
  struct Case {
    const char* what;
    // What the earlier program did in the battle window.
    std::function<void()> earlier;
  };
  const Case cases[] = {
      {"an ordinary battle left by the close box in the middle of a blow",
       [this] {
         StartBattle(1, 3, 2);
         Attack(1);
         Tick(3);
         ASSERT_TRUE(Battle->Timer1.Enabled());
         const class Battle& closed = *Battle;
         CloseBox();
         ASSERT_FALSE(Battle.Loaded());
         // Kept, not destroyed: its tick must not run on beside the next
         // battle's window in the same program.
         EXPECT_FALSE(closed.Timer1.Enabled());
         EXPECT_FALSE(closed.Timer2.Enabled());
       }},
      {"a round boss's battle the program ended in, a potion chosen on the heroine's tab",
       [this] {
         StartBossBattle(2);
         Act(1);
         ASSERT_EQ(Battle->SSTab1.Tab(), 1);
         ASSERT_TRUE(Battle->Command4.Press());
         ASSERT_TRUE(Battle->List3.ClickLine(1));
         ASSERT_NE(Battle->ChosenItem, 0);
       }},
      {"a battle won, the results still shown",
       [this] {
         StartBattle(1, 4, 4);
         for (std::size_t s = 1; s < 5; ++s) Shared.EnemyAlive[s] = false;
         Shared.EnemyHP[0] = 1;
         Act(1);
         ASSERT_TRUE(Battle->Picture10.Visible());
       }},
      {"the battle speed changed, then the big monster fled from",
       [this] {
         Battle->Timer1.setInterval(30);
         StartBigMonsterBattle();
         ASSERT_TRUE(Battle->Command5.Press());
         RunUntilIdle();
       }},
  };
  auto next = [this] {
    StartBattle(1, 5, 3);
    const Look opened = Observe();
    Act(2);
    return std::pair{opened, Observe()};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAgain(true);
    c.earlier();
    ASSERT_FALSE(HasFatalFailure());
    StartAgain(true);
    EXPECT_FALSE(Battle.HasSpare()) << "the start-up loads the spare";
    const auto [reusedOpened, reusedHit] = next();

    StartAgain(false);
    const auto [freshOpened, freshHit] = next();
    {
      SCOPED_TRACE("as the next battle opens");
      ExpectSameLook(reusedOpened, freshOpened);
    }
    {
      SCOPED_TRACE("after the same blow");
      ExpectSameLook(reusedHit, freshHit);
    }
  }
}

}  // namespace
