#pragma once

#include "level/heroes/HeroStage.h"
#include "tests/support/GameTest.h"

#include <array>
#include <vector>

/// The level a hero strip stands in: it answers what the test sets and notes the mask it is asked for.
class FakeHeroStageOwner : public HeroStageOwner {
public:
    [[nodiscard]] int getLevelId() const override { return level; }
    [[nodiscard]] PlayMode getPlayMode() const override { return mode; }
    void showBoardMask(bool show) override { masks.push_back(show); }

    int level = 10;
    PlayMode mode = PlayMode::Normal;
    std::vector<bool> masks;
};

/// A player with all five heroes unlocked, each at another grade: the selected skill of hero h is skill h at level
/// 4, 5, 12, 19 and 20, so the figures are "fly_1", "dung_2", "batbug_3", "lizard_4" and "spider_5".
class HeroStageFixture : public GameTest {
protected:
    static constexpr std::array<int, kHeroCount> kLevels{4, 5, 12, 19, 20};
    /// What those skills do, from the shipped skill table.
    static constexpr std::array<int, kHeroCount> kAttacks{78, 94, 146, 198, 214};
    static constexpr std::array<int, kHeroCount> kAdditionals{0, 180, 320, 460, 0};
    static constexpr std::array<int, kHeroCount> kEnergyCaps{12, 17, 18, 19, 28};
    static constexpr std::array<float, kHeroCount> kBaseX{90, 231, 360, 484, 637};
    static inline const std::vector<int> kAllSlots{1, 2, 3, 4, 5};

    HeroStageFixture() {
        loadConfigFiles();
        for (HeroID hero = 1; hero <= kHeroCount; ++hero) {
            data()->unlockFiend(hero, true);
            const int now = toReal(data()->getSkillLevel(hero));
            data()->addSkillLevel(hero, static_cast<unsigned>(kLevels[hero - 1] - now));
        }
    }

    HeroStage* makeStage(const std::vector<int>& slots = kAllSlots) {
        stage = addToScene(HeroStage::create(owner), 3);
        stage->initHeros(slots);
        return stage;
    }

    /// How many of the five colours have a figure.
    [[nodiscard]] int heroCount() const {
        int count = 0;
        for (int colour = 1; colour <= kHeroCount; ++colour)
            count += stage->getHero(colour) != nullptr;
        return count;
    }

    FakeHeroStageOwner owner;
    HeroStage* stage = nullptr;
};
