#pragma once

#include "data/PlayerRecord.h"
#include "engine/base/Random.h"
#include "engine/base/Singleton.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

/// The boss-rush mode. Nothing starts a rush yet; its configuration is filled in by whoever needs a rush, until the
/// rush reads its own files.
class BossActivityManager {
public:
    /// The enemy types of a rush, in the order they are fought.
    static constexpr std::array<int, 5> BossID{4, 5, 3, 6, 8};

    static BossActivityManager* getInstance() { return engine::Singleton<BossActivityManager>::get(); }

    bool m_inBossRush = false;
    int m_curBossID = 0;

    /// A schedule answer has arrived; none comes until the rush is built.
    bool m_scheduleReady = false;
    /// Today's challenges.
    int m_challengeNum = 0;
    /// The toast while the schedule has not arrived.
    std::string m_noInternetHint = "No connection to the server";

    [[nodiscard]] bool isBossActivityOpen() const { return false; }
    /// The challenges allowed per day.
    [[nodiscard]] int getMaxDayNum() const { return 0; }
    /// The player has reached the rush's opening level.
    [[nodiscard]] bool isShowBossLevelEnough() const { return false; }
    /// The boss being fought, 0 to 4 in `BossID` order.
    int m_bossIndex = 0;

    /// One map of a level band: the level played and the diamonds a further luck box costs after it.
    struct MapCfg {
        int mapID = 0;
        int reward = 0;
    };
    /// A band of a boss for players whose highest level lies in [enterMin, enterMax].
    struct LevelCfg {
        int level = 0;
        int enterMin = 0;
        int enterMax = 0;
        /// The energy a fight of this band costs.
        int consume = 0;
        std::vector<MapCfg> mapCfgs;
    };
    struct BossLevelCfg {
        int bossID = 0;
        std::vector<LevelCfg> levelCfgs;
    };
    /// A luck-box prize for a boss and band, drawn by `RATE`.
    struct LuckyReward {
        int ID = 0, BOSSID = 0, LEVEL = 0, LIMIT = 0, PNG = 0, JP = 0, TYPE = 0, VAL = 0, RATE = 0;
    };
    static constexpr int kLuckBoxCount = 3;

    /// The band of a boss; all zero when there is none.
    [[nodiscard]] LevelCfg getLevelCfg(int bossID, int level) const {
        for (const LevelCfg& band : bandsOf(bossID)) {
            if (band.level == level)
                return band;
        }
        return {};
    }
    [[nodiscard]] MapCfg getMapCfg(int bossID, int level, int mapID) const {
        for (const MapCfg& map : getLevelCfg(bossID, level).mapCfgs) {
            if (map.mapID == mapID)
                return map;
        }
        return {};
    }

    /// The fight of `m_bossIndex` for the player's highest level: the last band that fits and one of its maps.
    void calcCurrentBossInfo() {
        m_curBossID = BossID[static_cast<size_t>(std::clamp(m_bossIndex, 0, static_cast<int>(BossID.size()) - 1))];
        m_curLevel = 0;
        m_curMapID = 0;
        const int highest = toReal(GRD_MAXLEVEL_ID);
        for (const LevelCfg& band : bandsOf(m_curBossID)) {
            if (band.enterMin > highest || highest > band.enterMax)
                continue;
            m_curLevel = band.level;
            if (!band.mapCfgs.empty()) {
                const int last = static_cast<int>(band.mapCfgs.size()) - 1;
                m_curMapID = band.mapCfgs[static_cast<size_t>(engine::Random::getInstance()->nextInt(0, last))].mapID;
            }
        }
    }
    [[nodiscard]] bool isCurrentBossInfoValid() const { return m_curLevel != 0 && m_curMapID != 0; }

    /// The three prizes of the fight's luck boxes: the rows of its boss and band, each row's weight raised by a draw
    /// of 0 to 50, the heaviest first. Fewer when fewer rows are configured.
    void calcCurrentLuckReward() {
        std::vector<LuckyReward> rows;
        for (const LuckyReward& row : m_luckRewardCfgs) {
            if (row.BOSSID == m_curBossID && row.LEVEL == m_curLevel)
                rows.push_back(row);
        }
        for (LuckyReward& row : rows)
            row.RATE += engine::Random::getInstance()->nextInt(0, 50);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const LuckyReward& a, const LuckyReward& b) { return a.RATE > b.RATE; });
        rows.resize(std::min(rows.size(), static_cast<size_t>(kLuckBoxCount)));
        m_curLuckRewards = rows;
    }

    /// The band and map of the current fight.
    int m_curLevel = 0;
    int m_curMapID = 0;
    std::vector<LuckyReward> m_curLuckRewards;
    /// The configuration, until the rush reads its own files.
    std::vector<BossLevelCfg> m_bossCfgs;
    std::vector<LuckyReward> m_luckRewardCfgs;

private:
    /// The last entry of that boss, or the first entry's bands for a boss not configured.
    [[nodiscard]] std::vector<LevelCfg> bandsOf(int bossID) const {
        for (auto entry = m_bossCfgs.rbegin(); entry != m_bossCfgs.rend(); ++entry) {
            if (entry->bossID == bossID)
                return entry->levelCfgs;
        }
        return m_bossCfgs.empty() ? std::vector<LevelCfg>{} : m_bossCfgs.front().levelCfgs;
    }
};
