/*
 * Plays a looping movement in the layer and checks its place in the scene, the figure it shows and
 * its departure after one round.
 */
#include "services/widgets/AnimationPlayLayer.h"
#include "engine/scene/Armature.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class AnimationPlayLayerTest : public GameTest {
protected:
    /// A figure whose movement of its own name loops every half second.
    void SetUp() override {
        writeResource("flag.ExportJson", R"({"armatures": [{"name": "flag", "size": [40, 40],
            "parts": [{"name": "cloth", "image": "flag.png", "position": [20, 20]}],
            "movements": [{"name": "flag", "duration": 0.5, "loop": true, "tracks": [{"part": "cloth", "keys": [
                {"time": 0.25, "scale": [1, -1]}, {"time": 0.5, "scale": [1, 1]}]}]}]}]})");
    }
};

TEST_F(AnimationPlayLayerTest, CoversEverythingAndGoesWhenTheMovementEndsEvenALoopingOne) {
    // create() attaches the layer to the running scene by itself, so a scene has to run first.
    scene();
    // The reference keeps the layer alive once it has left the scene, so the last checks can still
    // read it.
    RefPtr<AnimationPlayLayer> layer = AnimationPlayLayer::create();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getParent(), scene());
    EXPECT_EQ(layer->getLocalZOrder(), AnimationPlayLayer::kZOrder);
    EXPECT_EQ(layer->getDisplayedOpacity(), 255);

    layer->loadAnimation("flag", "flag.ExportJson");
    Armature* figure = nullptr;
    for (const auto& child : layer->getChildren())
        figure = figure ? figure : dynamic_cast<Armature*>(child.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getLocalZOrder(), AnimationPlayLayer::kArmatureZOrder);
    EXPECT_EQ(figure->getPosition(), Vec2(360, 640));
    EXPECT_TRUE(figure->isPlaying());
    // 0.4 s lies within the 0.5 s round, so the layer must still stand; 0.2 s more makes 0.6 s,
    // past its end.
    stepSeconds(0.4f);
    EXPECT_EQ(layer->getParent(), scene());
    stepSeconds(0.2f);
    EXPECT_EQ(layer->getParent(), nullptr) << "the first round of the loop ends it";
    EXPECT_EQ(layer->getChildrenCount(), 0);
}

} // namespace
