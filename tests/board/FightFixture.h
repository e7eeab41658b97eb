#pragma once

#include "tests/board/LinkInputFixture.h"

#include <cmath>

/// A board that draws a link, releases it and runs its fight the way the level's fight state does: entered at the
/// release, and the fire step asked once a frame. Frames count from the fire step.
class FightFixture : public LinkInputFixture {
protected:
    static constexpr engine::Vec2 kHero{200, 900};
    static constexpr engine::Vec2 kEnemy{400, 1100};

    /// Every colour has a hero and an enemy of plenty blood stands, until a test says otherwise.
    FightFixture() {
        heroPoints.fill(kHero);
        target.present = true;
        target.point = kEnemy;
        target.immune = 0;
        target.blood = target.fullBlood = 100000;
    }

    /// Draws and releases the link, then runs the fight state up to its fire step; the calls start empty there.
    void fire(const std::vector<GridPos>& path) {
        drawPath(path);
        release(path);
        board->exitLinkState();
        board->enterFightState();
        board->checkFire();
        stepFrames(1);
        calls.clear();
        board->checkFire();
        ASSERT_TRUE(board->battle.mFightRunning) << "the fire step acts on the second frame";
        ASSERT_EQ(count("showFightingText"), 1);
    }

    /// Steps until the fight has ended, at most `limit` frames; each call is noted with the frame it came in.
    void runFight(int limit = 600) {
        while (framesOfCalls.size() < calls.size())
            framesOfCalls.push_back(0);
        for (int frame = 1; frame <= limit && count("fightFinish") == 0; ++frame) {
            stepFrames(1);
            while (framesOfCalls.size() < calls.size())
                framesOfCalls.push_back(frame);
        }
    }

    /// The frame of the n-th call of that name, from 1; -1 when it never came.
    [[nodiscard]] int frameOf(const std::string& name, int nth = 1) const {
        int seen = 0;
        for (size_t index = 0; index < calls.size() && index < framesOfCalls.size(); ++index) {
            if (calls[index].compare(0, name.size(), name) == 0 && ++seen == nth)
                return framesOfCalls[index];
        }
        return -1;
    }

    /// The index in `calls` of the last call of that name; -1 for none.
    [[nodiscard]] int lastIndexOf(const std::string& name) const {
        for (size_t index = calls.size(); index-- > 0;) {
            if (calls[index].compare(0, name.size(), name) == 0)
                return static_cast<int>(index);
        }
        return -1;
    }

    /// The frame, counted from the fire step, in which something due that many seconds after it happens.
    [[nodiscard]] static int frameAt(float seconds) {
        return static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-3f));
    }

    std::vector<int> framesOfCalls;
};
