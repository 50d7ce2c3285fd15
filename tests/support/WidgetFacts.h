#pragma once
// What a window shows, as text, for tests that compare two windows: every
// widget's kind, place, state and texts, and the pictures the test adds.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <string>
#include <utility>
#include <vector>

namespace widget_facts {

// Everything the window shows or holds, as text, and its pictures.
struct Look {
  std::vector<std::string> facts;
  std::vector<std::pair<std::string, QImage>> pictures;
};

inline std::string Rect(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Every widget inside w, depth first in stacking order (back to front): its
// kind, place, whether it is hidden or switched off, whether it has the
// focus, and its texts, lines, selection and tabs.
inline void WalkWidgets(QWidget* w, const std::string& path, QWidget* focus, std::vector<std::string>& out) {
  std::string fact = path + " " + w->metaObject()->className() + " " + Rect(w->geometry()) +
                     (w->isHidden() ? " hidden" : "") + (w->isEnabled() ? "" : " off") + (w == focus ? " focus" : "");
  if (auto* label = qobject_cast<QLabel*>(w)) fact += " \"" + label->text().toStdString() + "\"";
  if (auto* button = qobject_cast<QAbstractButton*>(w)) fact += " \"" + button->text().toStdString() + "\"";
  if (auto* box = qobject_cast<QGroupBox*>(w)) fact += " \"" + box->title().toStdString() + "\"";
  if (auto* edit = qobject_cast<QLineEdit*>(w)) fact += " \"" + edit->text().toStdString() + "\"";
  if (auto* slider = qobject_cast<QSlider*>(w)) fact += " at " + std::to_string(slider->value());
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    fact += " row " + std::to_string(list->currentRow()) + " scrolled " + std::to_string(list->verticalScrollBar()->value());
    for (int i = 0; i < list->count(); ++i)
      fact += std::string(" [") + list->item(i)->text().toStdString() + (list->item(i)->isSelected() ? " selected]" : "]");
  }
  if (auto* bar = qobject_cast<QTabBar*>(w)) {
    fact += " tab " + std::to_string(bar->currentIndex());
    for (int i = 0; i < bar->count(); ++i)
      fact += " [" + bar->tabText(i).toStdString() + (bar->isTabEnabled(i) ? "]" : " off]");
  }
  out.push_back(fact);
  // A list's scroll bars and viewport are Qt's own, laid out anew whenever
  // the list shows; what the player sees of them is the position above.
  if (qobject_cast<QListWidget*>(w)) return;
  int i = 0;
  for (QObject* o : w->children()) {
    auto* kid = qobject_cast<QWidget*>(o);
    if (kid && !kid->isWindow()) WalkWidgets(kid, path + "/" + std::to_string(i++), focus, out);
  }
}

}  // namespace widget_facts
