#pragma once

#include "features/PlayMode.h"

/// What the hero strip needs of the level it stands in. The level scene implements it and outlives its strip.
class HeroStageOwner {
public:
    /// The level being played; in a dungeon, the dungeon's level number.
    [[nodiscard]] virtual int getLevelId() const = 0;
    [[nodiscard]] virtual PlayMode getPlayMode() const = 0;
    /// Dims the board while the heroes' information is up.
    virtual void showBoardMask(bool show) = 0;

protected:
    ~HeroStageOwner() = default;
};
