/*
 * Turns the skill, skill type and hero numbers of an offer into a description value, tints and
 * picture names, and gives the popups their cream panel and idle movement. Nothing is remembered
 * between calls: an answer depends on the arguments and the tables alone. The picture functions
 * test their table index with `inTable` and hand a bad one to `outOfRange`, whose text then stands
 * in for the picture name. Tints fall back to white instead, and grades are clamped.
 */
#include "menus/offers/SkillOfferArt.h"

#include "data/tables/HeroTables.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Armature.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kPanelPicture = "ui_common/panel_cream.png";
constexpr int kPanelZ = 0;

// Rows are the groups of `skillGroup`, columns the grades 0 to 4. Skill 6 at grade 2 reads row 2,
// column 2, which is 12.
constexpr std::array<std::array<int, 5>, 3> kGradeValues{{{8, 12, 16, 20, 24}, {5, 7, 9, 11, 13}, {4, 8, 12, 16, 20}}};
constexpr std::array<engine::Color3B, 5> kShineTints{
    {{252, 172, 255}, {254, 175, 144}, {250, 232, 44}, {255, 167, 190}, {142, 236, 66}}};
constexpr std::array<engine::Color3B, 5> kSkillNameTints{
    {{252, 169, 254}, {255, 161, 148}, {255, 229, 121}, {255, 167, 190}, {174, 244, 115}}};

/// The recolouring skills of heroes with strong links, the blasts of the weakest, and the rest.
int skillGroup(int skill) {
    // `gradeValue` uses the result as a row index without a check, so a new group needs its own
    // row in `kGradeValues`. Numbers not listed, even a negative one, land in row 1.
    switch (skill) {
    case 1:
    case 5:
    case 8:
    case 9:
    case 12:
        return 0;
    case 6:
    case 13:
        return 2;
    default:
        return 1;
    }
}

template <class Table>
bool inTable(const Table& table, int index) {
    // The size is cast to int so that the comparison stays signed like the index.
    return index >= 0 && index < static_cast<int>(table.size());
}

// Heroes count from 1 and the arrays from 0: hero 5 reads entry 4, while hero 0 becomes -1 and
// gets white.
engine::Color3B tintOf(const std::array<engine::Color3B, 5>& tints, int hero) {
    return inTable(tints, hero - 1) ? tints[static_cast<size_t>(hero - 1)] : engine::Color3B{255, 255, 255};
}

} // namespace

namespace SkillOfferArt {

int gradeValue(int skill, int grade) {
    const auto& row = kGradeValues[static_cast<size_t>(skillGroup(skill))];
    // Skill 1 at grade 7 is held to column 4 and gives 24.
    return row[static_cast<size_t>(std::clamp(grade, 0, static_cast<int>(row.size()) - 1))];
}

engine::Color3B shineTint(int hero) {
    return tintOf(kShineTints, hero);
}

engine::Color3B skillNameTint(int hero) {
    return tintOf(kSkillNameTints, hero);
}

// Hero 0 asked for its colour tile, for example, yields "skillBgPic[-1]".
std::string outOfRange(const char* table, int index) {
    engine::logWarningf("Offers", "no picture %s[%d]", table, index);
    return engine::format("%s[%d]", table, index);
}

std::string skillElementPicture(int skillType, int hero) {
    // The type is the index itself here, so entry 0 is refused by the first test.
    if (skillType < 1 || !inTable(Skill_Pic_Name, skillType))
        return outOfRange("Skill_Pic_Name", skillType);
    // The table entry is itself the format and must take one integer. Hero 1 puts in 9, hero 5
    // puts in 13.
    return engine::format(Skill_Pic_Name[static_cast<size_t>(skillType)], hero + 8);
}

std::string skillNamePicture(int skillType) {
    // This table starts at type 1, so type 1 reads entry 0, unlike `Skill_Pic_Name`.
    if (!inTable(Skill_Name_Pic, skillType - 1))
        return outOfRange("Skill_Name_Pic", skillType - 1);
    return std::string("LotteryFiend/") + Skill_Name_Pic[static_cast<size_t>(skillType - 1)];
}

std::string skillInfoPicture(int skillType, int hero) {
    // Type 1 has its own table with one picture per hero. Both tables are indexed without a shift,
    // so their unused leading entries are refused: 0 here, 0 and 1 in the other.
    if (skillType == 1) {
        if (hero < 1 || !inTable(skillType1_Info, hero))
            return outOfRange("skillType1_Info", hero);
        return std::string("LotteryFiend/") + skillType1_Info[static_cast<size_t>(hero)];
    }
    if (skillType < 2 || !inTable(skillTypeOther_Info, skillType))
        return outOfRange("skillTypeOther_Info", skillType);
    return std::string("LotteryFiend/") + skillTypeOther_Info[static_cast<size_t>(skillType)];
}

std::string skillBackgroundPicture(int hero) {
    if (!inTable(skillBgPic, hero - 1))
        return outOfRange("skillBgPic", hero - 1);
    return skillBgPic[static_cast<size_t>(hero - 1)];
}

void playIdle(engine::Node* figure) {
    // The cast gives null both for a null figure and for a node that is no armature, so either is
    // left alone.
    if (auto* armature = dynamic_cast<engine::Armature*>(figure))
        armature->play("idle", engine::Armature::Loop::Forever);
}

void addPanel(engine::Node* parent, engine::Vec2 centre, engine::Size size) {
    // The picture's corners and wooden edge stay whole; its middle stretches.
    constexpr float kCorner = 48;
    engine::ui::ImageView* panel = engine::ui::ImageView::create(kPanelPicture);
    // The stretching middle starts 48 in from the corner and is 160 - 96 = 64 wide and high, which
    // presumes a picture of 160 by 160.
    panel->setCapInsets({kCorner, kCorner, 160 - 2 * kCorner, 160 - 2 * kCorner});
    panel->setContentSize(size);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(centre);
    parent->addChild(panel, kPanelZ);
}

} // namespace SkillOfferArt
