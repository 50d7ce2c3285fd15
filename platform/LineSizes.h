#pragma once
// The sizes of a list's lines, each worked out once per text. Qt asks for a
// line's size on every move of the selection and every new layout of the
// list, and each time it lays the text out afresh: most of what a click on a
// line costs. The lists' lines hold only their text, so the text, the font
// and the view's features decide the size.
#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <utility>
#include <vector>

namespace platform {

class LineSizes : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A new style measures anew.
  void Forget();
  // Sizes kept (at most MaxKept texts).
  int Kept() const { return static_cast<int>(sizes_.size()); }
  static constexpr int MaxKept = 256;

 private:
  // What besides the text decides a size.
  struct Look {
    QFont font;
    QSize decoration;
    int features;
    int wrapWidth;  // -1 when lines do not wrap
    Qt::LayoutDirection direction;
    bool operator==(const Look& o) const;
  };
  mutable QHash<QString, std::vector<std::pair<Look, QSize>>> sizes_;
};

}  // namespace platform
