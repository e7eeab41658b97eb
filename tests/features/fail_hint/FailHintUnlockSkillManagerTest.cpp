/*
 * Drives the choice of the skill offer that follows a lost level, from reading the texts to the
 * kind, skill and hint of the offer. A test writes a small config, sets the skill levels,
 * describes the loss with lostLevel and then calls chooseOffer, which also counts the loss for
 * that level. These inputs sit in a singleton, the player's globals and stored counters, so they
 * have to be in place before the call. Since offers come on alternate losses, most tests store a
 * count of 1 first to make the next loss one that can bring an offer.
 */
#include "features/fail_hint/FailHintUnlockSkillManager.h"

#include "data/CommonData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Random.h"

#include "tests/support/GameTest.h"

#include <map>
#include <set>
#include <tuple>
#include <optional>

using Kind = FailHintUnlockSkillManager::OfferKind;

namespace {

class FailHintUnlockSkillManagerTest : public GameTest {
protected:
    static FailHintUnlockSkillManager* hints() { return FailHintUnlockSkillManager::getInstance(); }

    /// Every skill at level 0 but those given.
    static void setSkills(const std::map<int, int>& levels) {
        data();
        for (int skill = 1; skill <= kSkillCount; ++skill)
            heldSkillLevel(skill) = toHeld(levels.count(skill) ? levels.at(skill) : 0);
    }

    /// A player past the start level who has just lost level `level`.
    static void lostLevel(int level, std::vector<int> fruits, std::vector<int> others = {}) {
        // The highest level goes through toHeld, the current one is stored plain. 20 lies well
        // above the start level 5 that the offer tests configure.
        GRD_MAXLEVEL_ID = toHeld(20);
        GD_CURRENTLEVEL_ID = level;
        hints()->m_unmetFruits = std::move(fruits);
        hints()->m_unmetOthers = std::move(others);
    }

    void writeConfig(const std::string& text) const {
        // The file has to be in place before the manager is told to read it.
        writeResource(FailHintUnlockSkillManager::kConfigFile, text);
        hints()->initFailHintUnlockSkillCfg();
    }
};

TEST_F(FailHintUnlockSkillManagerTest, TheShippedTextsAndStartLevelAreRead) {
    hints()->initFailHintUnlockSkillCfg();
    EXPECT_EQ(countLogged(FailHintUnlockSkillManager::kConfigError), 0);
    EXPECT_GT(hints()->getStartHintLevel(), 1);
    // kNoHintLevel is what the manager reports when no start level could be read, so staying below
    // it shows that the number came from the file.
    EXPECT_LT(hints()->getStartHintLevel(), FailHintUnlockSkillManager::kNoHintLevel);
    EXPECT_FALSE(hints()->getUpgradeHintText().empty());
    // The colour hints 4 to 7 and the dungeons' 8 are the ones the offers show.
    for (int index = 1; index <= 8; ++index)
        EXPECT_GT(hints()->getDialogByIndex(index).size(), 20u) << index;
}

TEST_F(FailHintUnlockSkillManagerTest, AbsentTextsLeaveNoGapAndBadIndicesGiveABlank) {
    // An index is the place among the texts present, not the number in the key: texts 1, 3 and 15
    // become indices 1, 2 and 3. Index 4 is therefore already past the end.
    writeConfig(R"({"startHintLevel": 3, "hintText_1": "one", "hintText_3": "three", "hintText_15": "last"})");
    EXPECT_EQ(hints()->getStartHintLevel(), 3);
    EXPECT_EQ(hints()->getDialogByIndex(1), "one");
    EXPECT_EQ(hints()->getDialogByIndex(2), "three");
    EXPECT_EQ(hints()->getDialogByIndex(3), "last");
    for (const int index : {0, -1, 4, 16})
        EXPECT_EQ(hints()->getDialogByIndex(index), " ") << index;
    // An absent upgrade text reads as an empty string, unlike the blank of an absent hint.
    EXPECT_EQ(hints()->getUpgradeHintText(), "");
}

TEST_F(FailHintUnlockSkillManagerTest, AMissingOrDamagedFileIsLoggedAndMakesNoOffer) {
    // An empty file, JSON that is cut off, and valid JSON whose root is an array instead of an
    // object.
    for (const char* text : {"", "{\"startHintLevel\": 3, ", "[1, 2]"}) {
        restartEngine();
        // Clearing the log lets the count of exactly one error belong to this text alone.
        clearLog();
        setSkills({});
        writeConfig(text);
        EXPECT_EQ(countLogged(FailHintUnlockSkillManager::kConfigError), 1) << text;
        EXPECT_EQ(hints()->getStartHintLevel(), FailHintUnlockSkillManager::kNoHintLevel);
        EXPECT_EQ(hints()->getDialogByIndex(1), " ");
        lostLevel(7, {1});
        // With one loss stored, the next would be the second and due for an offer. Getting none,
        // and a count still at 1, is thus the work of the absent start level.
        FailHintUnlockSkillManager::saveFailHintCnt(7, 1);
        EXPECT_EQ(hints()->chooseOffer(0), std::nullopt);
        EXPECT_EQ(FailHintUnlockSkillManager::getFailHintCnt(7), 1) << "below the start level nothing is counted";
    }
}

TEST_F(FailHintUnlockSkillManagerTest, AWrongMemberIsLoggedAndTheRestIsTaken) {
    writeConfig(R"({"startHintLevel": "five", "hintText_1": 4, "hintText_2": "two"})");
    // Two members have the wrong type, yet the file gets one error line. The bad hintText_1 is
    // dropped like an absent one, so "two" moves up to index 1.
    EXPECT_EQ(countLogged(FailHintUnlockSkillManager::kConfigError), 1);
    EXPECT_EQ(hints()->getStartHintLevel(), FailHintUnlockSkillManager::kNoHintLevel);
    EXPECT_EQ(hints()->getDialogByIndex(1), "two");
}

TEST_F(FailHintUnlockSkillManagerTest, OffersComeOnEverySecondRunOfALevelAndTheCountIsKept) {
    writeConfig(R"({"startHintLevel": 5})");
    setSkills({});
    // Fruit 1 with its skill not owned can be offered at any time, so the count alone decides
    // here: 1 no, 2 yes, 3 no, 4 yes.
    lostLevel(9, {1});
    std::vector<bool> offered;
    for (int run = 1; run <= 4; ++run)
        offered.push_back(hints()->chooseOffer(0).has_value());
    EXPECT_EQ(offered, (std::vector<bool>{false, true, false, true}));
    // The count rises on each call, with or without an offer, and belongs to one level: level 10
    // is still at 0.
    EXPECT_EQ(FailHintUnlockSkillManager::getFailHintCnt(9), 4);
    EXPECT_EQ(FailHintUnlockSkillManager::getFailHintCnt(10), 0);

    relaunch();
    EXPECT_EQ(FailHintUnlockSkillManager::getFailHintCnt(9), 4);
}

TEST_F(FailHintUnlockSkillManagerTest, TheKindFollowsWhatWasLeftAndWhatCanGrow) {
    // A loss and the one kind of offer it allows. `only` is empty where nothing can be offered,
    // and no case allows two kinds, so the random choice cannot affect the result.
    struct Case {
        const char* what;
        std::map<int, int> skills;
        std::vector<int> fruits;
        std::vector<int> others;
        int enemiesLeft;
        std::optional<Kind> only;
    };
    // Level 20 is full and 0 is not owned. A colour skill can be offered at 0, as something to
    // unlock, while a skill against enemies must be owned already and also needs enemies left
    // over.
    const Case cases[] = {
        {"purple, skill 1 not owned", {}, {1}, {}, 0, Kind::Fruit},
        {"purple, skill 1 full", {{1, 20}}, {1}, {}, 0, std::nullopt},
        {"enemies left, no monster skill owned", {}, {}, {}, 3, std::nullopt},
        {"enemies left, skill 7 owned", {{7, 4}}, {}, {}, 3, Kind::Monster},
        {"enemies beaten, skill 7 owned", {{7, 4}}, {}, {}, 0, std::nullopt},
        {"enemies left, skill 7 full", {{7, 20}}, {}, {}, 3, std::nullopt},
        {"a box left", {}, {}, {7}, 0, Kind::Gift},
        {"a bomb left, red skill full", {{12, 20}}, {2}, {8}, 0, Kind::Gift},
    };
    writeConfig(R"({"startHintLevel": 5})");
    for (const Case& c : cases) {
        setSkills(c.skills);
        lostLevel(11, c.fruits, c.others);
        FailHintUnlockSkillManager::saveFailHintCnt(11, 1);
        const std::optional<FailHintUnlockSkillManager::Offer> offer = hints()->chooseOffer(c.enemiesLeft);
        // Stopping on a mismatch here makes it sound to read `only` below whenever there is an
        // offer.
        ASSERT_EQ(offer.has_value(), c.only.has_value()) << c.what;
        if (offer) {
            EXPECT_EQ(offer->kind, *c.only) << c.what;
        }
        EXPECT_EQ(FailHintUnlockSkillManager::getFailHintCnt(11), 2) << c.what;
    }
}

TEST_F(FailHintUnlockSkillManagerTest, AColourOfferNamesItsSkillAndHint) {
    struct Case {
        int fruit;
        int skill;
        int hint;
    };
    // Yellow shares blue's hint.
    const Case cases[] = {{1, 1, 4}, {2, 12, 5}, {3, 8, 6}, {4, 9, 7}, {5, 5, 7}};
    writeConfig(R"({"startHintLevel": 5})");
    for (const Case& c : cases) {
        // Level 0 has to give an offer to unlock the skill, level 7 one to upgrade it.
        for (const int level : {0, 7}) {
            setSkills({{c.skill, level}});
            lostLevel(12, {c.fruit});
            FailHintUnlockSkillManager::saveFailHintCnt(12, 1);
            const auto offer = hints()->chooseOffer(0);
            ASSERT_TRUE(offer) << c.fruit;
            EXPECT_EQ(offer->kind, Kind::Fruit);
            EXPECT_EQ(offer->skill, c.skill);
            EXPECT_EQ(offer->hintIndex, c.hint);
            EXPECT_EQ(offer->unlock, level == 0) << c.fruit;
        }
    }
}

TEST_F(FailHintUnlockSkillManagerTest, TheChoicesAreTheEngineGeneratorsAndRepeatWithItsSeed) {
    writeConfig(R"({"startHintLevel": 5})");
    // Each skill here is owned and below 20, and each loss leaves fruits, another target and
    // enemies, so the three kinds compete on every draw.
    setSkills({{1, 3}, {12, 3}, {7, 3}, {13, 3}});
    auto choose = [&](std::uint32_t seed) {
        engine::Random::getInstance()->setFixedSeed(seed);
        std::vector<std::tuple<int, int, bool>> made;
        for (int level = 30; level < 50; ++level) {
            lostLevel(level, {1, 2}, {6});
            // Each level starts with a count of 1, so each of the twenty calls makes an offer; the
            // loop reads it without testing for one.
            FailHintUnlockSkillManager::saveFailHintCnt(level, 1);
            const auto offer = hints()->chooseOffer(2);
            made.emplace_back(static_cast<int>(offer->kind), offer->skill, offer->full);
        }
        return made;
    };
    const auto first = choose(7);
    // Setting seed 7 again must restart the same sequence, though the generator has been used in
    // between.
    EXPECT_EQ(choose(7), first);
    // Over twenty losses each kind, both colours and both sizes of upgrade come up.
    std::set<int> kinds;
    std::set<int> skills;
    std::set<bool> sizes;
    for (const auto& [kind, skill, full] : first) {
        kinds.insert(kind);
        skills.insert(skill);
        sizes.insert(full);
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    // Either of skills 7 and 13 is enough, as twenty draws need not reach both.
    EXPECT_TRUE(skills.count(1) && skills.count(12) && (skills.count(7) || skills.count(13)));
    EXPECT_EQ(sizes.size(), 2u);
}

TEST_F(FailHintUnlockSkillManagerTest, UpgradableSkillsAreThoseOwnedAndNotFull) {
    // Skill 4 is full, 6 is barely owned and 9 is one level short of full; the rest are at 0.
    setSkills({{4, 20}, {6, 1}, {9, 19}});
    std::set<int> monster;
    std::set<int> any;
    // The draws are random, so the candidates are gathered in sets. If two skills are equally
    // likely, forty draws miss one of them about once in 2^39 runs.
    for (int draw = 0; draw < 40; ++draw) {
        monster.insert(FailHintUnlockSkillManager::getMonsterFailPushSkillID());
        any.insert(FailHintUnlockSkillManager::drawUpgradableSkill());
    }
    // Skill 9 is a colour skill, not one against enemies.
    EXPECT_EQ(monster, (std::set<int>{6}));
    EXPECT_EQ(any, (std::set<int>{6, 9}));
    setSkills({{4, 20}});
    // Skill numbers start at 1, which leaves 0 free to mean that no skill qualifies.
    EXPECT_EQ(FailHintUnlockSkillManager::getMonsterFailPushSkillID(), 0);
    EXPECT_EQ(FailHintUnlockSkillManager::drawUpgradableSkill(), 0);
}

} // namespace
