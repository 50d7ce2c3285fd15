#include "fuzz/FuzzGame.h"

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

#include "battle/Battle.h"
#include "core/InputName.h"
#include "core/Items.h"
#include "core/Main.h"
#include "core/Sound.h"
#include "core/State.h"
#include "data/world/TileCodes.h"
#include "platform/Clock.h"
#include "platform/Dispatch.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Mci.h"
#include "platform/Random.h"
#include "screens/Chardata.h"
#include "screens/Custom.h"
#include "screens/Ending.h"
#include "screens/Item.h"
#include "screens/ItemUse.h"
#include "screens/Load.h"
#include "screens/Save.h"
#include "screens/Version.h"
#include "screens/Wepon.h"

namespace fs = std::filesystem;

// Font matching keeps memory that the leak checker cannot see it still uses.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace fuzz {
namespace {

std::string folder;

// A tile of the shipped world where something happens.
struct Spot {
  int col, row;  // the screen
  int c, r;      // the tile
};
std::vector<Spot> chests, scrolls, springs;

// Finds the chests, scroll altars and springs of the outdoor screens.
void FindSpots() {
  for (const auto& entry : fs::directory_iterator(folder + "/Mapdata")) {
    std::string name = entry.path().filename().string();
    int row = 0, col = 0;
    if (std::sscanf(name.c_str(), "map%d-%d.dat", &row, &col) != 2) continue;
    platform::NumberReader reader;
    if (!reader.Open(entry.path().string())) continue;
    for (int c = 0; c < MapColumns; ++c) {
      for (int r = 0; r < MapRows; ++r) {
        long v = reader.Next().value_or(0);
        Spot s{col, row, c, r};
        if (v == TileCodes::ChestTile) chests.push_back(s);
        if (v == TileCodes::ScrollTileBottomLeft) scrolls.push_back(s);
        if (v == TileCodes::RecoveryTile) springs.push_back(s);
      }
    }
  }
  // The same order on every machine, whatever order the folder lists in.
  auto order = [](const Spot& a, const Spot& b) {
    return std::tie(a.row, a.col, a.c, a.r) < std::tie(b.row, b.col, b.c, b.r);
  };
  for (auto* spots : {&chests, &scrolls, &springs}) std::sort(spots->begin(), spots->end(), order);
}

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// The menu screens' windows and the battle window, which inputs open again
// and again: each one unloaded or left open is kept, and the next load puts
// it back as built (Form::Reset) instead of building it anew.
const std::vector<platform::FormRefBase*>& KeptWindows() {
  static const std::vector<platform::FormRefBase*> kept = {&Load, &Save,    &Chardata, &Wepon, &Item,
                                                           &ItemUse, &Custom, &Version, &Battle};
  return kept;
}

// Ends one input's program: every window goes but two, and the kept ones
// wait for the next input. The main window is put back as built
// (Main::Reset), and the next input loads it again as the program loads a
// new one. The battle window, which the game itself keeps hidden between
// battles for the whole run, stays; when the input left it in a battle (or
// it was closed) it is kept and put back as built too. True when the main
// window was kept.
bool EndProgram() {
  const bool keepMain = Main.Loaded();
  if (keepMain) Main->Reset();
  for (platform::FormRefBase* form : std::initializer_list<platform::FormRefBase*>{
           &InputName, &Item, &Ending, &Chardata, &ItemUse, &Version, &Load, &Wepon, &Custom, &Save})
    form->Discard();
  if (Battle.Loaded() && (Battle->Visible() || Battle->Timer1.Enabled() || Battle->Timer2.Enabled()))
    Battle.Discard();
  platform::FormRefBase::OfferSpares();
  return keepMain;
}

}  // namespace

std::uint32_t Choices::Seed() const {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < size_; ++i) hash = (hash ^ data_[i]) * 16777619u;
  return hash;
}

int Choices::Pick(int n) {
  if (n <= 1 || at_ >= size_) return 0;
  return data_[at_++] % n;
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  char pattern[] = "/tmp/lf-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  folder = pattern;
  std::atexit(RemoveFolder);
  fs::create_directory(folder + "/runtime");
  fs::permissions(folder + "/runtime", fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
  static int argc = 1;
  static char name[] = "lanternfield-fuzz";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the process
  platform::Clock::UseManual();
  platform::SetEndProgramThrows(true);
  for (platform::FormRefBase* form : KeptWindows()) form->KeepSpare(true);

  const std::string game = GameDir();
  fs::copy_file(game + "/Item.dat", folder + "/Item.dat");
  fs::copy(game + "/Mapdata", folder + "/Mapdata");
  for (const char* slot : {"Save1.sav", "Save2.sav", "Save3.sav"}) fs::copy_file(game + "/" + slot, folder + "/" + slot);
  fs::create_directory_symlink(game + "/Pictures", folder + "/Pictures");
  fs::create_directory_symlink(game + "/Sound", folder + "/Sound");
  FindSpots();
}

const std::string& Folder() { return folder; }

void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size, bool shapes) {
  // What an earlier input put there may be a folder or a FIFO.
  std::error_code ec;
  fs::remove_all(folder + "/" + name, ec);
  // A last byte of 0xFE or 0xFF puts a folder or a FIFO in the file's place.
  const std::string path = folder + "/" + name;
  if (shapes && size > 0 && data[size - 1] == 0xFE) {
    fs::create_directory(path, ec);
    return;
  }
  if (shapes && size > 0 && data[size - 1] == 0xFF) {
    ::mkfifo(path.c_str(), 0644);
    return;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RestoreFile(const std::string& name) {
  std::error_code ec;
  fs::remove_all(folder + "/" + name, ec);
  fs::copy_file(GameDir() + "/" + name, folder + "/" + name, fs::copy_options::overwrite_existing);
}

Session::Session(Choices& choices) : choices_(choices) {
  if (char* here = ::getcwd(nullptr, 0)) {
    startFolder_ = here;
    std::free(here);
  }
  // As a test's set-up, but the program of the last input is ended without
  // building the main and battle windows anew.
  mainKept_ = EndProgram();
  ResetSharedState();
  CloseItemTable();
  platform::ScriptDraws({}, 0.0f);
  platform::MciUseBackend(audio);
  Sound::SetCommandObserver(nullptr);
  platform::Form::SetModalDriver(nullptr);
  platform::SetProgramFolder(folder);
  platform::ChDirToProgramFolder();
  platform::SetMsgBoxResponder([this](const platform::MsgBoxSeen& seen) {
    boxes.push_back(seen);
    if (givingUp_ && seen.buttons == platform::MsgButtons::OKCancel) return platform::vbOK;
    switch (seen.buttons) {
      case platform::MsgButtons::YesNo: return choices_.Pick(4) == 3 ? platform::vbNo : platform::vbYes;
      case platform::MsgButtons::OKCancel: return choices_.Pick(4) == 3 ? platform::vbOK : platform::vbCancel;
      default: return platform::vbOK;
    }
  });
}

Session::~Session() {
  try {
    EndProgram();
    // Qt's posted events (repaints, layouts) and the window system's events
    // (a window shown or hidden is exposed or covered) are delivered by the
    // event loop, which never runs here: left alone they pile up over the
    // whole run, holding memory, and every widget destroyed searches the
    // pile. Delivered between inputs, with the windows hidden, as the loop
    // would have delivered them.
    QCoreApplication::processEvents();
  } catch (const platform::ProgramEnded&) {
  }
  platform::MciReset();
  platform::SetMsgBoxResponder(nullptr);
  platform::Form::SetModalDriver(nullptr);
  // libFuzzer reads and writes its corpus by the paths it was given.
  if (!startFolder_.empty() && ::chdir(startFolder_.c_str()) != 0) std::abort();
}

bool Session::Start() {
  try {
    // A kept main window loads as a newly built one does on its first touch.
    if (mainKept_) Main->Form_Load();
    Main->Show();
  } catch (const platform::ProgramEnded&) {
    return false;
  }
  return true;
}

void Session::StartGameAt(int col, int row, int x, int y) {
  Shared.GameStarted = true;
  Shared.OpeningDone = true;
  Shared.InSubMap = false;
  Shared.MapCol = static_cast<std::int16_t>(col);
  Shared.MapRow = static_cast<std::int16_t>(row);
  Shared.HeroX = static_cast<std::int16_t>(x);
  Shared.HeroY = static_cast<std::int16_t>(y);
  Main->Show();
  Main->Form_Activate();
}

void Session::Tick(int n) {
  ticks_ += n;
  platform::Clock::Advance(static_cast<std::int64_t>(platform::TimerResolutionMs) * n);
}

void Session::Walk(int key, int ticks) {
  Main->DeliverKey(key, true);
  Tick(ticks);
  Main->DeliverKey(key, false);
  Tick();
}

void Session::Settle() {
  std::int64_t start = ticks_;
  bool varied = false;
  watch_ = {};
  while (!FieldFree()) {
    const bool inBattle = Battle.Loaded() && Battle->Visible();
    if (inBattle && !watch_.closed && Hopeless()) {
      // A battle that neither side can win, as damaged statistics can make
      // (both sides striking for 0): the player gives it up by the window's
      // close box, which leaves an ordinary battle and, in a boss's, ends
      // the game when the player says so. Only a battle that even the close
      // box cannot end is a finding.
      std::fprintf(stderr, "fuzz: a battle given up by its close box after %lld field ticks\n",
                   static_cast<long long>(ticks_ - watch_.start));
      watch_.closed = true;
      start = ticks_;
      // The handler the close box runs, called as the window's close event
      // calls it: here the game's end comes as an exception, which must not
      // unwind through Qt's own close handling.
      givingUp_ = true;
      platform::Dispatch([] { Battle->Form_CloseBox(); });
      givingUp_ = false;
      continue;
    }
    if (ticks_ - start > MaxSettleTicks) {
      // Far longer than any battle or scene runs: it never ends, and the
      // player can do nothing but quit.
      std::fprintf(stderr, "fuzz: %s has not ended after %lld field ticks\n",
                   inBattle                 ? "a battle"
                   : Main->Timer3.Enabled() ? "a story scene"
                                            : "a found item's message",
                   static_cast<long long>(ticks_ - start));
      std::abort();
    }
    if (inBattle) {
      // Who a blow hits and how hard vary, as in a played battle; with
      // every draw the same, an enemy could strike the same fainted hero
      // for good.
      if (!varied) VaryDraws();
      varied = true;
      PlayBattle();
    } else {
      // A scene or a found item's message: a tick, then a click to go on.
      Tick(1 + choices_.Pick(4));
      Main->Picture1.ClickAt(300, 200);
    }
  }
  if (varied) platform::ScriptDraws({}, 0.0f);  // again no battle on the field
}

bool Session::Hopeless() {
  if (watch_.closed) return false;
  std::int64_t enemies = 0;
  for (std::int32_t hp : Shared.EnemyHP) enemies += std::max(hp, 0);
  const std::int64_t party = std::max<std::int64_t>(Game.HP[0], 0) + std::max<std::int64_t>(Game.HP[1], 0);
  if (!watch_.on) {
    watch_.on = true;
    watch_.start = watch_.lastProgress = watch_.enemiesFell = ticks_;
    watch_.enemiesFirst = enemies;
    watch_.partyFirst = party;
  }
  if (enemies < watch_.enemiesLow || party < watch_.partyLow) watch_.lastProgress = ticks_;
  if (enemies < watch_.enemiesLow) watch_.enemiesFell = ticks_;
  watch_.enemiesLow = std::min(watch_.enemiesLow, enemies);
  watch_.partyLow = std::min(watch_.partyLow, party);
  const std::int64_t played = ticks_ - watch_.start;
  if (played > GiveUpTicks || ticks_ - watch_.lastProgress > StuckTicks) return true;
  if (played < PaceTicks) return false;
  // When a side's hit points would reach 0 at the pace they have fallen so
  // far: first / (first - low) times the ticks played.
  auto end = [played](std::int64_t first, std::int64_t low) {
    return low < first ? played * first / (first - low) : INT64_MAX;
  };
  return std::min(end(watch_.enemiesFirst, watch_.enemiesLow), end(watch_.partyFirst, watch_.partyLow)) > GiveUpTicks;
}

void Session::VaryDraws() {
  draws_.seed(choices_.Seed());
  ScriptMoreDraws();
}

void Session::TopUpDraws() {
  // Well before the list runs out: past it the game's own generator would
  // draw, which the battle reseeds from the clock, and the same input would
  // play differently from run to run.
  if (platform::DrawsTaken() + DrawsBatch / 2 > scriptedUntil_) ScriptMoreDraws();
}

void Session::ScriptMoreDraws() {
  std::vector<float> draws(DrawsBatch);
  for (float& d : draws) d = static_cast<float>(draws_() >> 8) / 16777216.0f;
  platform::ScriptDraws(std::move(draws), std::nullopt);
  scriptedUntil_ = platform::DrawsTaken() + DrawsBatch;
}

bool Session::FieldFree() {
  return !(Battle.Loaded() && Battle->Visible()) && !Main->Timer3.Enabled() && !Main->Timer2.Enabled();
}

void Session::VisitSpot() {
  auto visit = [this](const std::vector<Spot>& spots) {
    if (spots.empty()) return;
    const Spot& s = spots[static_cast<std::size_t>(choices_.Pick(static_cast<int>(spots.size())))];
    // From the tile below, one step up onto the spot.
    StartGameAt(s.col, s.row, s.c * 16 + 8, (s.r + 1) * 16 + 8);
    Walk(platform::KeyUp, 4 + choices_.Pick(3));
  };
  switch (choices_.Pick(4)) {
    case 0: visit(chests); break;
    case 1: visit(scrolls); break;
    case 2: visit(springs); break;
    default:
      // Up to the dragon's spot on screen 4-1.
      StartGameAt(4, 1, 232, 120);
      Walk(platform::KeyUp, 2 + choices_.Pick(2));
      break;
  }
  Settle();
}

// Each driver looks the window up afresh before every press: a press may
// unload it.
void Session::PlayBattle() {
  auto open = [] { return Battle.Loaded() && Battle->Visible(); };
  int command = 0;
  platform::ListBox* lastList = nullptr;
  int lines = 0;  // lines picked so far: the next pick moves on by one
  // A turn's worth of presses at a time; Settle plays on until it ends.
  for (int step = 0, waited = 0; step < 400 && waited < 1500 && open(); ++step) {
    // Given up as soon as it is hopeless, not a whole round of presses later.
    if (Hopeless()) return;
    TopUpDraws();
    auto& b = *Battle;
    if (b.Picture10.Visible()) {  // the results: a click leaves the battle
      b.Picture1.ClickAt(100, 100);
      Tick(2);
      continue;
    }
    // A player waits while a blow is drawn; now and then one does not (the
    // commands may be on by then: see the corpus's battle-* inputs).
    if (b.Timer1.Enabled() && Shared.BattleMode != ModeIdle && choices_.Pick(16) != 15) {
      Tick(2);
      waited += 2;
      continue;
    }
    // A list waits for its line. Line 0 of every battle list is
    // "キャンセル": chosen now and then, and when a line did not take.
    platform::ListBox* list = nullptr;
    for (auto* l : {&b.List1, &b.List2, &b.List3, &b.List4})
      if (l->Reachable() && l->ListCount() > 0) list = l;
    // Blows that have not brought the enemies lower for StallTicks: the
    // player stops trying things and strikes every turn, so that a battle
    // that can be won ends soon, and one in which the party's blows do
    // nothing shows it within a few rounds (see Hopeless).
    const bool striking = ticks_ - watch_.enemiesFell > StallTicks;
    if (list) {
      int n = list->ListCount();
      // Striking, every list but the targets' is cancelled.
      bool cancel = n == 1 || list == lastList || (striking ? list != &b.List2 : choices_.Pick(8) == 7);
      // A line that did not take (a fallen enemy, a skill without its
      // points) is not picked for good once the choices run out.
      list->ClickLine(cancel ? 0 : 1 + (choices_.Pick(n - 1) + lines++) % (n - 1));
      lastList = list;
      Tick(1);
      continue;
    }
    lastList = nullptr;
    // Every command in turn; running away only late or by choice; now and
    // then the other hero's tab.
    platform::CommandButton* commands[] = {&b.Command1, &b.Command2, &b.Command3, &b.Command4, &b.Command5};
    bool pressed = striking && b.Command1.Press();
    for (int k = 0; k < 5 && !pressed; ++k) {
      int c = (command + k) % 5;
      if (c == 4 && step < 60 && choices_.Pick(8) != 0) continue;  // escapes: late, or by choice
      pressed = commands[c]->Press();
      if (pressed) command = c + 1;
    }
    if (!pressed) {
      if (choices_.Pick(4) == 0) b.SSTab1.ClickTab(choices_.Pick(2));
      // The blows are drawn: no command takes a press meanwhile.
      Tick(2);
      waited += 2;
      continue;
    }
    Tick(1 + choices_.Pick(4));
  }
}

void Session::PlayEquipment() {
  if (!Main->m21.Choose()) return;
  auto open = [] { return Wepon.Loaded() && Wepon->Visible(); };
  for (int step = 0; step < 10 && open(); ++step) {
    switch (choices_.Pick(6)) {
      case 0: Wepon->SSTab1.ClickTab(choices_.Pick(3)); break;
      case 1: Wepon->Command1.Press(); break;
      case 2: Wepon->Command2.Press(); break;
      case 3: Wepon->Command3.Press(); break;
      case 4: Wepon->Command4.Press(); break;
      default: break;
    }
    if (open() && Wepon->List1.Reachable() && Wepon->List1.ListCount() > 0)
      Wepon->List1.ClickLine(choices_.Pick(Wepon->List1.ListCount()));
    if (open() && choices_.Pick(2)) Wepon->Command6.Press();
  }
  if (open()) Wepon->Command5.Press();
  if (open()) Wepon->Window()->close();
}

void Session::PlayItems() {
  if (!Main->m22.Choose()) return;
  auto open = [] { return Item.Loaded() && Item->Visible(); };
  for (int step = 0; step < 10 && open(); ++step) {
    if (Item->List1.Reachable() && Item->List1.ListCount() > 0) Item->List1.ClickLine(choices_.Pick(Item->List1.ListCount()));
    if (!open()) break;
    if (choices_.Pick(3) == 0) {
      Item->Command2.Press();  // throw away
    } else {
      Item->Command1.Press();  // use: choose who receives it
      if (ItemUse.Loaded() && ItemUse->Visible()) {
        auto who = static_cast<std::size_t>(choices_.Pick(static_cast<int>(ItemUse->Command1.size())));
        ItemUse->Command1[who].Press();
      }
      if (ItemUse.Loaded() && ItemUse->Visible()) ItemUse->Window()->close();
    }
  }
  if (open()) Item->Command8.Press();
  if (open()) Item->Window()->close();
}

void Session::PlayStatus() {
  if (!Main->m32.Choose()) return;
  auto open = [] { return Chardata.Loaded() && Chardata->Visible(); };
  for (int page = 0; page < 3 && open(); ++page) {
    Chardata->SSTab1.ClickTab(page % 2);
    if (open() && choices_.Pick(2)) Chardata->Command2.Press();
  }
  if (open()) Chardata->Command1.Press();
  if (open()) Chardata->Window()->close();
}

void Session::PlaySettings() {
  if (Main->m33.Choose()) {
    if (Custom.Loaded() && Custom->Visible()) Custom->Command1.Press();
    if (Custom.Loaded() && Custom->Visible()) Custom->Window()->close();
  }
  if (Main->m35.Choose()) {
    if (Version.Loaded() && Version->Visible()) Version->cmdOK.Press();
    if (Version.Loaded() && Version->Visible()) Version->Window()->close();
  }
}

void Session::VisitMenu() {
  switch (choices_.Pick(4)) {
    case 0: PlayStatus(); break;
    case 1: PlayEquipment(); break;
    case 2: PlayItems(); break;
    default: PlaySettings(); break;
  }
}

bool Session::SaveTo(const std::string& slot) {
  if (!Main->m12.Choose()) return false;
  bool listed = false;
  for (int i = 0; i < Save->File1.ListCount(); ++i) {
    if (Save->File1.List(i) == slot) {
      listed = Save->File1.ClickLine(i);
      break;
    }
  }
  if (listed) Save->OKButton.Press();
  if (Save.Loaded() && Save->Visible()) Save->Window()->close();
  return listed;
}

bool Session::LoadFrom(const std::string& slot) {
  if (!Main->m11.Choose()) return false;
  for (int i = 0; i < Load->File1.ListCount(); ++i) {
    if (Load->File1.List(i) == slot) {
      Load->File1.ClickLine(i);
      break;
    }
  }
  Load->OKButton.Press();
  if (Load.Loaded() && Load->Visible()) Load->Window()->close();
  return Shared.GameStarted;
}

}  // namespace fuzz
