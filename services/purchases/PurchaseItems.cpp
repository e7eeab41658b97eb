#include "services/purchases/PurchaseItems.h"

#include "data/GlobalData.h"
#include "features/PlayMode.h"
#include "features/fail_hint/FailHintUnlockSkillManager.h"

#include <algorithm>

namespace {

constexpr int kGiftEnergy = 20;

FailHintUnlockSkillManager& hints() {
    return *FailHintUnlockSkillManager::getInstance();
}

void grantEnergy(GlobalData& data, int) {
    data.SDKSTATICS("STATICS_POWER", "2");
    data.addPower(toReal(data.getMaxPower()), false);
}

void grantMoves(GlobalData& data, int) {
    data.SDKSTATICS("STATICS_MOVES", "2");
    // The side modes have one event for everything; a final 3 marks bought moves.
    const std::string level = std::to_string(GD_CURRENTLEVEL_ID);
    switch (currentPlayMode()) {
    case PlayMode::BossRush:
        data.SDKSTATICS("STATICS_BOSS_LEVEL", std::to_string(BossActivityManager::getInstance()->m_curBossID) + '3');
        break;
    case PlayMode::SpringDungeon:
        data.SDKSTATICS("STATICS_SPRING_LEVEL", level + '3');
        break;
    case PlayMode::Normal:
        data.SDKSTATICS("STATICS_LEVEL_ADDMOVES", level);
        break;
    case PlayMode::LanternDungeon:
        break;
    }
    data.purchases.m_addMovesDone = true;
}

void grantUnlock(GlobalData& data, int skill) {
    data.unlockFiend(GlobalData::getHeroIDBySkillID(skill), true);
    data.addSkillLevel(skill, 1);
    data.purchases.m_unlockHeroDone = data.purchases.m_unlockHeroDoneForHint = true;
}

void grantMaxLevel(GlobalData& data, int skill) {
    data.addSkillLevel(skill, kMaxSkillLevel - toReal(data.getSkillLevel(skill)));
    data.purchases.m_maxLevelDone = true;
}

void grantLevelUp(GlobalData& data, int skill) {
    data.addSkillLevel(skill, 1);
    hints().m_levelUpGranted = true;
}

void grantGift(GlobalData& data, int) {
    data.addPower(kGiftEnergy, true);
    data.addKeyNumber(25);
    for (const Enum_Prop prop : {PROP_SHIELD, PROP_BOMB, PROP_PICK})
        data.addPropNum(prop, 2);
    data.updatePropNum();
    data.purchases.m_giftDone = true;
}

void grantKeys(GlobalData& data, int) {
    data.addKeyNumber(15);
    data.addDiamond(50);
    data.purchases.m_hammersDone = true;
}

void grantBigGift(GlobalData& data, int) {
    data.addPower(kGiftEnergy, true);
    if (game_version == 0)
        data.addDiamond(200);
    data.addKeyNumber(20);
    for (HeroID hero = 1; hero <= kHeroCount; ++hero) {
        data.unlockFiend(hero, true);
        if (const int secondSkill = hero + kHeroCount; toReal(data.getSkillLevel(secondSkill)) == 0)
            data.addSkillLevel(secondSkill, 1);
    }
    data.recoveryMinutes = GlobalData::kBigGiftRecoveryMinutes;
    GlobalData::setSafeBoolForKey("BOUGHT_BIG_GIFT", true);
}

const PurchaseItem kItems[] = {
    {"SDK_ID_ADD_POWER", grantEnergy},
    {"SDK_ID_ADD_MOVES", grantMoves},
    {"SDK_ID_ADD_MOVES_FIRST", grantMoves},
    {"SDK_ID_UNLOCK_HERO", grantUnlock, [] { return hints().m_pendingUnlockSkill; },
     skillUnlockCost},
    {"SDK_ID_MAX_LEVEL", grantMaxLevel, [] { return GlobalData::getInstance()->purchases.m_maxLevelSkillId; },
     [](int) { return EX_MAX_LEVEL_COST; }},
    {"SDK_ID_ADD_LEVEL", grantLevelUp, [] { return hints().m_pendingLevelUpSkill; }},
    {"SDK_ID_GIFT", grantGift, nullptr, [](int) { return EX_GIFT_COST; }},
    {"SDK_ID_HAMMERS", grantKeys},
    {"SDK_ID_GIFT_29", grantBigGift, nullptr, [](int) { return EX_GIFT29_COST; }},
};

template <class Predicate>
const PurchaseItem* findItem(Predicate matches) {
    const PurchaseItem* item = std::find_if(std::begin(kItems), std::end(kItems), matches);
    return item == std::end(kItems) ? nullptr : item;
}

} // namespace

const PurchaseItem* PurchaseItem::withKey(const std::string& key) {
    return findItem([&key](const PurchaseItem& item) { return key == item.key; });
}

const PurchaseItem* PurchaseItem::withProductId(const std::string& productId) {
    return findItem([&productId](const PurchaseItem& item) {
        return productId == GlobalData::getInstance()->getLocalString(item.key, 0);
    });
}
