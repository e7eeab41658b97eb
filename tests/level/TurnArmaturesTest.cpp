// The figures the turn between links plays: the dead-board banner, the swamps' bubbles, the octopuses and the
// skill element's landing.

#include "engine/scene/Armature.h"
#include "tests/level/GameSceneFixture.h"

namespace {

class TurnArmaturesTest : public GameSceneFixture {};

TEST_F(TurnArmaturesTest, EveryFigureOfTheTurnIsLoadedWithItsMovements) {
    // Nothing below loads a figure, so each one has to be available once the level is open.
    openLevel(fixture::BottomLink);
    const struct {
        const char* armature;
        std::vector<const char*> movements;
        bool loops;
    } figures[] = {
        {"congzhiziti", {"congzhiziti"}, true},
        {"congzhidonghua", {"congzhidonghua"}, true},
        {"paopao", {"paopao"}, false},
        {"swamp", {"swamp"}, false},
        {"good_octopus", {"standby", "attack", "attacked"}, false},
        {"bad_octopus", {"standby", "attack", "attacked"}, false},
        {"changeToSkill", {"changeToSkill"}, false},
    };
    for (const auto& [name, movements, loops] : figures) {
        engine::Armature* armature = engine::Armature::create(name);
        // Every listed movement is looked up by name, but only the looping figures are also
        // played.
        for (const char* movement : movements)
            EXPECT_TRUE(armature->hasMovement(movement)) << name << " " << movement;
        if (loops) {
            // Played once, a looping movement never completes.
            bool completed = false;
            // The callback holds a reference to a local of this block, so the armature is taken
            // off the scene before the block ends.
            armature->setMovementEventCallback(
                [&completed](engine::Armature*, engine::MovementEventType type, const std::string&) {
                    completed = completed || type == engine::MovementEventType::Complete;
                });
            scene()->addChild(armature);
            armature->play(movements.front());
            // The wait has to outlast one pass of the movement, or the missing Complete event
            // would prove nothing.
            stepSeconds(2.5f);
            EXPECT_FALSE(completed) << name;
            armature->removeFromParent();
        }
    }
    // Counts over the whole test, so a figure missed while the level opened fails here too.
    EXPECT_EQ(countLogged("missing armature"), 0);
}

} // namespace
