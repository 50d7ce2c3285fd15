/*
 * Shows a modal Qt message box whose buttons carry Japanese captions, and returns the pressed
 * button as a `MsgResult`. The game clock is suspended for the whole call. When a test responder
 * is set, it answers from the text, buttons and title, and no box is shown.
 */
#include "platform/MsgBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/Clock.h"
#include "platform/Form.h"

namespace platform {
namespace {
// The responder lives in a function-local static and is empty until `SetMsgBoxResponder` fills it;
// an empty one means real boxes are shown.
std::function<MsgResult(const MsgBoxSeen&)>& Responder() {
  static std::function<MsgResult(const MsgBoxSeen&)> r;
  return r;
}
}  // namespace

void SetMsgBoxResponder(std::function<MsgResult(const MsgBoxSeen&)> responder) {
  Responder() = std::move(responder);
}

MsgResult MsgBox(const std::string& text, MsgButtons buttons, const std::string& title) {
  Clock::Suspend();
  // The guard's destructor resumes the clock on every return, the responder's included, so
  // suspends and resumes always pair.
  struct Resume {
    ~Resume() { Clock::Resume(); }
  } resume;
  if (Responder()) return Responder()({text, buttons, title});

  // The box is parented to the active form's window when there is one, so it sits over it.
  Form* owner = Form::Active();
  QMessageBox box(owner ? owner->Window() : nullptr);
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  box.setIcon(buttons == MsgButtons::OK ? QMessageBox::NoIcon : QMessageBox::Question);
  // The buttons read as they do on a Japanese system.
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (buttons) {
    case MsgButtons::OK:
      ok = box.addButton("OK", QMessageBox::AcceptRole);
      box.setEscapeButton(ok);
      break;
    case MsgButtons::OKCancel:
      ok = box.addButton("OK", QMessageBox::AcceptRole);
      cancel = box.addButton("キャンセル", QMessageBox::RejectRole);
      box.setEscapeButton(cancel);
      break;
    case MsgButtons::YesNo:
      yes = box.addButton("はい", QMessageBox::YesRole);
      no = box.addButton("いいえ", QMessageBox::NoRole);
      box.setEscapeButton(no);
      break;
  }
  // Enter picks OK where the box has one, and Yes on a Yes/No box.
  box.setDefaultButton(ok ? ok : yes);
  // The box sizes itself to its text and buttons when shown; a row of empty
  // width across the whole layout makes room for the title as well.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    const int width = titleFont.horizontalAdvance(box.windowTitle()) + MsgBoxTitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  box.exec();
  auto* clicked = box.clickedButton();
  if (buttons == MsgButtons::OK) return vbOK;
  // Any click other than `ok`, the escape button included, gives `vbCancel`.
  if (buttons == MsgButtons::OKCancel) return clicked == ok ? vbOK : vbCancel;
  return clicked == yes ? vbYes : vbNo;
}

}  // namespace platform
