// Every item name of the real item table, whole in every list and label that
// can show it: the found-item message, the three bag lists, the item-use
// window and the equipment names of the equipment and character windows.
#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>
#include <functional>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/State.h"
#include "platform/Text.h"
#include "screens/Chardata.h"
#include "screens/Item.h"
#include "screens/ItemUse.h"
#include "screens/Wepon.h"
#include "tests/support/GameTest.h"

namespace {

class ItemNamesTest : public GameTest {};

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The width a text takes in a control's font, a slanted last letter included.
int TextWidth(const QWidget& w, const std::string& text) {
  const QFontMetrics m(w.font());
  const QString s = QString::fromStdString(text);
  return std::max(m.horizontalAdvance(s), m.boundingRect(s).right() + 1);
}

// A list line's room for its text: the list less its frame, a scroll bar
// (a full bag of twenty lines needs one) and the margins of a line.
int LineRoom(platform::ListBox& list) {
  auto* w = static_cast<QListWidget*>(list.Widget());
  const QStyle* style = w->style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
  return w->width() - 2 * w->frameWidth() - style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w) - 2 * margin;
}

TEST_F(ItemNamesTest, EveryNameFitsEveryPlaceThatShowsIt) {
  ASSERT_EQ(OpenItemTable(ItemFileName), ItemTableOpen::Opened);
  struct Place {
    const char* name;
    QWidget* widget;
    int room;
    std::function<bool(int kind)> shows;
  };
  auto any = [](int) { return true; };
  auto equipment = [](int kind) { return kind >= KindHeroWeapon && kind <= KindBook; };
  auto recovery = [](int kind) { return kind == KindRecovery; };
  auto label = [](const char* name, platform::Label& l, std::function<bool(int)> shows) {
    return Place{name, l.Widget(), l.Width(), std::move(shows)};
  };
  auto list = [](const char* name, platform::ListBox& l) { return Place{name, l.Widget(), LineRoom(l), nullptr}; };
  std::vector<Place> places = {
      label("Main.Label6(0), the found-item message", Main->Label6[0], any),
      list("Wepon.List1, the equipment window's bag", Wepon->List1),
      list("Item.List1, the item window's bag", Item->List1),
      list("Battle.List3, the battle's bag", Battle->List3),
      label("ItemUse.Label4, the item being used", ItemUse->Label4, recovery),
  };
  for (auto& p : places)
    if (!p.shows) p.shows = any;
  for (int i = 0; i < 3; ++i) {
    places.push_back(label("Wepon.Label2, the hero's equipment", Wepon->Label2[i], equipment));
    places.push_back(label("Wepon.Label7, the heroine's equipment", Wepon->Label7[i], equipment));
    places.push_back(label("Chardata.Label14, the hero's equipment", Chardata->Label14[i], equipment));
    places.push_back(label("Chardata.Label15, the heroine's equipment", Chardata->Label15[i], equipment));
  }
  int checked = 0;
  for (int n = 1; n <= 49; ++n) {
    LookupItem(static_cast<std::int16_t>(n));
    const std::string name = Trimmed(Shared.ItemRec.Name);
    ASSERT_FALSE(name.empty()) << "item " << n;
    for (const Place& p : places) {
      if (!p.shows(Shared.ItemRec.Kind)) continue;
      ++checked;
      EXPECT_LE(TextWidth(*p.widget, name), p.room) << "item " << n << " " << name << " in " << p.name;
    }
  }
  EXPECT_GT(checked, 49 * 4);
  CloseItemTable();
}

// The scrolls read alike: every name ends in "の巻物", within the 20 bytes of
// the name field.
TEST_F(ItemNamesTest, EveryScrollIsNamedOneWay) {
  ASSERT_EQ(OpenItemTable(ItemFileName), ItemTableOpen::Opened);
  for (int n = 37; n <= 46; ++n) {
    LookupItem(static_cast<std::int16_t>(n));
    const std::string name = Trimmed(Shared.ItemRec.Name);
    EXPECT_TRUE(name.ends_with("の巻物")) << "item " << n << " " << name;
    EXPECT_LE(platform::ToCp932(name).size(), static_cast<std::size_t>(ItemNameLength)) << name;
  }
  CloseItemTable();
}

}  // namespace
