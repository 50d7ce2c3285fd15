#include "platform/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCache>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QValidator>
#include <dirent.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/Dispatch.h"
#include "platform/LineSizes.h"
#include "platform/PaintRecord.h"
#include "platform/Text.h"

namespace platform {

// ---- Control

Control::Control(QWidget* widget, Container& parent, int x, int y, int w, int h) : widget_(widget) {
  widget_->setParent(parent.ContainerWidget());
  if (Form* form = Form::FromWidget(widget_)) form->Adopt(this);
  widget_->setGeometry(x, y, w, h);
  widget_->setFont(MakeFont(font_));
  widget_->show();
}

Control::~Control() = default;  // the widget belongs to its parent widget

void Control::setVisible(bool on) {
  // A control that is shown comes in front of the controls beside it, as
  // one created after them is.
  if (on && !visible_) {
    Showing();
    widget_->raise();
  }
  visible_ = on;
  ShowWidget(on);
}

void Control::ShowWidget(bool on) { widget_->setHidden(!on); }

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
  FontChanged();
}

namespace {

// A mask wholly outside a widget: nothing of it or in it is drawn, nothing
// under it is left undrawn, and no press reaches it. A tab page swapped in
// place is masked out while another page is chosen (TabControl).
const QRegion& MaskedOut() {
  static const QRegion outside(-1, -1, 1, 1);
  return outside;
}

// Whether w lies on a page masked out: shown to Qt, but not seen.
bool OnPageMaskedOut(const QWidget* w) {
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    if (p->mask() == MaskedOut()) return true;
  }
  return false;
}

}  // namespace

bool Control::Reachable() const {
  QWidget* window = widget_->window();
  // A control hidden in place, or inside a box hidden in place, takes no
  // updates (Label::ShowWidget).
  return visible_ && window->isVisible() && widget_->isVisibleTo(window) && widget_->isEnabled() &&
         widget_->updatesEnabled() && !OnPageMaskedOut(widget_);
}

// ---- Label

namespace {

bool shareLabelDrawings = true;

// A battle's labels take a few hundred kB; a game shows ever new figures,
// whose drawings would fill any more than that, and are not seen again.
QCache<QByteArray, QImage>* SharedLabelDrawings() {
  static auto* shared = new QCache<QByteArray, QImage>(LabelDrawingsMostBytes);  // bytes of pixels
  return shared;
}

// A label that hears presses only when the game listens to them; otherwise
// they go on to the control under it. A press raises Click when it is
// released over the label; the second press of a double-click raises
// DblClick instead, and its release nothing.
class ClickLabel : public QLabel {
 public:
  std::function<void()>* click = nullptr;
  std::function<void()>* dblClick = nullptr;
  // Hidden by the game while Qt still shows it (see Label::ShowWidget).
  bool hidden = false;

 protected:
  // An opaque label is drawn once into an image and copied from it until
  // something it looks like changes, so that its text is not laid out again
  // on every paint. The drawing is done by a hidden twin with the same text,
  // font, colours, size and alignment, exactly as the label would draw it.
  // Only under Fusion: any two Fusion styles draw alike, where another
  // style could draw differently from one made earlier at its address.
  //
  // An opaque label fills its own background (see Label::Repaint), so that
  // a drawing copied over the whole label is not laid over a fill first.
  void paintEvent(QPaintEvent* e) override {
    if (hidden) return;
    if (!autoFillBackground()) return PaintSeeThrough(e);
    if (!shareLabelDrawings || !IsFusion(style())) {
      {
        QPainter p(this);
        const QBrush& back = palette().brush(backgroundRole());
        for (const QRect& r : e->region()) p.fillRect(r, back);
      }
      return QLabel::paintEvent(e);
    }
    Look look{text(),      font(),   palette(), size(),       alignment(),       wordWrap(),
              isEnabled(), indent(), margin(),  frameStyle(), layoutDirection(), devicePixelRatio()};
    if (drawn_.isNull() || !(look == look_)) {
      drawn_ = Drawn(look, style());
      look_ = std::move(look);
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), drawn_);
  }
  // A see-through label draws its text over what lies under it, such as a
  // name plate that moves with a shaking battle view: its drawing is copied
  // back from a record of a paint over the same pixels, so that the text is
  // laid out once rather than on every repaint of what it lies on.
  void PaintSeeThrough(QPaintEvent* e) {
    QByteArray look;
    const QByteArray colours = shareLabelDrawings && IsFusion(style()) ? PaletteLook(palette()) : QByteArray();
    if (!colours.isEmpty()) {
      const auto add = [&look](const auto& v) { look.append(reinterpret_cast<const char*>(&v), sizeof v); };
      const QString caption = text();
      look.append("label");
      add(caption.size());
      look.append(reinterpret_cast<const char*>(caption.constData()), caption.size() * 2);
      look.append(FontKey(font()));
      look.append(colours);
      add(width());
      add(height());
      add(int(alignment()));
      add(wordWrap());
      add(isEnabled());
      add(indent());
      add(margin());
      add(frameStyle());
      add(int(layoutDirection()));
    }
    PaintRecord::Target target;
    target.device = redirected(&target.offset);
    target.shared = sharedPainter() != nullptr;
    record_.Paint(*this, *e, target, look, [this, e] { QLabel::paintEvent(e); });
  }
  bool Listening() const { return (click && *click) || (dblClick && *dblClick); }
  void mousePressEvent(QMouseEvent* e) override {
    if (!Listening()) return QLabel::mousePressEvent(e);
    doubled_ = false;
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (!Listening()) return QLabel::mouseDoubleClickEvent(e);
    doubled_ = true;
    if (e->button() == Qt::LeftButton && *dblClick) Dispatch(*dblClick);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!Listening()) return QLabel::mouseReleaseEvent(e);
    const bool doubled = std::exchange(doubled_, false);
    if (!doubled && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && *click) {
      Dispatch(*click);
    }
  }

 private:
  struct Look {
    QString text;
    QFont font;
    QPalette palette;
    QSize size;
    Qt::Alignment alignment;
    bool wordWrap;
    bool enabled;
    int indent, margin, frameStyle;
    Qt::LayoutDirection direction;
    qreal pixelRatio;
    bool operator==(const Look& o) const {
      return text == o.text && font == o.font && palette == o.palette && size == o.size &&
             alignment == o.alignment && wordWrap == o.wordWrap && enabled == o.enabled && indent == o.indent &&
             margin == o.margin && frameStyle == o.frameStyle && direction == o.direction &&
             pixelRatio == o.pixelRatio;
    }
  };
  // A new window's labels mostly look as the last window's did: labels that
  // look the same share one drawing.
  static QImage Drawn(const Look& look, QStyle* style) {
    QByteArray key;
    key.reserve(256);
    const auto add = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    add(look.text.size());
    key.append(reinterpret_cast<const char*>(look.text.constData()), look.text.size() * 2);
    key.append(FontKey(look.font));
    // The game's labels have no frame; one with a frame, drawn in more of
    // its colours, is drawn afresh.
    if ((look.frameStyle & QFrame::Shape_Mask) != QFrame::NoFrame) return Draw(look, style);
    // A plain label draws its text, etched when off, over its background.
    add(int(look.palette.currentColorGroup()));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      for (auto role : {QPalette::WindowText, QPalette::Window, QPalette::Light}) {
        const QBrush& brush = look.palette.brush(group, role);
        if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) return Draw(look, style);
        add(brush.color().rgba());
      }
    }
    add(look.size.width());
    add(look.size.height());
    add(int(look.alignment));
    add(look.wordWrap);
    add(look.enabled);
    add(look.indent);
    add(look.margin);
    add(look.frameStyle);
    add(int(look.direction));
    add(look.pixelRatio);
    QCache<QByteArray, QImage>* shared = SharedLabelDrawings();
    if (const QImage* kept = shared->object(key)) return *kept;
    QImage drawn = Draw(look, style);
    shared->insert(key, new QImage(drawn), std::max<qsizetype>(1, drawn.sizeInBytes()));
    return drawn;
  }
  // A font as part of a key; the few fonts labels use are worked out once.
  static QByteArray FontKey(const QFont& font) {
    static auto* known = new std::vector<std::pair<QFont, QByteArray>>();
    for (const auto& [f, key] : *known) {
      if (f == font && f.resolveMask() == font.resolveMask()) return key;
    }
    QByteArray key = (font.toString() + QChar(0x1f) + font.key()).toUtf8();
    const int size = static_cast<int>(key.size());
    key.prepend(reinterpret_cast<const char*>(&size), sizeof size);
    if (known->size() == 64) known->erase(known->begin());
    known->emplace_back(font, key);
    return key;
  }
  static QImage Draw(const Look& look, QStyle* style) {
    static QLabel* twin = [] {
      auto* t = new QLabel();
      t->setTextFormat(Qt::PlainText);
      t->setAutoFillBackground(true);
      t->setAttribute(Qt::WA_DontShowOnScreen);
      return t;
    }();
    // A label's own style is lent to the twin only while it draws: the
    // style may go before the next drawing.
    const bool own = style != QApplication::style();
    if (own) twin->setStyle(style);
    twin->setFont(look.font);
    twin->setPalette(look.palette);
    twin->setAlignment(look.alignment);
    twin->setWordWrap(look.wordWrap);
    twin->setEnabled(look.enabled);
    twin->setIndent(look.indent);
    twin->setMargin(look.margin);
    twin->setFrameStyle(look.frameStyle);
    twin->setLayoutDirection(look.direction);
    twin->setText(look.text);
    twin->resize(look.size);
    QImage image(look.size * look.pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(look.pixelRatio);
    twin->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    if (own) twin->setStyle(nullptr);
    // An image painted on keeps its paint engine, a kilobyte or more, for as
    // long as it lives; the drawing is kept in a copy without one.
    return image.copy();
  }
  bool doubled_ = false;
  Look look_{};
  QImage drawn_;
  PaintRecord record_;
};

// What a screen reader is told of a label: its text while it is seen,
// nothing while the game has it hidden.
class LabelReading : public QAccessibleWidget {
 public:
  explicit LabelReading(ClickLabel* label) : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}
  // Hidden by the game, or inside a box hidden in place: it takes no
  // updates. Or on a tab page not chosen, swapped in place.
  bool Unseen() const { return !label_->updatesEnabled() || OnPageMaskedOut(label_); }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Unseen()) s.invisible = true;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (Unseen()) return {};
    if (t == QAccessible::Name && label_->accessibleName().isEmpty()) return label_->text();
    return QAccessibleWidget::text(t);
  }

 private:
  ClickLabel* label_;
};

QAccessibleInterface* ReadLabel(const QString& className, QObject* object) {
  if (className != QLatin1String("QLabel")) return nullptr;
  auto* label = dynamic_cast<ClickLabel*>(object);
  return label ? new LabelReading(label) : nullptr;
}

}  // namespace

void ShareLabelDrawings(bool on) { shareLabelDrawings = on; }

std::size_t LabelDrawingBytes() { return static_cast<std::size_t>(SharedLabelDrawings()->totalCost()); }

Label::Label(Container& parent, int x, int y, int w, int h, const std::string& caption)
    : Control(new ClickLabel(), parent, x, y, w, h), label_(static_cast<QLabel*>(widget_)) {
  static_cast<ClickLabel*>(label_)->click = &Click;
  static_cast<ClickLabel*>(label_)->dblClick = &DblClick;
  // Asked before Qt's own: the factory installed last is asked first.
  [[maybe_unused]] static const bool reading = (QAccessible::installFactory(ReadLabel), true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setTextFormat(Qt::PlainText);
  setCaption(caption);
  Repaint();
}

void Label::setCaption(const std::string& text) {
  // The status panels set every caption on every refresh; most stay as they were.
  if (text == caption_) return;
  caption_ = text;
  label_->setText(QString::fromStdString(text));
  Fit();
}

void Label::FontChanged() { Fit(); }

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  // Sized to its text, the text starts at the left edge whatever the
  // alignment; otherwise a glyph reaching past its advance would be cut.
  label_->setAlignment((on ? Qt::AlignLeft : align_) | Qt::AlignTop);
  Fit();
}

void Label::Fit() {
  if (!autoSize_) return;
  const QString text = QString::fromStdString(caption_);
  QFontMetrics metrics(label_->font());
  // The width the text advances, or more where ink reaches beyond it.
  const QRect advance = metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text);
  int width = advance.width();
  int height = std::max(advance.height(), metrics.height());
  if (!text.isEmpty() && !text.contains('\n')) {
    const QRect ink = metrics.boundingRect(text);
    width = std::max(width, ink.right() + 1);
    height = std::max(height, metrics.ascent() + ink.bottom() + 1);
  }
  label_->resize(width, height);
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
  align_ = a == Align::Left ? Qt::AlignLeft : a == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
  if (!autoSize_) label_->setAlignment(align_ | Qt::AlignTop);
}

void Label::setWordWrap(bool on) { label_->setWordWrap(on); }

void Label::Repaint() {
  QPalette pal = label_->palette();
  pal.setColor(QPalette::WindowText, fore_);
  pal.setColor(QPalette::Window, back_);
  label_->setPalette(pal);
  Surface();
}

void Label::Surface() {
  const bool fills = !transparent_ && visible_;
  label_->setAutoFillBackground(fills);
  // An opaque label paints every pixel of itself: Qt need not fill it first.
  label_->setAttribute(Qt::WA_OpaquePaintEvent, fills);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents, transparent_ || !visible_);
}

// Qt's own show and hide of a widget ask the window system where the pointer
// is, to send enter and leave events (under X a round trip to the server,
// whenever the mouse was last over the window), besides much of its widget
// machinery; the battle shows and hides its numbers on every action. So a
// label stays a shown widget: while the game has it hidden it draws nothing,
// fills nothing and lets presses through to what lies under it, and each
// change repaints only its own rectangle. The frame or window holding it is
// still hidden by Qt, unless it is a picture box that hides in place too.
void Label::ShowWidget(bool on) {
  auto* label = static_cast<ClickLabel*>(label_);
  if (label->hidden == !on) return;
  label->hidden = !on;
  Surface();
  // Qt paints what lies under a label that takes no paints; one hidden
  // takes none, so that a repaint of the view it lies on sends it nothing.
  if (!on) label_->update();
  label_->setUpdatesEnabled(on);  // which repaints it when on
  if (QAccessible::isActive()) {
    QAccessibleEvent event(label_, on ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
  }
}

// ---- CommandButton

CommandButton::CommandButton(Container& parent, int x, int y, int w, int h, const std::string& caption)
    : Control(NewRecordedButton(), parent, x, y, w, h), button_(static_cast<QPushButton*>(widget_)) {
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

namespace {
// The game keeps text as Shift-JIS bytes, so a text box takes only
// characters of that code page: any other character typed or pasted is
// dropped, the rest of the entry kept. A character whose Shift-JIS form
// reads back as another ("〜" as "～") is put in as that other one, so the
// box shows the text exactly as a save will give it back.
class Cp932Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    QString kept;
    int keptBeforeCursor = 0;
    int at = 0;
    for (char32_t c : input.toUcs4()) {
      QString one = QString::fromUcs4(&c, 1);
      QString stays = QString::fromStdString(Cp932Kept(one.toStdString()));
      kept += stays;
      if (at < pos) keptBeforeCursor += stays.size();
      at += one.size();
    }
    if (kept != input) {
      input = kept;
      pos = keptBeforeCursor;
    }
    return Acceptable;
  }
};
}  // namespace

TextBox::TextBox(Container& parent, int x, int y, int w, int h)
    : Control(new QLineEdit(), parent, x, y, w, h), edit_(static_cast<QLineEdit*>(widget_)) {
  edit_->setValidator(new Cp932Validator(edit_));
}

void TextBox::setText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }

std::string TextBox::Text() const { return edit_->text().toStdString(); }

// ---- ListBox

namespace {

// The list widget of ListBox and FileListBox. Its current line is the
// selection, and the highlight always shows it: a move of the current line
// by a press, a drag, the arrow keys, Home/End or the page keys is reported
// once through `moved`; a press on the line already current through
// `pressedAgain`; the second press of a double-click on the current line
// through `doubled` (instead of a press).
class LineList : public QListWidget {
 public:
  LineList() {
    // Lines too long for a list are cut at its edge: no sideways scrolling
    // and no ellipsis.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(sizes_ = new LineSizes(this));
    QObject::connect(this, &QListWidget::currentRowChanged, [this](int row) {
      if (quiet_) return;
      Highlight(row);
      if (busy_ > 0) {
        movedInEvent_ = true;  // reported once the event is over
      } else if (moved) {
        moved(row);
      }
    });
    // Ctrl+click or Ctrl+Space could take the highlight off the current
    // line; the current line stays highlighted.
    QObject::connect(this, &QListWidget::itemSelectionChanged, [this] {
      if (!quiet_) Highlight(currentRow());
    });
  }

  // Changes made by the program report nothing.
  void SetRow(int row) {
    quiet_ = true;
    setCurrentRow(row);
    quiet_ = false;
    Highlight(row);
  }
  void ClearLines() {
    quiet_ = true;
    clear();
    // Qt keeps a hidden list's scroll through the clear, which the lines
    // filled in next would show: a list emptied starts again at its top.
    scrollToTop();
    quiet_ = false;
  }
  void AddLine(const QString& text) {
    quiet_ = true;
    addItem(text);
    quiet_ = false;
  }

  std::function<void(int)> moved;
  std::function<void()> pressedAgain;
  std::function<void()> doubled;

 protected:
  // The game hears of a move only after Qt has finished with the event, so
  // that a handler may change the list.
  void mousePressEvent(QMouseEvent* e) override {
    QListWidgetItem* item = itemAt(e->position().toPoint());
    const bool onCurrent = item && row(item) == currentRow();
    // After a reported move the list may be gone (its window unloaded).
    if (!InEvent([&] { QListWidget::mousePressEvent(e); }) && onCurrent && pressedAgain) pressedAgain();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    InEvent([&] { QListWidget::mouseMoveEvent(e); });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    InEvent([&] { QListWidget::mouseReleaseEvent(e); });
  }
  void keyPressEvent(QKeyEvent* e) override {
    InEvent([&] { QListWidget::keyPressEvent(e); });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QListWidgetItem* item = itemAt(e->position().toPoint());
    if (item && row(item) == currentRow()) {
      if (doubled) doubled();
      return;
    }
    mousePressEvent(e);  // the second press landed on another line: a press there
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::StyleChange) sizes_->Forget();
    QListWidget::changeEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    // Qt makes the first line current when a list without one takes the
    // focus, which draws a focus frame that reads as a selection; a list
    // with nothing selected shows nothing selected.
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
  }

 private:
  void Highlight(int row) {
    quiet_ = true;
    if (row < 0) {
      clearSelection();
    } else if (QListWidgetItem* it = item(row); it && (!it->isSelected() || selectedItems().size() != 1)) {
      setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    quiet_ = false;
  }
  // Runs one of Qt's input handlers; reports a move it made afterwards.
  template <class F>
  bool InEvent(F handle) {
    ++busy_;
    handle();
    const bool movedNow = --busy_ == 0 && movedInEvent_;
    if (busy_ == 0) movedInEvent_ = false;
    if (movedNow && moved) moved(currentRow());
    return movedNow;
  }
  bool quiet_ = false;
  int busy_ = 0;
  bool movedInEvent_ = false;
  LineSizes* sizes_;  // owned by the list
};

// A list box's and a file list box's index follows every move of the
// highlight, and each move, press or double-click raises the event.
void WireLines(LineList* lines, int& index, std::function<void()>& click, std::function<void()>& dblClick) {
  lines->moved = [&index, &click](int row) {
    index = row;
    if (click) Dispatch(click);
  };
  lines->pressedAgain = [&click] {
    if (click) Dispatch(click);
  };
  lines->doubled = [&dblClick] {
    if (dblClick) Dispatch(dblClick);
  };
}

}  // namespace

ListBox::ListBox(Container& parent, int x, int y, int w, int h)
    : Control(new LineList(), parent, x, y, w, h), list_(static_cast<QListWidget*>(widget_)) {
  WireLines(static_cast<LineList*>(list_), index_, Click, DblClick);
}

void ListBox::AddItem(const std::string& text) {
  Settle();
  static_cast<LineList*>(list_)->AddLine(QString::fromStdString(text));
}

void ListBox::Clear() {
  index_ = -1;
  // An empty list has nothing to clear, and Qt's reset of its model is not
  // cheap: a hidden list, such as the battle's at the end of every turn, is
  // emptied only when it is shown or filled again.
  if (list_->count() == 0 || clearPending_) return;
  if (!visible_) {
    clearPending_ = true;
    return;
  }
  static_cast<LineList*>(list_)->ClearLines();
}

void ListBox::Settle() {
  if (!clearPending_) return;
  clearPending_ = false;
  static_cast<LineList*>(list_)->ClearLines();
}

int ListBox::ListCount() const { return clearPending_ ? 0 : list_->count(); }

std::string ListBox::List(int i) const {
  if (i < 0 || i >= ListCount()) return "";
  return list_->item(i)->text().toStdString();
}

void ListBox::setList(int i, const std::string& text) {
  if (i >= 0 && i < ListCount()) list_->item(i)->setText(QString::fromStdString(text));
}

void ListBox::setListIndex(int i) {
  if (i == index_) return;
  Select(i, true);
}

bool ListBox::ClickLine(int i) {
  if (!Reachable() || i < 0 || i >= ListCount()) return false;
  Form::ActivateByClick(Form::FromWidget(widget_));
  Select(i, true);
  return true;
}

void ListBox::Select(int i, bool raise) {
  if (i < -1 || i >= ListCount()) return;
  Settle();
  index_ = i;
  static_cast<LineList*>(list_)->SetRow(i);
  if (raise && Click) Dispatch(Click);
}

// ---- FileListBox

FileListBox::FileListBox(Container& parent, int x, int y, int w, int h)
    : Control(new LineList(), parent, x, y, w, h), list_(static_cast<QListWidget*>(widget_)) {
  if (char* here = ::getcwd(nullptr, 0)) {
    path_ = here;
    std::free(here);
  }
  WireLines(static_cast<LineList*>(list_), index_, Click, DblClick);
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
  // The folder and the file names are taken as the bytes the file system
  // holds, so a folder whose name is not valid UTF-8 lists its files too.
  std::vector<std::string> patterns;
  for (std::size_t start = 0; start <= pattern_.size();) {
    std::size_t end = std::min(pattern_.find(';', start), pattern_.size());
    if (end > start) patterns.push_back(pattern_.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> entries;
  if (DIR* dir = ::opendir(path_.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      std::string name = e->d_name;
      if (name.empty() || name[0] == '.') continue;  // hidden files are not listed
      bool matches = std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
        return ::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
      });
      std::error_code ec;
      if (matches && std::filesystem::is_regular_file(path_ + "/" + name, ec)) entries.push_back(name);
    }
    ::closedir(dir);
  }
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::sort(entries.begin(), entries.end(), [&](const std::string& a, const std::string& b) {
    std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
  });
  auto* lines = static_cast<LineList*>(list_);
  lines->ClearLines();
  names_.clear();
  for (const std::string& e : entries) {
    names_.push_back(e);
    lines->AddLine(QFile::decodeName(QByteArray::fromStdString(e)));
  }
  index_ = -1;
}

int FileListBox::ListCount() const { return static_cast<int>(names_.size()); }

std::string FileListBox::List(int i) const {
  return i >= 0 && i < ListCount() ? names_[static_cast<std::size_t>(i)] : "";
}

std::string FileListBox::FileName() const { return List(index_); }

bool FileListBox::ClickLine(int i) {
  if (!Reachable() || i < 0 || i >= ListCount()) return false;
  Form::ActivateByClick(Form::FromWidget(widget_));
  index_ = i;
  static_cast<LineList*>(list_)->SetRow(i);
  if (Click) Dispatch(Click);
  return true;
}

// ---- Frame

namespace {

// A frame as the game's windows were laid out for: an etched border whose
// top line runs through the middle of the caption, so that controls placed
// from y 16 in the frame stand clear of it.
class FrameBox : public QGroupBox {
 protected:
  void paintEvent(QPaintEvent* e) override {
    const QFontMetrics metrics(font());
    const QString caption = title();
    const int lineY = caption.isEmpty() ? 0 : metrics.height() / 2;
    const int w = width(), h = height();
    // A repaint of what lies inside the frame, such as its buttons going on
    // and off, reaches neither the border nor the caption: nothing to draw.
    const QRect inside(2, lineY + 2, w - 4, h - lineY - 4);
    const bool captionAsked = !caption.isEmpty() && e->region().intersects(QRect(0, 0, w, metrics.height()));
    if (!captionAsked && inside.contains(e->rect())) return;
    QPainter p(this);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, lineY, w - 2, h - lineY - 2);
    p.setPen(QColor(255, 255, 255));
    p.drawRect(1, lineY + 1, w - 2, h - lineY - 2);
    // Laying the caption out is most of the cost; skip it when none of its
    // band is to be painted.
    if (!captionAsked) return;
    const QRect text(8, 0, metrics.horizontalAdvance(caption), metrics.height());
    p.fillRect(text.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  }
};

}  // namespace

Frame::Frame(Container& parent, int x, int y, int w, int h, const std::string& caption)
    : Control(new FrameBox(), parent, x, y, w, h), box_(static_cast<QGroupBox*>(widget_)) {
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
  bar_ = NewRecordedTabBar(widget_);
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

namespace {

// A control that draws: not hidden by Qt, nor hidden in place by the game
// (which leaves it shown with its updates off, drawing nothing).
bool Seen(const QWidget* w) { return w && !w->isWindow() && !w->isHidden() && w->updatesEnabled(); }

// The controls on a page that are seen.
std::vector<QWidget*> ShownControls(const QWidget* page) {
  std::vector<QWidget*> shown;
  for (QObject* o : page->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (Seen(w)) shown.push_back(w);
  }
  return shown;
}

// Asks at once for the repaint of a control just shown and of everything
// shown in it, each of which asked for its own in an event posted on
// showing.
void RepaintShown(QWidget* w) {
  QCoreApplication::removePostedEvents(w, QEvent::UpdateLater);
  w->update();
  for (QObject* o : w->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (Seen(c)) RepaintShown(c);
  }
}

}  // namespace

// A page paints nothing of its own and covers the whole control, so a switch
// changes the screen only where the controls of either page lie. Hidden and
// shown as they are, the pages would each have all of the control repainted:
// the window's background under it, and each control whose place the other
// page fills with a control of its own (the battle's status, laid out alike
// on both tabs) twice over.
void TabControl::SwapPages(QWidget* from, QWidget* to, bool showFirst) {
  const std::vector<QWidget*> left = ShownControls(from);
  if (inPlace_) {
    // Masked and unmasked, the pages would each have all of their place
    // repainted: Qt's updates are held off for the swap, and only the
    // places asked for below are repainted.
    const bool held = widget_->testAttribute(Qt::WA_UpdatesDisabled);
    widget_->setAttribute(Qt::WA_UpdatesDisabled, true);
    to->setAttribute(Qt::WA_UpdatesDisabled, true);
    to->clearMask();
    from->setMask(MaskedOut());
    to->setAttribute(Qt::WA_UpdatesDisabled, false);
    widget_->setAttribute(Qt::WA_UpdatesDisabled, held);
  } else {
    // The pages go and come in their order, which decides where the focus
    // goes from a control on the page hidden. Hidden with its updates off,
    // a page leaves what it covered unpainted.
    if (showFirst) to->show();
    from->setUpdatesEnabled(false);
    from->hide();
    from->setUpdatesEnabled(true);
    if (!showFirst) to->show();
    // Shown, the page asked for all of itself to be repainted: its
    // controls are asked for instead.
    QCoreApplication::removePostedEvents(to, QEvent::UpdateLater);
  }
  const std::vector<QWidget*> shown = ShownControls(to);
  for (QWidget* w : shown) RepaintShown(w);
  // Where a control of the old page lay and none of the new page lies over
  // it, what lies under the pages shows again.
  for (const QWidget* w : left) {
    const QRect r = w->geometry();
    if (std::none_of(shown.begin(), shown.end(), [&r](const QWidget* n) { return n->geometry().contains(r); }))
      widget_->update(r);
  }
}

void TabControl::setTab(int i) {
  if (i < 0 || i >= Tabs() || i == current_) return;
  int previous = current_;
  current_ = i;
  changing_ = true;
  SetCurrentTabInPlace(bar_, i);
  changing_ = false;
  SwapPages(pages_[static_cast<std::size_t>(previous)]->ContainerWidget(),
            pages_[static_cast<std::size_t>(i)]->ContainerWidget(), i < previous);
  bar_->raise();
  if (Click) Dispatch([this, previous] { Click(previous); });
}

namespace {
bool HoldsAControlTakingFocus(const QWidget* page) {
  const auto inside = page->findChildren<QWidget*>();
  return std::any_of(inside.begin(), inside.end(), [](const QWidget* w) { return w->focusPolicy() != Qt::NoFocus; });
}
}  // namespace

void TabControl::SwapPagesInPlace() {
  if (inPlace_ || std::any_of(pages_.begin(), pages_.end(),
                              [](const auto& p) { return HoldsAControlTakingFocus(p->ContainerWidget()); }))
    return;
  inPlace_ = true;
  for (int i = 0; i < Tabs(); ++i) {
    if (i == current_) continue;
    QWidget* page = pages_[static_cast<std::size_t>(i)]->ContainerWidget();
    page->setMask(MaskedOut());
    page->show();
  }
  bar_->raise();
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
