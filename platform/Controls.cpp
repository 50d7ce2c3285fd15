#include "platform/Controls.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>

#include "platform/Dispatch.h"

namespace platform {

// ---- Control

Control::Control(QWidget* widget, Container& parent, int x, int y, int w, int h) : widget_(widget) {
  widget_->setParent(parent.ContainerWidget());
  widget_->setGeometry(x, y, w, h);
  widget_->setFont(MakeFont(font_));
  widget_->show();
}

Control::~Control() = default;  // the widget belongs to its parent widget

void Control::setVisible(bool on) {
  visible_ = on;
  widget_->setHidden(!on);
}

void Control::setEnabled(bool on) {
  enabled_ = on;
  widget_->setEnabled(on);
}

void Control::Move(int x, int y) { widget_->move(x, y); }
int Control::Left() const { return widget_->x(); }
int Control::Top() const { return widget_->y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }

void Control::setFont(const FontSpec& spec) {
  font_ = spec;
  widget_->setFont(MakeFont(spec));
}

bool Control::Reachable() const {
  QWidget* window = widget_->window();
  return window->isVisible() && widget_->isVisibleTo(window) && widget_->isEnabled();
}

// ---- Label

Label::Label(Container& parent, int x, int y, int w, int h, const std::string& caption)
    : Control(new QLabel(), parent, x, y, w, h), label_(static_cast<QLabel*>(widget_)) {
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setTextFormat(Qt::PlainText);
  setCaption(caption);
  Repaint();
}

void Label::setCaption(const std::string& text) {
  caption_ = text;
  label_->setText(QString::fromStdString(text));
}

void Label::setForeColor(QColor c) {
  fore_ = c;
  Repaint();
}

void Label::setBackColor(QColor c) {
  back_ = c;
  Repaint();
}

void Label::setTransparent(bool on) {
  transparent_ = on;
  Repaint();
}

void Label::setAlignment(Align a) {
  Qt::Alignment h = a == Align::Left ? Qt::AlignLeft : a == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
  label_->setAlignment(h | Qt::AlignTop);
}

void Label::setWordWrap(bool on) { label_->setWordWrap(on); }

void Label::Repaint() {
  QPalette pal = label_->palette();
  pal.setColor(QPalette::WindowText, fore_);
  pal.setColor(QPalette::Window, back_);
  label_->setPalette(pal);
  label_->setAutoFillBackground(!transparent_);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents, transparent_);
}

// ---- CommandButton

CommandButton::CommandButton(Container& parent, int x, int y, int w, int h, const std::string& caption)
    : Control(new QPushButton(), parent, x, y, w, h), button_(static_cast<QPushButton*>(widget_)) {
  button_->setAutoDefault(false);
  setCaption(caption);
  QObject::connect(button_, &QPushButton::clicked, [this] {
    if (Click) Dispatch(Click);
  });
}

void CommandButton::setCaption(const std::string& text) {
  caption_ = text;
  ShowCaption();
}

void CommandButton::setWordWrap(bool on) {
  wrap_ = on;
  ShowCaption();
}

void CommandButton::ShowCaption() {
  QString text = QString::fromStdString(caption_);
  if (wrap_) {
    // Greedy wrapping at runs of blanks (half- or full-width), each line
    // as full as the button's width allows.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("[ \\x{3000}]+")), Qt::SkipEmptyParts);
    QFontMetrics metrics(button_->font());
    const int room = button_->width() - 8;
    QStringList lines;
    for (const QString& word : words) {
      if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + ' ' + word) <= room) {
        lines.back() += ' ' + word;
      } else {
        lines.push_back(word);
      }
    }
    text = lines.join('\n');
  }
  button_->setText(text);
}

void CommandButton::setDefault(bool on) {
  button_->setDefault(on);
  if (Form* form = Form::FromWidget(button_)) form->SetDefaultButton(on ? this : nullptr);
}

void CommandButton::setCancel(bool on) {
  if (Form* form = Form::FromWidget(button_)) form->SetCancelButton(on ? this : nullptr);
}

bool CommandButton::Press() {
  if (!Reachable()) return false;
  Form::ActivateByClick(Form::FromWidget(widget_));
  if (Click) Dispatch(Click);
  return true;
}

// ---- TextBox

TextBox::TextBox(Container& parent, int x, int y, int w, int h)
    : Control(new QLineEdit(), parent, x, y, w, h), edit_(static_cast<QLineEdit*>(widget_)) {}

void TextBox::setText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }

std::string TextBox::Text() const { return edit_->text().toStdString(); }

// ---- ListBox

namespace {
// Lines too long for a list are cut at its edge: no sideways scrolling and
// no ellipsis.
void CutLongLines(QListWidget* list) {
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideNone);
}
}  // namespace

ListBox::ListBox(Container& parent, int x, int y, int w, int h)
    : Control(new QListWidget(), parent, x, y, w, h), list_(static_cast<QListWidget*>(widget_)) {
  CutLongLines(list_);
  QObject::connect(list_, &QListWidget::itemPressed, [this](QListWidgetItem* item) {
    if (!filling_) Select(list_->row(item), true);
  });
}

void ListBox::AddItem(const std::string& text) {
  filling_ = true;
  list_->addItem(QString::fromStdString(text));
  filling_ = false;
}

void ListBox::Clear() {
  filling_ = true;
  list_->clear();
  index_ = -1;
  filling_ = false;
}

int ListBox::ListCount() const { return list_->count(); }

std::string ListBox::List(int i) const {
  if (i < 0 || i >= list_->count()) return "";
  return list_->item(i)->text().toStdString();
}

void ListBox::setList(int i, const std::string& text) {
  if (i >= 0 && i < list_->count()) list_->item(i)->setText(QString::fromStdString(text));
}

void ListBox::setListIndex(int i) {
  if (i == index_) return;
  Select(i, true);
}

bool ListBox::ClickLine(int i) {
  if (!Reachable() || i < 0 || i >= list_->count()) return false;
  Form::ActivateByClick(Form::FromWidget(widget_));
  Select(i, true);
  return true;
}

void ListBox::Select(int i, bool raise) {
  if (i < -1 || i >= list_->count()) return;
  index_ = i;
  filling_ = true;
  list_->setCurrentRow(i);
  if (i < 0) list_->clearSelection();
  filling_ = false;
  if (raise && Click) Dispatch(Click);
}

// ---- FileListBox

FileListBox::FileListBox(Container& parent, int x, int y, int w, int h)
    : Control(new QListWidget(), parent, x, y, w, h), list_(static_cast<QListWidget*>(widget_)) {
  CutLongLines(list_);
  path_ = QDir::currentPath().toStdString();
  QObject::connect(list_, &QListWidget::itemPressed, [this](QListWidgetItem* item) {
    if (filling_) return;
    index_ = list_->row(item);
    if (Click) Dispatch(Click);
  });
}

void FileListBox::setPattern(const std::string& pattern) {
  pattern_ = pattern;
  Refresh();
}

void FileListBox::setPath(const std::string& folder) {
  path_ = folder;
  Refresh();
}

void FileListBox::Refresh() {
  QDir dir(QString::fromStdString(path_));
  QStringList filters = QString::fromStdString(pattern_).split(';', Qt::SkipEmptyParts);
  auto entries = dir.entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
  filling_ = true;
  list_->clear();
  names_.clear();
  for (const QString& e : entries) {
    names_.push_back(e.toStdString());
    list_->addItem(e);
  }
  index_ = -1;
  filling_ = false;
}

int FileListBox::ListCount() const { return static_cast<int>(names_.size()); }

std::string FileListBox::List(int i) const {
  return i >= 0 && i < ListCount() ? names_[static_cast<std::size_t>(i)] : "";
}

void FileListBox::setListIndex(int i) {
  if (i < -1 || i >= ListCount() || i == index_) return;
  index_ = i;
  filling_ = true;
  list_->setCurrentRow(i);
  filling_ = false;
  if (Click) Dispatch(Click);
}

std::string FileListBox::FileName() const { return List(index_); }

bool FileListBox::ClickLine(int i) {
  if (!Reachable() || i < 0 || i >= ListCount()) return false;
  Form::ActivateByClick(Form::FromWidget(widget_));
  index_ = i;
  filling_ = true;
  list_->setCurrentRow(i);
  filling_ = false;
  if (Click) Dispatch(Click);
  return true;
}

// ---- Frame

Frame::Frame(Container& parent, int x, int y, int w, int h, const std::string& caption)
    : Control(new QGroupBox(), parent, x, y, w, h), box_(static_cast<QGroupBox*>(widget_)) {
  setCaption(caption);
}

void Frame::setCaption(const std::string& text) { box_->setTitle(QString::fromStdString(text)); }

void Frame::setForeColor(QColor c) {
  QPalette pal = box_->palette();
  pal.setColor(QPalette::WindowText, c);
  box_->setPalette(pal);
}

QWidget* Frame::ContainerWidget() { return box_; }

// ---- TabControl

TabControl::TabControl(Container& parent, int x, int y, int w, int h, int tabs)
    : Control(new QWidget(), parent, x, y, w, h) {
  for (int i = 0; i < tabs; ++i) {
    auto* page = new QWidget(widget_);
    page->setGeometry(0, 0, w, h);
    page->setHidden(i != 0);
    pages_.push_back(std::make_unique<PageContainer>(page));
  }
  bar_ = new QTabBar(widget_);
  bar_->setExpanding(true);
  bar_->setDrawBase(true);
  for (int i = 0; i < tabs; ++i) bar_->addTab(QString());
  bar_->setGeometry(0, 0, w, bar_->sizeHint().height());
  bar_->raise();
  QObject::connect(bar_, &QTabBar::currentChanged, [this](int i) {
    if (changing_) return;
    Dispatch([this, i] { setTab(i); });
  });
}

void TabControl::setTab(int i) {
  if (i < 0 || i >= Tabs() || i == current_) return;
  int previous = current_;
  current_ = i;
  changing_ = true;
  bar_->setCurrentIndex(i);
  changing_ = false;
  for (int k = 0; k < Tabs(); ++k) pages_[static_cast<std::size_t>(k)]->ContainerWidget()->setHidden(k != i);
  bar_->raise();
  if (Click) Dispatch([this, previous] { Click(previous); });
}

void TabControl::setTabEnabled(int i, bool on) {
  if (i < 0 || i >= Tabs()) return;
  // Qt moves the selection off a tab it disables; the game's current tab
  // stays where the game put it.
  changing_ = true;
  bar_->setTabEnabled(i, on);
  if (bar_->currentIndex() != current_) bar_->setCurrentIndex(current_);
  changing_ = false;
}

bool TabControl::TabEnabled(int i) const { return i >= 0 && i < Tabs() && bar_->isTabEnabled(i); }

void TabControl::setTabCaption(int i, const std::string& text) {
  if (i >= 0 && i < Tabs()) bar_->setTabText(i, QString::fromStdString(text));
}

std::string TabControl::TabCaption(int i) const {
  return i >= 0 && i < Tabs() ? bar_->tabText(i).toStdString() : "";
}

Container& TabControl::Page(int i) { return *pages_.at(static_cast<std::size_t>(i)); }

bool TabControl::ClickTab(int i) {
  if (!Reachable() || !TabEnabled(i)) return false;
  Form::ActivateByClick(Form::FromWidget(widget_));
  setTab(i);
  return true;
}

// ---- Slider

Slider::Slider(Container& parent, int x, int y, int w, int h, int min, int max, int value)
    : Control(new QSlider(Qt::Horizontal), parent, x, y, w, h), slider_(static_cast<QSlider*>(widget_)) {
  slider_->setRange(min, max);
  slider_->setValue(value);
  slider_->setTickPosition(QSlider::TicksBelow);
  QObject::connect(slider_, &QSlider::valueChanged, [this](int) {
    if (Change) Dispatch(Change);
  });
}

int Slider::Value() const { return slider_->value(); }
void Slider::setValue(int v) { slider_->setValue(v); }
int Slider::Min() const { return slider_->minimum(); }
int Slider::Max() const { return slider_->maximum(); }

void Slider::setSteps(int small, int large, int ticks) {
  slider_->setSingleStep(small);
  slider_->setPageStep(large);
  slider_->setTickInterval(ticks);
}

// ---- Menu

Menu::Menu(Form& form, const std::string& caption) : form_(&form), caption_(caption) {
  menu_ = form.MenuBar()->addMenu(QString::fromStdString(caption));
  action_ = menu_->menuAction();
  form.LayOutMenuBar();
  QObject::connect(menu_, &QMenu::aboutToShow, [this] {
    if (Click) Dispatch(Click);
  });
}

Menu::Menu(Menu& parent, const std::string& caption) : parent_(&parent), form_(parent.form_), caption_(caption) {
  if (IsSeparator()) {
    action_ = parent.menu_->addSeparator();
  } else {
    action_ = parent.menu_->addAction(QString::fromStdString(caption));
    QObject::connect(action_, &QAction::triggered, [this] {
      if (Click) Dispatch(Click);
    });
  }
}

Menu::~Menu() = default;  // the actions belong to the window's menu bar

void Menu::setEnabled(bool on) {
  enabled_ = on;
  action_->setEnabled(on);
}

void Menu::setVisible(bool on) {
  visible_ = on;
  action_->setVisible(on);
}

void Menu::setCaption(const std::string& text) {
  caption_ = text;
  action_->setText(QString::fromStdString(text));
}

bool Menu::Open() {
  if (parent_ || !enabled_ || !visible_ || !form_->Visible()) return false;
  Form::ActivateByClick(form_);
  if (Click) Dispatch(Click);
  return true;
}

bool Menu::Choose() {
  if (!parent_ || IsSeparator() || !enabled_ || !visible_) return false;
  if (!parent_->Open()) return false;
  if (Click) Dispatch(Click);
  return true;
}

}  // namespace platform
