/*
 * Records a window's controls as its constructor leaves them and puts them back later.
 * FormDesign's constructor copies into one State the window caption, the focused widget and each
 * control's common properties. Through dynamic_cast it also copies the extra properties of labels,
 * buttons, picture boxes, lists, file lists, tab controls, text boxes and sliders, and then the
 * widget stacking. Restore walks those lists in a fixed order, writing most properties only where
 * they differ. It ends with stacking and focus, since showing a control brings it to the front.
 * WidgetStacking and PictureBoxDesign each record and restore one part.
 */
#include "platform/FormDesign.h"

#include <QPointer>
#include <QWidget>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Picture.h"

namespace platform {
namespace {

// Compares face, point size and the three style flags one by one; Restore uses it to skip setFont
// when the font has not changed.
bool SameFont(const FontSpec& a, const FontSpec& b) {
  return a.face == b.face && a.points == b.points && a.bold == b.bold && a.italic == b.italic &&
         a.underline == b.underline;
}

// Returns the process's current folder, or an empty string when getcwd fails; getcwd with a null
// buffer and size 0 allocates the result, which is freed once copied.
std::string WorkingFolder() {
  std::string folder;
  if (char* here = ::getcwd(nullptr, 0)) {
    folder = here;
    std::free(here);
  }
  return folder;
}

}  // namespace

// One vector per control kind; a control that matches several casts in the constructor is recorded
// in each of them.
struct FormDesign::State {
  struct ControlState {
    Control* control;
    int left, top;
    bool visible, enabled;
    FontSpec font;
  };
  struct LabelState {
    Label* label;
    std::string caption;
    QColor fore;
  };
  struct ListState {
    ListBox* list;
    std::vector<std::string> lines;
  };
  struct TabState {
    TabControl* tabs;
    int tab;
    std::vector<std::string> captions;
    std::vector<bool> enabled;
  };
  std::string caption;
  // A QPointer, so a focus widget destroyed before Restore reads as null instead of dangling.
  QPointer<QWidget> focus;
  std::vector<ControlState> controls;
  std::vector<LabelState> labels;
  std::vector<std::pair<CommandButton*, std::string>> buttons;
  std::vector<PictureBoxDesign> boxes;
  std::vector<ListState> lists;
  std::vector<FileListBox*> files;
  std::vector<TabState> tabs;
  std::vector<std::pair<TextBox*, std::string>> texts;
  std::vector<std::pair<Slider*, int>> sliders;
  WidgetStacking stacking;
};

// Walks depth first, so a parent's list is appended after the lists of its descendants. Child
// windows are skipped together with everything under them. children() gives widgets back to front,
// so each list keeps the stacking as built.
void WidgetStacking::Collect(QWidget* w) {
  std::vector<QPointer<QWidget>> kids;
  for (QObject* o : w->children()) {
    auto* kid = qobject_cast<QWidget*>(o);
    if (!kid || kid->isWindow()) continue;
    kids.emplace_back(kid);
    Collect(kid);
  }
  if (!kids.empty()) parents_.emplace_back(w, std::move(kids));
}

WidgetStacking WidgetStacking::Of(QWidget* window) {
  WidgetStacking stacking;
  stacking.Collect(window);
  return stacking;
}

// Raising each child in its recorded order leaves the last one on top, which rebuilds the
// back-to-front order under every parent; the QPointer check skips children destroyed since.
void WidgetStacking::Restore() const {
  for (const auto& [parent, kids] : parents_)
    for (const auto& kid : kids)
      if (kid) kid->raise();
}

PictureBoxDesign PictureBoxDesign::Of(PictureBox& box) {
  return {&box, box.ConstImage(), box.LeftTwips(), box.TopTwips()};
}

void PictureBoxDesign::Restore() const {
  if (box->LeftTwips() != leftTwips) box->setLeftTwips(leftTwips);
  if (box->TopTwips() != topTwips) box->setTopTwips(topTwips);
  QImage& now = box->Image();
  // The same pixel buffer is still shared, so neither side has written and nothing needs
  // restoring.
  if (now.constBits() == image.constBits()) return;
  // When size, format and row stride all match, the recorded bytes overwrite the box's buffer in
  // place; otherwise plain assignment makes the box share the recorded image again.
  if (now.size() == image.size() && now.format() == image.format() && now.bytesPerLine() == image.bytesPerLine()) {
    std::memcpy(now.bits(), image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
  } else {
    now = image;
  }
}

FormDesign::FormDesign(Form& form) : state_(std::make_unique<State>()) {
  State& d = *state_;
  d.caption = form.Caption();
  d.focus = form.Window()->focusWidget();
  for (Control* c : form.Controls()) {
    d.controls.push_back({c, c->Left(), c->Top(), c->Visible(), c->Enabled(), c->Font()});
    if (auto* label = dynamic_cast<Label*>(c)) d.labels.push_back({label, label->Caption(), label->ForeColor()});
    if (auto* button = dynamic_cast<CommandButton*>(c)) d.buttons.emplace_back(button, button->Caption());
    if (auto* box = dynamic_cast<PictureBox*>(c)) d.boxes.push_back(PictureBoxDesign::Of(*box));
    if (auto* list = dynamic_cast<ListBox*>(c)) {
      State::ListState s{list, {}};
      for (int i = 0; i < list->ListCount(); ++i) s.lines.push_back(list->List(i));
      // A new list has no line selected; putting a selection back would
      // raise its click.
      if (list->ListIndex() != -1) std::abort();
      d.lists.push_back(std::move(s));
    }
    if (auto* files = dynamic_cast<FileListBox*>(c)) d.files.push_back(files);
    if (auto* tabs = dynamic_cast<TabControl*>(c)) {
      State::TabState s{tabs, tabs->Tab(), {}, {}};
      for (int i = 0; i < tabs->Tabs(); ++i) {
        s.captions.push_back(tabs->TabCaption(i));
        s.enabled.push_back(tabs->TabEnabled(i));
      }
      d.tabs.push_back(std::move(s));
    }
    if (auto* text = dynamic_cast<TextBox*>(c)) d.texts.emplace_back(text, text->Text());
    if (auto* slider = dynamic_cast<Slider*>(c)) d.sliders.emplace_back(slider, slider->Value());
  }
  d.stacking = WidgetStacking::Of(form.Window());
}

FormDesign::~FormDesign() = default;

void FormDesign::Restore(Form& form) const {
  const State& d = *state_;
  if (form.Caption() != d.caption) form.setCaption(d.caption);
  // Captions first: an auto-sized label takes its size from its caption.
  for (const auto& l : d.labels) {
    if (l.label->Caption() != l.caption) l.label->setCaption(l.caption);
    if (l.label->ForeColor() != l.fore) l.label->setForeColor(l.fore);
  }
  for (const auto& [button, caption] : d.buttons)
    if (button->Caption() != caption) button->setCaption(caption);
  // Visibility and enabled state are written every time without comparing; Move runs only when
  // either coordinate differs.
  for (const auto& c : d.controls) {
    if (!SameFont(c.control->Font(), c.font)) c.control->setFont(c.font);
    c.control->setVisible(c.visible);
    c.control->setEnabled(c.enabled);
    if (c.control->Left() != c.left || c.control->Top() != c.top) c.control->Move(c.left, c.top);
  }
  for (const auto& b : d.boxes) b.Restore();
  for (const auto& l : d.lists) {
    // A list counts as unchanged only with no line selected and the same lines in the same order;
    // otherwise it is cleared and refilled, which also drops any selection.
    bool same = l.list->ListIndex() == -1 && l.list->ListCount() == static_cast<int>(l.lines.size());
    for (std::size_t i = 0; same && i < l.lines.size(); ++i) same = l.list->List(static_cast<int>(i)) == l.lines[i];
    if (same) continue;
    l.list->Clear();
    for (const std::string& line : l.lines) l.list->AddItem(line);
  }
  // A new file list lists the working folder as it is when the window is
  // made, with no file selected.
  for (FileListBox* files : d.files) files->setPath(WorkingFolder());
  for (const auto& t : d.tabs) {
    // Back to the built tab without running the window's tab handler.
    auto click = std::move(t.tabs->Click);
    t.tabs->Click = nullptr;
    t.tabs->setTab(t.tab);
    t.tabs->Click = std::move(click);
    for (int i = 0; i < t.tabs->Tabs(); ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (t.tabs->TabCaption(i) != t.captions[k]) t.tabs->setTabCaption(i, t.captions[k]);
      if (t.tabs->TabEnabled(i) != t.enabled[k]) t.tabs->setTabEnabled(i, t.enabled[k]);
    }
  }
  for (const auto& [text, value] : d.texts)
    if (text->Text() != value) text->setText(value);
  for (const auto& [slider, value] : d.sliders) {
    // Same pattern as the tabs: Change is detached around setValue, so the handler does not run
    // for the restored value.
    auto change = std::move(slider->Change);
    slider->Change = nullptr;
    slider->setValue(value);
    slider->Change = std::move(change);
  }
  // A control shown comes in front of the others: back to the order built.
  d.stacking.Restore();
  // If the recorded focus widget still exists it takes focus back; if it is gone or none was
  // recorded, whatever holds focus now loses it.
  QWidget* focus = form.Window()->focusWidget();
  if (focus != d.focus) {
    if (d.focus) {
      d.focus->setFocus();
    } else if (focus) {
      focus->clearFocus();
    }
  }
}

}  // namespace platform
