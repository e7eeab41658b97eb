#include "bot/PlayerProfile.h"

#include "data/GameConfig.h"
#include "data/GlobalData.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "data/RecordKeys.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace bot {
namespace {

constexpr int kSkillsPerHero = 3;
constexpr int kDungeonOpens = 26;
constexpr int kMapLevelsPerDungeonLevel = 5;
constexpr int kLastMapLevel = 140;

/// The gates of gameconfig.json as the shipped file has them, for when the tables are not loaded: gate level, skills
/// needed, the level they need.
struct Gate {
    int level;
    int skills;
    int skillLevel;
};
constexpr Gate kShippedGates[] = {{21, 2, 3}, {41, 3, 5}, {61, 4, 7}, {81, 5, 9}, {101, 5, 12}, {121, 6, 14}};

} // namespace

PlayerProfile PlayerProfile::forLevel(PlayMode mode, int level) {
    PlayerProfile profile;
    profile.skillLevels.fill(1);
    // A dungeon opens at world level 26 and is played alongside the map: its n-th level by a player about five map
    // levels further on for each.
    if (mode == PlayMode::SpringDungeon || mode == PlayMode::LanternDungeon)
        level = std::min(kDungeonOpens + (level - 1) * kMapLevelsPerDungeonLevel, kLastMapLevel);
    std::vector<Gate> gates;
    for (const UnlockLevelData& row : GCD_UNLOCK_DATA)
        gates.push_back({row.level, row.skillCount, row.skillLevel});
    if (gates.empty())
        gates.assign(std::begin(kShippedGates), std::end(kShippedGates));
    for (const Gate& gate : gates) {
        if (level < gate.level)
            continue;
        // Five heroes carry one selected skill each; a sixth skill owned is of no use in a fight.
        const int heroes = std::min(gate.skills, kColorCount);
        for (int colour = 0; colour < heroes; ++colour)
            profile.skillLevels[colour] = std::max(profile.skillLevels[colour], gate.skillLevel);
    }
    return profile;
}

bool PlayerProfile::parse(const std::string& text, PlayerProfile& profile) {
    PlayerProfile parsed;
    std::stringstream in(text);
    std::string item;
    int colour = 0;
    while (std::getline(in, item, ',')) {
        if (colour >= kColorCount)
            return false;
        try {
            size_t used = 0;
            const int level = std::stoi(item, &used);
            if (used != item.size() || level < 0 || level > kMaxSkillLevel)
                return false;
            parsed.skillLevels[colour++] = level;
        } catch (const std::exception&) {
            return false;
        }
    }
    if (colour != kColorCount)
        return false;
    profile = parsed;
    return true;
}

std::string PlayerProfile::describe() const {
    std::string text;
    for (const int level : skillLevels)
        text += (text.empty() ? "" : ",") + std::to_string(level);
    return text;
}

void PlayerProfile::apply() const {
    for (int hero = 1; hero <= kColorCount; ++hero) {
        const int level = skillLevels[hero - 1];
        const int series = std::clamp(this->series[hero - 1], 1, kSkillsPerHero);
        const int selected = hero + (series - 1) * kColorCount;
        for (int other = 0; other < kSkillsPerHero; ++other)
            heldSkillLevel(hero + other * kColorCount) = toHeld(0);
        heroLock(hero) = level == 0;
        heroSlot(hero) = level == 0 ? 0 : hero;
        heroCurrentSkill(hero) = selected;
        heldSkillLevel(selected) = toHeld(level);
    }
}

bool PlayerProfile::writeSavedGame(int highestLevel, const std::string& folder) const {
    apply();
    GlobalData* data = GlobalData::getInstance();
    {
        // One write to disk for all of it.
        engine::KeyValueStore::Batch batch;
        for (HeroID hero = 1; hero <= kColorCount; ++hero) {
            data->unlockFiend(hero, !heroLock(hero));
            storeInt(heroCurrentSkillKey(hero), heroCurrentSkill(hero));
            for (int skill = hero; skill <= kSkillCount; skill += kColorCount)
                GlobalData::setSafeIntForKey(skillLevelKey(skill), heldSkillLevel(skill));
        }
        GRD_MAXLEVEL_ID = toHeld(highestLevel);
        GlobalData::setSafeIntForKey("GRD_MAXLEVEL_ID", GRD_MAXLEVEL_ID);
    }
    const std::filesystem::path writable(engine::FileUtils::getInstance()->getWritablePath());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The store keeps its latest writes in its journal until the file is closed: both make the saved game.
    for (const char* name : {"store.db", "store.db-wal"}) {
        if (!error && std::filesystem::exists(writable / name, error))
            std::filesystem::copy_file(writable / name, std::filesystem::path(folder) / name,
                                       std::filesystem::copy_options::overwrite_existing, error);
    }
    if (error)
        engine::logWarning("Bot", engine::format("no saved game in %s: %s", folder.c_str(), error.message().c_str()));
    return !error;
}

} // namespace bot
