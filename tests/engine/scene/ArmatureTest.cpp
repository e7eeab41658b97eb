/*
 * Plays a small figure described in JSON and checks the events it sends, where its parts are
 * drawn, and how its file is loaded, shared and refused. The fixture writes the pictures and the
 * file and registers it; a helper then puts a figure on the scene and records each event with the
 * number of the frame it came on. Expected times are therefore frame numbers, at 60 frames a
 * second.
 */
#include "engine/scene/Armature.h"
#include "engine/media/ArmatureDataManager.h"
#include "tests/support/RenderTest.h"

using namespace engine;
using namespace engine::colors;
using testing::ElementsAre;

namespace {

const std::string kFile = "bug/bug.ExportJson";
// The eye's position counts from its parent, so it starts at (50 + 30, 50) = (80, 50). Idle lasts
// 7.5 frames, on purpose no whole number, as the expected loop frames show. The damaged variants
// below are made by replacing pieces of this text, so a change here can leave them nothing to
// find.
const std::string kBug = R"({"armatures": [{
    "name": "bug", "size": [100, 60], "anchor": [0, 0],
    "parts": [{"name": "body", "image": "red.png", "position": [50, 50]},
              {"name": "eye", "parent": "body", "image": "green.png", "position": [30, 0]}],
    "movements": [
        {"name": "idle", "duration": 0.125, "loop": true},
        {"name": "fight", "duration": 1, "events": [{"time": 0.5, "name": "hit"}, {"time": 1, "name": "end"}],
         "tracks": [{"part": "body", "keys": [{"time": 1, "position": [250, 50], "rotation": 180}]},
                    {"part": "eye", "keys": [{"time": 0.9, "image": ""}]}]}]}]})";

class ArmatureTest : public RenderTest {
protected:
    // The files must exist before the manager is told to load the armature file.
    ArmatureTest() {
        writeResource("bug/red.png", Image(20, 20, Red));
        writeResource("bug/green.png", Image(10, 10, Green));
        writeResource(kFile, kBug);
        manager->addArmatureFileInfo(kFile);
    }

    Armature* watch(
        const std::string& name, std::function<void(Armature*)> atEnd = [](Armature*) {}) {
        Armature* armature = addToScene(Armature::create(name));
        // Captures by value, so the copy of the end callback outlives this call.
        armature->setMovementEventCallback([=](Armature* self, MovementEventType type, const std::string& movement) {
            // Runs before the event is noted. A movement started in here still appears after the
            // end of the old one, because its start is reported on the next frame.
            if (type != MovementEventType::Start)
                atEnd(self);
            // Indexed by the value of the event type, so the order must match that enum.
            constexpr const char* names[] = {"start", "complete", "loop"};
            note(movement + ' ' + names[static_cast<int>(type)]);
        });
        armature->setFrameEventCallback([this](Armature*, const std::string& event) { note(event); });
        return armature;
    }

    void note(const std::string& event) {
        events.push_back(std::to_string(director()->getTotalFrames()) + ' ' + event);
    }

    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    std::vector<std::string> events;
};

TEST_F(ArmatureTest, EventsComeOnTheirFramesAndACallbackMayPlayOn) {
    watch("bug", [](Armature* self) {
        if (self->getCurrentMovement() == "fight")
            self->play("idle");
    })->play("fight");
    // Fight ends on frame 60 and idle follows. Its loops fall due at 60 + 7.5 = 67.5 and 60 + 15 =
    // 75, seen on frames 68 and 75: the half frame is carried over and not lost at each round.
    stepFrames(76);
    EXPECT_THAT(events, ElementsAre("1 fight start", "30 hit", "60 end", "60 fight complete", "61 idle start",
                                    "68 idle loop", "75 idle loop"));
}

TEST_F(ArmatureTest, LoopCanBeForcedEitherWayAndTheFigureRemovedAtItsEnd) {
    watch("bug")->play("idle", Armature::Loop::Once);
    // The figure is removed from inside its own callback. Forced to loop, fight reports a loop
    // instead of a completion, and no event follows in the remaining two seconds.
    watch("bug", [](Armature* self) { self->removeFromParent(); })->play("fight", Armature::Loop::Forever);
    stepSeconds(3);
    EXPECT_THAT(events,
                ElementsAre("1 idle start", "1 fight start", "8 idle complete", "30 hit", "60 end", "60 fight loop"));
    EXPECT_EQ(scene()->getChildrenCount(), 1);
}

TEST_F(ArmatureTest, PartsFollowTheirKeysAndParents) {
    Armature* bug = watch("bug");
    EXPECT_EQ(bug->getContentSize(), Size(100, 60));
    EXPECT_EQ(Screenshot().at(80, 50), Green);

    bug->play("fight");
    // Halfway through fight the body is at (150, 50) and turned by 90 degrees clockwise. That
    // swings the eye's offset from (30, 0) to (0, -30), so it is drawn at (150, 20). Paused, the
    // figure sends no events, not even the start.
    bug->gotoAndPause(30);
    stepSeconds(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Screenshot().at(150, 50), Red);
    EXPECT_EQ(Screenshot().at(150, 20), Green);

    bug->play("fight");
    stepSeconds(2);
    EXPECT_EQ(Screenshot().at(250, 50), Red);
    // The key at 0.9 seconds has an empty image, which takes the eye off the screen while its body
    // stays.
    EXPECT_EQ(Screenshot().count(Green), 0);
}

TEST_F(ArmatureTest, FileStaysUntilItsLastUserLetsGoAndFiguresOutliveIt) {
    Armature* bug = watch("bug");
    // The second registration after the fixture's own, so the first removal leaves the data in
    // place and the second drops it. The third has nothing left to remove and must do no harm.
    manager->addArmatureFileInfo(kFile);
    manager->removeArmatureFileInfo(kFile);
    EXPECT_TRUE(manager->getArmatureData("bug"));
    manager->removeArmatureFileInfo(kFile);
    manager->removeArmatureFileInfo(kFile);
    EXPECT_FALSE(manager->getArmatureData("bug"));

    EXPECT_TRUE(bug->hasMovement("idle"));
    EXPECT_FALSE(bug->hasMovement("idle_1"));
    EXPECT_EQ(Screenshot().at(50, 50), Red);
}

TEST_F(ArmatureTest, MissingArtStillSendsItsEvents) {
    watch("ghost")->play("boo");
    watch("bug")->play("dance", Armature::Loop::Forever);
    stepSeconds(Armature::kStandInSeconds);
    EXPECT_THAT(events, ElementsAre("1 boo start", "1 dance start", "30 boo complete", "30 dance loop"));
    EXPECT_THAT(logLines(), ElementsAre("missing picture: ghost", "missing movement: dance of bug"));
}

TEST_F(ArmatureTest, DamagedFilesAreRefusedWithTheReason) {
    const struct {
        std::string from, to, reason;
    } cases[] = {
        {"0.125", "0", "movements[0].duration"},
        {R"("parent": "body")", R"("parent": "eye")", "parts[1].parent names no earlier part"},
        {R"("part": "eye")", R"("part": "wing")", "tracks[1].part"},
        {R"("time": 0.9)", R"("time": 2)", "keys[0].time"},
        {"[100, 60]", "[100]", "size must hold two numbers"},
        {"]}]}]}]}", "", "not JSON"},
    };
    for (const auto& c : cases) {
        std::string text = kBug;
        // Replaces the first match in a copy of the good text. A piece that is not found would
        // make the replace throw, so a stale case can't pass unnoticed.
        writeResource("bug/bad.ExportJson", text.replace(text.find(c.from), c.from.size(), c.to));
        EXPECT_TRUE(loadArmatureFile("bug/bad.ExportJson").empty());
        EXPECT_EQ(countLogged(c.reason), 1) << c.reason;
    }
}

} // namespace
