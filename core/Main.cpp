#include "core/Main.h"

#include <QPointer>
#include <QWidget>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assets/PictureManifest.h"
#include "core/API.h"
#include "core/InputName.h"
#include "core/Items.h"
#include "core/MapFile.h"
#include "core/Opening.h"
#include "core/Pictures.h"
#include "core/Sound.h"
#include "core/State.h"
#include "core/W_M_Name.h"
#include "platform/Files.h"
#include "platform/FormDesign.h"
#include "platform/MsgBox.h"
#include "screens/Chardata.h"
#include "screens/Custom.h"
#include "screens/Item.h"
#include "screens/Load.h"
#include "screens/Save.h"
#include "screens/Version.h"
#include "screens/Wepon.h"

namespace {
const char* const CreditText = "Lanternfield 制作チーム\n絵・音・プログラム・テスト";
}  // namespace

struct Main::Design {
  struct ControlState {
    platform::Control* control;
    int left, top;
    bool visible, enabled;
  };
  struct MenuState {
    platform::Menu* menu;
    std::string caption;
    bool enabled, visible;
  };
  struct TimerState {
    platform::Timer* timer;
    int interval;
    bool enabled;
  };
  std::vector<ControlState> controls;
  std::vector<std::pair<platform::Label*, std::string>> labels;
  std::vector<std::pair<platform::CommandButton*, std::string>> buttons;
  std::vector<platform::PictureBoxDesign> boxes;
  std::vector<MenuState> menus;
  std::vector<TimerState> timers;
  platform::WidgetStacking stacking;
};

Main::Main() : platform::Form("Lanternfield", 496, 303) {
  // The view's own picture is the title art; the load enlarges it.
  Picture1.setPicture(LoadPicture(pictures::Title));

  Label4.setFont({"ＭＳ Ｐ明朝", 36, true, false});
  Label4.setForeColor(QColor(128, 128, 128));
  Label4.setTransparent(true);
  Label4.setAlignment(platform::Align::Center);
  Label1.setFont({"ＭＳ Ｐ明朝", 36, true, false});
  Label1.setForeColor(QColor(224, 224, 224));
  Label1.setTransparent(true);
  Label1.setAlignment(platform::Align::Center);
  Label3.setFont({"ＭＳ Ｐゴシック", 9.75, false, true});
  Label3.setForeColor(QColor(0, 192, 192));
  Label3.setTransparent(true);
  Label2.setTransparent(true);
  Label2.setWordWrap(true);
  Label2.setForeColor(QColor(255, 255, 255));
  Command1.Click = [this] { Command1_Click(); };

  Picture1.Click = [this] { Picture1_Click(); };
  Picture5.setVisible(false);
  Picture5.setPicture(LoadPicture(pictures::MessageWindow));
  Label8.setFont({"ＭＳ Ｐゴシック", 9.75, true, false});
  Label8.setTransparent(true);
  Label8.setWordWrap(true);
  // The line and the face show only in a scene, so that a loaded game's
  // first field message is never covered by them.
  Label8.setVisible(false);
  FaceBox.setVisible(false);
  Picture9.setVisible(false);
  Label6.Add(Picture5, 32, 24, 161, 25);
  Label6.Add(Picture5, 200, 24, 121, 25, "を手に入れた");
  for (int i = 0; i < 2; ++i) {
    Label6[i].setFont({"ＭＳ Ｐゴシック", 14.25, true, true});
    Label6[i].setTransparent(true);
  }
  Label6[0].setForeColor(QColor(0, 0, 192));
  Label7.setFont({"ＭＳ Ｐゴシック", 12, true, false});
  Label7.setForeColor(QColor(255, 128, 128));
  Label7.setTransparent(true);
  Picture6.setVisible(false);
  Picture6.setPicture(LoadPicture(pictures::StatusBar));
  Picture7.setPicture(LoadPicture(pictures::HeroFace));
  Picture8.setPicture(LoadPicture(pictures::HeroineFace));
  const int labelX[] = {64, 64, 304, 304};
  const int labelY[] = {8, 24, 8, 24};
  for (int i = 0; i < 4; ++i) {
    auto& label = Label5.Add(Picture6, labelX[i], labelY[i], 169, 17);
    label.setFont({"ＭＳ Ｐゴシック", 9.75, true, false});
    label.setTransparent(true);
  }

  Picture2.setVisible(false);
  Picture2.setPicture(LoadPicture(pictures::HeroWalk));
  Picture3.setVisible(false);
  Picture3.setPicture(LoadPicture(pictures::HeroineWalk));
  Picture4.setVisible(false);
  Picture4.setPicture(LoadPicture(pictures::Tiles));

  Timer1.onTick = [this] { Timer1_Timer(); };
  Timer2.onTick = [this] { Timer2_Timer(); };
  Timer3.onTick = [this] { Timer3_Timer(); };

  m1.Click = [this] { m1_Click(); };
  m11.Click = [this] { m11_Click(); };
  m12.Click = [this] { m12_Click(); };
  m14.Click = [this] { m14_Click(); };
  m2.Click = [this] { m2_Click(); };
  m21.Click = [this] { m21_Click(1); };
  m22.Click = [this] { m22_Click(2); };
  m3.Click = [this] { m3_Click(); };
  m32.Click = [this] { m32_Click(); };
  m33.Click = [this] { m33_Click(); };
  m35.Click = [this] { m35_Click(); };

  setIcon(LoadPicture(pictures::Icon));

  auto design = std::make_shared<Design>();
  std::vector<platform::Label*> labels = {&Label4, &Label1, &Label3, &Label2, &Label8, &Label7};
  for (std::size_t i = 0; i < Label6.size(); ++i) labels.push_back(&Label6[i]);
  for (std::size_t i = 0; i < Label5.size(); ++i) labels.push_back(&Label5[i]);
  const std::vector<platform::PictureBox*> boxes = {&Picture1, &Picture5, &FaceBox,  &Picture9, &Picture6,
                                                    &Picture7, &Picture8, &Picture2, &Picture3, &Picture4};
  for (platform::Label* label : labels) {
    design->labels.emplace_back(label, label->Caption());
    design->controls.push_back({label, label->Left(), label->Top(), label->Visible(), label->Enabled()});
  }
  design->buttons.emplace_back(&Command1, Command1.Caption());
  design->controls.push_back({&Command1, Command1.Left(), Command1.Top(), Command1.Visible(), Command1.Enabled()});
  for (platform::PictureBox* box : boxes) {
    design->boxes.push_back(platform::PictureBoxDesign::Of(*box));
    design->controls.push_back({box, box->Left(), box->Top(), box->Visible(), box->Enabled()});
  }
  for (platform::Menu* menu : {&m1, &m11, &m12, &m13, &m14, &m2, &m21, &m22, &m3, &m32, &m33, &m34, &m35})
    design->menus.push_back({menu, menu->Caption(), menu->Enabled(), menu->Visible()});
  for (platform::Timer* timer : {&Timer1, &Timer2, &Timer3})
    design->timers.push_back({timer, timer->Interval(), timer->Enabled()});
  design->stacking = platform::WidgetStacking::Of(Window());
  design_ = std::move(design);
}

void Main::Reset() {
  Hide();
  titleAsBuilt_ = true;
  const Design& d = *design_;
  for (const auto& t : d.timers) {
    t.timer->setEnabled(false);
    if (t.timer->Interval() != t.interval) t.timer->setInterval(t.interval);
    t.timer->setEnabled(t.enabled);
  }
  LastHeldKey = 0;
  for (const auto& c : d.controls) {
    c.control->setVisible(c.visible);
    c.control->setEnabled(c.enabled);
    if (c.control->Left() != c.left || c.control->Top() != c.top) c.control->Move(c.left, c.top);
  }
  for (const auto& [label, caption] : d.labels)
    if (label->Caption() != caption) label->setCaption(caption);
  for (const auto& [button, caption] : d.buttons)
    if (button->Caption() != caption) button->setCaption(caption);
  for (const auto& b : d.boxes) b.Restore();
  for (const auto& m : d.menus) {
    if (m.menu->Caption() != m.caption) m.menu->setCaption(m.caption);
    m.menu->setEnabled(m.enabled);
    m.menu->setVisible(m.visible);
  }
  // A control shown comes in front of the others: back to the order built.
  d.stacking.Restore();
}

void Main::Form_Load() {
  // Enlarge the title art onto the view itself. A window put back as built
  // holds the art it held at its first load: the enlargement made then is
  // copied instead of worked out again.
  QImage& view = Picture1.Image();
  if (titleAsBuilt_ && view.size() == enlargedTitle_.size() && view.format() == enlargedTitle_.format()) {
    platform::BitBlt(view, 0, 0, view.width(), view.height(), enlargedTitle_, 0, 0, platform::SRCCOPY);
  } else {
    platform::StretchBlt(Picture1, 0, 0, 480, 320, Picture1, 0, 0, 320, 160, platform::SRCCOPY);
    if (titleAsBuilt_) enlargedTitle_ = Picture1.ConstImage().copy();
  }
  titleAsBuilt_ = false;
  Shared.GameStarted = false;
  // Every file the game reads and writes lies in the program's folder: never
  // run in another one.
  if (!platform::ChDirToProgramFolder()) {
    platform::MsgBox("プログラムのフォルダ \"" + platform::ProgramFolder() + "\" に移動できません。\nゲームを終了します。",
                     platform::MsgButtons::OK, "エラー");
    platform::EndProgram(1);  // a failed start, as without a display
  }
  API::InitGame();
  m12.setEnabled(false);
  m2.setEnabled(false);
  m3.setEnabled(false);
  Shared.HeroX = static_cast<std::int16_t>((Game.SavedX - 1) * 16);
  Shared.HeroY = static_cast<std::int16_t>((Game.SavedY - 1) * 16);
  Label2.setCaption(CreditText);
  // A table too short for the items the game hands out (empty, cut off in
  // a record, a folder) is refused like a missing one: its items would be
  // blank and unusable.
  if (ItemTableOpen table = OpenItemTable(ItemFileName); table != ItemTableOpen::Opened) {
    const char* why = table == ItemTableOpen::Missing ? "が見つかりません。" : "を読み込めません。";
    platform::MsgBox(std::string("アイテムファイル \"") + ItemFileName + "\" " + why + "\nゲームを終了します。",
                     platform::MsgButtons::OK, "エラー");
    platform::EndProgram();
  }
  Opening::LoadStoryText();
  W_M_Name::InitWazaTable();
  W_M_Name::InitMagicTable();
}

void Main::Form_Activate() {
  if (!Shared.GameStarted) return;
  Label1.setVisible(false);
  Label2.setVisible(false);
  Label3.setVisible(false);
  Label4.setVisible(false);
  m11.setEnabled(false);
  // Inside a building a save would load with the hero outdoors at the same
  // spot, so saving stays off there whatever window opened and closed.
  m12.setEnabled(!Shared.InSubMap);
  m2.setEnabled(true);
  m3.setEnabled(true);
  Picture6.setVisible(true);
  ShowPartyStatus();
  if (!Shared.InSubMap) MapFile::Read(MapFile::OutdoorName(Shared.MapRow, Shared.MapCol));
  if (!Shared.OpeningDone) {
    m1.setEnabled(false);
    m2.setEnabled(false);
    m3.setEnabled(false);
    Timer3.setEnabled(true);
  } else {
    Timer1.setEnabled(true);
  }
  if (Shared.BossEvent) {
    m1.setEnabled(false);
    m2.setEnabled(false);
    m3.setEnabled(false);
    Timer1.setEnabled(false);
    Timer3.setEnabled(true);
  } else if (Shared.InCave) {
    if (!Shared.FinalBossBeaten) {
      m12.setEnabled(false);
    } else {
      m1.setEnabled(false);
      m2.setEnabled(false);
      m3.setEnabled(false);
      Timer1.setEnabled(false);
      Timer3.setEnabled(true);
    }
  }
  if (!Shared.InCave && !Shared.InSubMap && !Timer3.Enabled()) {
    m12.setEnabled(true);
  } else if (Timer3.Enabled()) {
    m12.setEnabled(false);
  }
}

void Main::Form_CloseBox() {
  // The close box asks the same question as "終了". Its Cancel puts back only
  // the field tick that ran before, so a story scene or a field message goes
  // on with the field still under it (the menu's Cancel always restarts it).
  const bool fieldRan = Timer1.Enabled();
  m14_Click();
  Timer1.setEnabled(fieldRan);
}

void Main::ShowPartyStatus() {
  auto text = [](const char* what, int value, int max) {
    return std::string(what) + " ：" + std::to_string(value) + "/" + std::to_string(max);
  };
  Label5[0].setCaption(text("HP", Game.HP[Hero], Game.MaxHP[Hero]));
  Label5[1].setCaption(text("MP", Game.MP[Hero], Game.MaxMP[Hero]));
  Label5[2].setCaption(text("HP", Game.HP[Heroine], Game.MaxHP[Heroine]));
  Label5[3].setCaption(text("MP", Game.MP[Heroine], Game.MaxMP[Heroine]));
}

void Main::ClearKeys() {
  Shared.MoveUp = Shared.MoveDown = Shared.MoveLeft = Shared.MoveRight = false;
  LastHeldKey = 0;
}

void Main::Command1_Click() {
  // A save previewed in a load window left open would otherwise carry its
  // proficiency into the new game: closing the window first undoes it.
  if (::Load.Loaded()) ::Load.Unload();
  InputName->ShowModal();
}

void Main::m1_Click() { ClearKeys(); }
void Main::m2_Click() { ClearKeys(); }
void Main::m3_Click() { ClearKeys(); }

void Main::m11_Click() {
  Timer1.setEnabled(false);
  Load->Show();
}

void Main::m12_Click() {
  Timer1.setEnabled(false);
  Save->Show();
}

void AskToQuit() {
  if (platform::MsgBox("終了しますか？", platform::MsgButtons::OKCancel, "ゲームの終了") == platform::vbOK) {
    Sound::CloseAllOnQuit();
    platform::EndProgram();
  }
}

void Main::m14_Click() {
  Timer1.setEnabled(false);
  AskToQuit();
  Timer1.setEnabled(true);
}

void Main::m21_Click(int /*index*/) {
  Timer1.setEnabled(false);
  Wepon->Show();
}

void Main::m22_Click(int /*index*/) {
  Timer1.setEnabled(false);
  Item->Show();
}

void Main::m32_Click() {
  Timer1.setEnabled(false);
  Chardata->Show();
}

void Main::m33_Click() {
  Timer1.setEnabled(false);
  Custom->Show();
}

void Main::m35_Click() {
  Timer1.setEnabled(false);
  Version->Show();
}
