#pragma once

#include "engine/scene/Layer.h"

#include <array>

namespace engine {
class Sprite;
}

/// A small battle backdrop of its own: three stones one behind the other, each carrying an enemy, which close in a
/// step when the front enemy has been fought. No screen uses it yet.
class StoneLayer : public engine::Layer {
public:
    static StoneLayer* create() { return engine::createObject<StoneLayer>(); }
    bool init() override;

    /// Step 2 moves the stones on: the front one leaves, the others come a place closer. Other steps do nothing.
    void fightWithEnemy(int step);
    /// Steps 2, 3 and 4 hide the first, second and third enemy. Other steps do nothing.
    void hideWithEnemy(int step);

    [[nodiscard]] engine::Sprite* getStone(int place) const { return m_stones.at(static_cast<size_t>(place)); }
    [[nodiscard]] engine::Sprite* getEnemy(int place) const { return m_enemies.at(static_cast<size_t>(place)); }

private:
    engine::Sprite* m_background = nullptr;
    /// Front, middle, back.
    std::array<engine::Sprite*, 3> m_stones{};
    std::array<engine::Sprite*, 3> m_enemies{};
};
