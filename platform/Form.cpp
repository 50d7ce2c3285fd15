#include "platform/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/FormDesign.h"

namespace platform {
namespace {

// Visible windows of the game, in the order they became active; the last one
// is the active window. Like the window registry it is never destroyed: the
// windows themselves go last when the program leaves through exit().
std::vector<Form*>& Stack() {
  static auto* s = new std::vector<Form*>;
  return *s;
}

std::vector<FormRefBase*>& Refs() {
  static auto* r = new std::vector<FormRefBase*>;
  return *r;
}

std::function<void(Form&)>& ModalDriver() {
  static std::function<void(Form&)> d;
  return d;
}

// Each key the player has pressed: the window that saw it go down, and when
// it last came up (0 while it is down).
// The window is held by a guarded pointer: once it goes, its keys belong to
// no window, not to one made later at the same address.
struct HeldKey {
  QPointer<QWindow> window;
  unsigned long releasedAt;
};
std::map<int, HeldKey>& KeysDown() {
  static std::map<int, HeldKey> keys;
  return keys;
}

int KeyCodeOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    default:
      if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // same codes as letters
      if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
      return 0;
  }
}

class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form* form) : form_(form) {}
  Form* form() const { return form_; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();  // the game decides what the close box does
    Form* f = form_;
    Dispatch([f] { f->Form_CloseBox(); });
  }

 private:
  Form* form_;
};

Form* FormOfWindow(QWindow* window) {
  for (Form* f : Stack())
    if (f->Window()->windowHandle() == window) return f;
  return nullptr;
}

// Sees every key and mouse press before the controls do.
class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    const auto type = ev->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
      // Every key reaches the window system's window first, once, before
      // Qt hands it to the focused control: that is where the game's window
      // sees it.
      auto* window = qobject_cast<QWindow*>(obj);
      auto* key = static_cast<QKeyEvent*>(ev);
      if (!window) return false;
      Form* form = FormOfWindow(window);
      // A key held down since before this window had the keyboard (walking
      // into a battle with an arrow down) repeats into it; those repeats
      // never reach its controls, which would move the focus or switch tabs.
      // The window system does not always mark a repeat: an unmarked release
      // and press of the same key at the same moment are one too.
      auto& down = KeysDown();
      auto it = down.find(key->key());
      const bool known = it != down.end();
      if (type == QEvent::KeyPress) {
        const bool pair = known && it->second.releasedAt != 0 && it->second.releasedAt == key->timestamp();
        if (key->isAutoRepeat() || pair) {
          if (!known || it->second.window != window) return true;
          it->second.releasedAt = 0;
          if (key->isAutoRepeat()) return false;
        } else {
          down[key->key()] = {window, 0};
        }
      } else if (key->isAutoRepeat()) {
        return !known || it->second.window != window;
      } else if (known) {
        it->second.releasedAt = key->timestamp();
      }
      if (!form) return false;
      if (type == QEvent::KeyPress) {
        int k = key->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && form->PressDefaultOrCancel(false)) return true;
        if (k == Qt::Key_Escape && form->PressDefaultOrCancel(true)) return true;
      }
      int code = KeyCodeOf(key->key());
      if (code) form->DeliverKey(code, type == QEvent::KeyPress);
      return false;
    }
    if (type == QEvent::MouseButtonPress) {
      // A press into another visible game window makes it the active one,
      // before the control under the pointer sees the press.
      if (auto* window = qobject_cast<QWindow*>(obj)) Form::ActivateByClick(FormOfWindow(window));
    }
    return false;
  }
};

// Asks the window system to put the window in front; the offscreen platform
// of tests and headless runs has no front to speak of.
void BringToFront(QWidget* w) {
  if (QGuiApplication::platformName() == "offscreen") return;
  w->raise();
  w->activateWindow();
}

void InstallInputFilter() {
  static InputFilter* filter = nullptr;
  if (!filter && QApplication::instance()) {
    filter = new InputFilter();
    QApplication::instance()->installEventFilter(filter);
  }
}

}  // namespace

Form::Form(const std::string& caption, int clientWidth, int clientHeight, Border border)
    : clientWidth_(clientWidth), clientHeight_(clientHeight) {
  InstallInputFilter();
  window_ = std::make_unique<FormWindow>(this);
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (border == Border::FixedDialog) flags |= Qt::Dialog;
  window_->setWindowFlags(flags);
  window_->setWindowTitle(QString::fromStdString(caption));
  client_ = new QWidget(window_.get());
  client_->setGeometry(0, 0, clientWidth, clientHeight);
  client_->setAutoFillBackground(true);
  window_->setFixedSize(clientWidth, clientHeight);
  setBackColor(QColor(192, 192, 192));
}

Form::~Form() {
  std::erase(Stack(), this);
  window_.reset();
}

QMenuBar* Form::MenuBar() {
  if (!menuBar_) {
    menuBar_ = new QMenuBar(window_.get());
    menuBar_->setNativeMenuBar(false);
  }
  return menuBar_;
}

void Form::LayOutMenuBar() {
  // The menu bar sits above the client area, which keeps its size.
  int h = menuBar_ ? menuBar_->sizeHint().height() : 0;
  if (menuBar_) menuBar_->setGeometry(0, 0, clientWidth_, h);
  client_->move(0, h);
  window_->setFixedSize(clientWidth_, clientHeight_ + h);
}

void Form::setCaption(const std::string& caption) { window_->setWindowTitle(QString::fromStdString(caption)); }

std::string Form::Caption() const { return window_->windowTitle().toStdString(); }

void Form::setBackColor(QColor c) {
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, c);
  client_->setPalette(pal);
}

void Form::setBorderless() {
  window_->setWindowFlags(Qt::Window | Qt::Tool | Qt::FramelessWindowHint);
}

bool Form::PressDefaultOrCancel(bool escape) {
  CommandButton* button = escape ? cancelButton_ : defaultButton_;
  return button && button->Press();
}

void Form::setIcon(const QImage& icon) { window_->setWindowIcon(QIcon(QPixmap::fromImage(icon))); }

bool Form::IsActive() const { return !Stack().empty() && Stack().back() == this; }

Form* Form::Active() { return Stack().empty() ? nullptr : Stack().back(); }

Form* Form::FromWidget(QWidget* w) {
  if (!w) return nullptr;
  auto* fw = dynamic_cast<FormWindow*>(w->window());
  return fw ? fw->form() : nullptr;
}

void Form::Show() {
  if (!visible_) {
    visible_ = true;
    if (!placed_) {
      // Centred on the screen the first time it is shown.
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        QSize size = window_->size();
        window_->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
      }
      placed_ = true;
    }
    window_->show();
  }
  BringToFront(window_.get());
  MakeActive();
}

void Form::ShowModal() {
  window_->setWindowModality(Qt::ApplicationModal);
  Show();
  if (Clock::IsManual()) {
    if (ModalDriver()) ModalDriver()(*this);
    return;
  }
  // Wait for the window to close; the form may be destroyed by then, so the
  // loop watches the window's visibility through a guarded pointer.
  QPointer<QWidget> w = window_.get();
  QEventLoop loop;
  while (w && w->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents);
  if (w) w->setWindowModality(Qt::NonModal);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  window_->hide();
  LeaveActive();
}

void Form::Unload() {
  if (unloader_) {
    auto unload = unloader_;  // the form is gone after this call
    unload();
  }
}

void Form::MakeActive() {
  auto& s = Stack();
  if (!s.empty() && s.back() == this) return;
  std::erase(s, this);
  s.push_back(this);
  Form_Activate();
}

void Form::LeaveActive() {
  auto& s = Stack();
  bool wasActive = !s.empty() && s.back() == this;
  std::erase(s, this);
  if (wasActive && !s.empty()) {
    Form* previous = s.back();
    BringToFront(previous->window_.get());
    previous->Form_Activate();
  }
}

void Form::ActivateByClick(Form* form) {
  if (!form || !form->visible_ || form->IsActive()) return;
  if (Form* active = Active(); active && active->window_->isModal()) return;
  Dispatch([form] { form->MakeActive(); });
}

void Form::DeliverKey(int keyCode, bool pressed) {
  Dispatch([this, keyCode, pressed] {
    if (pressed) {
      Form_KeyDown(keyCode, 0);
    } else {
      Form_KeyUp(keyCode, 0);
    }
  });
}

void Form::RecordDesign() { built_ = std::make_shared<FormDesign>(*this); }

void Form::Reset() {
  if (!built_) std::abort();  // only a window whose design was recorded
  Hide();
  // Shown again, it is centred and modeless as a new window is.
  placed_ = false;
  if (window_->windowModality() != Qt::NonModal) window_->setWindowModality(Qt::NonModal);
  built_->Restore(*this);
}

void Form::SetModalDriver(std::function<void(Form&)> driver) { ModalDriver() = std::move(driver); }

void Form::ForgetAll() { Stack().clear(); }

FormRefBase::FormRefBase() { Refs().push_back(this); }

void FormRefBase::KeepToTheEnd(std::shared_ptr<void> form) {
  static auto* kept = new std::vector<std::shared_ptr<void>>;
  kept->push_back(std::move(form));
}

void FormRefBase::DiscardAll() {
  for (FormRefBase* r : Refs()) r->Discard();
  Stack().clear();
}

void FormRefBase::KeepSpare(bool on) {
  keepSpare_ = on;
  if (!on) DropSpares();
}

void FormRefBase::OfferSpares() {
  for (FormRefBase* r : Refs()) r->OfferSpare();
}

}  // namespace platform
