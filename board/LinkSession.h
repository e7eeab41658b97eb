#pragma once

#include "board/BoardGeometry.h"

#include <array>
#include <vector>

namespace engine {
class Node;
}

/// The level's state that link input reads and writes: the props in play, the tutorial, and what the player has
/// collected. The level scene keeps one for the attempt and hands it to its board by reference, so the two share it
/// without a call for every flag.
struct LinkSession {
    /// The kinds of target the board counts, numbered as the level file's targets are.
    enum TargetKind : int {
        kEnemyTarget = 1,
        kDiamondTarget = 7,
        kBoxTarget = 8,
        kBombTarget = 9,
        kLanternTarget = 10
    };
    static constexpr int kTargetKinds = 10;
    /// Entry `kind` - 1 of a target kind.
    using TargetCounts = std::array<int, kTargetKinds>;

    // Props

    /// The next touch takes a single cell: the pick prop, or where the bomb prop lands.
    bool mPickPropArmed = false;
    /// The release under way comes from a prop. The board sets it when an armed touch begins; the next turn clears it.
    bool mPropMoveRunning = false;
    /// The armed touch is the bomb prop's, which releases at once.
    bool mBombPropPending = false;

    // Tutorial

    /// The demonstrated link due next, from 1.
    int mTutorialStep = 1;
    /// The cells the first and second demonstrated links must start with, in drawing order.
    std::vector<GridPos> mTutorialPath1;
    std::vector<GridPos> mTutorialPath2;
    /// The hand that shows the path; the level's scene graph owns it. May be null.
    engine::Node* mTutorialHand = nullptr;
    /// The glow that follows the finger while the link's colour is the enemy's immune one. May be null.
    engine::Node* mShieldWarning = nullptr;

    // Collected in this attempt

    int mDiamondWon = 0;
    int mKeyWon = 0;
    int mYellowWon = 0;
    TargetCounts mTargetHave{};
    TargetCounts mTargetNeed{};
    /// Something collected in this fight counts towards a target of the level.
    bool mTargetCollected = false;

    [[nodiscard]] int& targetHave(int kind) { return mTargetHave.at(static_cast<size_t>(kind - 1)); }
    [[nodiscard]] int targetNeed(int kind) const { return mTargetNeed.at(static_cast<size_t>(kind - 1)); }
};
