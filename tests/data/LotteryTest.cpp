/*
 * Checks which lottery prizes may be drawn, in what order, and how a set of nine boxes is put
 * together from a base row and random prizes. load() writes a table of chosen prizes with one base
 * row for level 8; drawIds() and valuesOf() reduce the outcome to plain numbers. In that table
 * base values start at 100 and prize values stay below, so a value tells where its box came from.
 * Other tests use the shipped table, and the last one covers level goals.
 */
#include "data/GlobalData.h"

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "features/dungeons/DungeonsManager.h"
#include "tests/support/GameTest.h"

#include <set>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

// Prizes apply to levels 7 to 9, so draws at 6 and 10 must come back empty. A limit of 0 means no
// limit.
std::string prize(int id, int type, int value, int rate = 10, int limit = 0, int png = 4) {
    return format(R"({"ID":%d,"LV-MIN":7,"LV-MAX":9,"LIMIT":%d,"PNG":%d,"JP":1,"TYPE":%d,"VAL":%d,"RATE":%d})", id,
                  limit, png, type, value, rate);
}

/// Level 8: slot k holds 100 + k; slot 0 is energy, slot 1 yellow coins; slots 0 to 4 are fixed.
std::string baseRow() {
    std::string row = R"({"level":8,"price":40)";
    for (int k = 0; k < 9; ++k) {
        const int type = k == 0 ? BOX_ENERGY : k == 1 ? BOX_YELLOW_COINS : BOX_BLUE_COINS;
        row += format(R"(,"type_%d":%d,"var_%d":%d,"png_%d":1,"fixed_%d":%d)", k, type, k, 100 + k, k, k, k < 5);
    }
    return row + '}';
}

class LotteryTest : public GameTest {
protected:
    bool load(const std::vector<std::string>& prizes) {
        std::string rows;
        for (const std::string& row : prizes)
            rows += (rows.empty() ? "" : ",") + row;
        writeResource("box_data.json", R"({"Random":[)" + rows + R"(],"Base":[)" + baseRow() + "]}");
        return data()->loadBoxData();
    }

    static std::vector<int> drawIds(int level = 8, unsigned count = 99) {
        std::vector<int> ids;
        for (const Box_Random& row : data()->getRandomData(level, count))
            ids.push_back(row.ID);
        return ids;
    }

    static std::vector<int> valuesOf(const Reward_Data& set) {
        std::vector<int> values;
        for (const Box_Base& box : set.boxes)
            values.push_back(box.var);
        return values;
    }

    // addPower() takes a change, so the difference to the wanted energy is added, which may be
    // negative.
    static void setEnergy(int energy) { data()->addPower(energy - toReal(data()->getPower()), true); }
};

using LevelGoalTest = GameTest;

} // namespace

TEST_F(LotteryTest, OnlyPrizesThePlayerCanWinAndUseAreDrawn) {
    ASSERT_TRUE(load({prize(10, BOX_DIAMONDS, 5), prize(11, BOX_DIAMONDS, 5, 10, 2), prize(12, BOX_ENERGY, 5),
                      prize(13, BOX_SKILL_CARD, 3), prize(kJackpotPrizeId, 0, 0)}));
    // At energy 10 prize 12 is not offered, skill 3 of card 13 is owned from the first run, and
    // the jackpot is still off.
    setEnergy(10);
    EXPECT_THAT(drawIds(7), UnorderedElementsAre(10, 11));
    EXPECT_THAT(drawIds(6), IsEmpty());
    EXPECT_THAT(drawIds(10), IsEmpty());

    // Both prizes are won twice: 10 has no limit and stays in the draw, while 11 has used up its
    // limit of 2.
    for (const int id : {10, 10, 11, 11})
        data()->addRandomBoxOwnedTimes(id);
    setEnergy(9);
    data()->server.m_lotteryJackpotOn = true; // after the table was loaded, as the server's answer is
    EXPECT_THAT(drawIds(9), UnorderedElementsAre(10, 12, kJackpotPrizeId));

    relaunch();
    EXPECT_EQ(data()->getRandomBoxOwnedTimes(11), 2);
}

TEST_F(LotteryTest, AGroupWeighsAsMuchAsItsMembersTogetherAndYieldsOneBox) {
    for (const int type : {BOX_SKILL_CARD, BOX_ENERGY_MAX}) {
        // No bonus of up to 50 can change the order of 300, 200 and 100.
        ASSERT_TRUE(load({prize(10, BOX_DIAMONDS, 5, 200), prize(11, type, 6, 100), prize(12, type, 7, 100),
                          prize(13, type, 8, 100), prize(14, BOX_DIAMONDS, 5, 100)}));
        // The three members of a group weigh 300 together and so come before prize 10 with 200;
        // singly, at 100 each, they could not. One member stands for the whole group.
        EXPECT_THAT(drawIds(), ElementsAre(testing::AnyOf(11, 12, 13), 10, 14));
    }
}

TEST_F(LotteryTest, SkillCardsCompleteTheTeamFirst) {
    ASSERT_TRUE(load({prize(1, BOX_SKILL_CARD, 1), prize(2, BOX_SKILL_CARD, 2), prize(3, BOX_SKILL_CARD, 4),
                      prize(4, BOX_SKILL_CARD, 9)}));
    // Skills 4, 2 and 1 are the first skills of heroes who have none so far, and go before 9, hero
    // 4's second. A level gained takes that card out of the draw, which is empty at the end.
    for (const int skill : {4, 2, 1, 9}) {
        ASSERT_EQ(data()->getRandomData(8, 1).at(0).VAL, skill);
        data()->addSkillLevel(skill, 1);
    }
    EXPECT_THAT(drawIds(), IsEmpty());
}

TEST_F(LotteryTest, ASetIsTheBaseRowWithTwoPrizesAndOneMoreWhileEnergyIsHigh) {
    ASSERT_TRUE(load({prize(10, BOX_DIAMONDS, 1), prize(11, BOX_DIAMONDS, 2), prize(12, BOX_DIAMONDS, 3)}));
    // At energy 9 the energy box of slot 0 stays and two prizes join; at 10 a third prize takes
    // its place. Slots 1 to 4 survive in both cases.
    for (const int energy : {9, 10}) {
        setEnergy(energy);
        const Reward_Data set = data()->getRewardData(8);
        EXPECT_EQ(set.price, 40);
        ASSERT_EQ(set.boxes.size(), 9u);
        EXPECT_THAT(valuesOf(set), testing::IsSupersetOf({101, 102, 103, 104}));
        EXPECT_THAT(valuesOf(set), testing::Contains(100).Times(energy == 9 ? 1 : 0));
        EXPECT_THAT(valuesOf(set), testing::Contains(testing::Lt(100)).Times(energy == 9 ? 2 : 3));
        for (const Box_Base& box : set.boxes) {
            const bool fromBaseRow = box.var >= 100;
            // Slots 5 to 8 have fixed 0 in the row, but the two that keep their base box must be
            // reported as fixed.
            EXPECT_EQ(box.fixed, fromBaseRow);
            // Prize values 1, 2 and 3 belong to ids 10, 11 and 12, hence 9 + var; a base box has
            // id 0.
            EXPECT_EQ(box.id, fromBaseRow ? 0 : 9 + box.var);
            EXPECT_EQ(box.jp, !fromBaseRow || box.type == BOX_YELLOW_COINS);
        }
    }
}

TEST_F(LotteryTest, ASetOffersEachRandomPrizeOnce) {
    ASSERT_TRUE(data()->loadBoxData());
    // A new player's energy is full, so every energy box of a base row is replaced by a random prize too.
    for (int level = 7; level <= MAX_LEVEL_NUM; ++level) {
        for (int draw = 0; draw < 10; ++draw) {
            std::set<int> prizes;
            for (const Box_Base& box : data()->getRewardData(level).boxes) {
                if (box.id > 0) {
                    ASSERT_TRUE(prizes.insert(box.id).second) << "level " << level << ", prize " << box.id;
                }
            }
        }
    }
}

TEST_F(LotteryTest, AFixedSeedGivesAFixedSet) {
    ASSERT_TRUE(load({prize(10, BOX_DIAMONDS, 1), prize(11, BOX_DIAMONDS, 2), prize(12, BOX_DIAMONDS, 3)}));
    Random::getInstance()->setFixedSeed(7);
    // The list pins both the picks and the order of the boxes, so a change in the number or order
    // of random calls can alter it. 100 is missing because a new player's energy is full.
    EXPECT_THAT(valuesOf(data()->getRewardData(8)), ElementsAre(108, 101, 104, 107, 2, 103, 102, 1, 3));
}

TEST_F(LotteryTest, TheFirstLotteryAlwaysGivesTheYellowHero) {
    const Reward_Data set = data()->getRewardData(6);
    EXPECT_EQ(set.price, 25);
    EXPECT_EQ(valuesOf(set), std::vector<int>(9, 5));
    EXPECT_EQ(set.boxes.at(0).type, BOX_SKILL_CARD);
}

TEST_F(LotteryTest, ADamagedTableGivesEmptySetsAndAnUnknownPictureTheUsualOne) {
    // The first row has text for its id and no other field. The others break a range: type 70,
    // skills 16 and 0, a negative value, rate or limit, a minimum level above the maximum, levels
    // 0 and 141, id 0 and a JP of 2.
    const std::string damagedRows[] = {
        R"({"ID":"11"})",
        prize(11, 70, 1),
        prize(11, BOX_SKILL_CARD, 16),
        prize(11, BOX_SKILL_CARD, 0),
        prize(11, BOX_DIAMONDS, -5),
        prize(11, BOX_DIAMONDS, 5, -1),
        prize(11, BOX_DIAMONDS, 5, 10, -1),
        R"({"ID":11,"LV-MIN":9,"LV-MAX":7,"LIMIT":0,"PNG":4,"JP":1,"TYPE":4,"VAL":5,"RATE":1})",
        R"({"ID":11,"LV-MIN":0,"LV-MAX":7,"LIMIT":0,"PNG":4,"JP":1,"TYPE":4,"VAL":5,"RATE":1})",
        R"({"ID":11,"LV-MIN":7,"LV-MAX":141,"LIMIT":0,"PNG":4,"JP":1,"TYPE":4,"VAL":5,"RATE":1})",
        R"({"ID":0,"LV-MIN":7,"LV-MAX":9,"LIMIT":0,"PNG":4,"JP":1,"TYPE":4,"VAL":5,"RATE":1})",
        R"({"ID":11,"LV-MIN":7,"LV-MAX":9,"LIMIT":0,"PNG":4,"JP":2,"TYPE":4,"VAL":5,"RATE":1})",
    };
    for (const std::string& row : damagedRows) {
        SCOPED_TRACE(row);
        clearLog();
        // Prize 10 is valid, so one bad row is enough to refuse the whole table.
        EXPECT_FALSE(load({prize(10, BOX_DIAMONDS, 1), row}));
        EXPECT_EQ(countLogged("get loadBoxData data err!"), 1);
        EXPECT_THAT(data()->getRewardData(8).boxes, IsEmpty());
    }

    // An unknown picture does not refuse the table; it is replaced by one that depends on the
    // type, 11 for blue coins and 4 for diamonds.
    ASSERT_TRUE(load({prize(10, BOX_BLUE_COINS, 1, 10, 0, 19), prize(11, BOX_DIAMONDS, 1, 10, 0, -1)}));
    EXPECT_EQ(data()->getBoxRandData(10).PNG, 11);
    EXPECT_EQ(data()->getBoxRandData(11).PNG, 4);
}

TEST_F(LotteryTest, ABaseRowOutOfRangeRefusesTheTable) {
    // The texts must match the shipped file to the space. The comma after level 1 keeps the search
    // from hitting level 10 and the like.
    const std::pair<std::string, std::string> damages[] = {{R"("level": 1,)", R"("level": 0,)"},
                                                           {R"("price": 25)", R"("price": -25)"},
                                                           {R"("type_0": 2)", R"("type_0": 7)"},
                                                           {R"("var_0": 80)", R"("var_0": -80)"},
                                                           {R"("fixed_0": 1)", R"("fixed_0": 2)"}};
    for (const auto& [from, to] : damages) {
        SCOPED_TRACE(to);
        clearLog();
        editResource("box_data.json", from, to);
        EXPECT_FALSE(data()->loadBoxData());
        EXPECT_EQ(countLogged("get loadBoxData data err!"), 1);
    }
}

TEST_F(LotteryTest, TheShippedTableFillsEverySetAndSoonCompletesTheTeam) {
    ASSERT_TRUE(data()->loadBoxData());
    EXPECT_EQ(countLogged("box_data.json"), 0);
    for (int level = 1; level <= MAX_LEVEL_NUM; ++level) {
        // Odd levels run with high energy and even ones with none, so both ways of building a set
        // are covered. Cards found are taken as won and change the later sets.
        setEnergy(level % 2 ? 20 : 0);
        const Reward_Data set = data()->getRewardData(level);
        ASSERT_EQ(set.boxes.size(), 9u) << level;
        for (const Box_Base& box : set.boxes) {
            EXPECT_GT(box.var, 0);
            if (box.type == BOX_SKILL_CARD)
                data()->addSkillLevel(box.var, 1);
        }
        if (level == 15) {
            EXPECT_EQ(data()->getSkillNumber(1), kHeroCount);
        }
    }
}

TEST_F(LevelGoalTest, ListsTheTargetsPresentInTheFileOfThePlayMode) {
    writeResource("levels/level007.json", R"({"moves":18,"energy":2,"style":3,"target":{"enemy":0,"red":12}})");
    writeResource("levels_lantern/level007.json",
                  R"({"moves":9,"energy":1,"style":5,"target":{"lantern":4,"box":2,"blue":-1,"enemy":3}})");
    std::vector<std::string> pictures;
    // The result is moves, the targets above 0, energy and style: 18, 12, 2, 3. The enemy target
    // of 0 is left out. std::exchange empties the list for the next call.
    EXPECT_THAT(data()->getLevelGoalInfo(7, pictures), ElementsAre(18, 12, 2, 3));
    EXPECT_THAT(std::exchange(pictures, {}), ElementsAre("ui_element_2.png"));

    DungeonsManager::getInstance()->m_inLanternDungeon = true;
    // Targets and pictures come in an order of their own, not the file's: enemy 3, box 2, lantern
    // 4, while blue -1 is skipped.
    EXPECT_THAT(data()->getLevelGoalInfo(7, pictures), ElementsAre(9, 3, 2, 4, 1, 5));
    EXPECT_THAT(std::exchange(pictures, {}), ElementsAre("enemy.png", "element17_1.png", "lanternTarget.png"));

    EXPECT_THAT(data()->getLevelGoalInfo(999, pictures), ElementsAre(0, 0, 0));
    EXPECT_THAT(pictures, IsEmpty());
    EXPECT_EQ(countLogged("get level json data err!"), 1);
}
