#pragma once

#include "engine/base/Singleton.h"

/// The offer a purchase record is about. The server receives the number.
enum TollType : int {
    TOLL_NONE,
    TOLL_BIG_GIFT,
    TOLL_SALES_PROMOTION,
    TOLL_UNLOCK_SKILL,
    TOLL_SKILL_LEVEL_UP,
    TOLL_SKILL_TO_FULL,
    TOLL_ENERGY_REFILL,
    TOLL_ENERGY_MAX,
    TOLL_EXTRA_MOVES,
};

/// Records what happens in levels and around offers in five queue files, which are uploaded at the next launch.
/// Parameters carry the names of the server's fields: `fuhuo` counts extra-move purchases and `fuhuo_tc` their
/// offers; `chuizi`, `zhadan` and `dun` count the picks, bombs and shields used, and `_click` the taps on each.
class AnalyseManager {
public:
    // The values of `zd_push`.
    static constexpr int kOpenedByGame = 1;
    static constexpr int kOpenedByPlayer = 2;

    static AnalyseManager* getInstance();

    // These three record nothing during the boss rush.
    /// `fail_sg`, `fail_cl` and `fail_gw`: colour targets, other targets and enemies were left; `fail_is_end`: the
    /// board had no link.
    void analyseLevel(int level_id, int clearance_type, int fail_sg, int fail_cl, int fail_gw, int fail_is_end,
                      int fuhuo, int fuhuo_tc, int chuizi, int chuizi_click, int zhadan, int zhadan_click, int dun,
                      int dun_click) const;
    void analysePassLevel(int level_id, int success_step) const;
    void analyseFailLevel(int level_id, int fail_count) const;

    /// `boss_level` is the map played, `boss_nd` the boss's level and `kxz` the luck boxes opened.
    void analyseBossLevel(int boss_level, int fail_success, int boss_type, int boss_nd, int fuhuo, int fuhuo_tc,
                          int chuizi, int chuizi_click, int zhadan, int zhadan_click, int kxz) const;

    void analyseBuy(int toll_type, int zd_push, int buy_state) const;
    /// An offer opens: it becomes the pending purchase, not yet bought. A pack credited while no offer was open
    /// leaves `m_buyState` at 1, which must not count for this offer.
    void setTollType(int tollType);
    [[nodiscard]] int getTollType() const { return m_tollType; }
    /// Records the pending purchase, if an offer has set one, and resets it. Offers call this when they close.
    void analyseBuy();

    void sendAllAnalyseDataToServer() const;

    // The pending purchase; its offer is set by `setTollType`.
    int m_zdPush = kOpenedByGame;
    /// 1 once a purchase has succeeded while the offer was open.
    int m_buyState = 0;

private:
    friend class engine::Singleton<AnalyseManager>;
    AnalyseManager();

    [[nodiscard]] bool isRecordingLevels() const;

    int m_tollType = TOLL_NONE;

    /// The server's "Is_Cheat" as it stood at launch.
    const bool m_disabled;
};
