#include "battle/Battle.h"

#include "platform/Files.h"

Battle::Battle() : platform::Form("BATTLE !", 454, 396) {}

void Battle::Form_Load() { platform::ChDirToProgramFolder(); }
