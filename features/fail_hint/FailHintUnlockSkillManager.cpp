/*
 * Chooses the offer after a lost level and reads its settings from a JSON file. chooseOffer()
 * counts the run, gathers the kinds of offer that fit the unmet targets and the player's skills,
 * and draws one. Before that, the settings must have been read, as the start level is otherwise
 * out of reach, and the unmet target lists must be filled.
 */
#include "features/fail_hint/FailHintUnlockSkillManager.h"

#include "data/CommonData.h"
#include "data/ConfigFile.h"
#include "data/PlainStore.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"

#include <iterator>

namespace {

/// The skills that help most against enemies, in the order they are drawn from.
constexpr std::array<int, 10> kMonsterSkills{2, 3, 4, 6, 7, 10, 11, 13, 14, 15};

// Owned and not yet at the top: level 0 is a skill still locked, so it fails here just as the
// highest level does.
bool canGrow(int skill) {
    const int level = toReal(GlobalData::getInstance()->getSkillLevel(skill));
    return level >= 1 && level < kMaxSkillLevel;
}

/// One of them with the engine's generator, 0 from none.
int drawFrom(const std::vector<int>& skills) {
    if (skills.empty())
        return 0;
    // Both bounds of the draw are included, hence size less one. An empty list returns earlier and
    // uses up no random number.
    const int last = static_cast<int>(skills.size()) - 1;
    return skills[static_cast<size_t>(engine::Random::getInstance()->nextInt(0, last))];
}

} // namespace

void FailHintUnlockSkillManager::initFailHintUnlockSkillCfg() {
    m_hintTexts.clear();
    const ConfigFile file(kConfigFile);
    if (!file.isUsable()) {
        engine::log("%s", kConfigError);
        return;
    }
    // Each member is taken only when it is there and of the right type; a wrong one is logged below.
    auto take = [&file](const char* key, auto& member) {
        using T = std::decay_t<decltype(member)>;
        if (file[key].exists())
            member = file[key].require<T>(member);
    };
    take("upgradeSkillHintText", m_upgradeHintText);
    take("startHintLevel", m_startHintLevel);
    take("hintTimes", m_hintTimes);
    // Texts are appended in the order found, so the keys must be numbered without gaps: if
    // hintText_3 were absent, hintText_4 would answer to index 3.
    for (int number = 1; number <= kHintTextCount; ++number) {
        const engine::JsonValue text = file[engine::format("hintText_%d", number)];
        if (text.exists() && text.as<std::string>())
            m_hintTexts.push_back(*text.as<std::string>());
        else if (text.exists())
            text.reject("has the wrong type");
    }
    file.check(kConfigError);
}

int FailHintUnlockSkillManager::getFailHintCnt(int level) {
    return engine::KeyValueStore::getInstance()->getIntegerForKey(engine::format(kCounterKey, level), 0);
}

void FailHintUnlockSkillManager::saveFailHintCnt(int level, int count) {
    storeInt(engine::format(kCounterKey, level), count);
}

int FailHintUnlockSkillManager::getMonsterFailPushSkillID() {
    std::vector<int> candidates;
    std::copy_if(kMonsterSkills.begin(), kMonsterSkills.end(), std::back_inserter(candidates), canGrow);
    return drawFrom(candidates);
}

int FailHintUnlockSkillManager::drawUpgradableSkill() {
    std::vector<int> candidates;
    for (int skill = 1; skill <= kSkillCount; ++skill) {
        if (canGrow(skill))
            candidates.push_back(skill);
    }
    return drawFrom(candidates);
}

// Index 0, which an offer without a hint carries, also gets the blank.
std::string FailHintUnlockSkillManager::getDialogByIndex(int index) const {
    if (index < 1 || index > static_cast<int>(m_hintTexts.size()))
        return " ";
    return m_hintTexts[static_cast<size_t>(index - 1)];
}

std::optional<FailHintUnlockSkillManager::Offer> FailHintUnlockSkillManager::chooseOffer(int enemiesLeft) {
    // Tested before the counter is touched, so runs before the start level do not count.
    if (toReal(GRD_MAXLEVEL_ID) < m_startHintLevel)
        return std::nullopt;
    const int level = GD_CURRENTLEVEL_ID;
    const int runs = getFailHintCnt(level);
    saveFailHintCnt(level, runs + 1);
    // `runs` is the count before this run: 0 on the first gives nothing, 1 on the second goes on.
    // The new count is already stored, even if no kind fits below.
    if (runs % 2 == 0)
        return std::nullopt;

    // Unlike canGrow(), this lets skills at level 0 through, since they can be offered for
    // unlocking.
    std::vector<int> fruitCandidates;
    for (const int fruit : m_unmetFruits) {
        int hint = 0;
        if (getFruitFailPushSkillID(fruit, hint) != 0)
            fruitCandidates.push_back(fruit);
    }
    // Drawn even when no enemies are left; moving it behind that test would shift the random
    // numbers that follow.
    const int monsterSkill = getMonsterFailPushSkillID();
    std::vector<OfferKind> kinds;
    if (enemiesLeft > 0 && monsterSkill > 0)
        kinds.push_back(OfferKind::Monster);
    if (!m_unmetFruits.empty() && !fruitCandidates.empty())
        kinds.push_back(OfferKind::Fruit);
    if (!m_unmetOthers.empty())
        kinds.push_back(OfferKind::Gift);
    if (kinds.empty())
        return std::nullopt;

    engine::Random* random = engine::Random::getInstance();
    Offer offer;
    offer.kind = kinds[static_cast<size_t>(random->nextInt(0, static_cast<int>(kinds.size()) - 1))];
    switch (offer.kind) {
    case OfferKind::Fruit: {
        const int fruit = drawFrom(fruitCandidates);
        // Asked again for the hint text, which the first pass threw away: fruit 2 gives skill 12
        // and hint 5.
        offer.skill = getFruitFailPushSkillID(fruit, offer.hintIndex);
        offer.unlock = toReal(GlobalData::getInstance()->getSkillLevel(offer.skill)) == 0;
        // An unlock makes no further draw; an owned skill gets the one-level or the full offer at
        // even odds.
        if (!offer.unlock)
            offer.full = random->nextInt(0, 1) == 1;
        break;
    }
    case OfferKind::Monster:
        offer.skill = monsterSkill;
        offer.full = random->nextInt(0, 1) == 1;
        break;
    case OfferKind::Gift:
        offer.full = random->nextInt(1, 2) == 2;
        break;
    }
    return offer;
}
