#pragma once
// The controls the game's windows are built from. Each wraps a Qt widget and
// offers the properties and events the game uses; events run through
// Dispatch. Positions and sizes are pixels inside the container.
#include <QColor>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Form.h"

class QLabel;
class QPushButton;
class QListWidget;
class QLineEdit;
class QGroupBox;
class QTabBar;
class QSlider;
class QMenu;
class QAction;

namespace platform {

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void setVisible(bool on);
  bool Visible() const { return visible_; }
  void setEnabled(bool on);
  bool Enabled() const { return enabled_; }
  void Move(int x, int y);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void setFont(const FontSpec& spec);
  const FontSpec& Font() const { return font_; }
  QWidget* Widget() { return widget_; }

  // Whether a click on it would reach it: visible and enabled, up to its window.
  bool Reachable() const;

 protected:
  Control(QWidget* widget, Container& parent, int x, int y, int w, int h);
  virtual void FontChanged() {}
  // Called just before a hidden control shows again.
  virtual void Showing() {}
  // Shows or hides the widget as setVisible asks.
  virtual void ShowWidget(bool on);
  QWidget* widget_;
  bool visible_ = true;
  bool enabled_ = true;
  FontSpec font_;
};

// A numbered group of controls of one kind: Label5(0) .. Label5(3).
template <class C>
class ControlArray {
 public:
  template <class... Args>
  C& Add(Args&&... args) {
    items_.push_back(std::make_unique<C>(std::forward<Args>(args)...));
    return *items_.back();
  }
  C& operator[](std::size_t i) { return *items_.at(i); }
  const C& operator[](std::size_t i) const { return *items_.at(i); }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<std::unique_ptr<C>> items_;
};

enum class Align { Left, Right, Center };

class Label : public Control {
 public:
  Label(Container& parent, int x, int y, int w, int h, const std::string& caption = "");
  void setCaption(const std::string& text);
  const std::string& Caption() const { return caption_; }
  void setForeColor(QColor c);
  QColor ForeColor() const { return fore_; }
  void setBackColor(QColor c);
  void setTransparent(bool on);
  void setAlignment(Align a);
  void setWordWrap(bool on);
  // Sized to its caption: every change of the caption or the font makes the
  // label as wide and as high as its text, growing and shrinking from its
  // left edge.
  void setAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }
  // The second press of a double-click raises DblClick instead of Click.
  // A transparent label lets presses through to what lies under it.
  std::function<void()> Click;
  std::function<void()> DblClick;

 private:
  void FontChanged() override;
  void ShowWidget(bool on) override;
  void Repaint();
  // Whether the widget fills itself and takes presses: never while hidden.
  void Surface();
  // Sizes an auto-sized label to its text.
  void Fit();
  QLabel* label_;
  std::string caption_;
  Qt::Alignment align_ = Qt::AlignLeft;
  bool autoSize_ = false;
  QColor fore_{0, 0, 0};
  QColor back_{192, 192, 192};
  bool transparent_ = false;
};

// Off, every label draws itself afresh on every paint (tests compare the
// shared drawings with that).
void ShareLabelDrawings(bool on);
// The bytes of pixels the shared drawings hold, and the most they may hold.
std::size_t LabelDrawingBytes();
inline constexpr std::size_t LabelDrawingsMostBytes = std::size_t{1} << 20;

class CommandButton : public Control {
 public:
  CommandButton(Container& parent, int x, int y, int w, int h, const std::string& caption = "");
  void setCaption(const std::string& text);
  const std::string& Caption() const { return caption_; }
  // A caption too wide for the button wraps at its blanks onto more lines.
  void setWordWrap(bool on);
  // Enter presses the window's default button, Esc its cancel button.
  void setDefault(bool on);
  void setCancel(bool on);
  std::function<void()> Click;
  // Presses the button as the player would: only when it is reachable.
  bool Press();

 private:
  void ShowCaption();
  QPushButton* button_;
  std::string caption_;
  bool wrap_ = false;
};

class TextBox : public Control {
 public:
  TextBox(Container& parent, int x, int y, int w, int h);
  void setText(const std::string& text);
  std::string Text() const;

 private:
  QLineEdit* edit_;
};

class ListBox : public Control {
 public:
  ListBox(Container& parent, int x, int y, int w, int h);
  void AddItem(const std::string& text);
  void Clear();
  int ListCount() const;
  std::string List(int i) const;
  void setList(int i, const std::string& text);
  // -1 when no line is selected; always the highlighted line. Setting it
  // selects the line and raises Click, as the player's click does.
  int ListIndex() const { return index_; }
  void setListIndex(int i);
  // Every change of the selection by the player (a press, a drag, the arrow,
  // Home/End and page keys) raises Click once, and so does a press on the
  // line already selected; the second press of a double-click raises
  // DblClick instead.
  std::function<void()> Click;
  std::function<void()> DblClick;
  // A click on line i as the player makes it.
  bool ClickLine(int i);

 private:
  void Select(int i, bool raise);
  void Showing() override { Settle(); }
  // Empties the list widget of a clear left for later.
  void Settle();
  QListWidget* list_;
  int index_ = -1;
  // Cleared while hidden; the list widget still holds the old lines.
  bool clearPending_ = false;
};

// A list of the file names in a folder that match a pattern such as "*.sav".
class FileListBox : public Control {
 public:
  FileListBox(Container& parent, int x, int y, int w, int h);
  void setPattern(const std::string& pattern);
  void setPath(const std::string& folder);
  const std::string& Path() const { return path_; }
  void Refresh();
  int ListCount() const;
  std::string List(int i) const;
  int ListIndex() const { return index_; }
  // The selected file name, "" when none.
  std::string FileName() const;
  // Raised as a ListBox's are.
  std::function<void()> Click;
  std::function<void()> DblClick;
  bool ClickLine(int i);

 private:
  QListWidget* list_;
  std::string pattern_ = "*.*";
  std::string path_;
  std::vector<std::string> names_;
  int index_ = -1;
};

class Frame : public Control, public Container {
 public:
  Frame(Container& parent, int x, int y, int w, int h, const std::string& caption = "");
  void setCaption(const std::string& text);
  // The caption's colour.
  void setForeColor(QColor c);
  QWidget* ContainerWidget() override;

 private:
  QGroupBox* box_;
};

// A tabbed control: each tab is a container; only the current tab's
// controls show. Click runs on every change of the current tab, by the
// player or by the program.
class TabControl : public Control {
 public:
  TabControl(Container& parent, int x, int y, int w, int h, int tabs);
  int Tab() const { return current_; }
  void setTab(int i);
  void setTabEnabled(int i, bool on);
  bool TabEnabled(int i) const;
  void setTabCaption(int i, const std::string& text);
  std::string TabCaption(int i) const;
  Container& Page(int i);
  int Tabs() const { return static_cast<int>(pages_.size()); }
  std::function<void(int previousTab)> Click;
  // The player's click on tab i: only an enabled tab can be chosen.
  bool ClickTab(int i);
  // From now on the pages swap in place: each stays a shown widget, and the
  // pages not chosen are masked out, so that they draw nothing, cover
  // nothing and take no presses, and what is on them is not reachable nor
  // read out. A switch then goes through none of Qt's show and hide, which
  // under X asks the server where the pointer is. Only for pages holding no
  // control that takes the keyboard focus (a masked-out one still would):
  // with one, the pages stay shown and hidden by Qt. Call once the pages'
  // controls are made.
  void SwapPagesInPlace();

 private:
  class PageContainer : public Container {
   public:
    explicit PageContainer(QWidget* w) : widget_(w) {}
    QWidget* ContainerWidget() override { return widget_; }

   private:
    QWidget* widget_;
  };
  void SwapPages(QWidget* from, QWidget* to, bool showFirst);
  QTabBar* bar_;
  std::vector<std::unique_ptr<PageContainer>> pages_;
  int current_ = 0;
  bool changing_ = false;
  bool inPlace_ = false;
};

class Slider : public Control {
 public:
  Slider(Container& parent, int x, int y, int w, int h, int min, int max, int value);
  int Value() const;
  void setValue(int v);
  int Min() const;
  int Max() const;
  // Steps of the arrow keys and of the page keys, and a tick mark every
  // `ticks` values.
  void setSteps(int small, int large, int ticks);
  std::function<void()> Change;

 private:
  QSlider* slider_;
};

// A menu item. Top-level items open their menu; a switched-off top-level
// item makes its whole menu unavailable. Opening a top-level menu raises its
// Click, as choosing an item raises the item's.
class Menu {
 public:
  // A top-level menu of the window's menu bar.
  Menu(Form& form, const std::string& caption);
  // An item (or a separator, caption "-") of a top-level menu.
  Menu(Menu& parent, const std::string& caption);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  void setEnabled(bool on);
  bool Enabled() const { return enabled_; }
  void setVisible(bool on);
  bool Visible() const { return visible_; }
  void setCaption(const std::string& text);
  const std::string& Caption() const { return caption_; }
  bool IsSeparator() const { return caption_ == "-"; }
  std::function<void()> Click;
  // Chooses the item as the player would: the menu's opening click first,
  // then the item's, and only when both it and its menu are switched on.
  bool Choose();
  // Opens a top-level menu as the player would.
  bool Open();

 private:
  Menu* parent_ = nullptr;
  Form* form_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* action_ = nullptr;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
};

}  // namespace platform
