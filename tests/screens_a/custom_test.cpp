/*
 * Tests the settings screen opened by m33 and the version screen opened by m35. A further test
 * checks that closing any of five modeless menu screens during a battle or a boss scene leaves the
 * field timer stopped. On the settings screen, Command1 stores both names, cut or padded to eight
 * characters, together with the battle timer's interval from the slider, then closes. The close
 * box changes nothing. Each multi-case test calls TearDown and SetUp itself, so every case starts
 * with a fresh game and fresh forms.
 */
#include <QKeyEvent>
#include <QApplication>
#include <QWindow>

#include "battle/Battle.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Text.h"
#include "core/CharAct.h"
#include "screens/Chardata.h"
#include "screens/Custom.h"
#include "screens/Item.h"
#include "screens/Wepon.h"
#include "screens/Save.h"
#include "screens/Version.h"
#include "tests/field/FieldFixture.h"

namespace {

// Uses the same starting game and names as the character-data tests, so the stored names begin as
// eight characters with trailing blanks.
class SettingsTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    WriteMap("map3-3.dat");
    StartGameAt(3, 3, 192, 96);
    Game.HeroName = {platform::FixedText("アレン", 8), platform::FixedText("Mia", 8), std::string(8, ' ')};
  }
  void OpenSettings() { ASSERT_TRUE(Main->m33.Choose()); }
};

TEST_F(SettingsTest, ShowsTheNamesWithTheirBlanksAndTheSliderAt15) {
  ::Battle->Timer1.setInterval(30);
  OpenSettings();
  EXPECT_FALSE(Main->Timer1.Enabled());
  EXPECT_EQ(Custom->Caption(), "環境設定");
  EXPECT_EQ(Custom->Text1[0].Text(), "アレン     ");
  EXPECT_EQ(Custom->Text1[1].Text(), "Mia     ");
  EXPECT_EQ(Custom->Slider1.Value(), 15);  // not the speed in force
  EXPECT_EQ(Custom->Slider1.Max(), 30);
  // The fastest end still ticks: an interval of 0 would stop every battle.
  EXPECT_GE(Custom->Slider1.Min(), 1);
}

TEST_F(SettingsTest, ChangeTakesBothNamesAndTheSpeedTogether) {
  struct Case {
    const char* what;
    const char* hero;
    const char* heroine;
    int slider;
    const char* storedHero;
    const char* storedHeroine;
    int interval;
  };
  // A slider of −1 leaves the slider where it opened. The interval of 25 set before opening
  // matches no expected value, so every expected interval must come from the slider.
  const Case cases[] = {
      {"untouched", nullptr, nullptr, -1, "アレン     ", "Mia     ", 15},
      {"slowest", nullptr, nullptr, 30, "アレン     ", "Mia     ", 30},
      {"fastest", nullptr, nullptr, 0, "アレン     ", "Mia     ", 1},
      {"ten characters keep eight", "abcdefghij", "ミアミアミアミアミア", -1, "abcdefgh", "ミアミアミアミア", 15},
      {"empty is eight blanks", "", "", -1, "        ", "        ", 15},
      {"equal names are taken", "Bo", "Bo", -1, "Bo      ", "Bo      ", 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The loop runs inside one test, so tearing down and setting up again gives each case a new
    // game and new forms.
    TearDown();
    SetUp();
    ::Battle->Timer1.setInterval(25);
    OpenSettings();
    if (c.hero) Custom->Text1[0].setText(c.hero);
    if (c.heroine) Custom->Text1[1].setText(c.heroine);
    if (c.slider >= 0) Custom->Slider1.setValue(c.slider);
    ASSERT_TRUE(Custom->Command1.Press());
    EXPECT_EQ(Game.HeroName[0], c.storedHero);
    EXPECT_EQ(Game.HeroName[1], c.storedHeroine);
    EXPECT_EQ(::Battle->Timer1.Interval(), c.interval);
    EXPECT_FALSE(Custom.Loaded());
    EXPECT_TRUE(Main->Timer1.Enabled());
    // Even equal or empty names put nothing into boxes.
    EXPECT_TRUE(boxes.empty());
  }
}

// The slider and the name are both changed before closing, so an unchanged interval of 22 and the
// old padded name show that neither was taken.
TEST_F(SettingsTest, TheCloseBoxChangesNothing) {
  ::Battle->Timer1.setInterval(22);
  OpenSettings();
  Custom->Slider1.setValue(30);
  Custom->Text1[0].setText("Zed");
  Custom->Window()->close();
  EXPECT_FALSE(Custom.Loaded());
  EXPECT_EQ(::Battle->Timer1.Interval(), 22);
  EXPECT_EQ(Game.HeroName[0], "アレン     ");
  EXPECT_TRUE(Main->Timer1.Enabled());
}

// The menu screens are modeless: one left open while the player walks on
// must not start the field under a battle or a story scene when it closes.
TEST_F(SettingsTest, AScreenClosedDuringABattleOrASceneLeavesTheFieldStopped) {
  // Each menu item and close action is a captureless lambda that reaches Main or the screen only
  // when it is called. This way it finds the forms made by the SetUp that ran last.
  struct Screen {
    const char* name;
    platform::Menu& (*item)();
    void (*close)();
  };
  const Screen screens[] = {
      {"settings", []() -> platform::Menu& { return Main->m33; }, [] { Custom->Window()->close(); }},
      {"character data", []() -> platform::Menu& { return Main->m32; }, [] { Chardata->Command1.Press(); }},
      {"save", []() -> platform::Menu& { return Main->m12; }, [] { Save->Window()->close(); }},
      {"equipment", []() -> platform::Menu& { return Main->m21; }, [] { Wepon->Window()->close(); }},
      {"items", []() -> platform::Menu& { return Main->m22; }, [] { Item->Window()->close(); }},
  };
  struct Takeover {
    const char* name;
    void (*start)();
  };
  const Takeover takeovers[] = {
      {"battle", [] { CharAct::StartBattle(); }},
      {"scene after a round boss", [] {
         // Starts the scene by hand: BossEvent is set, the field timer is stopped and Timer3 is
         // running.
         Shared.BossEvent = true;
         Main->Timer1.setEnabled(false);
         Main->Timer3.setEnabled(true);
       }},
  };
  for (const Screen& screen : screens) {
    for (const Takeover& takeover : takeovers) {
      SCOPED_TRACE(std::string(screen.name) + " / " + takeover.name);
      TearDown();
      SetUp();
      ASSERT_TRUE(screen.item().Choose());
      Main->Picture1.ClickAt(10, 10);  // back to the main window: the field runs
      ASSERT_TRUE(Main->Timer1.Enabled());
      takeover.start();
      screen.close();
      // Closing a screen normally restarts Timer1, as the other tests check. Here a battle or a
      // scene has stopped it, and it must stay stopped.
      EXPECT_FALSE(Main->Timer1.Enabled());
    }
  }
}

class AboutTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    WriteMap("map3-3.dat");
    StartGameAt(3, 3, 192, 96);
  }
};

TEST_F(AboutTest, ShowsTitleVersionAndNote) {
  ASSERT_TRUE(Main->m35.Choose());
  // Opening the version screen stops the field, as the other menu screens do.
  EXPECT_FALSE(Main->Timer1.Enabled());
  EXPECT_EQ(Version->Caption(), "ﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(Version->lblTitle.Caption(), "Lanternfield");
  EXPECT_EQ(Version->lblVersion.Caption(), "Ver：1.04");
  EXPECT_EQ(Version->lblDescription.Caption(),
            "村や町がないRPGです。特にバトルシーンに時間をかけました。プレイ後、是非ご感想など下さい。"
            "２もできれば作る予定ですので、お楽しみに。");
  EXPECT_EQ(Version->cmdOK.Caption(), "OK");
}

TEST_F(AboutTest, OKEnterAndEscCloseItAndTheFieldResumes) {
  struct Case {
    const char* what;
    void (*close)();
  };
  const Case cases[] = {
      {"OK", [] { Version->cmdOK.Press(); }},
      {"Enter", [] {
         // Return and keypad Enter are different keys, so both are tested. Each key is sent to the
         // window's QWindow so that Qt routes it the way it routes a key from the platform.
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QApplication::sendEvent(Version->Window()->windowHandle(), &key);
       }},
      {"Enter on the keypad", [] {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
         QApplication::sendEvent(Version->Window()->windowHandle(), &key);
       }},
      {"Esc", [] {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(Version->Window()->windowHandle(), &key);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_TRUE(Main->m35.Choose());
    // Checks that the field is stopped before closing, so that the running timer afterwards can
    // only come from closing.
    ASSERT_FALSE(Main->Timer1.Enabled());
    c.close();
    EXPECT_FALSE(Version.Loaded());
    EXPECT_TRUE(Main->IsActive());
    EXPECT_TRUE(Main->Timer1.Enabled());  // by the main window's activation
  }
}

}  // namespace
