/*
 * Runs the program from a folder whose path holds a quote, a backslash and bytes that are not
 * UTF-8, and checks that loading and saving both use that folder. OddFolderTest builds the folder
 * from the test's own one: it copies the item table and the map folder, links the pictures, and
 * writes a save at round 2 on screen 5-1. Only then does it record the folder as the program's and
 * change into it. A second case points the program at a folder that does not exist and expects a
 * message and exit status 1.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Main.h"
#include "core/State.h"
#include "platform/Dispatch.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "screens/Load.h"
#include "screens/Save.h"
#include "tests/field/FieldFixture.h"
#include "tests/screens_a/SaveFiles.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, so a size
// check fails instead of throwing.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's folder has a name with a quote, a backslash and bytes that
// are not UTF-8; the test's own folder (where nothing may be written) is
// another one.
class OddFolderTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // The wall at (0, 0) marks this map, so seeing it after a load shows the map was read from the
    // copy made below.
    WriteMap("map1-5.dat", Grass, {{{0, 0}, Wall}});
    const std::string start = dir.path().toStdString();
    odd = start + "/odd \"quoted\" back\\slash \xff\xfe";
    fs::create_directory(odd);
    fs::copy_file(start + "/Item.dat", odd + "/Item.dat");
    fs::create_directory_symlink(GameDir() + "/Pictures", odd + "/Pictures");
    fs::copy(start + "/Mapdata", odd + "/Mapdata");
    GameState g;
    g.Round = 2;
    g.SavedMapCol = 5;
    g.SavedMapRow = 1;
    g.SavedX = 136;
    g.SavedY = 44;
    g.HeroName = {platform::FixedText("Tom", 8), platform::FixedText("Ann", 8), std::string(8, ' ')};
    g.Level = {12, 11, 0};
    g.HP = g.MaxHP = {400, 300, 0};
    SaveRecord r = PackGameState(g);
    std::ofstream(odd + "/Slot.sav", std::ios::binary).write(reinterpret_cast<const char*>(r.data()), r.size());
    // The folder is recorded first and then entered, so from here on relative paths resolve inside
    // it rather than in the test's folder.
    platform::SetProgramFolder(odd);
    platform::ChDirToProgramFolder();
  }

  std::string odd;
};

TEST_F(OddFolderTest, SavesAreListedReadAndWrittenInTheProgramsFolder) {
  Main->Show();
  ASSERT_TRUE(Main->m11.Choose());
  ASSERT_EQ(Load->File1.ListCount(), 1);
  EXPECT_EQ(Load->File1.List(0), "Slot.sav");
  ASSERT_TRUE(Load->File1.ClickLine(0));
  ASSERT_TRUE(Load->OKButton.Press());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Game.Round, 2);
  EXPECT_EQ(Game.Level[0], 12);
  EXPECT_EQ(Shared.MapTile[0][0], Wall);  // the screen came from the program's folder

  // Changed after the load, so the file written next can be told from the one SetUp wrote.
  Game.Level[0] = 30;
  ASSERT_TRUE(Main->m12.Choose());
  ASSERT_EQ(Save->File1.ListCount(), 1);
  ASSERT_TRUE(Save->File1.ClickLine(0));
  ASSERT_TRUE(Save->OKButton.Press());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "よろしいですか？");
  auto bytes = FileBytes(odd + "/Slot.sav");
  ASSERT_EQ(bytes.size(), SaveRecordSize);
  EXPECT_EQ(UnpackGameState(std::span<const std::uint8_t, SaveRecordSize>(bytes.data(), SaveRecordSize)).Level[0], 30);
  // The working directory moved in SetUp, so a save appearing here would mean the program's folder
  // was ignored.
  EXPECT_FALSE(fs::exists(dir.path().toStdString() + "/Slot.sav"));
}

TEST_F(OddFolderTest, AFolderThatCannotBeEnteredIsReportedAndEndsTheProgram) {
  const std::string gone = odd + "/gone";
  // SetUp already entered odd. This points the program at a subfolder that was never created, so
  // Show cannot move into it.
  platform::SetProgramFolder(gone);
  int status = 0;
  try {
    Main->Show();
    ADD_FAILURE() << "the program went on";
  } catch (const platform::ProgramEnded& ended) {
    status = ended.status;
  }
  EXPECT_EQ(status, 1);  // a failed start, as without a display
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "エラー");
  EXPECT_EQ(boxes[0].text, "プログラムのフォルダ \"" + gone + "\" に移動できません。\nゲームを終了します。");
}

}  // namespace
