/*
 * Tests the character-data screen that the main menu's m32 item opens. It checks the captions a
 * new game shows, attack and defense worked out from base and equipment, points to the next level,
 * rows for learned skills and magic, the enlarged portraits, a refresh on each activation, the two
 * close buttons, and the spacing under a frame's border. Each test sets up the game state first,
 * then opens the screen, because the screen reads that state when it is opened or activated.
 */
#include <QWidget>

#include "core/Main.h"
#include "core/Pictures.h"
#include "core/State.h"
#include "platform/Text.h"
#include "screens/Chardata.h"
#include "tests/field/FieldFixture.h"

namespace {

class ChardataTest : public FieldTest {
 protected:
  // Every test starts from a new game on map 3-3, with the hero named アレン and the heroine Mia.
  // Each name is padded to eight characters and the third name is all blanks.
  void SetUp() override {
    FieldTest::SetUp();
    WriteMap("map3-3.dat");
    StartGameAt(3, 3, 192, 96);  // a new game's state, just after the opening
    Game.HeroName = {platform::FixedText("アレン", 8), platform::FixedText("Mia", 8), std::string(8, ' ')};
  }
  void OpenChardata() { ASSERT_TRUE(Main->m32.Choose()); }

  // Gives the captions in element order, so a whole control array can be compared with one vector.
  static std::vector<std::string> Captions(platform::ControlArray<platform::Label>& labels) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < labels.size(); ++i) out.push_back(labels[i].Caption());
    return out;
  }
};

TEST_F(ChardataTest, ANewGameShowsTheStartingValues) {
  OpenChardata();
  EXPECT_FALSE(Main->Timer1.Enabled());
  EXPECT_EQ(Chardata->Caption(), "キャラデータ");
  // アレン padded to eight characters is three characters and five blanks, and the tab shows the name
  // with its blanks.
  EXPECT_EQ(Chardata->SSTab1.TabCaption(0), "アレン     ");
  EXPECT_EQ(Chardata->SSTab1.TabCaption(1), "Mia     ");
  using V = std::vector<std::string>;
  // Label10 holds the hero's values and Label11 the heroine's. Element 5 is attack and element 6
  // is defense, as the next test shows.
  EXPECT_EQ(Captions(Chardata->Label10), (V{"1", "120", "10", "120", "10", "8", "4", "1", "0"}));
  EXPECT_EQ(Captions(Chardata->Label11), (V{"1", "80", "30", "80", "30", "4", "6", "12", "0"}));
  EXPECT_EQ(Chardata->Label16[0].Caption(), "150");
  EXPECT_EQ(Chardata->Label16[1].Caption(), "155");
  const std::string none = platform::FixedText("なし", 20);
  EXPECT_EQ(Captions(Chardata->Label14), (V{none, none, none}));
  EXPECT_EQ(Captions(Chardata->Label15), (V{none, none, none}));
  // A new game has learned nothing, so each of the six ten-row skill and magic columns is blank.
  for (auto* rows : {&Chardata->Label21, &Chardata->Label22, &Chardata->Label23, &Chardata->Label24,
                     &Chardata->Label27, &Chardata->Label28}) {
    EXPECT_EQ(Captions(*rows), V(10, ""));
  }
  // The heroine's captions: "LV ：" is element 8, the others follow from 0.
  EXPECT_EQ(Chardata->Label29[8].Caption(), "LV ：");
  EXPECT_EQ(Chardata->Label29[8].Top(), 16);
  EXPECT_EQ(Chardata->Label29[0].Caption(), "HP ：");
  EXPECT_EQ(Chardata->Label29[7].Caption(), "経験値 ：");
  EXPECT_EQ(Chardata->Label29[7].Top(), 144);
}

// A new game gives the hero a base attack of 8 and the heroine a base defense of 6. Opening the
// screen sums base and equipment, 8 + 12 = 20 and 6 + 7 = 13, and overwrites whatever totals were
// stored before.
TEST_F(ChardataTest, AttackAndDefenseAreWorkedOutFromBaseAndEquipment) {
  Game.EquipAttack[Hero] = 12;
  Game.EquipDefense[Heroine] = 7;
  Game.Attack[Hero] = 999;  // stale totals are worked out again
  Game.Defense[Heroine] = 0;
  OpenChardata();
  EXPECT_EQ(Game.Attack[Hero], 20);
  EXPECT_EQ(Game.Defense[Heroine], 13);
  EXPECT_EQ(Chardata->Label10[5].Caption(), "20");
  EXPECT_EQ(Chardata->Label11[6].Caption(), "13");
}

TEST_F(ChardataTest, PointsToTheNextLevel) {
  struct Case {
    int heroLevel;
    int heroExp;
    int heroineLevel;
    int heroineExp;
    const char* hero;
    const char* heroine;
  };
  // Every case fits 150 × L² − exp for the hero and 155 × L² − exp for the heroine. For example,
  // level 7 gives 7350 − 7000 = 350, and level 3 gives 1395 − 1000 = 395.
  const Case cases[] = {
      {1, 0, 1, 0, "150", "155"},
      {7, 7000, 3, 1000, "350", "395"},
      {2, 700, 2, 620, "-100", "0"},  // experience past the threshold shows a minus sign
      {9999, 0, 9999, 2147483647, "14997000150", "13349416508"},  // beyond 32 bits, whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    // Levels are 16-bit, so 9999 fits, but 150 × 9999² = 14997000150 is past 2³¹, so the caption
    // is expected to show the whole value.
    Game.Level = {static_cast<std::int16_t>(c.heroLevel), static_cast<std::int16_t>(c.heroineLevel), 0};
    Game.Exp = {c.heroExp, c.heroineExp, 0};
    OpenChardata();
    EXPECT_EQ(Chardata->Label16[0].Caption(), c.hero);
    EXPECT_EQ(Chardata->Label16[1].Caption(), c.heroine);
    // Closes the screen so that the next case opens it afresh and it reads the new level and
    // experience.
    Chardata->Command1.Press();
  }
}

TEST_F(ChardataTest, OnlyLearnedSkillsHaveRowsAndMasteredOnesAStar) {
  Game.WazaLearned[0] = True16;                 // 炎舞剣, mastered at 20
  Game.Proficiency[0][Hero] = 20;
  Game.WazaLearned[2] = True16;                 // パワーブレイク, 50 to master
  Game.Proficiency[2][Hero] = 7;
  Game.MagicLearned[9] = True16;                // ジオ･スプリート, 500 to master
  Game.Proficiency[9][Heroine] = 499;
  OpenChardata();
  EXPECT_EQ(Chardata->Label21[0].Caption(), "炎舞剣");
  EXPECT_EQ(Chardata->Label23[0].Caption(), "★");
  EXPECT_EQ(Chardata->Label22[0].Caption(), "MASTER");
  EXPECT_EQ(Chardata->Label23[2].Caption(), "7");
  EXPECT_EQ(Chardata->Label22[2].Caption(), "/50");
  // Skill 1 was never learned, so its row stays blank. Rows keep the skill's own index rather than
  // closing up, which is why magic 9 shows in row 9.
  EXPECT_EQ(Chardata->Label21[1].Caption(), "");
  EXPECT_EQ(Chardata->Label24[9].Caption(), "ジオ･スプリート");
  EXPECT_EQ(Chardata->Label28[9].Caption(), "499");
  EXPECT_EQ(Chardata->Label27[9].Caption(), "/500");
  EXPECT_EQ(Chardata->Label24[0].Caption(), "");
}

TEST_F(ChardataTest, PortraitsAreEnlargedOnceAtEveryOpening) {
  OpenChardata();
  const QImage face = LoadPicture(pictures::HeroFace);
  // The copy keeps these pixels apart from the control's image, so an enlargement drawn again on
  // reopening would show up as a difference.
  const QImage first = Chardata->Picture1.Image().copy();
  // Nearest-pixel example: (40, 13) reads the face at (24, 7), since 624 / 80 rounds down to 7,
  // and (79, 79) reads it at (47, 47).
  ASSERT_EQ(first.size(), QSize(80, 80));
  // Nearest pixel: (x, y) of the box shows (x * 48 / 80, y * 48 / 80) of the face.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{79, 79}, std::pair{40, 13}, std::pair{66, 71}})
    EXPECT_EQ(first.pixel(x, y), face.pixel(x * 48 / 80, y * 48 / 80)) << x << "," << y;
  const QImage firstHeroine = Chardata->Picture2.Image().copy();
  // Closes with the second page's button, then reopens. The same images show that a reopening does
  // not enlarge an already enlarged portrait again.
  Chardata->Command2.Press();
  OpenChardata();
  EXPECT_EQ(Chardata->Picture1.Image(), first);
  EXPECT_EQ(Chardata->Picture2.Image(), firstHeroine);
}

TEST_F(ChardataTest, EveryActivationShowsTheStateAsItIsThen) {
  OpenChardata();
  Main->Picture1.ClickAt(10, 10);  // the player goes back to the field meanwhile
  Game.Level[Heroine] = 4;
  Game.HeroName[Heroine] = platform::FixedText("ミア", 8);
  // The screen is not reopened here. Its activation alone must refresh the level to 4 and the tab
  // to ミア plus six blanks.
  Chardata->SSTab1.ClickTab(1);  // and clicks back into the window
  EXPECT_TRUE(Chardata->IsActive());
  EXPECT_EQ(Chardata->Label11[0].Caption(), "4");
  EXPECT_EQ(Chardata->SSTab1.TabCaption(1), "ミア      ");
}

TEST_F(ChardataTest, EitherCloseButtonClosesAndTheFieldResumes) {
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    OpenChardata();
    Chardata->SSTab1.ClickTab(page);
    // Each page has its own close button, Command1 on the hero's page and Command2 on the
    // heroine's, and both carry the same caption.
    auto& close = page == 0 ? Chardata->Command1 : Chardata->Command2;
    EXPECT_EQ(close.Caption(), "閉じる");
    ASSERT_TRUE(close.Press());
    EXPECT_FALSE(Chardata.Loaded());
    EXPECT_TRUE(Main->Timer1.Enabled());
    EXPECT_TRUE(Main->IsActive());
  }
}

// The status rows start 16 pixels into their frame, clear of its top
// border: at least one row of the frame's panel between border and text.
TEST_F(ChardataTest, TheLevelRowStandsClearOfItsFramesBorder) {
  OpenChardata();
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page == 0 ? "hero" : "heroine");
    Chardata->SSTab1.setTab(page);
    platform::Frame& frame = page == 0 ? Chardata->Frame3 : Chardata->Frame4;
    platform::Label& level = page == 0 ? Chardata->Label1 : Chardata->Label29[8];
    ASSERT_EQ(level.Caption(), "LV ：");
    ASSERT_EQ(level.Top(), 16);
    // The frame as the window shows it.
    const QImage shot = Chardata->Window()->grab(QRect(frame.Widget()->mapTo(Chardata->Window(), QPoint(0, 0)),
                                                       frame.Widget()->size()))
                            .toImage();
    // The border's rows, down a column right of every label of the frame.
    const int x = frame.Width() - 5;
    const QRgb panel = shot.pixel(x, frame.Height() / 2);
    int borderTop = 0;
    while (borderTop < 16 && shot.pixel(x, borderTop) == panel) ++borderTop;
    int borderBottom = borderTop;
    while (borderBottom + 1 < shot.height() && shot.pixel(x, borderBottom + 1) != panel) ++borderBottom;
    ASSERT_LT(borderTop, 16);
    // The first row of the level caption's ink.
    int inkTop = -1;
    for (int y = level.Top(); y < level.Top() + level.Height() && inkTop < 0; ++y) {
      for (int i = level.Left(); i < level.Left() + 24; ++i) {
        // A gray level below 96 counts as ink, and only the first 24 pixels of the label are
        // searched on each row.
        if (qGray(shot.pixel(i, y)) < 96) {
          inkTop = y;
          break;
        }
      }
    }
    ASSERT_GE(inkTop, 0);
    // Ink must start two or more rows below the border's last row. A border ending at row 7 needs
    // ink at row 9 or lower, which leaves row 8 as panel.
    EXPECT_GT(inkTop, borderBottom + 1) << "border rows " << borderTop << " to " << borderBottom;
  }
}

}  // namespace
