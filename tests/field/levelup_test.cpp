/*
 * Checks level-up by giving a fresh game experience and calling CheckLevelUp, then reading the
 * stats, the battle window's level-up captions and the status pages. SetUp shows the main window
 * first so that a new game's values and tables are loaded, and gives the hero and heroine
 * fixed-width names, the third left as zero bytes.
 */
#include "battle/Battle.h"
#include "core/API.h"
#include "core/Main.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Text.h"
#include "screens/Chardata.h"
#include "tests/support/GameTest.h"

namespace {

class LevelUpTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Main->Show();  // start-up: a new game's values and the tables
    Game.HeroName = {"Tom     ", platform::FixedText("ミアリス", 8), std::string(8, '\0')};
  }
};

TEST_F(LevelUpTest, ThresholdsAndGains) {
  struct Case {
    const char* what;
    int c;
    int exp;
    int level, maxHP, maxMP, attack, defense, spirit;
  };
  // The sums spell out each level's gains: the hero's maximum HP rises by 32, 33 and 30, so 1350
  // experience reaches level 4 in one call with 120 + 95 = 215.
  const Case cases[] = {
      {"hero one short", Hero, 149, 1, 120, 10, 8, 4, 1},
      {"hero level 2", Hero, 150, 2, 152, 17, 10, 6, 2},
      {"hero one short of 4", Hero, 150 * 9 - 1, 3, 120 + 32 + 33, 10 + 7 + 5, 8 + 2 + 3, 4 + 2 + 0, 1 + 1 + 2},
      {"hero straight to 4", Hero, 150 * 9, 4, 120 + 32 + 33 + 30, 10 + 7 + 5 + 6, 8 + 2 + 3 + 0, 4 + 2 + 0 + 1,
       1 + 1 + 2 + 1},
      {"heroine level 2", Heroine, 155, 2, 107, 42, 6, 8, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the game between cases; without it, experience and stats would carry over from the
    // case before.
    API::InitGame();
    Game.Exp[static_cast<std::size_t>(c.c)] = c.exp;
    W_M_Name::CheckLevelUp();
    std::size_t i = static_cast<std::size_t>(c.c);
    EXPECT_EQ(Game.Level[i], c.level);
    EXPECT_EQ(Game.MaxHP[i], c.maxHP);
    EXPECT_EQ(Game.MaxMP[i], c.maxMP);
    EXPECT_EQ(Game.BaseAttack[i], c.attack);
    EXPECT_EQ(Game.BaseDefense[i], c.defense);
    EXPECT_EQ(Game.Spirit[i], c.spirit);
    // Current points and totals wait for another screen to recompute them.
    EXPECT_EQ(Game.HP[i], c.c == Hero ? 120 : 80);
    EXPECT_EQ(Game.Attack[i], c.c == Hero ? 8 : 4);
  }
}

TEST_F(LevelUpTest, TheLevelUpLinesAndTheEscapeButton) {
  Game.Exp[Hero] = 150;
  W_M_Name::CheckLevelUp();
  // One caption per character: after the hero alone rises, only index 0 shows, and the heroine's
  // later rise hides it again.
  EXPECT_TRUE(Battle->Label22[0].Visible());
  EXPECT_EQ(Battle->Label22[0].Caption(), "Tom   LEVEL UP !");
  EXPECT_FALSE(Battle->Label22[1].Visible());
  EXPECT_FALSE(Battle->Command5.Enabled());
  Game.Exp[Heroine] = 155;
  W_M_Name::CheckLevelUp();
  EXPECT_FALSE(Battle->Label22[0].Visible());
  EXPECT_EQ(Battle->Label22[1].Caption(), "ミアリス  LEVEL UP !");
}

TEST_F(LevelUpTest, MaximaStopAt9999) {
  Game.MaxHP[Hero] = 9990;
  Game.MaxMP[Hero] = 9998;
  Game.Exp[Hero] = 150;
  W_M_Name::CheckLevelUp();
  // 9990 + 32 and 9998 + 7 would pass 9999, so both stop at it.
  EXPECT_EQ(Game.MaxHP[Hero], 9999);
  EXPECT_EQ(Game.MaxMP[Hero], 9999);
}

TEST_F(LevelUpTest, StatusPagesShowValuesAndLearnedSkillRows) {
  Game.WazaLearned[0] = True16;
  Game.WazaLearned[1] = True16;
  Game.Proficiency[0][Hero] = 19;
  Game.Proficiency[1][Hero] = 30;
  Game.MagicLearned[9] = True16;
  W_M_Name::ShowHeroStatus();
  W_M_Name::ShowHeroineStatus();
  auto& w = *Chardata;
  const char* hero[] = {"1", "120", "10", "120", "10", "8", "4", "1", "0"};
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(w.Label10[i].Caption(), hero[i]);
  EXPECT_EQ(w.Label11[7].Caption(), "12");
  EXPECT_EQ(w.Label14[0].Caption(), platform::FixedText("なし", 20));
  EXPECT_EQ(w.Label21[0].Caption(), "炎舞剣");
  // Below its limit a skill's proficiency shows as a number out of 20; skill 1 at 30 shows a star
  // and MASTER instead.
  EXPECT_EQ(w.Label23[0].Caption(), "19");
  EXPECT_EQ(w.Label22[0].Caption(), "/20");
  EXPECT_EQ(w.Label23[1].Caption(), "★");
  EXPECT_EQ(w.Label22[1].Caption(), "MASTER");
  EXPECT_EQ(w.Label21[2].Caption(), "");  // not learned: the empty design caption
  EXPECT_EQ(w.Label24[9].Caption(), "ジオ･スプリート");
  EXPECT_EQ(w.Label28[9].Caption(), "0");
  EXPECT_EQ(w.Label27[9].Caption(), "/500");
}

}  // namespace
