#include "screens/Version.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>

#include "core/Pictures.h"

namespace {

// The platform's windows know no default or cancel button; this watches the
// keys that reach the box and presses the button for Enter and Esc.
class DefaultAndCancel : public QObject {
 public:
  explicit DefaultAndCancel(platform::CommandButton& button) : button_(button) {}

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        if (!key->isAutoRepeat()) button_.Press();
        return true;
      default:
        return false;
    }
  }

 private:
  platform::CommandButton& button_;
};

}  // namespace

Version::Version() : platform::Form("ﾊﾞｰｼﾞｮﾝ情報", 278, 134, Border::FixedDialog) {
  picIcon.setPicture(LoadPicture(pictures::Icon));
  lblTitle.setFont({"ＭＳ Ｐゴシック", 14.25, true, false});
  lblTitle.setAlignment(platform::Align::Center);
  lblTitle.setTransparent(true);
  lblVersion.setFont({"ＭＳ Ｐゴシック", 9, true, false});
  lblDescription.setWordWrap(true);
  cmdOK.Click = [this] { cmdOK_Click(); };
  // Shown as the default button; the filter below does the pressing.
  if (auto* button = qobject_cast<QPushButton*>(cmdOK.Widget())) button->setDefault(true);
  keys_ = std::make_unique<DefaultAndCancel>(cmdOK);
  Window()->installEventFilter(keys_.get());
  cmdOK.Widget()->installEventFilter(keys_.get());
  cmdOK.Widget()->setFocus();
}

// Qt forgets a filter that is destroyed.
Version::~Version() = default;

void Version::cmdOK_Click() { ::Version.Unload(); }
