/*
 * Caches item size hints by display text and Look, so repeated layout passes skip the base
 * delegate's measuring; Forget empties the cache.
 */
#include "platform/LineSizes.h"

namespace platform {

// Resolve masks must match as well, so fonts with equal values but different explicitly set
// properties are kept apart.
bool LineSizes::Look::operator==(const Look& o) const {
  return wrapWidth == o.wrapWidth && features == o.features && decoration == o.decoration &&
         direction == o.direction && font == o.font && font.resolveMask() == o.font.resolveMask();
}

QSize LineSizes::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool wraps = option.features & QStyleOptionViewItem::WrapText;
  // wrapWidth carries the item width only when wrapping, so resizing a non-wrapping list still
  // finds its cached sizes.
  Look look{option.font, option.decorationSize, static_cast<int>(option.features), wraps ? option.rect.width() : -1,
            option.direction};
  const QString text = index.data(Qt::DisplayRole).toString();
  auto it = sizes_.find(text);
  if (it != sizes_.end()) {
    for (const auto& [kept, size] : *it)
      if (kept == look) return size;
  }
  const QSize size = QStyledItemDelegate::sizeHint(option, index);
  // A game lists ever new texts (names from damaged files): start afresh
  // rather than keep them all.
  if (it == sizes_.end() && sizes_.size() >= MaxKept) sizes_.clear();
  sizes_[text].emplace_back(std::move(look), size);
  return size;
}

void LineSizes::Forget() { sizes_.clear(); }

}  // namespace platform
