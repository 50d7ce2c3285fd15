// A tab switch repaints only what it changes, and the window shows just
// what a fresh drawing of it shows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QBackingStore>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "tests/support/GameTest.h"
#include "tests/support/Input.h"
#include "tests/support/ShowsAndHides.h"
#include "tests/support/WindowPixels.h"

namespace {

using testing_support::Differing;
using testing_support::Settle;
using testing_support::WindowShows;

// A tab control on a window whose background stands out from the controls'.
class TabHost : public platform::Form {
 public:
  TabHost() : platform::Form("TabHost", 300, 150) { setBackColor(QColor(40, 90, 160)); }
  platform::TabControl SSTab1{*this, 8, 8, 281, 99, 2};
  platform::Frame Frame1{*this, 8, 110, 150, 38, "コマンド"};
  platform::CommandButton Command1{Frame1, 8, 14, 65, 20, "戦う"};
  platform::CommandButton Command2{Frame1, 72, 14, 65, 20, "魔法"};
  // Controls each case puts on the pages.
  platform::ControlArray<platform::Label> Labels;
  platform::ControlArray<platform::Frame> Frames;
  platform::ControlArray<platform::CommandButton> Buttons;

  platform::Label& Put(int page, int x, int y, int w, int h, const std::string& caption) {
    return Labels.Add(SSTab1.Page(page), x, y, w, h, caption);
  }
};
platform::FormRef<TabHost> Host;

// Where a widget was painted, in its window's coordinates.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget* w) : widget_(w) { w->installEventFilter(this); }
  ~PaintedArea() override { widget_->removeEventFilter(this); }
  QRegion area;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == widget_ && e->type() == QEvent::Paint)
      area += static_cast<QPaintEvent*>(e)->region().translated(widget_->mapTo(widget_->window(), QPoint(0, 0)));
    return false;
  }

 private:
  QWidget* widget_;
};

class TabPaintTest : public GameTest {
 protected:
  void TearDown() override {
    Host.Unload();
    Settle();
    GameTest::TearDown();
  }
};

// After each change the window's pixels are those of a fresh drawing of it:
// a switch repaints wherever either page's controls lie, and a repaint
// inside a frame leaves its border and caption drawn.
TEST_F(TabPaintTest, AfterATabSwitchTheWindowShowsWhatAFreshDrawingShows) {
  struct Case {
    const char* what;
    std::function<void(TabHost&)> build;   // the pages' controls; the first page shows
    std::function<void(TabHost&)> change;  // after the window has been painted
  };
  const auto alike = [](TabHost& h) {
    for (int page = 0; page < 2; ++page) {
      h.Put(page, 8, 40, 40, 17, "HP ：");
      h.Put(page, 48, 40, 73, 17, page == 0 ? "1234" : "567");
      h.Put(page, 128, 56, 48, 17, page == 0 ? "攻撃" : "防御");
    }
  };
  const auto toSecond = [](TabHost& h) { h.SSTab1.setTab(1); };
  const Case cases[] = {
      {"pages laid out alike, with other texts", alike, toSecond},
      {"a control of the old page where the new page has none",
       [](TabHost& h) {
         h.Put(0, 150, 30, 60, 30, "gone");
         h.Put(1, 8, 40, 40, 17, "here");
       },
       toSecond},
      {"a smaller control of the new page where a bigger one lay",
       [](TabHost& h) {
         h.Put(0, 8, 30, 100, 40, "big");
         h.Put(1, 8, 30, 40, 17, "small");
       },
       toSecond},
      {"a see-through label of the new page where an opaque one lay",
       [](TabHost& h) {
         h.Put(0, 8, 40, 80, 20, "opaque").setBackColor(QColor(250, 250, 0));
         h.Put(1, 8, 40, 80, 20, "clear").setTransparent(true);
       },
       toSecond},
      {"labels in a frame on each page",
       [](TabHost& h) {
         for (int page = 0; page < 2; ++page) {
           auto& frame = h.Frames.Add(h.SSTab1.Page(page), 100, 28, 120, 60, page == 0 ? "一" : "二");
           h.Labels.Add(frame, 8, 20, 80, 17, page == 0 ? "first" : "second");
         }
       },
       toSecond},
      {"a hidden label of the new page where the old page shows one",
       [](TabHost& h) {
         h.Put(0, 8, 40, 80, 17, "shown");
         h.Put(1, 8, 40, 80, 17, "hidden").setVisible(false);
       },
       toSecond},
      {"a caption changed while its page was hidden", alike,
       [](TabHost& h) {
         h.Labels[4].setCaption("89");
         h.SSTab1.setTab(1);
       }},
      {"a label shown on the hidden page before the switch",
       [](TabHost& h) {
         h.Put(0, 8, 40, 80, 17, "first");
         h.Put(1, 150, 60, 80, 17, "late").setVisible(false);
       },
       [](TabHost& h) {
         h.Labels[1].setVisible(true);
         h.SSTab1.setTab(1);
       }},
      {"there and back before a repaint", alike,
       [](TabHost& h) {
         h.SSTab1.setTab(1);
         h.Labels[1].setCaption("0");
         h.SSTab1.setTab(0);
       }},
      {"there, back and there again before a repaint",
       [](TabHost& h) {
         h.Put(0, 8, 40, 80, 17, "first");
         h.Put(1, 150, 60, 80, 17, "second");
       },
       [](TabHost& h) {
         h.SSTab1.setTab(1);
         h.SSTab1.setTab(0);
         h.SSTab1.setTab(1);
       }},
      {"a button in a frame going off", alike, [](TabHost& h) { h.Command2.setEnabled(false); }},
      {"a label over a frame's border going",
       [](TabHost& h) { h.Labels.Add(h, 100, 130, 80, 17, "over").setBackColor(QColor(250, 250, 0)); },
       [](TabHost& h) { h.Labels[0].setVisible(false); }},
      {"a label over a frame's caption going",
       [](TabHost& h) { h.Labels.Add(h, 20, 106, 30, 10, "top").setBackColor(QColor(250, 250, 0)); },
       [](TabHost& h) { h.Labels[0].setVisible(false); }},
      {"the player's click on the other tab", alike,
       [](TabHost& h) {
         auto* bar = h.SSTab1.Widget()->findChild<QTabBar*>();
         input::Click(bar, bar->tabRect(1).center());
         EXPECT_EQ(h.SSTab1.Tab(), 1);
       }},
      {"both buttons in a frame going off and the tab switching", alike,
       [](TabHost& h) {
         h.Command1.setEnabled(false);
         h.Command2.setEnabled(false);
         h.SSTab1.setTab(1);
       }},
  };
  for (const bool inPlace : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (inPlace ? ", pages swapped in place" : ", pages shown and hidden by Qt"));
      Host.Unload();
      Settle();
      TabHost& h = *Host;
      c.build(h);
      if (inPlace) h.SSTab1.SwapPagesInPlace();
      h.Show();
      Settle();
      QWidget* window = h.Window();
      ASSERT_EQ(Differing(WindowShows(window), window->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
      const QImage before = WindowShows(window);
      c.change(h);
      Settle();
      const QImage shows = WindowShows(window);
      EXPECT_NE(Differing(shows, before), 0);
      EXPECT_EQ(Differing(shows, window->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
    }
}

// Between pages laid out alike, a switch repaints the tabs and the controls
// of the page it shows, not the window's background under the pages.
TEST_F(TabPaintTest, ASwitchBetweenPagesLaidOutAlikeRepaintsOnlyTheTabsAndTheControlsShown) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "pages swapped in place" : "pages shown and hidden by Qt");
    Host.Unload();
    Settle();
    TabHost& h = *Host;
    for (int page = 0; page < 2; ++page) {
      h.Put(page, 8, 40, 40, 17, "HP ：");
      h.Put(page, 48, 40, 73, 17, page == 0 ? "1234" : "567");
    }
    if (inPlace) h.SSTab1.SwapPagesInPlace();
    h.Show();
    Settle();
    QWidget* tabs = h.SSTab1.Widget();
    QWidget* client = tabs->parentWidget();
    auto* bar = tabs->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    PaintedArea background(client);
    PaintedArea shownLabel(h.Labels[3].Widget());
    h.SSTab1.setTab(1);
    Settle();
    const QRect barArea(bar->mapTo(h.Window(), QPoint(0, 0)), bar->size());
    const QRegion underPages = QRegion(QRect(tabs->mapTo(h.Window(), QPoint(0, 0)), tabs->size())) - barArea;
    EXPECT_TRUE((background.area & underPages).isEmpty());
    EXPECT_EQ(shownLabel.area, QRegion(QRect(h.Labels[3].Widget()->mapTo(h.Window(), QPoint(0, 0)), QSize(73, 17))));
  }
}

// Pages swapped in place change hands through none of Qt's show and hide
// (under X each show asks the server where the pointer is, whenever the
// mouse was last over the window). What lies on the page not chosen is not
// reachable, not read out, and a press on its place goes to the page
// chosen. A page holding a control that takes the keyboard focus is still
// shown and hidden by Qt, since a masked-out button could still be reached
// with the tab key.
TEST_F(TabPaintTest, PagesSwappedInPlaceGoThroughNoShowOrHideAndWhatIsOnThePageNotChosenIsOutOfReach) {
  TabHost& h = *Host;
  auto& first = h.Put(0, 8, 40, 80, 17, "first");
  auto& second = h.Put(1, 8, 40, 80, 17, "second");
  h.SSTab1.SwapPagesInPlace();
  h.Show();
  Settle();
  QTest::mouseMove(h.Window()->windowHandle(), input::InWindow(first.Widget(), QPoint(4, 4)));
  Settle();
  {
    testing_support::ShowsAndHides events(h.SSTab1.Widget());
    int firstClicks = 0, secondClicks = 0;
    first.Click = [&] { ++firstClicks; };
    second.Click = [&] { ++secondClicks; };
    for (int tab : {1, 0, 1}) {
      SCOPED_TRACE(tab);
      h.SSTab1.setTab(tab);
      Settle();
      platform::Label& chosen = tab == 0 ? first : second;
      platform::Label& other = tab == 0 ? second : first;
      EXPECT_TRUE(chosen.Reachable());
      EXPECT_FALSE(other.Reachable());
      QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(other.Widget());
      ASSERT_NE(reader, nullptr);
      EXPECT_TRUE(reader->state().invisible);
      EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), "");
      firstClicks = secondClicks = 0;
      input::Click(chosen.Widget(), QPoint(10, 8));
      Settle();
      EXPECT_EQ(firstClicks, tab == 0 ? 1 : 0);
      EXPECT_EQ(secondClicks, tab == 1 ? 1 : 0);
    }
    EXPECT_EQ(events.count, 0);
    first.Click = nullptr;
    second.Click = nullptr;
  }

  Host.Unload();
  Settle();
  TabHost& withButton = *Host;
  withButton.Put(0, 8, 40, 80, 17, "first");
  platform::CommandButton& button = withButton.Buttons.Add(withButton.SSTab1.Page(1), 8, 40, 80, 22, "ok");
  withButton.SSTab1.SwapPagesInPlace();
  withButton.Show();
  Settle();
  EXPECT_TRUE(button.Widget()->isHidden() || !button.Widget()->isVisible());
  withButton.SSTab1.setTab(1);
  Settle();
  EXPECT_TRUE(button.Widget()->isVisible());
  withButton.SSTab1.setTab(0);
  Settle();
  EXPECT_FALSE(button.Widget()->isVisible());
  Host.Unload();
  Settle();
}

}  // namespace
