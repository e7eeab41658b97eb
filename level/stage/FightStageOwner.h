#pragma once

namespace engine {
class Node;
} // namespace engine

/// What the battle stage needs of the level it lies in. The level scene implements it and outlives its stage.
class FightStageOwner {
public:
    /// The coins this attempt has won, which the results screen hands out; the stage has already put them in the
    /// wallet.
    virtual void addYellowWon(int amount) = 0;
    virtual void addBlueWon(int amount) = 0;
    /// Where the coins of a kill rise: the board's element layer. Null shows none.
    [[nodiscard]] virtual engine::Node* getRewardLayer() = 0;
    /// The current enemy has just died; `moreWaiting` when another one still waits for its turn.
    virtual void onEnemyKilled(bool moreWaiting) = 0;

protected:
    ~FightStageOwner() = default;
};
