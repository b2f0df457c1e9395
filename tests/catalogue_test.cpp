/*
 * Checks the model catalogue table and the lookup that writes a row's label into a result list.
 * The table tests pin each name, the names' order and hash, label sizes and repeated labels. The
 * lookup tests show how LabelFromCatalogue and CatalogueLabelFor match a key. FakeResultList
 * starts every cell as the unknown text and counts each write, so a test sees which cell changed
 * and how often.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/model_catalogue.h"
#include "tests/support/sha256.h"

using namespace skelvane;

namespace {

// The newest rows of a result list, as the scan leaves them.
class FakeResultList : public CatalogueTarget {
public:
    // Each cell begins as the same bytes as kUnknown, so a cell still holding them was never
    // written.
    explicit FakeResultList(int rows) : cells(rows, std::vector<std::string>(3, "[此文件,无法识别]")) {}
    int RowCount() override { return static_cast<int>(cells.size()); }
    // Row and column arrive 1-based; .at turns an out-of-range write into an exception rather than
    // a stray write.
    void SetCellText(int row, int column, const rt::AnsiText& text) override {
        cells.at(row - 1).at(column - 1) = text;
        // Counts calls, not distinct cells, so a key matching two rows shows as 2.
        ++writes;
    }
    std::vector<std::vector<std::string>> cells;
    int writes = 0;
};

const std::string kUnknown = "[此文件,无法识别]";

}  // namespace

TEST(ModelCatalogue, RowsInTheirOrder) {
    EXPECT_STREQ(ModelCatalogue[0].archiveName, "sprite_character_swordman_effect.NPK");
    EXPECT_STREQ(ModelCatalogue[65].archiveName, "sprite_character_swordman_equipment_weapon_sswd.NPK");
    // Index 172 is row 173, whose name keeps a trailing blank; the exact string compare would fail
    // without it.
    EXPECT_STREQ(ModelCatalogue[172].archiveName, "sprite_character_fighter_effect_atnenspear.NPK ");
    EXPECT_STREQ(ModelCatalogue[559].archiveName, "sprite_common_etc.NPK");
    EXPECT_STREQ(ModelCatalogue[560].archiveName, "sprite_character_mage_atequipment_face.NPK");
    // The whole name sequence: every name followed by LF, row 173 with its trailing blank.
    std::string sequence;
    for (const CatalogueRow& row : ModelCatalogue) sequence += std::string(row.archiveName) + "\n";
    // The hash pins every name and its order at once, so one changed, moved or dropped row fails
    // here.
    EXPECT_EQ(testing_support::Sha256Hex(sequence), "705f1cc48f43a106e83bc937d325e894123d09591f8444c7d193f27afca61f2c");
    std::set<std::string> names, labels;
    std::map<std::string, int> labelCount;
    for (const CatalogueRow& row : ModelCatalogue) {
        names.insert(row.archiveName);
        labels.insert(row.label);
        ++labelCount[row.label];
        const size_t bytes = std::string(row.label).size();
        // Label lengths are counted in stored bytes, not characters.
        EXPECT_GE(bytes, 4u) << row.archiveName;
        EXPECT_LE(bytes, 33u) << row.archiveName;
    }
    // There are fewer distinct names than indexed rows, because some name repeats, for example the
    // summonmonsteraura key that matches two rows below.
    EXPECT_EQ(names.size(), 560u);
    EXPECT_EQ(labels.size(), 556u);
    EXPECT_EQ(labelCount["男格斗-技能"], 3);
    EXPECT_EQ(labelCount["神枪手-EX技能"], 3);
    EXPECT_EQ(labelCount["元素 - 光电冰墙特效"], 2);
}

TEST(ModelCatalogue, TellingRowsCarryTheirLabels) {
    const std::map<int, std::string> telling = {
        {1, "鬼剑士技能特效"}, {2, "鬼神 - 狂暴的布拉修"}, {24, "剑魂 - 极·鬼剑术-暴风式"},
        {57, "光剑"}, {58, "短剑 - 骨剑"}, {68, "女格斗-武术 - 寸拳"}, {110, "男女格斗家武器-机械臂铠"},
        {123, "男格斗-念气-念兽：猛虎震地"}, {173, "男格斗-念气 - 念之战矛"}, {226, "机械 - Ex-S毒蛇炮"},
        {231, "机械-修复者格莱/神力雷克斯"}, {243, "大枪 - 寒冰喷射器 "}, {311, "战斗 - 炫纹融合 "},
        {323, "召唤 - 召唤光环"}, {324, "召唤 - 召唤兽狂化"}, {501, "蓝拳-部分职业特征"},
        {522, "忍法：飞鼠"}, {556, "界面-2级密码"}, {561, "男法师-时装-脸部(2)"},
    };
    // The map is keyed by 1-based row number, hence row - 1.
    for (const auto& [row, label] : telling) EXPECT_EQ(ModelCatalogue[row - 1].label, label) << row;
    // "·" is the GBK character A1 A4.
    EXPECT_NE(std::string(ModelCatalogue[23].label).find("\xA1\xA4"), std::string::npos);
}

// The list has 3 rows and only row 3, column 2 may change. Matching is exact: a different case, a
// lower-case extension or a missing or extra trailing blank finds nothing. Empty and null keys
// also leave the cell as it was.
TEST(LabelFromCatalogue, WritesColumnTwoOfTheLastRowOnly) {
    struct Case { const char* key; std::string expected; };
    const Case cases[] = {
        {"sprite_character_swordman_effect_blache.NPK", "鬼神 - 狂暴的布拉修"},
        {"sprite_character_mage_effect_summonmonsteraura.NPK", "召唤 - 召唤兽狂化"},  // the last match wins
        {"sprite_character_fighter_effect_atnenspear.NPK ", "男格斗-念气 - 念之战矛"},
        {"sprite_character_fighter_effect_atnenspear.NPK", kUnknown},
        {"SPRITE_CHARACTER_SWORDMAN_EFFECT.NPK", kUnknown},
        {"sprite_character_swordman_effect.npk", kUnknown},
        {"sprite_character_swordman_effect.NPK ", kUnknown},
        {"", kUnknown},
        {nullptr, kUnknown},
        {"sprite_common_etc.NPK", "界面-伤害字体"},
    };
    for (const Case& c : cases) {
        FakeResultList list(3);
        LabelFromCatalogue(c.key, list);
        // cells[2][1] is row 3, column 2, since SetCellText subtracts 1 from both.
        EXPECT_EQ(list.cells[2][1], c.expected) << (c.key ? c.key : "(null)");
        EXPECT_EQ(list.cells[0][1], kUnknown);
        EXPECT_EQ(list.cells[1][1], kUnknown);
        EXPECT_EQ(list.cells[2][0], kUnknown);  // other columns untouched
    }
}

// Each match writes again, so the doubled key writes twice and its later label stays.
// CatalogueLabelFor gives that same label, and null for a key with no row.
TEST(LabelFromCatalogue, EveryMatchWritesAgain) {
    FakeResultList list(1);
    LabelFromCatalogue("sprite_character_mage_effect_summonmonsteraura.NPK", list);
    EXPECT_EQ(list.writes, 2);
    EXPECT_STREQ(CatalogueLabelFor("sprite_character_mage_effect_summonmonsteraura.NPK"), "召唤 - 召唤兽狂化");
    EXPECT_EQ(CatalogueLabelFor("sprite_character_swordman_effect.NPK "), nullptr);
}
