// Labels hidden and shown again, as the battle's floating numbers are on
// every action: what the window shows and what a click does afterwards are
// those of a label that was never hidden, or of a window without it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"
#include "tests/platform/StretchReference.h"
#include "tests/support/GameTest.h"
#include "tests/support/Input.h"
#include "tests/support/WindowPixels.h"

namespace {

using testing_support::Settle;
using testing_support::WindowShows;

// A view with noise on it and numbers over it, as the battle's, and a
// frame holding a label of its own.
class Stage : public platform::Form {
 public:
  explicit Stage(bool madeHidden = true) : platform::Form("Stage", 220, 130) {
    platform::BitBlt(View.Image(), 0, 0, 120, 100, stretch_reference::Noise(120, 100, 7), 0, 0, platform::SRCCOPY);
    for (platform::Label* l : {&Number, &Cover, &Sized, &Inner}) l->setForeColor(QColor(255, 255, 0));
    Cover.setBackColor(QColor(0, 0, 160));
    Sized.setAutoSize(true);
    // Made hidden, as the battle makes its numbers.
    if (madeHidden)
      for (platform::Label* l : {&Number, &Sized, &Inner}) l->setVisible(false);
  }
  platform::PictureBox View{*this, 4, 4, 120, 100, platform::PictureBorder::None};
  platform::Label Number{View, 20, 30, 40, 17, "1234"};
  // Made after the number, over its right half.
  platform::Label Cover{View, 44, 36, 40, 17, "over"};
  platform::Label Sized{View, 70, 70, 30, 16, "9"};
  platform::Frame Box{*this, 132, 4, 80, 60, "box"};
  platform::Label Inner{Box, 8, 20, 40, 17, "56"};
};
platform::FormRef<Stage> StageWin;
// The same window with its labels never hidden.
class Twin : public Stage {
 public:
  Twin() : Stage(false) {}
};
platform::FormRef<Twin> TwinWin;

class LabelShowTest : public GameTest {};

// Each case runs its steps on one label of a fresh window, then compares the
// window with a twin in which the label was never hidden (moved and
// captioned straight to where the steps left it, and brought to the front),
// or, where the label should not be seen, with a twin whose label Qt itself
// hides or whose frame is hidden. A press on the label's place reaches the label only where it is
// seen and opaque; elsewhere it goes to the view under it.
TEST_F(LabelShowTest, ALabelHiddenOrShownLooksAndActsAsOneThatWasNeverHiddenOrIsNotThere) {
  using Steps = std::function<void(Stage&)>;
  const auto show = [](platform::Label Stage::*l) { return [l](Stage& s) { (s.*l).setVisible(true); }; };
  const auto hide = [](platform::Label Stage::*l) { return [l](Stage& s) { (s.*l).setVisible(false); }; };
  const auto move = [](platform::Label Stage::*l, int x, int y) { return [=](Stage& s) { (s.*l).Move(x, y); }; };
  const auto caption = [](platform::Label Stage::*l, const char* c) {
    return [=](Stage& s) { (s.*l).setCaption(c); };
  };
  const Steps boxShow = [](Stage& s) { s.Box.setVisible(true); };
  const Steps boxHide = [](Stage& s) { s.Box.setVisible(false); };
  const auto N = &Stage::Number, S = &Stage::Sized, I = &Stage::Inner;
  struct Case {
    const char* what;
    platform::Label Stage::*label;
    std::vector<Steps> steps;
    bool seen;
    QPoint at;
    const char* caption;
    bool boxHidden;
  };
  const Case cases[] = {
      {"never shown yet", N, {}, false, {20, 30}, "1234", false},
      {"shown for the first time, in front of the label made after it", N, {show(N)}, true, {20, 30}, "1234", false},
      {"shown, then hidden", N, {show(N), hide(N)}, false, {20, 30}, "1234", false},
      {"hidden and shown again", N, {show(N), hide(N), show(N)}, true, {20, 30}, "1234", false},
      {"shown twice, then hidden twice", N, {show(N), show(N), hide(N), hide(N)}, false, {20, 30}, "1234", false},
      {"moved while hidden", N, {show(N), hide(N), move(N, 60, 50)}, false, {60, 50}, "1234", false},
      {"moved while hidden, then shown", N, {show(N), hide(N), move(N, 60, 50), show(N)}, true, {60, 50}, "1234",
       false},
      {"moved while shown, then hidden", N, {show(N), move(N, 60, 50), hide(N)}, false, {60, 50}, "1234", false},
      {"captioned anew while hidden", N, {show(N), hide(N), caption(N, "77")}, false, {20, 30}, "77", false},
      {"captioned anew while hidden, then shown", N, {show(N), hide(N), caption(N, "77"), show(N)}, true, {20, 30},
       "77", false},
      {"sized to a longer caption while hidden, then shown", S, {show(S), hide(S), caption(S, "12345"), show(S)}, true,
       {70, 70}, "12345", false},
      {"sized to a longer caption while hidden", S, {show(S), hide(S), caption(S, "12345")}, false, {70, 70}, "12345",
       false},
      {"shown inside a hidden frame", I, {boxHide, show(I)}, false, {8, 20}, "56", true},
      {"shown inside a hidden frame, then the frame shown", I, {boxHide, show(I), boxShow}, true, {8, 20}, "56",
       false},
      {"hidden inside a hidden frame, then the frame shown", I, {show(I), boxHide, hide(I), boxShow}, false, {8, 20},
       "56", false},
      {"shown, then its frame hidden", I, {show(I), boxHide}, false, {8, 20}, "56", true},
  };
  for (const bool seeThrough : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (seeThrough ? ", see-through" : ", opaque"));
      Stage& s = *StageWin;
      Stage& twin = *TwinWin;
      platform::Label& label = s.*c.label;
      platform::Label& twinLabel = twin.*c.label;
      label.setTransparent(seeThrough);
      twinLabel.setTransparent(seeThrough);
      s.Show();
      twin.Show();
      Settle();
      for (const Steps& step : c.steps) {
        step(s);
        Settle();
      }
      // The twin: straight to where the steps should have left the label,
      // the others gone as Qt hides them.
      for (platform::Label Stage::*other : {N, S, I}) {
        if (other != c.label) (twin.*other).Widget()->hide();
      }
      twinLabel.setCaption(c.caption);
      twinLabel.Move(c.at.x(), c.at.y());
      if (!c.seen && !c.boxHidden) twinLabel.Widget()->hide();
      twinLabel.Widget()->raise();
      twin.Box.setVisible(!c.boxHidden);
      Settle();

      EXPECT_EQ(label.Visible(), c.seen || c.boxHidden);
      EXPECT_EQ(label.Reachable(), c.seen);
      EXPECT_EQ(QRect(label.Left(), label.Top(), label.Width(), label.Height()),
                QRect(twinLabel.Left(), twinLabel.Top(), twinLabel.Width(), twinLabel.Height()));
      EXPECT_TRUE(WindowShows(s.Window()) == WindowShows(twin.Window()));

      int labelClicks = 0, viewClicks = 0;
      label.Click = [&] { ++labelClicks; };
      s.View.Click = [&] { ++viewClicks; };
      input::Click(label.Widget()->parentWidget(), c.at + QPoint(3, 4));
      Settle();
      const bool reachesLabel = c.seen && !seeThrough;
      EXPECT_EQ(labelClicks, reachesLabel ? 1 : 0);
      if (c.label != I) {
        EXPECT_EQ(viewClicks, reachesLabel ? 0 : 1);
      }
      label.Click = nullptr;
      s.View.Click = nullptr;
      s.Unload();
      twin.Unload();
    }
  }
}

// Counts the show, hide, enter and leave events a widget gets, and its paints.
class ShowEvents : public QObject {
 public:
  explicit ShowEvents(QWidget* w) : widget_(w) { w->installEventFilter(this); }
  ~ShowEvents() override { widget_->removeEventFilter(this); }
  int count = 0;
  int paints = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (o == widget_ && (t == QEvent::Show || t == QEvent::Hide || t == QEvent::Enter || t == QEvent::Leave)) ++count;
    if (o == widget_ && t == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QWidget* widget_;
};

// Qt's own show and hide of a widget ask the window system where the pointer
// is, to send enter and leave events, whenever the mouse was last over the
// window: a round trip to the X server on every show. A label shown and
// hidden again, with the pointer resting on it, goes through none of that;
// and hidden, it takes no paint when the view under it is drawn afresh.
TEST_F(LabelShowTest, ALabelShownAndHiddenAgainGoesThroughNoneOfQtsShowAndHideNorPaintsWhileHidden) {
  Stage& s = *StageWin;
  s.Show();
  s.Number.setVisible(true);
  Settle();
  QTest::mouseMove(s.Window()->windowHandle(), input::InWindow(s.View.Widget(), QPoint(26, 34)));
  Settle();
  ShowEvents events(s.Number.Widget());
  for (int i = 0; i < 3; ++i) {
    s.Number.setVisible(false);
    Settle();
    s.Number.setVisible(true);
    Settle();
  }
  EXPECT_EQ(events.count, 0);
  s.Number.setVisible(false);
  Settle();
  events.paints = 0;
  platform::BitBlt(s.View.Image(), 0, 0, 120, 100, stretch_reference::Noise(120, 100, 8), 0, 0, platform::SRCCOPY);
  s.View.Refresh();
  Settle();
  EXPECT_EQ(events.paints, 0);
}

// A screen reader hears a label's text only while the label is seen.
TEST_F(LabelShowTest, AScreenReaderIsToldOfALabelOnlyWhileItIsSeen) {
  Stage& s = *StageWin;
  s.Show();
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(s.Number.Widget());
  ASSERT_NE(reader, nullptr);
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"never shown yet", [] {}},
      {"shown", [&] { s.Number.setVisible(true); }},
      {"hidden", [&] { s.Number.setVisible(false); }},
      {"shown again", [&] { s.Number.setVisible(true); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step();
    const bool seen = s.Number.Visible();
    EXPECT_EQ(reader->state().invisible, !seen);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), seen ? "1234" : "");
  }
}

// A name plate with its text over a view, as the battle's, hidden and shown
// in place; its twin is hidden and shown by Qt.
class Plates : public platform::Form {
 public:
  explicit Plates(bool inPlace = true) : platform::Form("Plates", 140, 110) {
    platform::BitBlt(View.Image(), 0, 0, 120, 100, stretch_reference::Noise(120, 100, 9), 0, 0, platform::SRCCOPY);
    Plate.setPicture(stretch_reference::Noise(58, 22, 10));
    Text.setTransparent(true);
    Text.setForeColor(QColor(192, 0, 0));
    if (inPlace) Plate.setHidesInPlace(true);
    Plate.setVisible(false);
  }
  platform::PictureBox View{*this, 4, 4, 120, 100, platform::PictureBorder::None};
  platform::PictureBox Plate{View, 30, 10, 60, 24, platform::PictureBorder::Flat};
  platform::Label Text{Plate, 4, 4, 50, 16, "ほのお"};
};
platform::FormRef<Plates> PlatesWin;
class QtPlates : public Plates {
 public:
  QtPlates() : Plates(false) {}
};
platform::FormRef<QtPlates> QtPlatesWin;

// The same steps on both windows leave them looking and acting alike: the
// plate, its text and what lies under it, drawn on while the plate is
// hidden or shown. A hidden plate gets no show or hide from Qt, and no
// paint when the view under it is drawn afresh.
TEST_F(LabelShowTest, ABoxHiddenInPlaceLooksAndActsAsOneHiddenByQt) {
  using Step = std::function<void(Plates&)>;
  const Step show = [](Plates& p) { p.Plate.setVisible(true); };
  const Step hide = [](Plates& p) { p.Plate.setVisible(false); };
  const Step drawPlate = [](Plates& p) {
    platform::BitBlt(p.Plate.Image(), 10, 4, 30, 12, stretch_reference::Noise(30, 12, 11), 0, 0, platform::SRCCOPY);
    p.Plate.Refresh();
  };
  const Step drawView = [](Plates& p) {
    platform::BitBlt(p.View.Image(), 20, 0, 90, 60, stretch_reference::Noise(90, 60, 12), 0, 0, platform::SRCCOPY);
    p.View.Refresh();
  };
  const Step recaption = [](Plates& p) { p.Text.setCaption("こおり"); };
  const std::pair<const char*, std::vector<Step>> cases[] = {
      {"never shown yet", {}},
      {"shown", {show}},
      {"shown, then hidden", {show, hide}},
      {"hidden and shown again", {show, hide, show}},
      {"drawn on while hidden", {show, hide, drawPlate}},
      {"drawn on while hidden, then shown", {show, hide, drawPlate, show}},
      {"drawn on while shown, then hidden and shown", {show, drawPlate, hide, show}},
      {"its text changed while hidden, then shown", {show, hide, recaption, show}},
      {"the view under it drawn on while it is hidden", {show, hide, drawView}},
      {"the view under it drawn on while it is hidden, then shown", {show, hide, drawView, show}},
  };
  for (const auto& [what, steps] : cases) {
    SCOPED_TRACE(what);
    Plates& p = *PlatesWin;
    Plates& twin = *QtPlatesWin;
    p.Show();
    twin.Show();
    Settle();
    {
      ShowEvents events(p.Plate.Widget());
      for (const Step& step : steps) {
        step(p);
        step(twin);
        if (!p.Plate.Visible()) events.paints = 0;
        Settle();
        if (!p.Plate.Visible()) {
          EXPECT_EQ(events.paints, 0);
        }
      }
      EXPECT_EQ(events.count, 0);
    }
    EXPECT_EQ(p.Plate.Visible(), twin.Plate.Visible());
    EXPECT_EQ(p.Plate.Reachable(), twin.Plate.Reachable());
    EXPECT_EQ(p.Text.Reachable(), twin.Text.Reachable());
    EXPECT_TRUE(WindowShows(p.Window()) == WindowShows(twin.Window()));
    std::vector<int> clicks;
    for (Plates* w : {&p, &twin}) {
      int plate = 0, view = 0;
      w->Plate.Click = [&] { ++plate; };
      w->View.Click = [&] { ++view; };
      input::Click(w->View.Widget(), QPoint(40, 30));
      Settle();
      clicks.insert(clicks.end(), {plate, view});
      w->Plate.Click = nullptr;
      w->View.Click = nullptr;
    }
    EXPECT_EQ(clicks[0], clicks[2]) << "presses on the plate";
    EXPECT_EQ(clicks[1], clicks[3]) << "presses on the view";
    EXPECT_EQ(clicks[0] + clicks[1], 1);
    p.Unload();
    twin.Unload();
  }
}

}  // namespace
