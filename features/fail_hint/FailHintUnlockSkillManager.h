#pragma once

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "data/RecordTypes.h"
#include "engine/base/Singleton.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// The offers that follow a level lost for want of moves: a skill unlock for a colour the player failed to collect, a
/// one-level or full upgrade of a skill that would have helped, or a gift pack. It decides whether an offer is made
/// and which (from the unmet targets, the skills owned, a per-level failure counter and the engine's generator), holds
/// the offers' texts and carries the skill purchases under way.
///
/// The decision needs only the player record; opening the offers needs the menus, so `startPushUnlockSkill` and the
/// `push…` operations are defined with the offers in menus/offers/FailHintOffers.cpp and can be called from there up.
class FailHintUnlockSkillManager {
public:
    static constexpr const char* kConfigFile = "failHintUnlockSkillCfg.json";
    static constexpr const char* kConfigError = "failHintUnlockSkillCfg.json has Error!!";
    static constexpr const char* kCounterKey = "FAIL_MONSTER_HINT_CNT_%d";
    /// No player reaches it, so without a configuration no offer is made.
    static constexpr int kNoHintLevel = 1000;
    static constexpr int kHintTextCount = 15;

    // Where the openers put the offers on the running scene.
    static constexpr int kUnlockZOrder = 10002;
    static constexpr int kOneKeyZOrder = 914;
    static constexpr int kGiftZOrder = 1000;
    /// The full-level offer when the fail hints open it; the results screen takes it away by this tag.
    static constexpr int kFullOfferTag = 1111113;

    // Guide points fired after an upgrade offer.
    static constexpr int kMonsterGuidePoint = 7;
    static constexpr int kFruitGuidePoint = 12;

    enum class OfferKind { Monster = 0, Fruit = 1, Gift = 2 };

    /// What the decision chose; the random draws are all made by then, in the order the offers have always used.
    struct Offer {
        OfferKind kind = OfferKind::Gift;
        /// Fruit and monster offers; 0 for a gift.
        int skill = 0;
        /// Fruit offers only.
        int hintIndex = 0;
        /// A fruit offer for a skill not owned yet: the unlock popup.
        bool unlock = false;
        /// An owned skill: the full-level offer rather than the one-level one. A gift: the full-level offer of a
        /// skill drawn when it opens rather than the gift pack.
        bool full = false;
    };

    static FailHintUnlockSkillManager* getInstance() { return engine::Singleton<FailHintUnlockSkillManager>::get(); }

    /// Reads the texts and the start level. A missing or damaged file is logged and leaves everything but the texts
    /// (which are emptied) as it was.
    void initFailHintUnlockSkillCfg();

    [[nodiscard]] static int getFailHintCnt(int level);
    static void saveFailHintCnt(int level, int count);

    /// The skill that would help collect that colour (fruit ids 1 to 5), while it can still grow; 0 otherwise. The
    /// hint text's index is written for those five ids only.
    [[nodiscard]] static int getFruitFailPushSkillID(int fruit, int& hintIndex) {
        struct Push {
            int skill;
            int hint;
        };
        // Yellow shares blue's hint text.
        static constexpr std::array<Push, 5> kPush{{{1, 4}, {12, 5}, {8, 6}, {9, 7}, {5, 7}}};
        if (fruit < 1 || fruit > static_cast<int>(kPush.size()))
            return 0;
        const Push push = kPush[static_cast<size_t>(fruit - 1)];
        hintIndex = push.hint;
        return toReal(GlobalData::getInstance()->getSkillLevel(push.skill)) < kMaxSkillLevel ? push.skill : 0;
    }

    /// One of the skills that help against enemies which the player owns and can still raise, drawn with the engine's
    /// generator; 0 when there is none.
    [[nodiscard]] static int getMonsterFailPushSkillID();
    /// A skill owned and below level 20, drawn with the engine's generator; 0 when there is none.
    [[nodiscard]] static int drawUpgradableSkill();

    /// 1-based; a blank for an index without a text.
    [[nodiscard]] std::string getDialogByIndex(int index) const;
    [[nodiscard]] const std::string& getUpgradeHintText() const { return m_upgradeHintText; }
    [[nodiscard]] int getStartHintLevel() const { return m_startHintLevel; }

    /// Counts the run for the current level and makes the choice, without opening anything. Offers come on the
    /// second, fourth … run for a level, from the player's start level on.
    [[nodiscard]] std::optional<Offer> chooseOffer(int enemiesLeft);

    // Defined in menus/offers/FailHintOffers.cpp.
    /// 1 when an offer was chosen, whether or not the edition then opens one; `firstUnmetFruit` is not needed.
    int startPushUnlockSkill(int enemiesLeft, int firstUnmetFruit);
    /// Edition 0 the one-level offer, edition 1 the gift pack, otherwise nothing.
    void pushOneKeyOne(int skill);
    /// The full-level offer for `skill`, or with -1 for one drawn among those that can grow; nothing in edition 2.
    void pushOneKeyFull(int skill);
    /// The gift pack; nothing in edition 2.
    void pushChaoZhiLibao();

    /// The colour targets (fruit ids 1 to 5) and the other targets (6 to 9) the last attempt left unmet.
    std::vector<int> m_unmetFruits;
    std::vector<int> m_unmetOthers;

    /// The skill an unlock purchase under way unlocks.
    int m_pendingUnlockSkill = 0;
    /// The skill a one-level purchase under way raises, and the grant's signal to the offer that started it.
    int m_pendingLevelUpSkill = -1;
    bool m_levelUpGranted = false;

private:
    int m_startHintLevel = kNoHintLevel;
    std::vector<std::string> m_hintTexts;
    std::string m_upgradeHintText;
    /// Read and kept; nothing depends on it.
    int m_hintTimes = 0;
};
