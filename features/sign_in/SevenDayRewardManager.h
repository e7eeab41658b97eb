#pragma once

/// The seven-day sign-in's answer to the question the heads-up display asks every frame. The sign-in popup stands
/// above the menus, so the question lives here; there are no sign-in rewards yet.
class SevenDayRewardManager {
public:
    /// Today's slot can be claimed.
    [[nodiscard]] static bool canGetReward() { return false; }
};
