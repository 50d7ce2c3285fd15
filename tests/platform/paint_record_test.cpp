// Buttons and tab bars copy their drawing back from records of earlier
// paints; what the window shows must be what they would draw afresh.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/PaintRecord.h"
#include "platform/Picture.h"
#include "tests/support/GameTest.h"

namespace {

class Pane : public platform::Form {
 public:
  Pane() : platform::Form("Pane", 240, 160) {}
  // Under the controls, so that what lies under them can change.
  platform::PictureBox Picture1{*this, 0, 0, 240, 160};
  platform::CommandButton Command1{*this, 16, 16, 72, 25, "たたかう"};
  // Over the first button's bottom row, as the battle's command buttons lie.
  platform::CommandButton Command2{*this, 16, 40, 72, 25, "にげる"};
  platform::TabControl SSTab1{*this, 100, 16, 120, 100, 2};
  // A see-through label, as the battle's name plates hold.
  platform::Label Label1{*this, 16, 80, 80, 20, "ほのお"};
};
platform::FormRef<Pane> PaneWin;

// What the window shows at the widget once `area` of it (all of it by
// default) is painted, read from the window's backing store.
QImage Shown(QWidget* w, QRect area = {}) {
  w->repaint(area.isNull() ? w->rect() : area);
  const auto* image = static_cast<const QImage*>(w->window()->backingStore()->paintDevice());
  return image->copy(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
}

// What the window shows at the widget once the paints waiting are done.
QImage Now(QWidget* w) {
  QApplication::processEvents();
  const auto* image = static_cast<const QImage*>(w->window()->backingStore()->paintDevice());
  return image->copy(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
}

// The same, with every pixel drawn afresh.
QImage Fresh(QWidget* w, QRect area = {}) {
  platform::UsePaintRecords(false);
  QImage drawn = Shown(w, area);
  platform::UsePaintRecords(true);
  return drawn;
}

class PaintRecordTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    PaneWin->Picture1.BoxFilled(0, 0, 239, 159, QColor(192, 192, 192));
    PaneWin->Show();
    QApplication::processEvents();
    // No button holds the focus, which a button switched off would pass on.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    // Records of earlier tests and of the first paint are dropped.
    platform::ForgetPaintRecords();
  }
  void TearDown() override {
    platform::UsePaintRecords(true);
    GameTest::TearDown();
  }
};

// Each step changes how the controls look, or brings back a look they had;
// a look seen before is copied back and never drawn again.
TEST_F(PaintRecordTest, AControlShowsWhatItWouldDrawAfreshAfterEveryChange) {
  auto& p = *PaneWin;
  QWidget* button = p.Command1.Widget();
  QWidget* bar = p.SSTab1.Widget()->findChild<QTabBar*>();
  QWidget* neighbour = p.Command2.Widget();
  ASSERT_NE(bar, nullptr);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool buttonDrawn, barDrawn;  // a look not seen before
  };
  const Step steps[] = {
      {"first paint", [] {}, true, true},
      {"caption", [&] { p.Command1.setCaption("まほう"); }, true, false},
      {"caption back", [&] { p.Command1.setCaption("たたかう"); }, false, false},
      {"the other tab", [&] { p.SSTab1.setTab(1); }, false, true},
      {"the first tab again, the caption again", [&] { p.SSTab1.setTab(0), p.Command1.setCaption("まほう"); },
       false, false},
      {"switched off", [&] { p.Command1.setEnabled(false), p.SSTab1.setTabEnabled(1, false); }, true, true},
      {"switched on", [&] { p.Command1.setEnabled(true), p.SSTab1.setTabEnabled(1, true); }, false, false},
      {"tab caption", [&] { p.SSTab1.setTabCaption(0, "ミア"); }, false, true},
      {"the picture under them", [&] { p.Picture1.BoxFilled(0, 0, 239, 159, QColor(0, 0, 128)); }, true, true},
      {"the picture under them as it was", [&] { p.Picture1.BoxFilled(0, 0, 239, 159, QColor(192, 192, 192)); },
       false, false},
      {"font", [&] { p.Command1.setFont({"ＭＳ Ｐゴシック", 12, true, false}); }, true, false},
      {"default button", [&] { p.Command1.setDefault(true); }, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const int buttonBefore = platform::RecordOf(button)->Drawn();
    const int barBefore = platform::RecordOf(bar)->Drawn();
    s.change();
    p.Picture1.Refresh();
    // The second button repaints the row the first one overlaps.
    const QImage neighbourShown = Now(neighbour);
    const QImage buttonShown = Shown(button);
    const QImage barShown = Shown(bar);
    EXPECT_EQ(platform::RecordOf(button)->Drawn() > buttonBefore, s.buttonDrawn);
    EXPECT_EQ(platform::RecordOf(bar)->Drawn() > barBefore, s.barDrawn);
    EXPECT_TRUE(buttonShown == Fresh(button));
    EXPECT_TRUE(barShown == Fresh(bar));
    EXPECT_TRUE(neighbourShown == Fresh(neighbour));
  }
  EXPECT_GT(platform::RecordOf(neighbour)->Replayed(), 0);
}

// A record made by one button serves another with the same look, and a
// paint of part of a control copies back only that part, over whatever lies
// under the rest.
TEST_F(PaintRecordTest, ARecordServesAnyControlAndAnyPartThatLooksTheSame) {
  auto& p = *PaneWin;
  p.Command2.setCaption("たたかう");
  QWidget* first = p.Command1.Widget();
  QWidget* second = p.Command2.Widget();
  Shown(first);
  const int drawn = platform::RecordOf(second)->Drawn();
  EXPECT_TRUE(Shown(second) == Fresh(second));
  EXPECT_EQ(platform::RecordOf(second)->Drawn(), drawn + 1);  // only the fresh one
  const int before = platform::RecordOf(second)->Replayed();

  // A corner whose picture changed is drawn, and the rest stays as it was.
  p.Picture1.BoxFilled(16, 42, 20, 46, QColor(255, 0, 0));
  p.Picture1.Refresh();
  const QRect corner(0, 2, 8, 8), middle(20, 8, 20, 8);
  EXPECT_TRUE(Shown(second, corner) == Fresh(second, corner));
  EXPECT_TRUE(Shown(second, middle) == Fresh(second, middle));
  EXPECT_EQ(platform::RecordOf(second)->Replayed(), before + 1);  // the middle, not the corner
}

// Records are bounded by the bytes they hold, whatever the size of the
// controls: the least recently used goes first.
TEST_F(PaintRecordTest, RecordsKeepToTheirBytesAndTheLeastRecentlyUsedGoesFirst) {
  auto& p = *PaneWin;
  QWidget* button = p.Command1.Widget();
  button->resize(200, 130);  // about 200 kB a record, under and drawn
  const auto caption = [](int i) { return "ぼたん " + std::to_string(i); };
  for (int i = 0; i < 40; ++i) {
    p.Command1.setCaption(caption(i));
    Shown(button);
    EXPECT_LE(platform::PaintRecordBytes(), platform::PaintRecordsMostBytes) << caption(i);
  }
  EXPECT_GT(platform::PaintRecordBytes(), platform::PaintRecordsMostBytes / 2);
  const auto drawnFor = [&](int i) {
    const int before = platform::RecordOf(button)->Drawn();
    p.Command1.setCaption(caption(i));
    const QImage shown = Shown(button);
    const int drawn = platform::RecordOf(button)->Drawn() - before;
    EXPECT_TRUE(shown == Fresh(button)) << caption(i);
    return drawn;
  };
  EXPECT_EQ(drawnFor(39), 0);  // the latest is kept
  EXPECT_EQ(drawnFor(0), 1);   // the first went long ago
}

// A see-through label shows its text over whatever lies under it now, when
// that changes, comes back, or the text or its colour changes.
TEST_F(PaintRecordTest, ASeeThroughLabelShowsWhatItWouldDrawAfreshOverWhatLiesUnder) {
  auto& p = *PaneWin;
  p.Label1.setTransparent(true);
  QWidget* label = p.Label1.Widget();
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"first paint", [] {}},
      {"the picture under it", [&] { p.Picture1.BoxFilled(0, 0, 239, 159, QColor(0, 0, 128)); }},
      {"the picture under it as it was", [&] { p.Picture1.BoxFilled(0, 0, 239, 159, QColor(192, 192, 192)); }},
      {"part of the picture under it", [&] { p.Picture1.BoxFilled(20, 84, 40, 90, QColor(255, 0, 0)); }},
      {"caption", [&] { p.Label1.setCaption("いかずち"); }},
      {"colour", [&] { p.Label1.setForeColor(QColor(255, 255, 0)); }},
      {"the first caption and colour again", [&] { p.Label1.setCaption("ほのお"), p.Label1.setForeColor({0, 0, 0}); }},
      {"moved over another part", [&] { p.Label1.Move(30, 70); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step();
    p.Picture1.Refresh();
    Now(label);
    EXPECT_TRUE(Shown(label) == Fresh(label));
    // Painted again over the same pixels, it is copied back from a record.
    EXPECT_TRUE(Shown(label) == Fresh(label));
  }
}

// A style that may animate its controls draws them afresh every time.
TEST_F(PaintRecordTest, OnlyFusionControlsAreCopiedBack) {
  QWidget* button = PaneWin->Command1.Widget();
  std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
  ASSERT_NE(windows, nullptr);
  button->setStyle(windows.get());
  const int drawn = platform::RecordOf(button)->Drawn();
  Shown(button);
  Shown(button);
  EXPECT_EQ(platform::RecordOf(button)->Drawn(), drawn + 2);
  EXPECT_EQ(platform::RecordOf(button)->Replayed(), 0);
  button->setStyle(nullptr);
}

}  // namespace
