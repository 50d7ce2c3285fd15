// Files of the program folder that are damaged or are no files at all: a
// folder, a FIFO or an unreadable file where the game reads a picture, a
// sound, a map screen, the item table or a save; map screens that cannot be
// read at a step; numbers a map's codes cannot hold; item tables too short
// for the items; a damaged item count.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "core/Items.h"
#include "core/Main.h"
#include "core/MapFile.h"
#include "core/State.h"
#include "platform/AudioSdl.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Picture.h"
#include "screens/Ending.h"
#include "screens/Load.h"
#include "tests/field/FieldFixture.h"

namespace {

namespace fs = std::filesystem;

enum class Shape { Folder, Fifo, Unreadable };

struct ShapeCase {
  const char* name;
  Shape shape;
};

// The shapes a file can be replaced by. A file without read permission is
// still read by root, so that shape is tried only by other users.
std::vector<ShapeCase> Shapes() {
  std::vector<ShapeCase> shapes{{"folder", Shape::Folder}, {"FIFO", Shape::Fifo}};
  if (::geteuid() != 0) shapes.push_back({"unreadable file", Shape::Unreadable});
  return shapes;
}

// Puts the shape where `path` is.
void PutShape(const std::string& path, Shape shape) {
  std::error_code ec;
  fs::remove_all(path, ec);
  switch (shape) {
    case Shape::Folder: ASSERT_TRUE(fs::create_directory(path)); break;
    case Shape::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Shape::Unreadable:
      std::ofstream(path) << "1";
      ASSERT_EQ(::chmod(path.c_str(), 0), 0);
      break;
  }
}

// A read that blocks (a FIFO without a writer) ends the test program
// instead of holding it for good.
class NoHang {
 public:
  NoHang() { ::alarm(60); }
  ~NoHang() { ::alarm(0); }
};

class DamagedFilesTest : public FieldTest {
 protected:
  std::string Path(const std::string& name) { return dir.filePath(QString::fromStdString(name)).toStdString(); }

  // A program folder whose Pictures folder is a copy of the game's.
  void CopyPictures() {
    fs::remove_all(Path("Pictures"));
    fs::copy(GameDir() + "/Pictures", Path("Pictures"));
  }

  void WriteItemTable(std::size_t bytes) {
    std::ifstream in(GameDir() + "/Item.dat", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(Path("Item.dat"));
    std::ofstream(Path("Item.dat"), std::ios::binary | std::ios::trunc) << all.substr(0, bytes);
  }
};

TEST_F(DamagedFilesTest, APictureThatIsNoFileIsDrawnBlankLikeAMissingOne) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    SetUp();
    CopyPictures();
    for (const auto& e : fs::directory_iterator(Path("Pictures"))) PutShape(e.path().string(), c.shape);
    NoHang guard;
    // Every window that shows a picture, the ending's included.
    ASSERT_NO_THROW(Main->Show());
    EXPECT_EQ(Main->Picture1.Image().pixel(10, 10), qRgb(255, 255, 255));
    ASSERT_NO_THROW(Ending->Show());
    EXPECT_EQ(Ending->Picture2.Image().pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_TRUE(boxes.empty());
    TearDown();
  }
}

// Pictures are decoded once and kept; a file replaced since, or turned
// into a folder, is read anew.
TEST_F(DamagedFilesTest, APictureChangedOnDiskIsReadAgain) {
  fs::remove_all(Path("Pictures"));
  fs::create_directory(Path("Pictures"));
  const std::string path = Path("Pictures/Dot.png");
  auto write = [&](QRgb colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    fs::remove_all(path);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
  };
  write(qRgb(255, 0, 0));
  EXPECT_EQ(platform::LoadPicture("Dot.png", 4, 4).pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(platform::LoadPicture("Dot.png", 4, 4).pixel(0, 0), qRgb(255, 0, 0));
  write(qRgb(0, 0, 255));
  EXPECT_EQ(platform::LoadPicture("Dot.png", 4, 4).pixel(0, 0), qRgb(0, 0, 255));
  PutShape(path, Shape::Folder);
  EXPECT_EQ(platform::LoadPicture("Dot.png", 4, 4).pixel(0, 0), qRgb(255, 255, 255));
}

// A picture replaced by one of another size is drawn blank at the size the
// game expects, and said once; put right, it is read again.
TEST_F(DamagedFilesTest, APictureOfAnotherSizeIsDrawnBlankAndSaidOnce) {
  fs::remove_all(Path("Pictures"));
  fs::create_directory(Path("Pictures"));
  const std::string path = Path("Pictures/Resized.png");
  auto write = [&](int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
  };
  write(6, 3);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    const QImage shown = platform::LoadPicture("Resized.png", 4, 4);
    EXPECT_EQ(shown.size(), QSize(4, 4));
    EXPECT_EQ(shown.pixel(3, 3), qRgb(255, 255, 255));
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Lanternfield: picture " + path + " is 6x3, expected 4x4; drawing it blank.\n");
  write(4, 4);
  EXPECT_EQ(platform::LoadPicture("Resized.png", 4, 4).pixel(3, 3), qRgb(255, 0, 0));
}

TEST_F(DamagedFilesTest, ASoundFileThatIsNoFileIsSilent) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    NoHang guard;
    PutShape(Path("effect.wav"), c.shape);
    PutShape(Path("music.mid"), c.shape);
    EXPECT_EQ(platform::SdlAudio().LoadEffect(Path("effect.wav")), platform::NoSound);
    EXPECT_EQ(platform::SdlAudio().LoadMusic(Path("music.mid")), platform::NoSound);
  }
}

TEST_F(DamagedFilesTest, AFileThatIsNoFileIsNeverRead) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    NoHang guard;
    const std::string path = Path("shape.dat");
    PutShape(path, c.shape);
    EXPECT_FALSE(platform::ReadFileStart(path, 100).has_value());
    EXPECT_FALSE(platform::RecordFile().Open(path, 32));
    EXPECT_FALSE(platform::RecordFile().Open(path, 32, true));
    EXPECT_FALSE(platform::NumberReader().Open(path));
  }
}

TEST_F(DamagedFilesTest, AMapScreenThatIsNoFileReadsAsNothingAndIsReported) {
  int row = 20;  // a screen of its own for each shape: each is reported once
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    SetUp();
    ++row;
    PutShape(Path("Mapdata/" + MapFile::OutdoorName(row, 3).substr(8)), c.shape);
    NoHang guard;
    StartGameAt(3, row, 200, 100);
    EXPECT_EQ(Shared.MapTile[12][6], 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "警告");
    TearDown();
  }
}

// Steps onto a screen whose file is missing or cannot be read: the warning
// shows, and the hero stays where he stood, on the screen he came from,
// with the menus as they were.
TEST_F(DamagedFilesTest, AStepOntoAScreenThatCannotBeReadIsRefused) {
  struct Case {
    const char* name;
    const char* broken;  // the screen the step leads to, put in the shape
    Shape shape;
    int key, x, y;
    std::map<std::pair<int, int>, int> tiles;
    bool inside;  // the step begins inside a building
  };
  const Case cases[] = {
      {"down to a missing screen", nullptr, Shape::Folder, platform::KeyDown, 200, 236, {}, false},
      {"right to a folder", "map3-4.dat", Shape::Folder, platform::KeyRight, 460, 100, {}, false},
      {"up to a FIFO", "map2-3.dat", Shape::Fifo, platform::KeyUp, 200, 20, {}, false},
      {"into a house without its screen", nullptr, Shape::Folder, platform::KeyUp, 200, 100, {{{12, 5}, 47}}, false},
      {"out of a house to a missing screen", nullptr, Shape::Folder, platform::KeyDown, 232, 236, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteMap("map3-3.dat", Grass, c.tiles);
    WriteMap("Book1.dat", Grass);
    if (c.broken) PutShape(Path(std::string("Mapdata/") + c.broken), c.shape);
    NoHang guard;
    StartGameAt(3, 3, c.x, c.y);
    if (c.inside) {
      // In the house, whose way out leads to a screen that is gone since.
      Shared.InSubMap = true;
      Shared.ReturnX = 200;
      Shared.ReturnY = 100;
      Main->m12.setEnabled(false);
      QFile::remove(dir.filePath("Mapdata/map3-3.dat"));
    } else {
      QFile::remove(dir.filePath("Mapdata/Book1.dat"));
    }
    const auto tiles = Shared.MapTile;
    Press(c.key);
    Tick();
    Release(c.key);
    Tick(3);
    EXPECT_EQ(Shared.MapCol, 3);
    EXPECT_EQ(Shared.MapRow, 3);
    EXPECT_EQ(Shared.HeroX, c.x);
    EXPECT_EQ(Shared.HeroY, c.y);
    EXPECT_EQ(Shared.InSubMap, c.inside);
    EXPECT_EQ(Shared.MapTile, tiles);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "警告");
    EXPECT_NE(boxes[0].text.find("を読み込めません。"), std::string::npos);
    EXPECT_EQ(Main->m12.Enabled(), !c.inside);
    // The hero walks on from where he stands.
    Press(platform::KeyLeft);
    Tick();
    Release(platform::KeyLeft);
    EXPECT_EQ(Shared.HeroX, c.x - 4);
    TearDown();
  }
}

TEST_F(DamagedFilesTest, ANumberTheMapCodesCannotHoldReadsAsNothing) {
  // 65572 and -65500 would be the chest (36) and 36 again in 16 bits.
  std::ofstream out(Path("Mapdata/map3-3.dat"));
  for (int i = 0; i < 480; ++i) {
    const char* v = i == 0 ? "65572" : i == 1 ? "-65500" : i == 2 ? "99999999999999999999999" : i == 3 ? "32767" : i == 4 ? "-32768" : "7";
    out << v << ",";
  }
  out.close();
  MapFile::Read(Path("Mapdata/map3-3.dat"));
  EXPECT_EQ(Shared.MapTile[0][0], 0);
  EXPECT_EQ(Shared.MapTile[0][1], 0);
  EXPECT_EQ(Shared.MapTile[0][2], 0);
  EXPECT_EQ(Shared.MapTile[0][3], 32767);
  EXPECT_EQ(Shared.MapTile[0][4], -32768);
  EXPECT_EQ(Shared.MapTile[29][15], 7);  // the numbers after them are read on
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DamagedFilesTest, OnlyTheStartOfAMapFileIsRead) {
  // The screen's numbers lie past the most of a map file that is read.
  {
    std::ofstream out(Path("Mapdata/map3-3.dat"));
    out << std::string(platform::NumberReader::NumberTextLimit, ' ');
    for (int i = 0; i < 480; ++i) out << "7,";
  }
  MapFile::Read(Path("Mapdata/map3-3.dat"));
  EXPECT_EQ(Shared.MapTile[0][0], 0);
  ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(DamagedFilesTest, AnItemTableThatCannotHoldTheItemsIsRefusedAtStartUp) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* text;
  };
  const Case cases[] = {
      {"missing", [this] { QFile::remove(dir.filePath("Item.dat")); }, "が見つかりません。"},
      {"empty", [this] { WriteItemTable(0); }, "を読み込めません。"},
      {"cut off in a record", [this] { WriteItemTable(LastItem * ItemRecordLength - 5); },
       "を読み込めません。"},
      {"a folder", [this] { PutShape(Path("Item.dat"), Shape::Folder); }, "を読み込めません。"},
      {"a FIFO", [this] { PutShape(Path("Item.dat"), Shape::Fifo); }, "を読み込めません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.make();
    NoHang guard;
    EXPECT_THROW(Main->Show(), platform::ProgramEnded);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "エラー");
    EXPECT_EQ(boxes[0].text, std::string("アイテムファイル \"Item.dat\" ") + c.text + "\nゲームを終了します。");
    TearDown();
  }
  // Every record the game hands out, and a last one cut off: taken.
  SetUp();
  WriteItemTable(LastItem * ItemRecordLength + 5);
  EXPECT_NO_THROW(Main->Show());
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
