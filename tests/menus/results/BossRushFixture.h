/*
 * Sets up a boss rush from generated config and level files and shows the results of an attempt at
 * it. A test calls startRush first, which makes one boss and its map current, then finish, which
 * puts a results screen in the scene. The small helpers then set the wallet, press luck boxes and
 * find the prize card that a press brings up.
 */
#pragma once

#include "data/CommonData.h"
#include "data/EditionPrices.h"
#include "data/PlayerRecord.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityManager.h"
#include "menus/offers/LotteryView.h"
#include "menus/results/FinishScene.h"
#include "menus/results/FinishSceneBossPanel.h"
#include "menus/shop/ShopViewLayer.h"
#include "engine/base/Strings.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/BossRush.h"

#include <string>

#include <vector>

/// Edition 1 with its shop, and the boss rush and the results of its fights at hand.
class BossRushFixture : public GameSceneFixture {
protected:
    using Row = BossActivityManager::LuckyReward;
    // The price given to every map of the rush.
    static constexpr int kPrice = 20;
    // The energy figure written into every boss's level band.
    static constexpr int kConsume = 5;

    void SetUp() override {
        GameSceneFixture::SetUp();
        data();
        game_version = 1;
        InitCommonData();
        loadConfigFiles();
        ShopViewLayer::getInstance();
        scene();
    }

    static BossActivityManager& rush() { return *BossActivityManager::getInstance(); }
    static int real(int held) { return toReal(held); }

    /// A rush of the five bosses, each on fixture level 30 + its index, with these luck prizes for every boss.
    void startRush(const std::vector<Row>& prizes, int bossIndex = 0) {
        BossActivityManager& boss = rush();
        std::string bosses;
        std::vector<bossrush::LuckRow> rows;
        for (size_t index = 0; index < BossActivityManager::BossID.size(); ++index) {
            const int id = BossActivityManager::BossID[index];
            // The first boss plays BottomLink; every later one shares the map two ids further on.
            const int map = fixture::BottomLink + static_cast<int>(index == 0 ? 0 : 2);
            bosses += engine::format(R"(%s{"bossID":%d,"levelCfg":[%s]})", bosses.empty() ? "" : ",", id,
                                     bossrush::band(1, 1, MAX_LEVEL_NUM, kConsume, {bossrush::map(map, kPrice)}).c_str());
            // Each prize is repeated for each boss under that boss's id, with 1 written as the
            // third value; the second and third members of the given row are not used.
            for (const Row& row : prizes)
                rows.push_back({row.ID, id, 1, row.LIMIT, row.PNG, row.JP, row.TYPE, row.VAL, row.RATE});
        }
        writeResource(BossActivityManager::kConfigFile,
                      R"({"maxDayNum":3,"allBossLevelOneNeedLvl":1,"noInternetHint":"-","bossActivityCfg":[)" + bosses +
                          "]}");
        writeResource(BossActivityManager::kLuckConfigFile, bossrush::luck(rows));
        // Reads the files just written, so it has to follow both writeResource calls.
        boss.initBossActivityCfg();
        boss.initLuckRewardCfg();
        writeLevel(fixture::BottomLink);
        writeLevel(fixture::OneMove);
        boss.m_inBossRush = true;
        boss.m_bossIndex = bossIndex;
        // Works from m_bossIndex, and fills in m_curMapID, which is copied below; keep this order.
        boss.calcCurrentBossInfo();
        boss.calcCurrentLuckReward();
        GD_CURRENTLEVEL_ID = boss.m_curMapID;
    }

    /// The results of a finished attempt, as the screen switcher shows them.
    FinishScene* finish(bool won) {
        FinishScene* results = FinishScene::create();
        results->setTag(FinishScene::kTag);
        addToScene(results);
        FinishData outcome{};
        outcome[FinishData::kWon] = won ? 1 : 0;
        outcome[FinishData::kMovesLeft] = won ? 3 : 0;
        results->showFinish(outcome);
        stepFrames(2);
        return results;
    }

    // The record is changed by a difference: with 100 held, asking for 23 adds -77.
    static void setDiamonds(int diamonds) { data()->addDiamond(diamonds - real(data()->getDiamond())); }

    // Calls the callback directly, so even a disabled box can be pressed.
    static void open(FinishSceneBossPanel* panel, int box) { panel->clickBtnLuckRewardCallback(panel->luckBox(box)); }

    // Null while no card is in the scene.
    static LotteryView* card() { return dynamic_cast<LotteryView*>(scene()->getChildByTag(LotteryView::kTag)); }

    /// The first box that holds a prize; 3 when none does.
    static int boxWithAPrize(const FinishSceneBossPanel* panel) {
        // Goes by the enabled state, so a box already opened is passed over as well.
        int box = 0;
        while (box < 3 && !panel->luckBox(box)->isEnabled())
            ++box;
        return box;
    }
};
