/*
 * Describes each picture by file name, pixel size and the window controls that show it, as
 * constexpr entries. Two arrays regroup the same entries: Monsters holds the monster sheets in
 * kind order, so Monsters[k] is kind k, and All holds every entry once for tools that walk the
 * whole set. The contact-sheet program is one such tool: it loads each file from the Pictures
 * folder and shows a magenta block of the listed size when a file is missing.
 */
#pragma once
// Every picture the windows show: its file in the program's Pictures folder,
// its size in pixels, and the controls that show it. The art generator writes
// all of them except the tile sheet, which comes with the world maps.
namespace pictures {
// width and height are the size a picture is expected to have. users is descriptive text naming
// forms and controls; the contact sheets never read it.
struct PictureInfo { const char* file; int width; int height; const char* users; };

inline constexpr PictureInfo Title{"Title.png", 320, 160, "Main.Picture1"};
// Walk sheets are four rows of three 24 x 32 frames in the left 72 pixels, with the matching masks
// 72 pixels to the right. The battle mock takes row 3, frame 0 from (0, 96) and its mask from (72,
// 96).
inline constexpr PictureInfo HeroWalk{"HeroWalk.png", 144, 128, "Main.Picture2, Battle.Picture2"};
inline constexpr PictureInfo HeroineWalk{"HeroineWalk.png", 144, 128, "Main.Picture3, Battle.Picture3"};
inline constexpr PictureInfo Tiles{"Tiles.png", 480, 128, "Main.Picture4"};
inline constexpr PictureInfo MessageWindow{"MessageWindow.png", 336, 64, "Main.Picture5"};
inline constexpr PictureInfo StatusBar{"StatusBar.png", 480, 48, "Main.Picture6"};
inline constexpr PictureInfo HeroFace{"HeroFace.png", 48, 48,
    "Main.Picture7, InputName.Picture1, Battle.Picture4, Save.Picture1(0), Load.Picture1(0), "
    "Wepon.Picture1, ItemUse.Picture1, Custom.Picture1(0), Chardata.Picture1"};
inline constexpr PictureInfo HeroineFace{"HeroineFace.png", 48, 48,
    "Main.Picture8, InputName.Picture2, Battle.Picture5, Save.Picture1(1), Load.Picture1(1), "
    "Wepon.Picture2, ItemUse.Picture2, Custom.Picture1(1), Chardata.Picture2"};

// Monster sheets by kind: the figure at the left, its mask directly to its right.
inline constexpr PictureInfo Monster00{"Monster00.png", 256, 192, "Battle.Picture6(0)"};
// Kinds 0 to 2 are 256 x 192: a 128 x 192 figure and its mask, which the battle mock stretches to
// 160 x 240.
inline constexpr PictureInfo Monster01{"Monster01.png", 256, 192, "Battle.Picture6(1)"};
inline constexpr PictureInfo Monster02{"Monster02.png", 256, 192, "Battle.Picture6(2)"};
// The 128 x 64 kinds hold one 64 x 64 figure at x 0 and its mask at x 64; up to four of them share
// a battle.
inline constexpr PictureInfo Monster03{"Monster03.png", 128, 64, "Battle.Picture6(3)"};
inline constexpr PictureInfo Monster04{"Monster04.png", 128, 64, "Battle.Picture6(4)"};
inline constexpr PictureInfo Monster05{"Monster05.png", 128, 64, "Battle.Picture6(5)"};
inline constexpr PictureInfo Monster06{"Monster06.png", 128, 64, "Battle.Picture6(6)"};
inline constexpr PictureInfo Monster07{"Monster07.png", 128, 64, "Battle.Picture6(7)"};
inline constexpr PictureInfo Monster08{"Monster08.png", 128, 64, "Battle.Picture6(8)"};
inline constexpr PictureInfo Monster09{"Monster09.png", 128, 64, "Battle.Picture6(9)"};
inline constexpr PictureInfo Monster10{"Monster10.png", 128, 64, "Battle.Picture6(10)"};
inline constexpr PictureInfo Monster11{"Monster11.png", 128, 64, "Battle.Picture6(11)"};
inline constexpr PictureInfo Monster12{"Monster12.png", 128, 64, "Battle.Picture6(12)"};
// Kinds 13 and 18 are 320 x 240, a 160 x 240 figure and mask drawn at their own size.
inline constexpr PictureInfo Monster13{"Monster13.png", 320, 240, "Battle.Picture6(13)"};
inline constexpr PictureInfo Monster14{"Monster14.png", 128, 64, "Battle.Picture6(14)"};
inline constexpr PictureInfo Monster15{"Monster15.png", 128, 64, "Battle.Picture6(15)"};
inline constexpr PictureInfo Monster16{"Monster16.png", 128, 64, "Battle.Picture6(16)"};
inline constexpr PictureInfo Monster17{"Monster17.png", 128, 64, "Battle.Picture6(17)"};
inline constexpr PictureInfo Monster18{"Monster18.png", 320, 240, "Battle.Picture6(18)"};

// The three battle grounds are 480 x 288; the mock battle stretches them to its 432 x 264 view.
inline constexpr PictureInfo BattleField{"BattleField.png", 480, 288, "Battle.Picture7"};
inline constexpr PictureInfo Effects{"Effects.png", 384, 144, "Battle.Picture8"};
inline constexpr PictureInfo SkillPlate{"SkillPlate.png", 200, 48, "Battle.Picture9"};
inline constexpr PictureInfo VictoryPanel{"VictoryPanel.png", 336, 93, "Battle.Picture10"};
inline constexpr PictureInfo BattleAltGround{"BattleAltGround.png", 480, 288, "Battle.Picture11"};
inline constexpr PictureInfo BattleCave{"BattleCave.png", 480, 288, "Battle.Picture12"};
inline constexpr PictureInfo EnemyAttackPlate{"EnemyAttackPlate.png", 200, 48, "Battle.Picture13"};

inline constexpr PictureInfo Credits{"Credits.png", 402, 386, "Ending.Picture1"};
inline constexpr PictureInfo Sunset{"Sunset.png", 454, 300, "Ending.Picture2"};
inline constexpr PictureInfo Icon{"Icon.png", 32, 32, "Version.picIcon"};

// The monster sheets again, indexed by monster kind.
inline constexpr PictureInfo Monsters[] = {
    Monster00, Monster01, Monster02, Monster03, Monster04, Monster05, Monster06,
    Monster07, Monster08, Monster09, Monster10, Monster11, Monster12, Monster13,
    Monster14, Monster15, Monster16, Monster17, Monster18};

// A picture left out of All is missing from the 1x contact page. A new monster kind must also go
// into Monsters at its kind index, and the contact program's loop over 19 kinds has to grow with
// it.
inline constexpr PictureInfo All[] = {
    Title, HeroWalk, HeroineWalk, Tiles, MessageWindow, StatusBar, HeroFace, HeroineFace,
    Monster00, Monster01, Monster02, Monster03, Monster04, Monster05, Monster06,
    Monster07, Monster08, Monster09, Monster10, Monster11, Monster12, Monster13,
    Monster14, Monster15, Monster16, Monster17, Monster18,
    BattleField, Effects, SkillPlate, VictoryPanel, BattleAltGround, BattleCave,
    EnemyAttackPlate, Credits, Sunset, Icon};
}  // namespace pictures
