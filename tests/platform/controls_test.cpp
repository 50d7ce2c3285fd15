// The controls under the player's own mouse and keys, delivered through the
// window as the window system delivers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCommonStyle>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"
#include "tests/support/GameTest.h"
#include "tests/support/Input.h"

namespace {

class Panel : public platform::Form {
 public:
  Panel() : platform::Form("Panel", 320, 200) {}
  platform::ListBox List1{*this, 8, 8, 100, 64};
  platform::FileListBox File1{*this, 8, 80, 100, 64};
  platform::PictureBox Picture1{*this, 120, 8, 64, 64};
  platform::Label Label1{*this, 120, 80, 64, 17, "label"};
  platform::CommandButton Command1{*this, 120, 104, 64, 25, "OK"};
  // A list that opens over a tab control created after it.
  platform::ListBox List2{*this, 200, 8, 100, 100};
  platform::TabControl SSTab1{*this, 240, 40, 72, 120, 2};
};
platform::FormRef<Panel> PanelWin;

QListWidget* Lines(platform::Control& list) { return static_cast<QListWidget*>(list.Widget()); }
QPoint LineCentre(platform::Control& list, int i) { return Lines(list)->visualItemRect(Lines(list)->item(i)).center(); }

// The highlight shows the list's index and nothing else.
template <class List>
::testing::AssertionResult HighlightIs(List& list) {
  QListWidget* w = Lines(list);
  const auto selected = w->selectedItems();
  const int shown = selected.size() == 1 ? w->row(selected[0]) : selected.isEmpty() ? -1 : -2;
  if (shown != list.ListIndex() || w->currentRow() != list.ListIndex()) {
    return ::testing::AssertionFailure() << "index " << list.ListIndex() << ", highlighted " << shown
                                         << ", current " << w->currentRow();
  }
  return ::testing::AssertionSuccess();
}

class ControlsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int i = 0; i < 12; ++i) PanelWin->List1.AddItem("line " + std::to_string(i));
    for (const char* name : {"Save1.sav", "Save2.sav", "Save3.sav"}) {
      QFile f(folder.filePath(name));
      f.open(QIODevice::WriteOnly);
    }
    PanelWin->File1.setPattern("*.sav");
    PanelWin->File1.setPath(folder.path().toStdString());
    PanelWin->Show();
  }
  QTemporaryDir folder;
};

TEST_F(ControlsTest, EveryMoveOfAListsHighlightIsItsSelectionAndRaisesOneClick) {
  auto& list = PanelWin->List1;
  int clicks = 0;
  list.Click = [&] { ++clicks; };
  QWidget* lines = Lines(list)->viewport();
  struct Step {
    const char* what;
    std::function<void()> act;
    int index;  // -1: any line but the one before
    int clicks;
  };
  const Step steps[] = {
      {"a click on a line", [&] { input::Click(lines, LineCentre(list, 1)); }, 1, 1},
      {"a click on the selected line again", [&] { input::Click(lines, LineCentre(list, 1)); }, 1, 1},
      {"Down", [&] { input::Key(lines, Qt::Key_Down); }, 2, 1},
      {"Up", [&] { input::Key(lines, Qt::Key_Up); }, 1, 1},
      {"End", [&] { input::Key(lines, Qt::Key_End); }, 11, 1},
      {"Home", [&] { input::Key(lines, Qt::Key_Home); }, 0, 1},
      {"Page Down", [&] { input::Key(lines, Qt::Key_PageDown); }, -1, 1},
      {"Up at the top line", [&] { input::Key(lines, Qt::Key_Home), input::Key(lines, Qt::Key_Up); }, 0, 1},
      {"a drag from line 0 to line 2",
       [&] { input::Drag(lines, LineCentre(list, 0), LineCentre(list, 2)); }, 2, 2},  // the press again, the move
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const int before = list.ListIndex();
    clicks = 0;
    s.act();
    if (s.index >= 0) {
      EXPECT_EQ(list.ListIndex(), s.index);
    } else {
      EXPECT_GT(list.ListIndex(), before);
    }
    EXPECT_EQ(clicks, s.clicks);
    EXPECT_TRUE(HighlightIs(list));
  }
}

// A list cleared while hidden reads as empty at once, and shows and takes
// only the lines added after the clear, whichever comes first, as a list
// just filled shows them: nothing highlighted, scrolled to the top.
TEST_F(ControlsTest, AListClearedWhileHiddenIsEmptyWhenShownOrFilled) {
  auto& list = PanelWin->List1;
  auto fill = [&](std::initializer_list<int> lines) {
    for (int i : lines) list.AddItem("line " + std::to_string(i));
  };
  struct Case {
    const char* what;
    std::function<void()> then;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"shown", [&] { list.setVisible(true); }, {}},
      {"shown, then filled", [&] { list.setVisible(true), list.AddItem("new"); }, {"new"}},
      {"filled, then shown", [&] { list.AddItem("new"), list.setVisible(true); }, {"new"}},
      {"cleared again, then filled and shown", [&] { list.Clear(), list.AddItem("new"), list.setVisible(true); },
       {"new"}},
      {"filled with the same lines, then shown", [&] { fill({0, 1, 2, 3, 4}), list.setVisible(true); },
       {"line 0", "line 1", "line 2", "line 3", "line 4"}},
      {"filled with other lines, then shown", [&] { fill({5, 6, 7, 8, 9}), list.setVisible(true); },
       {"line 5", "line 6", "line 7", "line 8", "line 9"}},
      {"shown, then filled with more lines than it shows", [&] { list.setVisible(true), fill({5, 6, 7, 8, 9}); },
       {"line 5", "line 6", "line 7", "line 8", "line 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.Clear();
    fill({0, 1, 2, 3, 4});
    list.setListIndex(4);
    ASSERT_GT(Lines(list)->verticalScrollBar()->value(), 0) << "the list scrolls down to its last line";
    list.setVisible(false);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.List(0), "");
    EXPECT_EQ(list.ListIndex(), -1);
    list.setList(0, "changed");  // no such line
    c.then();
    const int count = static_cast<int>(c.lines.size());
    EXPECT_EQ(list.ListCount(), count);
    ASSERT_EQ(Lines(list)->count(), count);  // what the list shows
    EXPECT_TRUE(HighlightIs(list));
    EXPECT_EQ(Lines(list)->verticalScrollBar()->value(), 0);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(list.List(i), c.lines[static_cast<std::size_t>(i)]);
      EXPECT_EQ(Lines(list)->item(i)->text().toStdString(), c.lines[static_cast<std::size_t>(i)]);
    }
    if (count == 0) continue;
    EXPECT_TRUE(list.ClickLine(count - 1));
    EXPECT_EQ(list.ListIndex(), count - 1);
    EXPECT_TRUE(HighlightIs(list));
  }
}

TEST_F(ControlsTest, TheFileListFollowsTheKeysToo) {
  auto& files = PanelWin->File1;
  std::vector<std::string> chosen;
  files.Click = [&] { chosen.push_back(files.FileName()); };
  input::Click(Lines(files)->viewport(), LineCentre(files, 0));
  input::Key(Lines(files)->viewport(), Qt::Key_Down);
  input::Key(Lines(files)->viewport(), Qt::Key_Down);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Save1.sav", "Save2.sav", "Save3.sav"}));
  EXPECT_EQ(files.FileName(), "Save3.sav");
  EXPECT_TRUE(HighlightIs(files));
}

TEST_F(ControlsTest, AListWithNothingSelectedShowsNothingSelectedWhenItTakesTheFocus) {
  int clicks = 0;
  PanelWin->List1.Click = [&] { ++clicks; };
  PanelWin->File1.Click = [&] { ++clicks; };
  for (platform::Control* list : {static_cast<platform::Control*>(&PanelWin->List1),
                                  static_cast<platform::Control*>(&PanelWin->File1)}) {
    QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Lines(*list), &focus);
    EXPECT_EQ(Lines(*list)->currentRow(), -1);  // no focus frame on a line
    EXPECT_TRUE(Lines(*list)->selectedItems().isEmpty());
  }
  EXPECT_EQ(PanelWin->List1.ListIndex(), -1);
  EXPECT_EQ(PanelWin->File1.ListIndex(), -1);
  EXPECT_EQ(clicks, 0);
  // The first key then selects the first line.
  Lines(PanelWin->List1)->setFocus();
  input::Key(Lines(PanelWin->List1), Qt::Key_Down);
  EXPECT_EQ(PanelWin->List1.ListIndex(), 0);
  EXPECT_TRUE(HighlightIs(PanelWin->List1));
}

TEST_F(ControlsTest, TheSecondPressOfADoubleClickRaisesDblClickExceptOnButtons) {
  auto& p = *PanelWin;
  struct Case {
    const char* what;
    std::function<void()>* click;
    std::function<void()>* dblClick;
    QWidget* widget;
    QPoint at;
    int clicks, dblClicks;
  };
  const Case cases[] = {
      {"picture box", &p.Picture1.Click, &p.Picture1.DblClick, p.Picture1.Widget(), {20, 20}, 1, 1},
      {"label", &p.Label1.Click, &p.Label1.DblClick, p.Label1.Widget(), {10, 8}, 1, 1},
      {"list box", &p.List1.Click, &p.List1.DblClick, Lines(p.List1)->viewport(), LineCentre(p.List1, 3), 1, 1},
      {"file list box", &p.File1.Click, &p.File1.DblClick, Lines(p.File1)->viewport(), LineCentre(p.File1, 1), 1,
       1},
      {"button", &p.Command1.Click, nullptr, p.Command1.Widget(), {30, 12}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int clicks = 0, dblClicks = 0;
    *c.click = [&] { ++clicks; };
    if (c.dblClick) *c.dblClick = [&] { ++dblClicks; };
    input::DoubleClick(c.widget, c.at);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(dblClicks, c.dblClicks);
    *c.click = nullptr;
    if (c.dblClick) *c.dblClick = nullptr;
  }
}

// Two quick presses close together but across the border of two lines: the
// second is a press on its own line, which it chooses, and no DblClick.
TEST_F(ControlsTest, ADoubleClickWhoseSecondPressLandsOnAnotherLineChoosesThatLine) {
  auto& list = PanelWin->List1;
  int clicks = 0, dblClicks = 0;
  list.Click = [&] { ++clicks; };
  list.DblClick = [&] { ++dblClicks; };
  QWidget* lines = Lines(list)->viewport();
  const QRect third = Lines(list)->visualItemRect(Lines(list)->item(3));
  input::Click(lines, QPoint(third.center().x(), third.bottom() - 1));
  const QPoint second(third.center().x(), third.bottom() + 2);
  QMouseEvent press(QEvent::MouseButtonDblClick, second, lines->mapToGlobal(second), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(lines, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, second, lines->mapToGlobal(second), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(lines, &release);
  EXPECT_EQ(list.ListIndex(), 4);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(dblClicks, 0);
  EXPECT_TRUE(HighlightIs(list));
  list.Click = nullptr;
  list.DblClick = nullptr;
}

TEST_F(ControlsTest, AnAutoSizedLabelFitsItsTextFromItsLeftEdge) {
  auto& label = PanelWin->Label1;
  label.setFont({"ＭＳ Ｐゴシック", 12, true, false});
  label.setAlignment(platform::Align::Center);
  label.setAutoSize(true);
  QFontMetrics metrics(label.Widget()->font());
  for (const char* caption : {"9999", "7", "12345678"}) {
    SCOPED_TRACE(caption);
    label.setCaption(caption);
    EXPECT_EQ(label.Left(), 120);
    EXPECT_EQ(label.Top(), 80);
    EXPECT_GE(label.Width(), metrics.horizontalAdvance(QString(caption)));
    EXPECT_LE(label.Width(), metrics.horizontalAdvance(QString(caption)) + 2);
    EXPECT_GE(label.Height(), metrics.height());
  }
  // Without auto-size the label keeps the size it has.
  label.setAutoSize(false);
  const int width = label.Width();
  label.setCaption("9999");
  EXPECT_EQ(label.Width(), width);
}

// What a plain label with the same text, font, colours, size and alignment
// draws, next to the label under test.
QImage PlainLabelLook(QLabel* label) {
  QLabel plain(label->parentWidget());
  plain.setGeometry(label->geometry());
  plain.setTextFormat(Qt::PlainText);
  plain.setStyle(label->style());
  plain.setFont(label->font());
  plain.setPalette(label->palette());
  plain.setAutoFillBackground(label->autoFillBackground());
  plain.setAlignment(label->alignment());
  plain.setWordWrap(label->wordWrap());
  plain.setEnabled(label->isEnabled());
  plain.setFrameStyle(label->frameStyle());
  plain.setText(label->text());
  return plain.grab().toImage();
}

// A label draws as a plain label would after every change of how it looks,
// each painted once before the change, so nothing drawn earlier shows.
TEST_F(ControlsTest, ALabelDrawsAsAPlainLabelAfterEveryChange) {
  auto& label = PanelWin->Label1;
  auto* widget = static_cast<QLabel*>(label.Widget());
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"first paint", [] {}},
      {"caption", [&] { label.setCaption("ユウ 9999"); }},
      {"the first caption again, drawn before", [&] { label.setCaption("label"); }},
      {"the caption once more", [&] { label.setCaption("ユウ 9999"); }},
      {"fore colour", [&] { label.setForeColor(QColor(255, 255, 0)); }},
      {"back colour", [&] { label.setBackColor(QColor(0, 0, 128)); }},
      {"font", [&] { label.setFont({"ＭＳ Ｐゴシック", 12, true, false}); }},
      {"alignment", [&] { label.setAlignment(platform::Align::Right); }},
      {"size", [&] { label.Move(120, 80), widget->resize(40, 20); }},
      {"word wrap", [&] { label.setWordWrap(true), label.setCaption("ひとつ ふたつ みっつ よっつ"); }},
      {"disabled", [&] { label.setEnabled(false); }},
      {"auto-size", [&] { label.setEnabled(true), label.setAutoSize(true), label.setCaption("12345"); }},
      {"a frame", [&] { widget->setFrameStyle(QFrame::Panel | QFrame::Sunken); }},
      {"the frame's shade",
       [&] {
         QPalette shades = widget->palette();
         shades.setColor(QPalette::Dark, QColor(200, 0, 0));
         widget->setPalette(shades);
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    widget->grab();
    change();
    const QImage drawn = widget->grab().toImage();
    EXPECT_TRUE(drawn == PlainLabelLook(widget));
  }
}

// An opaque label paints every pixel of itself, from a shared drawing or
// drawn afresh: nothing that lay under it shows.
TEST_F(ControlsTest, AnOpaqueLabelCoversWhatLayUnderIt) {
  auto& label = PanelWin->Label1;
  auto* widget = static_cast<QLabel*>(label.Widget());
  label.setBackColor(QColor(0, 96, 0));
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "shared drawing" : "drawn afresh");
    platform::ShareLabelDrawings(shared);
    label.setCaption(shared ? "ユウ 12" : "ミア 34");
    QImage painted(widget->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(QColor(255, 0, 255));
    widget->render(&painted);
    EXPECT_TRUE(painted.convertToFormat(QImage::Format_RGB32) ==
                PlainLabelLook(widget).convertToFormat(QImage::Format_RGB32));
  }
  platform::ShareLabelDrawings(true);
}

// Labels showing ever new figures, as a long game does, keep no more shared
// drawings than their bound: the oldest go.
TEST_F(ControlsTest, TheLabelsSharedDrawingsStayWithinTheirBound) {
  auto& label = PanelWin->Label1;
  auto* widget = static_cast<QLabel*>(label.Widget());
  label.setBackColor(QColor(0, 0, 128));
  widget->resize(200, 40);  // 32 kB a drawing
  std::size_t most = 0;
  for (int figure = 0; figure < 80; ++figure) {
    label.setCaption("HP " + std::to_string(1000 + figure));
    widget->grab();
    most = std::max(most, platform::LabelDrawingBytes());
  }
  EXPECT_LE(most, platform::LabelDrawingsMostBytes);
  // The drawings were kept up to the bound, not dropped at once.
  EXPECT_GT(platform::LabelDrawingBytes(), platform::LabelDrawingsMostBytes / 2);
}

// A style that marks every text it draws with its own colour.
class MarkingStyle : public QCommonStyle {
 public:
  explicit MarkingStyle(QColor mark) : mark_(mark) {}
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                    const QString& text, QPalette::ColorRole role) const override {
    painter->fillRect(rect, mark_);
    QCommonStyle::drawItemText(painter, rect, flags, pal, enabled, text, role);
  }

 private:
  QColor mark_;
};

// A style gone and another made where it lay are two styles: the label draws
// as the new one would, not as the old one did.
TEST_F(ControlsTest, ALabelDrawsWithANewStyleMadeWhereAnOldOneLay) {
  auto* widget = static_cast<QLabel*>(PanelWin->Label1.Widget());
  alignas(MarkingStyle) unsigned char place[sizeof(MarkingStyle)];
  auto* red = new (place) MarkingStyle(QColor(255, 0, 0));
  widget->setStyle(red);
  widget->grab();
  widget->setStyle(nullptr);
  widget->grab();
  red->~MarkingStyle();
  auto* blue = new (place) MarkingStyle(QColor(0, 0, 255));
  widget->setStyle(blue);
  const QImage drawn = widget->grab().toImage();
  EXPECT_TRUE(drawn == PlainLabelLook(widget));
  widget->setStyle(nullptr);
  blue->~MarkingStyle();
}

// The tabs keep their places when another becomes current; after every
// switch, and after a caption changes, the bar looks as a plain tab bar laid
// out afresh, and only the current tab's page shows.
TEST_F(ControlsTest, ATabSwitchShowsItsPageAndTheTabsWhereAFreshLayoutPutsThem) {
  // As wide as the battle's, so that the captions fit without scrolling.
  platform::TabControl tabs{*PanelWin, 0, 0, 281, 99, 2};
  auto* bar = tabs.Widget()->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  tabs.setTabCaption(0, "ユウ");
  tabs.setTabCaption(1, "ミアリーナ");
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"to the second tab", [&] { tabs.setTab(1); }},
      {"back to the first", [&] { tabs.setTab(0); }},
      {"by the player's click", [&] { tabs.ClickTab(1); }},
      {"a caption wider than half the bar", [&] { tabs.setTabCaption(1, "ミアリーナ・ロングネーム・ロング"); }},
      {"back again", [&] { tabs.setTab(0); }},
      {"and on", [&] { tabs.setTab(1); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step();
    QTabBar fresh(tabs.Widget());
    fresh.setExpanding(true);
    fresh.setDrawBase(true);
    for (int i = 0; i < tabs.Tabs(); ++i) fresh.addTab(QString::fromStdString(tabs.TabCaption(i)));
    fresh.setCurrentIndex(tabs.Tab());
    fresh.setGeometry(bar->geometry());
    fresh.show();
    for (int i = 0; i < tabs.Tabs(); ++i) EXPECT_EQ(bar->tabRect(i), fresh.tabRect(i)) << "tab " << i;
    EXPECT_EQ(bar->currentIndex(), tabs.Tab());
    EXPECT_TRUE(bar->grab().toImage() == fresh.grab().toImage());
    for (int page = 0; page < tabs.Tabs(); ++page)
      EXPECT_EQ(tabs.Page(page).ContainerWidget()->isVisible(), page == tabs.Tab()) << "page " << page;
  }
}

TEST_F(ControlsTest, AControlShownLiesOverTheControlsItOverlaps) {
  auto& p = *PanelWin;
  p.List2.setVisible(false);
  p.List2.setVisible(true);
  // A point inside both the list and the tab control created after it.
  const QPoint overlap = p.List2.Widget()->mapTo(p.Window(), QPoint(60, 50));
  QWidget* top = p.Window()->childAt(overlap);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top == p.List2.Widget() || p.List2.Widget()->isAncestorOf(top));
}

// A move lands where it says, seen by a move event and a repaint of both
// places; a move to where the control stands changes nothing on screen.
TEST_F(ControlsTest, AControlMovedLandsThereAndAMoveInPlaceRepaintsNothing) {
  auto& p = *PanelWin;
  p.Show();
  struct Case {
    const char* what;
    platform::Control& control;
  };
  const Case cases[] = {{"a label", p.Label1}, {"a picture box", p.Picture1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* w = c.control.Widget();
    const QPoint home = w->pos();
    int moves = 0;
    QRegion painted;
    struct Log : QObject {
      std::function<bool(QObject*, QEvent*)> f;
      bool eventFilter(QObject* o, QEvent* e) override { return f(o, e); }
    } log;
    log.f = [&](QObject* o, QEvent* e) {
      if (o == w && e->type() == QEvent::Move) ++moves;
      if (o == w->parentWidget() && e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
      return false;
    };
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    w->installEventFilter(&log);
    w->parentWidget()->installEventFilter(&log);
    c.control.Move(home.x(), home.y());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(painted.isEmpty());
    c.control.Move(home.x() + 5, home.y() + 3);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(c.control.Left(), home.x() + 5);
    EXPECT_EQ(c.control.Top(), home.y() + 3);
    EXPECT_TRUE(painted.contains(QPoint(home.x(), home.y() + 1)));
    w->removeEventFilter(&log);
    w->parentWidget()->removeEventFilter(&log);
    c.control.Move(home.x(), home.y());
  }
}

}  // namespace
