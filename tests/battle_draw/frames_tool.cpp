// Not a check but a look: with LF_BATTLE_FRAMES set to a folder, saves the
// battle view as the player sees it (name plate included) at chosen frames
// of several spells and techniques, as PNG files to open and judge by eye.
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle/BattleModules.h"
#include "core/State.h"
#include "platform/Random.h"
#include "tests/battle_draw/DrawFixture.h"

namespace {

class FramesTool : public DrawTest {
 protected:
  void Save(const QString& name) {
    auto& view = Battle->Picture1;
    view.Refresh();
    QImage shot = view.Widget()->grab().toImage();
    shot.save(dir_ + "/" + name + ".png");
    shots_.push_back(shot);
  }
  // Puts the frames saved so far side by side, three to a row, nine to a sheet.
  void SaveSheets() {
    for (std::size_t first = 0; first < shots_.size(); first += 9) {
      QImage sheet(3 * 440, 3 * 272, QImage::Format_RGB32);
      sheet.fill(Qt::black);
      QPainter p(&sheet);
      for (std::size_t i = first; i < std::min(first + 9, shots_.size()); ++i) {
        int n = static_cast<int>(i - first);
        p.drawImage(440 * (n % 3), 272 * (n / 3), shots_[i]);
      }
      p.end();
      sheet.save(dir_ + QString("/sheet%1.png").arg(first / 9 + 1));
    }
  }
  QString dir_;
  std::vector<QImage> shots_;
};

TEST_F(FramesTool, SaveFramesForReview) {
  const char* out = std::getenv("LF_BATTLE_FRAMES");
  if (!out) GTEST_SKIP() << "set LF_BATTLE_FRAMES to a folder to save the frames";
  dir_ = out;
  QDir().mkpath(dir_);
  for (int k = 0; k < 10; ++k) {
    Shared.MagicName[static_cast<std::size_t>(k)] = "魔法" + std::to_string(k + 1);
    Shared.WazaName[static_cast<std::size_t>(k)] = "技" + std::to_string(k + 1);
  }
  struct Shot {
    char what;  // 'm' spell, 'w' technique
    int k;
    int battle;  // 0 ordinary, 1 round boss, 2 cave
    std::vector<int> frames;
  } shots[] = {
      {'m', 1, 0, {12, 24}}, {'m', 2, 0, {10, 24}}, {'m', 3, 0, {24}},      {'m', 5, 0, {10}},
      {'m', 6, 0, {6, 16}},  {'m', 7, 2, {12, 24}}, {'m', 8, 0, {24}},      {'m', 9, 1, {10, 24}},
      {'m', 10, 0, {8, 24}}, {'w', 1, 0, {24}},     {'w', 3, 1, {10, 24}},  {'w', 4, 0, {24}},
      {'w', 5, 0, {12, 22, 24}}, {'w', 6, 0, {22}}, {'w', 7, 2, {24}},      {'w', 8, 0, {12}},
      {'w', 9, 0, {24}},     {'w', 10, 1, {8, 14, 24}},
  };
  Shared.TileHere = 19;
  platform::ScriptDraws({});  // the generator's own draws, as in play
  for (const auto& s : shots) {
    if (s.battle == 0) OrdinaryBattle(s.what == 'm' ? 4 : 9, 4);
    if (s.battle == 1) RoundBossBattle(2);
    if (s.battle == 2) CaveBattle();
    Battle->SSTab1.setTab(s.what == 'w' ? 0 : 1);
    ChooseSkill(s.k);
    ChooseTarget(3);
    Save(QString("%1%2_scene").arg(s.what).arg(s.k));
    // The actor steps forward on ticks 2 and 4 before the effect starts.
    Shared.BattleMode = s.what == 'w' ? ModeWaza : ModeMagic;
    BattleAction::DrawCharStepForward(2);
    BattleAction::DrawCharStepForward(4);
    for (int f = 6; f <= 24; f += 2) {
      if (s.what == 'm') {
        MagicAction::ShowMagicEffect(static_cast<std::int16_t>(f), static_cast<std::int16_t>(s.k));
      } else {
        WazaAction::ShowWazaEffect(static_cast<std::int16_t>(f), static_cast<std::int16_t>(s.k));
      }
      for (int want : s.frames) {
        if (want == f) Save(QString("%1%2_f%3").arg(s.what).arg(s.k).arg(f, 2, 10, QChar('0')));
      }
    }
    Battle->Picture9.setVisible(false);
  }
  SaveSheets();
}

}  // namespace
