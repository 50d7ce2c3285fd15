/*
 * Exercises platform::Form windows and their controls through global FormRef objects, which load
 * their form on first access. Form handlers append to the shared events or keys logs, and each
 * test compares the log against the exact order of load, activate and unload calls. The tests
 * cover the activation chain between windows, a modal driver, and list and tab clicks. They also
 * cover key filtering by window, word-wrapped captions and a text box that refuses characters with
 * no Shift-JIS form.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <new>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "tests/support/GameTest.h"

namespace {

// Shared by every form in this file; FormTest::SetUp clears it so each test sees only its own
// events.
std::vector<std::string> events;

class Alpha : public platform::Form {
 public:
  Alpha() : platform::Form("Alpha", 200, 100) {}
  void Form_Load() override { events.push_back("Alpha.Load"); }
  void Form_Activate() override { events.push_back("Alpha.Activate"); }
  void Form_Unload() override { events.push_back("Alpha.Unload"); }
  platform::Label Label1{*this, 8, 8, 100, 17, "design"};
  platform::CommandButton Command1{*this, 8, 40, 80, 25, "OK"};
};
// Member access through -> loads the form and runs Form_Load, while Loaded() only reports the
// state and does not load.
platform::FormRef<Alpha> AlphaWin;

class Beta : public platform::Form {
 public:
  Beta() : platform::Form("Beta", 200, 100) {}
  void Form_Load() override { events.push_back("Beta.Load"); }
  void Form_Activate() override { events.push_back("Beta.Activate"); }
  void Form_Unload() override {
    events.push_back("Beta.Unload");
    // Hiding inside the handler is what hands activation back to the previously active window,
    // giving the "Alpha.Activate" that follows "Beta.Unload".
    Hide();
  }
  platform::ListBox List1{*this, 8, 8, 100, 60};
  platform::TabControl SSTab1{*this, 110, 8, 80, 80, 2};
};
platform::FormRef<Beta> BetaWin;

class FormTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    events.clear();
  }
};

TEST_F(FormTest, TouchingAControlLoadsTheWindowHiddenOnce) {
  EXPECT_FALSE(AlphaWin.Loaded());
  // This read already goes through ->, so the form is loaded here, hidden, and with the caption
  // given to the Label at construction.
  EXPECT_EQ(AlphaWin->Label1.Caption(), "design");
  AlphaWin->Label1.setCaption("changed");
  EXPECT_TRUE(AlphaWin.Loaded());
  EXPECT_FALSE(AlphaWin->Visible());
  EXPECT_EQ(events, (std::vector<std::string>{"Alpha.Load"}));
}

TEST_F(FormTest, UnloadRunsItsHandlerAndTheNextTouchLoadsDesignValues) {
  AlphaWin->Label1.setCaption("changed");
  AlphaWin->Show();
  AlphaWin.Unload();
  EXPECT_FALSE(AlphaWin.Loaded());
  // The unloaded form is rebuilt on this access, so Load runs a second time and the caption is
  // back to its design value.
  EXPECT_EQ(AlphaWin->Label1.Caption(), "design");
  EXPECT_EQ(events, (std::vector<std::string>{"Alpha.Load", "Alpha.Activate", "Alpha.Unload", "Alpha.Load"}));
}

TEST_F(FormTest, TheWindowActiveBeforeComesBackWhenTheActiveOneHidesOrUnloads) {
  AlphaWin->Show();
  BetaWin->Show();
  BetaWin->Hide();
  BetaWin->Show();
  BetaWin.Unload();
  // Traced: showing Alpha activates it, then showing Beta activates Beta. Hiding Beta reactivates
  // Alpha, and showing Beta again activates it without a second Load. Unloading Beta runs its
  // handler and then reactivates Alpha.
  EXPECT_EQ(events, (std::vector<std::string>{"Alpha.Load", "Alpha.Activate", "Beta.Load", "Beta.Activate",
                                              "Alpha.Activate", "Beta.Activate", "Beta.Unload",
                                              "Alpha.Activate"}));
  EXPECT_TRUE(AlphaWin->IsActive());
}

TEST_F(FormTest, ShowingTheActiveWindowAgainRaisesNoActivation) {
  AlphaWin->Show();
  AlphaWin->Show();
  EXPECT_EQ(events, (std::vector<std::string>{"Alpha.Load", "Alpha.Activate"}));
}

TEST_F(FormTest, HidingAWindowThatIsNotActiveActivatesNothing) {
  AlphaWin->Show();
  BetaWin->Show();
  events.clear();
  AlphaWin->Hide();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(BetaWin->IsActive());
}

TEST_F(FormTest, AClickIntoAnotherVisibleWindowActivatesIt) {
  AlphaWin->Show();
  BetaWin->Show();
  int clicks = 0;
  AlphaWin->Command1.Click = [&] { ++clicks; };
  events.clear();
  // Beta is active, so the press first activates Alpha and only then runs Click; Press returns
  // whether the click happened.
  EXPECT_TRUE(AlphaWin->Command1.Press());
  EXPECT_EQ(events, (std::vector<std::string>{"Alpha.Activate"}));
  EXPECT_EQ(clicks, 1);
  // A hidden or disabled button cannot be pressed.
  AlphaWin->Command1.setEnabled(false);
  EXPECT_FALSE(AlphaWin->Command1.Press());
  AlphaWin->Command1.setEnabled(true);
  AlphaWin->Command1.setVisible(false);
  EXPECT_FALSE(AlphaWin->Command1.Press());
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, AModalWindowIsDrivenToItsEndBeforeShowModalReturns) {
  // ShowModal hands the form to this driver instead of waiting for the player. Because the driver
  // unloads the form at once, ShowModal returns only after Beta.Unload and Alpha's reactivation.
  platform::Form::SetModalDriver([](platform::Form& f) {
    events.push_back("driver");
    f.Unload();
  });
  AlphaWin->Show();
  BetaWin->ShowModal();
  events.push_back("returned");
  EXPECT_EQ(events, (std::vector<std::string>{"Alpha.Load", "Alpha.Activate", "Beta.Load", "Beta.Activate",
                                              "driver", "Beta.Unload", "Alpha.Activate", "returned"}));
}

TEST_F(FormTest, ListIndexRaisesClickAndClearLeavesNoLineSelected) {
  int clicks = 0;
  BetaWin->List1.Click = [&] { ++clicks; };
  BetaWin->List1.AddItem("キャンセル");
  BetaWin->List1.AddItem("炎舞剣");
  // A new list has no selected line, which is shown as -1.
  EXPECT_EQ(BetaWin->List1.ListIndex(), -1);
  BetaWin->List1.setListIndex(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(BetaWin->List1.List(BetaWin->List1.ListIndex()), "炎舞剣");
  // Clear resets the index to -1 without raising Click, so the count stays at 1.
  BetaWin->List1.Clear();
  EXPECT_EQ(BetaWin->List1.ListIndex(), -1);
  EXPECT_EQ(BetaWin->List1.ListCount(), 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, TabClickRunsOnEveryChangeByCodeOrPlayerButNotOnDisabledTabs) {
  std::vector<int> previous;
  // Click receives the tab that was current before the change.
  BetaWin->SSTab1.Click = [&](int p) { previous.push_back(p); };
  BetaWin->Show();
  BetaWin->SSTab1.setTab(1);
  BetaWin->SSTab1.setTab(1);  // no change, no click
  EXPECT_TRUE(BetaWin->SSTab1.ClickTab(0));
  BetaWin->SSTab1.setTabEnabled(1, false);
  EXPECT_FALSE(BetaWin->SSTab1.ClickTab(1));
  // Traced: setTab(1) from tab 0 logs 0, and the repeated setTab(1) logs nothing. ClickTab(0) logs
  // 1, and ClickTab on the disabled tab 1 returns false and logs nothing.
  EXPECT_EQ(previous, (std::vector<int>{0, 1}));
  EXPECT_EQ(BetaWin->SSTab1.Tab(), 0);
}

}  // namespace

namespace {

// Each entry is a platform key code with true for down and false for up.
std::vector<std::pair<int, bool>> keys;

class Keyed : public platform::Form {
 public:
  Keyed() : platform::Form("Keyed", 200, 100) {}
  void Form_KeyDown(int code, int) override { keys.push_back({code, true}); }
  void Form_KeyUp(int code, int) override { keys.push_back({code, false}); }
  platform::TextBox Text1{*this, 8, 8, 100, 18};
};
platform::FormRef<Keyed> KeyedWin;

class KeyTest : public GameTest {};

TEST_F(KeyTest, TheWindowSeesArrowKeysFirstAndIgnoresAutoRepeat) {
  keys.clear();
  KeyedWin->Show();
  // Events are sent to the QWindow behind the form's widget, not to the text box.
  QWindow* target = KeyedWin->Window()->windowHandle();
  ASSERT_NE(target, nullptr);
  auto send = [&](QEvent::Type type, int key, bool repeat) {
    QKeyEvent ev(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(target, &ev);
  };
  send(QEvent::KeyPress, Qt::Key_Up, false);
  // A held key: the window system repeats press/release pairs.
  send(QEvent::KeyRelease, Qt::Key_Up, true);
  send(QEvent::KeyPress, Qt::Key_Up, true);
  send(QEvent::KeyPress, Qt::Key_Left, false);
  send(QEvent::KeyRelease, Qt::Key_Up, false);
  send(QEvent::KeyRelease, Qt::Key_Left, false);
  // Both events flagged as repeats are dropped, so only the first Up press and the two real
  // releases get through.
  EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{platform::KeyUp, true},
                                                     {platform::KeyLeft, true},
                                                     {platform::KeyUp, false},
                                                     {platform::KeyLeft, false}}));
}

// A window system window that counts the key presses that reach it.
class KeySink : public QWindow {
 public:
  int presses = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) ++presses;
    return QWindow::event(e);
  }
};

// A key held down in a window that has gone does not belong to a new window
// made where the old one lay: its repeats are held back from the new one.
TEST_F(KeyTest, AKeyHeldInAWindowThatWentIsNotTheNextWindowsAtTheSameAddress) {
  // Loading the form without showing it is enough to install the filter.
  KeyedWin.Get();  // the game's first window puts the key filter in place
  // Raw storage lets placement new build the second KeySink at exactly the address of the first.
  alignas(KeySink) unsigned char place[sizeof(KeySink)];
  auto press = [](QWindow* w, bool repeat) {
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(w, &ev);
  };
  auto* first = new (place) KeySink();
  press(first, false);
  press(first, true);
  EXPECT_EQ(first->presses, 2);  // the window the key went down in hears its repeats
  first->~KeySink();
  auto* second = new (place) KeySink();
  press(second, true);
  // This repeat belongs to a key that went down in the destroyed window, so it is held back.
  EXPECT_EQ(second->presses, 0);
  second->~KeySink();
}

}  // namespace

namespace {

class TabTest : public GameTest {};

TEST_F(TabTest, DisablingTheCurrentTabLeavesItCurrent) {
  std::vector<int> clicks;
  BetaWin->SSTab1.Click = [&](int p) { clicks.push_back(p); };
  // Disabling the current tab does not move the selection, and no Click is raised.
  BetaWin->SSTab1.setTabEnabled(0, false);
  BetaWin->SSTab1.setTabEnabled(1, false);
  EXPECT_EQ(BetaWin->SSTab1.Tab(), 0);
  BetaWin->SSTab1.setTab(1);  // the program may select a disabled tab
  EXPECT_EQ(BetaWin->SSTab1.Tab(), 1);
  // Only the code change from 0 to 1 logged a Click.
  EXPECT_EQ(clicks, (std::vector<int>{0}));
}

}  // namespace

namespace {

class Buttons : public platform::Form {
 public:
  Buttons() : platform::Form("Buttons", 200, 100) {}
  // The caption's two blanks are full-width ideographic spaces.
  platform::CommandButton Command1{*this, 8, 8, 65, 33, "<< すべて　　はずす"};
};
platform::FormRef<Buttons> ButtonsWin;

class ButtonTest : public GameTest {};

TEST_F(ButtonTest, AWrappedCaptionBreaksAtItsBlanksAndKeepsItsText) {
  auto& button = ButtonsWin->Command1;
  button.setWordWrap(true);
  auto* widget = static_cast<QPushButton*>(button.Widget());
  // With wrap on, the run of blanks becomes a single line break in the widget's text.
  EXPECT_EQ(widget->text().toStdString(), "<< すべて\nはずす");
  // Caption() keeps the text exactly as it was set.
  EXPECT_EQ(button.Caption(), "<< すべて　　はずす");
  button.setWordWrap(false);
  EXPECT_EQ(widget->text().toStdString(), "<< すべて　　はずす");
}

}  // namespace

namespace {

class TextBoxTest : public GameTest {};

// The saved names hold Shift-JIS bytes only: a text box takes no character
// that has no Shift-JIS form, whether typed or pasted.
TEST_F(TextBoxTest, CharactersWithoutAShiftJisFormAreRefusedTypedOrPasted) {
  struct Case {
    const char* what;
    const char* entered;
    const char* kept;
  };
  const Case cases[] = {
      {"ascii", "Tom ~\\", "Tom ~\\"},
      {"kana and kanji", "アレン王", "アレン王"},
      {"half-width katakana", "ｷｬﾝｾﾙ", "ｷｬﾝｾﾙ"},
      {"accented letters", "Zoë é", "Zo "},
      {"emoji between letters", "A\xF0\x9F\x98\x80" "B", "AB"},
      {"hangul", "한글", ""},
  };
  KeyedWin->Show();
  auto* edit = static_cast<QLineEdit*>(KeyedWin->Text1.Widget());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Typed one character at a time.
    KeyedWin->Text1.setText("");
    edit->setFocus();
    QString typed = QString::fromUtf8(c.entered);
    // Splitting by code point sends the emoji, a surrogate pair in UTF-16, as one key event rather
    // than two halves.
    for (uint cp : typed.toUcs4()) {
      QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
      QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(KeyedWin->Text1.Text(), c.kept);
    // Pasted whole.
    KeyedWin->Text1.setText("");
    // Pasting through the clipboard takes a different input path from typing, and the same filter
    // must apply to it.
    QApplication::clipboard()->setText(typed);
    edit->paste();
    EXPECT_EQ(KeyedWin->Text1.Text(), c.kept);
  }
}

}  // namespace
