#pragma once
// Counts the show and hide events that a widget and everything inside it
// get while the counter lives: tests that check that something changes on
// screen without going through Qt's own show and hide.
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace testing_support {

class ShowsAndHides : public QObject {
 public:
  explicit ShowsAndHides(QWidget* w) {
    for (QWidget* x : w->findChildren<QWidget*>()) watched_.push_back(x);
    watched_.push_back(w);
    for (const QPointer<QWidget>& x : watched_) x->installEventFilter(this);
  }
  ~ShowsAndHides() override {
    for (const QPointer<QWidget>& x : watched_)
      if (x) x->removeEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide) ++count;
    return false;
  }

 private:
  QList<QPointer<QWidget>> watched_;
};

}  // namespace testing_support
