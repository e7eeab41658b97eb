#include "level/heroes/Hero.h"

#include "data/tables/LevelTables.h"
#include "engine/base/Singleton.h"
#include "engine/media/ArmatureDataManager.h"

#include <algorithm>

namespace {

constexpr std::string_view kFileSuffix = ".ExportJson";
/// A figure grows up at skill levels 5, 10, 15 and 20.
constexpr int kLevelsPerStage = 5;

} // namespace

std::string Hero::figureName(int type, int level) {
    if (!isHeroId(type) || level < 1 || level > kMaxSkillLevel)
        return {};
    const int stage = level / kLevelsPerStage;
    std::string_view file = Game_Armature_Name[kHeroCount * stage + type - 1];
    file.remove_suffix(kFileSuffix.size());
    return std::string(file);
}

Hero* Hero::createHero(int type, int level) {
    const std::string name = figureName(type, level);
    return name.empty() ? nullptr : create(name);
}

bool Hero::init(const std::string& name) {
    m_file = name + std::string(kFileSuffix);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(m_file);
    return Armature::init(name);
}

Hero::~Hero() {
    // A figure that outlives the engine, held by the last autorelease pool, has nothing left to unregister from.
    if (auto* manager = engine::Singleton<engine::ArmatureDataManager>::peek(); manager && !m_file.empty())
        manager->removeArmatureFileInfo(m_file);
}

void Hero::addOneEnergy() {
    m_energy = std::clamp(m_energy + 1, 0, std::max(getEnergyCap(), 0));
}
