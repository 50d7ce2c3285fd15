#pragma once
// One builder per picture. Each returns the finished picture at its manifest
// size; figure sheets come with their masks already in place.
#include <QImage>

#include "Sheets.h"

namespace art {

QImage heroWalk(const Sources& src);
QImage heroineWalk(const Sources& src);
QImage heroFace(const Sources& src);
QImage heroineFace(const Sources& src);
QImage programIcon(const Sources& src);

QImage monsterSheet(const Sources& src, int kind);  // kinds 0 to 18
QImage effectSheet(const Sources& src);

QImage battleField(const Sources& src);
QImage battleAltGround(const Sources& src);
QImage battleCave(const Sources& src);
QImage titleArt(const Sources& src);
QImage sunset(const Sources& src);

QImage statusBar(const Sources& src);
QImage messageWindow(const Sources& src);
QImage skillPlate(const Sources& src);
QImage enemyAttackPlate(const Sources& src);
QImage victoryPanel(const Sources& src);
QImage creditsSheet(const Sources& src);

}  // namespace art
