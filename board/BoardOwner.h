#pragma once

/// What the board needs of the level it lies in. The level scene implements it and outlives its board.
class BoardOwner {
public:
    /// The yellow coins this level pays for a broken cage; 0 leaves the amount to the board.
    [[nodiscard]] virtual int getBoxReward() const = 0;
    /// Whether it is the player's turn, the only time the swamps bubble.
    [[nodiscard]] virtual bool canUseSwampBubble() const = 0;
    /// A link was released.
    virtual void fight() = 0;

protected:
    ~BoardOwner() = default;
};
