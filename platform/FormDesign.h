#pragma once
// A window as its constructor left it, for putting a used window back as
// built (Form::Reset). It holds what the game can change of each control
// the window was built with: place, visibility, enabled state, font and
// caption, a label's colour, a picture box's pixels and place in twips, a
// list's lines, a tab control's tab, captions and enabled tabs, a text box's
// text, a slider's value; and of the window, its caption, its focus and
// which control lies in front of which. A file list is read from the
// working folder again, as a new one reads it when it is made.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Form;
class PictureBox;

// Every widget inside a window (windows of their own left out), each with
// its child widgets in stacking order, back to front; Restore raises them
// back into that order (a control shown comes in front of the others).
class WidgetStacking {
 public:
  static WidgetStacking Of(QWidget* window);
  void Restore() const;

 private:
  void Collect(QWidget* w);
  std::vector<std::pair<QPointer<QWidget>, std::vector<QPointer<QWidget>>>> parents_;
};

// A picture box as built: its place in twips and its pixels, shared with
// the box until either side writes.
struct PictureBoxDesign {
  PictureBox* box;
  QImage image;
  float leftTwips, topTwips;

  static PictureBoxDesign Of(PictureBox& box);
  // Puts the place and every pixel back. The box notices the write at its
  // next copy or refresh, as it does any write that does not say where it
  // went. Into the box's own pixels when they fit, so that its next write
  // does not copy them all first.
  void Restore() const;
};

class FormDesign {
 public:
  // Records the window as it stands.
  explicit FormDesign(Form& form);
  ~FormDesign();
  FormDesign(const FormDesign&) = delete;
  FormDesign& operator=(const FormDesign&) = delete;

  // Puts every control recorded back; the window stays hidden.
  void Restore(Form& form) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
