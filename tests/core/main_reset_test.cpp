// The main window put back by Reset and loaded again starts as a newly built
// one: whatever a game did to it, a player or the game can tell no
// difference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CharAct.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "platform/Dispatch.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "tests/support/GameTest.h"
#include "tests/support/WidgetFacts.h"

namespace {

using widget_facts::Look;
using widget_facts::Rect;
using widget_facts::WalkWidgets;

// Pairs each label with a name, one entry per element of the Label5 and Label6 arrays, so that
// facts can be told apart.
std::vector<std::pair<std::string, platform::Label*>> Labels(class Main& m) {
  std::vector<std::pair<std::string, platform::Label*>> labels = {
      {"Label1", &m.Label1}, {"Label2", &m.Label2}, {"Label3", &m.Label3},
      {"Label4", &m.Label4}, {"Label7", &m.Label7}, {"Label8", &m.Label8}};
  for (std::size_t i = 0; i < m.Label5.size(); ++i) labels.emplace_back("Label5(" + std::to_string(i) + ")", &m.Label5[i]);
  for (std::size_t i = 0; i < m.Label6.size(); ++i) labels.emplace_back("Label6(" + std::to_string(i) + ")", &m.Label6[i]);
  return labels;
}

std::vector<std::pair<std::string, platform::PictureBox*>> Boxes(class Main& m) {
  return {{"Picture1", &m.Picture1}, {"Picture2", &m.Picture2}, {"Picture3", &m.Picture3}, {"Picture4", &m.Picture4},
          {"Picture5", &m.Picture5}, {"Picture6", &m.Picture6}, {"Picture7", &m.Picture7}, {"Picture8", &m.Picture8},
          {"Picture9", &m.Picture9}, {"FaceBox", &m.FaceBox}};
}

std::vector<std::pair<std::string, platform::Menu*>> Menus(class Main& m) {
  return {{"m1", &m.m1},   {"m11", &m.m11}, {"m12", &m.m12}, {"m13", &m.m13}, {"m14", &m.m14},
          {"m2", &m.m2},   {"m21", &m.m21}, {"m22", &m.m22}, {"m3", &m.m3},   {"m32", &m.m32},
          {"m33", &m.m33}, {"m34", &m.m34}, {"m35", &m.m35}};
}

std::vector<std::pair<std::string, platform::Timer*>> Timers(class Main& m) {
  return {{"Timer1", &m.Timer1}, {"Timer2", &m.Timer2}, {"Timer3", &m.Timer3}};
}

// Writes the window's state as text facts in a fixed order, plus a copy of every picture. Two
// looks taken the same way can then be compared element by element.
Look Observe() {
  class Main& m = *::Main;
  // `class Main` is needed because the global variable ::Main hides the type's name.
  Look look;
  auto fact = [&look](std::string s) { look.facts.push_back(std::move(s)); };
  fact("window shown " + std::to_string(m.Visible()) + " active " + std::to_string(m.IsActive()) + " \"" +
       m.Caption() + "\" at " + Rect(m.Window()->geometry()));
  WalkWidgets(m.Window(), "w", m.Window()->focusWidget(), look.facts);
  for (auto& [name, l] : Labels(m)) {
    const platform::FontSpec& f = l->Font();
    fact(name + " \"" + l->Caption() + "\" shown " + std::to_string(l->Visible()) + " on " +
         std::to_string(l->Enabled()) + " " + l->ForeColor().name().toStdString() + " " + f.face + " " +
         std::to_string(f.points) + (f.bold ? " bold" : "") + (f.italic ? " italic" : ""));
  }
  fact("Command1 \"" + m.Command1.Caption() + "\" shown " + std::to_string(m.Command1.Visible()) + " on " +
       std::to_string(m.Command1.Enabled()));
  for (auto& [name, b] : Boxes(m)) {
    fact(name + " shown " + std::to_string(b->Visible()) + " at " + std::to_string(b->LeftTwips()) + "," +
         std::to_string(b->TopTwips()) + " twips");
    // Copied so that later drawing into the box cannot change the stored picture.
    look.pictures.emplace_back(name, b->ConstImage().copy());
  }
  for (auto& [name, menu] : Menus(m))
    fact(name + " \"" + menu->Caption() + "\" on " + std::to_string(menu->Enabled()) + " shown " +
         std::to_string(menu->Visible()));
  for (auto& [name, t] : Timers(m))
    fact(name + " every " + std::to_string(t->Interval()) + " on " + std::to_string(t->Enabled()));
  fact("held arrow " + std::to_string(m.LastHeldKey));
  return look;
}

void ExpectSame(const Look& reset, const Look& fresh) {
  // Sizes are asserted first so the loops never index past the shorter list.
  ASSERT_EQ(reset.facts.size(), fresh.facts.size());
  for (std::size_t i = 0; i < fresh.facts.size(); ++i) EXPECT_EQ(reset.facts[i], fresh.facts[i]);
  ASSERT_EQ(reset.pictures.size(), fresh.pictures.size());
  for (std::size_t i = 0; i < fresh.pictures.size(); ++i)
    EXPECT_TRUE(reset.pictures[i].second == fresh.pictures[i].second) << reset.pictures[i].first;
}

class MainResetTest : public GameTest {
 public:
  // The program's start with the window kept: what the fuzz targets do
  // between inputs (shared state anew, the window put back and loaded).
  void StartAgainWithTheSameWindow() {
    // Order matters: the window is reset and shared state renewed, the item table closed and the
    // draw script emptied. Only then is the window loaded and shown again, so Form_Load sees the
    // same state as at a first start.
    Main->Reset();
    ResetSharedState();
    CloseItemTable();
    // An empty script with a 0.0 fallback makes both starts draw the same values.
    platform::ScriptDraws({}, 0.0f);
    Main->Form_Load();
    Main->Show();
  }
  // The program's start with a newly built window.
  void StartAgainWithANewWindow() {
    // Goes through the fixture's SetUp, which builds a new window.
    GameTest::SetUp();
    Main->Show();
  }
  void StartGameOnTheField(bool openingDone) {
    // Puts the game on the field at map cell 3,3, then lets Form_Activate react to that state.
    Shared.GameStarted = true;
    Shared.OpeningDone = openingDone;
    Shared.MapCol = 3;
    Shared.MapRow = 3;
    Main->Form_Activate();
  }
  // Advances the test clock by n timer periods, which fires the timers due in that span.
  void Tick(int n) { platform::Clock::Advance(static_cast<std::int64_t>(platform::TimerResolutionMs) * n); }
  // The same play from either start: a game's first field ticks (the
  // timers' phases), a few steps, the drawing and the status bar.
  Look PlayAFewTicks() {
    StartGameOnTheField(true);
    // Holds the right arrow for 7 ticks and releases it, then waits 3 more, so the timers' phases
    // and the hero's steps show in the look.
    Main->DeliverKey(platform::KeyRight, true);
    Tick(7);
    Main->DeliverKey(platform::KeyRight, false);
    Tick(3);
    Look look = Observe();
    look.facts.push_back("field ticks " + std::to_string(Shared.FieldTick) + " hero at " +
                         std::to_string(Shared.HeroX) + "," + std::to_string(Shared.HeroY));
    return look;
  }
};

TEST_F(MainResetTest, AResetWindowStartsAsANewOneWhateverTheGameDidToIt) {
  struct Case {
    const char* what;
    std::function<void(MainResetTest&)> play;
  };
  const Case cases[] = {
      {"the title only", [](MainResetTest&) {}},
      {"the opening scene, clicked on",
       [](MainResetTest& t) {
         t.StartGameOnTheField(false);
         t.Tick(12);
         Main->Picture1.ClickAt(300, 200);
         t.Tick(5);
       }},
      {"the field walked, then a spring's message",
       [](MainResetTest& t) {
         t.StartGameOnTheField(true);
         Main->DeliverKey(platform::KeyDown, true);
         t.Tick(9);
         // Runs the recovery through Dispatch, as a queued call rather than directly from the
         // test.
         platform::Dispatch([] { CharAct::FullRecovery(); });
         t.Tick(4);
       }},
      {"every control, picture, timer and menu changed",
       [](MainResetTest& t) {
         t.StartGameOnTheField(true);
         class Main& m = *::Main;
         // Shown, hidden and shown again: each comes in front of the others.
         for (auto& [name, l] : Labels(m)) {
           // Hiding and showing again brings each label in front of the others, which changes
           // stacking as well as visibility.
           l->setVisible(!l->Visible());
           l->setVisible(true);
           l->setEnabled(false);
           l->setCaption(name + " changed");
           l->Move(l->Left() + 3, l->Top() + 2);
         }
         m.Command1.setVisible(false);
         m.Command1.setCaption("changed");
         for (auto& [name, b] : Boxes(m)) {
           b->setVisible(false);
           b->setVisible(true);
           b->Image().fill(QColor(10, 200, 30));
           b->Refresh();
         }
         // A fractional twip offset tests that the position is restored exactly.
         m.Picture1.setLeftTwips(m.Picture1.LeftTwips() + 7.5f);
         m.Picture5.setTopTwips(m.Picture5.TopTwips() - 15);
         for (auto& [name, menu] : Menus(m)) {
           menu->setEnabled(!menu->Enabled());
           menu->setVisible(false);
         }
         for (auto& [name, timer] : Timers(m)) {
           timer->setInterval(timer->Interval() + 30);
           timer->setEnabled(true);
         }
         m.LastHeldKey = 3;
         t.Tick(2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a newly built window before playing, so no case affects the next.
    GameTest::SetUp();
    Main->Show();
    c.play(*this);
    // The reset window and the new window are observed at the same two points: at the title and
    // after the same few field ticks.
    StartAgainWithTheSameWindow();
    const Look reset = Observe();
    const Look resetPlayed = PlayAFewTicks();

    StartAgainWithANewWindow();
    const Look fresh = Observe();
    const Look freshPlayed = PlayAFewTicks();

    {
      SCOPED_TRACE("at the title");
      ExpectSame(reset, fresh);
    }
    {
      SCOPED_TRACE("after a few field ticks");
      ExpectSame(resetPlayed, freshPlayed);
    }
  }
}

}  // namespace
