#pragma once
// The player's mouse and keys as the window system delivers them: to the
// game's window first, which hands them to the control under the pointer or
// to the one with the focus.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace input {

// Mouse events go through Qt's own window-system path (QTest), which makes a
// double-click of two quick clicks as the real window system does.
inline QWindow* WindowOf(QWidget* w) { return w->window()->windowHandle(); }
inline QPoint InWindow(QWidget* w, QPoint at) { return w->mapTo(w->window(), at); }

inline void Click(QWidget* w, QPoint at) {
  QTest::mouseClick(WindowOf(w), Qt::LeftButton, Qt::NoModifier, InWindow(w, at));
}

// Two quick clicks: press, release, press, release.
inline void DoubleClick(QWidget* w, QPoint at) {
  QTest::mouseDClick(WindowOf(w), Qt::LeftButton, Qt::NoModifier, InWindow(w, at));
}

// Press at `from`, move with the button held to `to`, release there.
inline void Drag(QWidget* w, QPoint from, QPoint to) {
  QTest::mousePress(WindowOf(w), Qt::LeftButton, Qt::NoModifier, InWindow(w, from));
  QTest::mouseMove(WindowOf(w), InWindow(w, to));
  QTest::mouseRelease(WindowOf(w), Qt::LeftButton, Qt::NoModifier, InWindow(w, to));
}

// A key pressed and released in the window holding `w`.
inline void Key(QWidget* w, int key) {
  QWindow* window = w->window()->windowHandle();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(window, &release);
}

}  // namespace input
