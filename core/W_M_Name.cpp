/*
 * Fills the technique, magic and monster tables of Shared from constant rows kept in this file.
 * Each Init function copies row k to index k of the matching Shared arrays, so calling it again
 * just rewrites the same values. The rows are in an anonymous namespace, so the rest of the game
 * sees them only through Shared once the Init calls have run.
 */
#include "core/W_M_Name.h"

#include <array>

#include "core/State.h"
#include "platform/Text.h"

namespace {

struct SkillRow {
  const char* name;
  std::int16_t master;
  std::int16_t mp;
};

// Proficiency needed to master a skill, and its cost in magic points.
constexpr std::array<SkillRow, 10> WazaRows{{
    {"炎舞剣", 20, 4},
    {"氷岩断絶剣", 30, 8},
    {"パワーブレイク", 50, 16},
    {"大地の剣", 100, 24},
    {"召雷斬", 150, 32},
    {"一刀両断", 180, 42},
    {"ダークスラッシュ", 200, 50},
    {"円陣斬", 250, 60},
    {"必殺撃", 300, 80},
    {"奥義･真魔神斬", 500, 160},  // the dot is the half-width middle dot
}};

// Same layout as WazaRows: required proficiency, then magic-point cost.
constexpr std::array<SkillRow, 10> MagicRows{{
    {"ファイヤーブレズ", 20, 10},
    {"絶対零度", 30, 16},
    {"リフレッシュ", 50, 30},
    {"アースクエイク", 100, 48},
    {"爆雷降臨", 150, 56},
    {"サンプレゼンター", 180, 70},
    {"ダークプレッシャー", 200, 80},
    {"風の癒し", 250, 60},
    {"アトミックボム", 300, 120},
    {"ジオ･スプリート", 500, 250},
}};

// hp and exp need 32 bits because the last row holds 150000 hp, past the int16 limit of 32767.
struct MonsterRow {
  const char* name;
  std::int32_t hp;
  std::int16_t attack;
  std::int16_t defense;
  std::int32_t exp;
};

// Kinds 0-2 are the round bosses, 3-7 round 1, 8-12 round 2, 13-17 round 3
// (13 the big monster, fought alone), 18 the last boss in the cave.
constexpr std::array<MonsterRow, 19> MonsterRows{{
    {"海龍", 7000, 70, 25, 10000},
    {"炎龍", 23000, 150, 50, 20000},
    {"力龍", 55000, 300, 120, 30000},
    {"月の使者", 280, 7, 10, 62},
    {"グリーンローパー", 230, 10, 3, 54},
    {"ゲロネバ", 200, 8, 5, 50},
    {"スッパイダー", 220, 11, 4, 58},
    {"裸魔人", 300, 13, 1, 74},
    {"ソルジャー", 1250, 38, 25, 236},
    {"星の使い", 1400, 32, 20, 203},
    {"人食い草", 1300, 45, 15, 227},
    {"呪いの般若", 1180, 35, 30, 231},
    {"バッドッド", 1130, 30, 35, 220},
    {"ボーンドラゴン", 42000, 260, 150, 15000},
    {"ヘブン", 4000, 75, 45, 752},
    {"デスローパー", 4200, 92, 30, 800},
    {"半魚人", 4720, 100, 35, 848},
    {"一角口獣", 5060, 108, 40, 891},
    {"神龍", 150000, 350, 200, 0},
}};

// Copies ten rows into arrays of eleven, leaving index 10 as it was. For example, row 3 of
// WazaRows sets WazaName[3] to "大地の剣", WazaMaster[3] to 100 and WazaMP[3] to 24.
void FillSkills(const std::array<SkillRow, 10>& rows, std::array<std::string, 11>& names,
                std::array<std::int16_t, 11>& master, std::array<std::int16_t, 11>& mp) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    names[k] = rows[k].name;
    master[k] = rows[k].master;
    mp[k] = rows[k].mp;
  }
}

}  // namespace

namespace W_M_Name {

void InitWazaTable() { FillSkills(WazaRows, Shared.WazaName, Shared.WazaMaster, Shared.WazaMP); }

void InitMagicTable() { FillSkills(MagicRows, Shared.MagicName, Shared.MagicMaster, Shared.MagicMP); }

// Writes kinds 0..18 into the 20-slot table and leaves slot 19 untouched.
void InitMonTable() {
  auto& m = Shared.Monsters;
  for (std::size_t k = 0; k < MonsterRows.size(); ++k) {
    std::string name = MonsterRows[k].name;
    // Unlike skill names, monster names are passed through platform::FixedText with a width of 16
    // before being stored.
    m.MonName[k] = platform::FixedText(name, 16);
    m.MonHP[k] = MonsterRows[k].hp;
    m.MonAttack[k] = MonsterRows[k].attack;
    m.MonDefense[k] = MonsterRows[k].defense;
    m.MonExp[k] = MonsterRows[k].exp;
  }
}

}  // namespace W_M_Name
