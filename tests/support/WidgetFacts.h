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
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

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
  // A hidden list is emptied only when it is shown or filled again
  // (ListBox::Clear): the lines it holds meanwhile are never seen.
  if (auto* list = qobject_cast<QListWidget*>(w); list && !w->isHidden()) {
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

// What a game window shows and holds: the window, its widgets, and each
// control the game made in it with its pictures.
inline Look Observe(platform::Form& form) {
  Look look;
  QWidget* window = form.Window();
  look.facts.push_back("window shown " + std::to_string(form.Visible()) + " active " + std::to_string(form.IsActive()) +
                       " \"" + form.Caption() + "\" at " + Rect(window->geometry()) + " modal " +
                       std::to_string(window->isModal()));
  WalkWidgets(window, "w", window->focusWidget(), look.facts);
  int n = 0;
  for (platform::Control* c : form.Controls()) {
    const std::string name = "control " + std::to_string(n++);
    const platform::FontSpec& f = c->Font();
    std::string fact = name + " at " + std::to_string(c->Left()) + "," + std::to_string(c->Top()) + " shown " +
                       std::to_string(c->Visible()) + " on " + std::to_string(c->Enabled()) + " " + f.face + " " +
                       std::to_string(f.points) + (f.bold ? " bold" : "") + (f.italic ? " italic" : "");
    if (auto* label = dynamic_cast<platform::Label*>(c))
      fact += " \"" + label->Caption() + "\" " + label->ForeColor().name().toStdString();
    if (auto* list = dynamic_cast<platform::ListBox*>(c)) fact += " line " + std::to_string(list->ListIndex());
    if (auto* files = dynamic_cast<platform::FileListBox*>(c))
      fact += " line " + std::to_string(files->ListIndex()) + " in " + files->Path();
    if (auto* tabs = dynamic_cast<platform::TabControl*>(c)) fact += " tab " + std::to_string(tabs->Tab());
    if (auto* box = dynamic_cast<platform::PictureBox*>(c)) {
      fact += " at " + std::to_string(box->LeftTwips()) + "," + std::to_string(box->TopTwips()) + " twips";
      look.pictures.emplace_back(name, box->ConstImage().copy());
    }
    look.facts.push_back(fact);
  }
  return look;
}

// Fact by fact and picture by picture, naming the first that differ.
inline void ExpectSameLook(const Look& reused, const Look& fresh) {
  ASSERT_EQ(reused.facts.size(), fresh.facts.size());
  for (std::size_t i = 0; i < fresh.facts.size(); ++i) EXPECT_EQ(reused.facts[i], fresh.facts[i]);
  ASSERT_EQ(reused.pictures.size(), fresh.pictures.size());
  for (std::size_t i = 0; i < fresh.pictures.size(); ++i)
    EXPECT_TRUE(reused.pictures[i].second == fresh.pictures[i].second) << reused.pictures[i].first;
}

}  // namespace widget_facts
