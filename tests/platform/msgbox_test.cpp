// Message boxes as the player sees them: shown for real (no responder), and
// answered by a click once they are up.
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/MsgBox.h"
#include "tests/support/GameTest.h"

namespace {

class MsgBoxTest : public GameTest {};

TEST_F(MsgBoxTest, ABoxIsWideEnoughForItsTitle) {
  struct Case {
    const char* text;
    platform::MsgButtons buttons;
    const char* title;
  };
  const Case cases[] = {
      {"全滅しました。", platform::MsgButtons::OK, "GAME OVER"},
      {"?", platform::MsgButtons::OK, "ゲームのセーブとロードについての長い題名"},
      {"終了しますか？", platform::MsgButtons::OKCancel, "ゲームの終了"},
      {"よろしいですか？", platform::MsgButtons::YesNo, "ゲームのセーブ"},
  };
  // With no responder the box is really shown, so MsgBox blocks in its own event loop until a
  // button is pressed.
  platform::SetMsgBoxResponder(nullptr);
  const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    int width = 0;
    QString title;
    // The zero-delay timer fires only once that loop is running, so the box is the active modal
    // widget and can be measured and then answered.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      width = box->width();
      title = box->windowTitle();
      // Pressing the default button closes the box, which lets MsgBox return and the next case
      // start.
      box->defaultButton()->click();
    });
    platform::MsgBox(c.text, c.buttons, c.title);
    EXPECT_EQ(title, QString::fromUtf8(c.title));
    // The box must fit its title's width in the title-bar font plus the room that the title bar's
    // buttons take.
    EXPECT_GE(width, titleFont.horizontalAdvance(title) + platform::MsgBoxTitleBarRoom);
  }
}

}  // namespace
