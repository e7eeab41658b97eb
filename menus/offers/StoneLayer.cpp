/*
 * Builds three stones of falling size, with an enemy on each, and animates them by step number. An
 * enemy is a child of its stone, so it moves, scales and disappears with it. `hideWithEnemy` takes
 * away a single enemy and leaves its stone, while `fightWithEnemy` moves all three stones at once.
 * Both use the sprites made in `init`, which must have run before.
 */
#include "menus/offers/StoneLayer.h"

#include "engine/base/Random.h"
#include "engine/core/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kStepSeconds = 1.5f;

struct StonePlace {
    Vec2 position;
    int z;
    float scale;
};

// Each place has a quarter of the scale of the one before it, and a lower z, so nearer stones
// cover farther ones.
constexpr std::array<StonePlace, 3> kPlaces{{{{240, 160}, 3, 1}, {{320, 165}, 2, 0.25f}, {{345, 168}, 1, 0.0625f}}};

/// A breath takes 1.5 to 2 s each way, drawn for each half, so the enemies never breathe in step.
float breathSeconds() {
    return 1.5f + 0.5f * Random::getInstance()->nextFloat();
}

} // namespace

bool StoneLayer::init() {
    m_background = Sprite::create("plantbackground2.png");
    m_background->setPosition(240, 160);
    addChild(m_background);
    for (size_t place = 0; place < kPlaces.size(); ++place) {
        Sprite* stone = Sprite::create("stone.png");
        stone->setPosition(kPlaces[place].position);
        stone->setScale(kPlaces[place].scale);
        addChild(stone, kPlaces[place].z);
        m_stones[place] = stone;

        Sprite* enemy = Sprite::create("enemy" + std::to_string(place + 1) + ".png");
        enemy->setPosition(128, 160);
        // The enemy's position is in the stone's coordinates and it inherits the stone's scale, so
        // the same numbers fit all three.
        stone->addChild(enemy, 1);
        const float in = breathSeconds();
        const float out = breathSeconds();
        enemy->runAction(RepeatForever::create(Sequence::create(ScaleBy::create(in, 1.05f), ScaleBy::create(out, 0.95f))));
        m_enemies[place] = enemy;
    }
    return true;
}

void StoneLayer::fightWithEnemy(int step) {
    if (step != 2)
        return;
    // The front stone goes from (240, 160) to (-40, 40) while doubling in size, and is hidden once
    // it has arrived.
    m_stones[0]->runAction(Sequence::create(
        Spawn::create(MoveBy::create(kStepSeconds, {-280, -120}), ScaleTo::create(kStepSeconds, 2)), Hide::create()));
    // The scale of 1 repeats that of the first place and has to follow it if that changes.
    m_stones[1]->runAction(
        Spawn::create(MoveTo::create(kStepSeconds, kPlaces[0].position), ScaleTo::create(kStepSeconds, 1)));
    m_stones[2]->runAction(
        Spawn::create(MoveBy::create(kStepSeconds, {-5, -0.5f}), ScaleTo::create(kStepSeconds, 0.25f)));
}

void StoneLayer::hideWithEnemy(int step) {
    // Step 2 becomes index 0 and step 4 index 2; the test keeps the index inside the array.
    if (step >= 2 && step <= 4)
        m_enemies[static_cast<size_t>(step - 2)]->setVisible(false);
}
