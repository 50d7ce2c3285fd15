// Writes every picture of the manifest (the tile sheet aside) into the given
// folder, from the palette and sprite grids in the art source folder.
//   lf_art_gen <art source folder> <output folder>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "Pictures.h"
#include "assets/PictureManifest.h"
#include "platform/RuntimeDir.h"

namespace {

// info refers to the manifest entry itself, so main can match jobs to entries by address as well
// as by file name.
struct Job {
  const pictures::PictureInfo& info;
  std::function<QImage(const art::Sources&)> build;
};

std::vector<Job> jobs() {
  using namespace pictures;
  std::vector<Job> list = {
      {Title, art::titleArt},
      {HeroWalk, art::heroWalk},
      {HeroineWalk, art::heroineWalk},
      {MessageWindow, art::messageWindow},
      {StatusBar, art::statusBar},
      {HeroFace, art::heroFace},
      {HeroineFace, art::heroineFace},
      {BattleField, art::battleField},
      {Effects, art::effectSheet},
      {SkillPlate, art::skillPlate},
      {VictoryPanel, art::victoryPanel},
      {BattleAltGround, art::battleAltGround},
      {BattleCave, art::battleCave},
      {EnemyAttackPlate, art::enemyAttackPlate},
      {Credits, art::creditsSheet},
      {Sunset, art::sunset},
      {Icon, art::programIcon},
  };
  // Each lambda captures kind by value, so every monster job draws its own sheet for kinds 0 to
  // 18.
  for (int kind = 0; kind < 19; ++kind)
    list.push_back({Monsters[kind], [kind](const art::Sources& s) { return art::monsterSheet(s, kind); }});
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  // Exits with 2 on wrong usage, 1 on any exception while loading, drawing or writing, and 0 once
  // every picture is saved.
  if (argc != 3) {
    std::fprintf(stderr, "usage: lf_art_gen <art source folder> <output folder>\n");
    return 2;
  }
  // Lettering needs the font machinery, which needs an application; no window is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::UsePrivateRuntimeDir();
  QGuiApplication app(argc, argv);
  const std::filesystem::path srcDir = argv[1], outDir = argv[2];
  try {
    // The palette is loaded first because loadFolder is handed it to read the sprite grids.
    art::Sources src{art::Palette::load(srcDir / "palette.txt"), {}};
    src.grids.loadFolder(srcDir / "sprites", src.pal);
    std::filesystem::create_directories(outDir);

    auto list = jobs();
    // Checks every manifest entry but the tile sheet before anything is drawn, so a picture with
    // no job stops the run before any file is written.
    for (const auto& info : pictures::All) {
      if (std::strcmp(info.file, pictures::Tiles.file) == 0) continue;
      bool covered = false;
      for (const auto& j : list) covered = covered || &j.info == &info || std::strcmp(j.info.file, info.file) == 0;
      if (!covered) throw std::runtime_error(std::string("nothing draws ") + info.file);
    }
    for (const auto& job : list) {
      // Converting to RGB32 makes every pixel opaque before the size check and the save.
      QImage img = job.build(src).convertToFormat(QImage::Format_RGB32);
      // A picture of the wrong size aborts the run; files already written stay in the output
      // folder.
      if (img.width() != job.info.width || img.height() != job.info.height)
        throw std::runtime_error(std::string(job.info.file) + " came out " + std::to_string(img.width()) + "x" +
                                 std::to_string(img.height()) + ", not " + std::to_string(job.info.width) + "x" +
                                 std::to_string(job.info.height));
      src.pal.snap(img);
      auto path = outDir / job.info.file;
      if (!img.save(QString::fromStdString(path.string()), "PNG"))
        throw std::runtime_error("cannot write " + path.string());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lf_art_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
