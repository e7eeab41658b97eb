#pragma once

#include "engine/base/Log.h"

#include <array>

/// Stand-in for the out-of-moves dialog until the dialogs are built: it keeps what the level tells it and logs that it
/// opened, so a lost level shows where the offer will appear. It offers nothing; a test buys moves through
/// `GameScene::addStepsForGame`, as the real dialog will.
class EndsDialog {
public:
    struct SlotResult {
        int left = 0;
        bool done = false;
    };

    /// Slot 1 to 3; others are ignored.
    void setResult(int slot, int left, bool done) {
        if (slot >= 1 && slot <= static_cast<int>(mResults.size()))
            mResults[static_cast<size_t>(slot - 1)] = {left, done};
    }
    /// 1 for a board without a link, 0 for moves run out.
    void setType(int deadLock) { mType = deadLock; }
    void showDialog(bool show) {
        mShowing = show;
        if (show)
            engine::log("EndsDialog show type %d", mType);
    }
    [[nodiscard]] bool isShowing() const { return mShowing; }
    [[nodiscard]] int type() const { return mType; }
    [[nodiscard]] const std::array<SlotResult, 3>& results() const { return mResults; }

private:
    std::array<SlotResult, 3> mResults{};
    int mType = 0;
    bool mShowing = false;
};
