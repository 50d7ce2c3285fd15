#pragma once
// Windows of the game. There is one instance of each; the first touch of a
// window or of any of its controls loads it (hidden) and runs its load
// handler; unloading runs its unload handler and discards it, so the next
// touch loads a fresh window with its design values.
//
// Which window is active is decided here, not by the window manager: showing
// a window makes it the active one and runs its activation handler; when the
// active window hides or unloads, the window that was active before it (and
// is still visible) becomes active again and runs its activation handler; a
// click into another visible window of the game makes that one active.
// Switching to other programs and back raises nothing.
#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenuBar;

namespace platform {

class Menu;
class CommandButton;
class Control;
class FormDesign;

// Virtual-key codes the game reads.
inline constexpr int KeyLeft = 37;
inline constexpr int KeyUp = 38;
inline constexpr int KeyRight = 39;
inline constexpr int KeyDown = 40;

// Anything controls can be placed in: a window's client area, a picture
// box, a frame, a tab page.
class Container {
 public:
  virtual ~Container() = default;
  virtual QWidget* ContainerWidget() = 0;
};

class Form : public Container {
 public:
  enum class Border { FixedSingle, FixedDialog };

  Form(const std::string& caption, int clientWidth, int clientHeight, Border border = Border::FixedSingle);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Handlers the game's windows override.
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Unload() {}
  virtual void Form_KeyDown(int /*keyCode*/, int /*shift*/) {}
  virtual void Form_KeyUp(int /*keyCode*/, int /*shift*/) {}
  // The window's close box. By default it unloads the window.
  virtual void Form_CloseBox() { Unload(); }

  // Shows the window modeless and makes it the active window.
  void Show();
  // Shows the window modally: the caller waits until it hides or unloads.
  void ShowModal();
  void Hide();
  void Unload();
  bool Visible() const { return visible_; }
  bool IsActive() const;

  void setCaption(const std::string& caption);
  std::string Caption() const;
  void setBackColor(QColor c);
  void setIcon(const QImage& icon);
  // A window with no border, no caption bar and no place in the taskbar.
  void setBorderless();
  // Used by CommandButton: the buttons Enter and Esc press.
  void SetDefaultButton(CommandButton* button) { defaultButton_ = button; }
  void SetCancelButton(CommandButton* button) { cancelButton_ = button; }

  QWidget* ContainerWidget() override { return client_; }
  QWidget* Window() { return window_.get(); }
  QMenuBar* MenuBar();
  void LayOutMenuBar();

  // Used by the window registry (FormRef).
  void SetUnloader(std::function<void()> unloader) { unloader_ = std::move(unloader); }
  // Makes the window active as a click into it would.
  static void ActivateByClick(Form* form);
  static Form* Active();
  static Form* FromWidget(QWidget* w);
  // Delivers a key press or release to the window first, as the game's key
  // preview does. Auto-repeated events are dropped by the caller.
  void DeliverKey(int keyCode, bool pressed);
  // Enter or Esc: presses the default or cancel button, if the window has one.
  bool PressDefaultOrCancel(bool escape);

  // Used by Control: the controls made in this window, in the order made.
  void Adopt(Control* control) { controls_.push_back(control); }
  const std::vector<Control*>& Controls() const { return controls_; }

  // Records the window as it stands (a newly built window) for Reset.
  void RecordDesign();
  bool HasDesign() const { return built_ != nullptr; }
  // Puts a hidden window back as RecordDesign found it: what a new window
  // shows and holds, without building one (see FormDesign). The load
  // handler does not run. A window with state of its own beyond its
  // controls puts that back too.
  virtual void Reset();
  // The window has gone (unloaded or discarded) but is kept for a later
  // Reset instead of being destroyed (FormRefBase::KeepSpare). A destroyed
  // window's timers stop with it: a window with timers stops them here.
  virtual void Retired() {}

  // Tests: a function that drives a window shown modally (it must hide or
  // unload it); without one, ShowModal returns at once in tests.
  static void SetModalDriver(std::function<void(Form&)> driver);
  static void ForgetAll();  // tests: drop the activation history

 private:
  void MakeActive();
  void LeaveActive();

  std::unique_ptr<QWidget> window_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  int clientWidth_, clientHeight_;
  bool visible_ = false;
  bool placed_ = false;
  std::function<void()> unloader_;
  CommandButton* defaultButton_ = nullptr;
  CommandButton* cancelButton_ = nullptr;
  std::vector<Control*> controls_;
  std::shared_ptr<const FormDesign> built_;
};

// The registry entry of one window: `Main->Timer1` loads Main on first touch.
class FormRefBase {
 public:
  FormRefBase();
  virtual ~FormRefBase() = default;
  virtual void Discard() = 0;  // tests: drop the window without handlers
  static void DiscardAll();

  // A program started over in the same process (the fuzz targets, between
  // inputs) may reuse a window instead of building it anew. With this on,
  // a window unloaded or discarded is kept; OfferSpares hands every kept
  // window on as the spare that the next load puts back as built
  // (Form::Reset) and loads, as it would load a new one. Off, an unloaded
  // window goes as before and no spare is kept.
  void KeepSpare(bool on);
  // Only between programs: no handler of a kept window may still run.
  static void OfferSpares();
  // A window kept for the next load.
  virtual bool HasSpare() const = 0;

 protected:
  bool keepSpare_ = false;
  virtual void OfferSpare() = 0;
  virtual void DropSpares() = 0;
  // Keeps a window until the process is gone.
  static void KeepToTheEnd(std::shared_ptr<void> form);
};

template <class T>
class FormRef : public FormRefBase {
 public:
  FormRef() = default;
  // Registry entries are statics, so this runs only as the program ends
  // (through exit()): Qt may have torn down what a window needs to be
  // destroyed by then, so the window goes with the process instead.
  ~FormRef() override {
    for (auto* f : {&form_, &retired_, &spare_})
      if (*f) KeepToTheEnd(std::move(*f));
  }
  FormRef(const FormRef&) = delete;
  FormRef& operator=(const FormRef&) = delete;
  T* operator->() { return &Get(); }
  T& operator*() { return Get(); }
  T& Get() {
    if (!form_) {
      if (spare_) {
        form_ = std::move(spare_);
        form_->Reset();
      } else {
        form_ = std::make_shared<T>();
        form_->SetUnloader([this] { Unload(); });
        if (keepSpare_) form_->RecordDesign();
      }
      form_->Form_Load();
    }
    return *form_;
  }
  bool Loaded() const { return form_ != nullptr; }
  void Unload() {
    if (!form_) return;
    std::shared_ptr<T> keep = form_;
    keep->Form_Unload();
    keep->Hide();
    if (form_ == keep) form_.reset();
    Retire(keep);
    DeleteLaterForm(keep);
  }
  void Discard() override {
    if (form_) form_->Hide();
    Retire(form_);
    form_.reset();
  }
  bool HasSpare() const override { return spare_ != nullptr; }

 private:
  static void DeleteLaterForm(std::shared_ptr<T> f);
  // A window that has gone, kept for OfferSpare when spares are kept.
  void Retire(const std::shared_ptr<T>& f) {
    // Only a window whose design was recorded as it was built can be put
    // back; one built before spares were kept goes as before.
    if (!keepSpare_ || !f || !f->HasDesign()) return;
    // One loaded and unloaded twice in a program: the first one's handler
    // may still run.
    if (retired_ && retired_ != f) DeleteLaterForm(std::move(retired_));
    retired_ = f;
    f->Retired();
  }
  void OfferSpare() override {
    if (retired_) spare_ = std::move(retired_);
  }
  void DropSpares() override {
    retired_.reset();
    spare_.reset();
  }
  std::shared_ptr<T> form_;
  std::shared_ptr<T> retired_;  // gone in this program
  std::shared_ptr<T> spare_;    // gone in an earlier one, for the next load
};

}  // namespace platform

#include "platform/Dispatch.h"

template <class T>
void platform::FormRef<T>::DeleteLaterForm(std::shared_ptr<T> f) {
  platform::DeleteLater(std::static_pointer_cast<void>(f));
}
