// What the popups in front of a level show of it.

#include "data/GlobalData.h"

#include "level/LevelFile.h"

namespace {

/// By `TargetKind` - 1.
constexpr std::array<const char*, TargetKind::Lantern> kGoalPictures{
    "enemy.png",        "ui_element_1.png", "ui_element_2.png", "ui_element_3.png", "ui_element_4.png",
    "ui_element_5.png", "element6.png",     "element17_1.png",  "element8.png",     "lanternTarget.png"};

} // namespace

bool GlobalData::getUsefullGoal(int count, std::vector<int>& goals) {
    if (count > 0)
        goals.push_back(count);
    return count > 0;
}

// The list is moves, the positive counts in target order, energy, style. With 20 moves, 12 purple,
// 3 boxes, energy 5 and style 1 it is 20, 12, 3, 5, 1, with two pictures appended.
std::vector<int> GlobalData::getLevelGoalInfo(int level, std::vector<std::string>& pictures) const {
    // An unreadable level gives three zeros and no picture.
    const LevelSummary summary = LevelFile::loadSummary(currentPlayMode(), level).value_or(LevelSummary());
    std::vector<int> info{summary.moves};
    for (size_t kind = 0; kind < kGoalPictures.size(); ++kind) {
        if (getUsefullGoal(summary.targets[kind], info))
            pictures.emplace_back(kGoalPictures[kind]);
    }
    info.push_back(summary.energy);
    info.push_back(summary.style);
    return info;
}
