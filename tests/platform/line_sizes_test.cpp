// A list box keeps the sizes of its lines instead of laying each text out on
// every click: the lines still lie exactly where a plain list puts them.
#include <gtest/gtest.h>

#include <QListWidget>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/LineSizes.h"
#include "tests/support/GameTest.h"

namespace {

class ListPanel : public platform::Form {
 public:
  ListPanel() : platform::Form("Lists", 320, 240) {}
  platform::ListBox List1{*this, 8, 8, 120, 200};
};
platform::FormRef<ListPanel> ListWin;

QListWidget* Lines(platform::ListBox& list) { return static_cast<QListWidget*>(list.Widget()); }

class LineSizesTest : public GameTest {
 protected:
  void TearDown() override {
    ListWin.Discard();
    GameTest::TearDown();
  }
  // A plain Qt list beside the box, set up as the box's own list is.
  QListWidget& Plain() {
    if (!plain_) {
      plain_ = new QListWidget(ListWin->ContainerWidget());
      plain_->setGeometry(Lines(ListWin->List1)->geometry().translated(150, 0));
      plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      plain_->setTextElideMode(Qt::ElideNone);
      plain_->show();
    }
    return *plain_;
  }
  void Add(const std::string& text) {
    ListWin->List1.AddItem(text);
    Plain().addItem(QString::fromStdString(text));
  }
  // Every line's place in the box and in the plain list, once a click has
  // made each lay out its lines.
  void ExpectLinesLieAsInAPlainList(int click) {
    auto& list = ListWin->List1;
    QListWidget& plain = Plain();
    plain.setFont(Lines(list)->font());
    ASSERT_TRUE(list.ClickLine(click));
    plain.setCurrentRow(click);
    ASSERT_EQ(Lines(list)->count(), plain.count());
    for (int i = 0; i < plain.count(); ++i) {
      EXPECT_EQ(Lines(list)->visualItemRect(Lines(list)->item(i)), plain.visualItemRect(plain.item(i)))
          << "line " << i << " \"" << plain.item(i)->text().toStdString() << "\"";
    }
  }

 private:
  QListWidget* plain_ = nullptr;
};

TEST_F(LineSizesTest, LinesLieAsInAPlainListThroughChangesOfTextAndFont) {
  ListWin->Show();
  for (const char* text : {"キャンセル", "", "ABC", "剣 of the sky", "ﾎﾟｰｼｮﾝ", "a"}) Add(text);
  {
    SCOPED_TRACE("as filled");
    ExpectLinesLieAsInAPlainList(2);
  }
  {
    // A text of two lines is taller: a size kept for the line's old text
    // would leave it short.
    SCOPED_TRACE("a line's text changed");
    ListWin->List1.setList(1, "two\nlines");
    Plain().item(1)->setText("two\nlines");
    ExpectLinesLieAsInAPlainList(3);
  }
  {
    SCOPED_TRACE("a larger font");
    ListWin->List1.setFont({"ＭＳ Ｐゴシック", 18, true, false});
    ExpectLinesLieAsInAPlainList(0);
  }
  {
    SCOPED_TRACE("cleared and filled anew");
    ListWin->List1.Clear();
    Plain().clear();
    for (const char* text : {"two\nlines", "キャンセル", "剣 of the sky"}) Add(text);
    ExpectLinesLieAsInAPlainList(1);
  }
}

TEST_F(LineSizesTest, EverNewTextsKeepOnlyABoundedNumberOfSizes) {
  ListWin->Show();
  auto& list = ListWin->List1;
  auto* sizes = dynamic_cast<platform::LineSizes*>(Lines(list)->itemDelegate());
  ASSERT_NE(sizes, nullptr);
  for (int round = 0; round < 12; ++round) {
    list.Clear();
    for (int i = 0; i < 40; ++i) list.AddItem("item " + std::to_string(round) + "-" + std::to_string(i));
    list.ClickLine(round % 40);
  }
  EXPECT_GT(sizes->Kept(), 0);
  EXPECT_LE(sizes->Kept(), platform::LineSizes::MaxKept);
}

}  // namespace
