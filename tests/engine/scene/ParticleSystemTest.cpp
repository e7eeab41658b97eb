/*
 * Writes particle files with chosen numbers, runs them frame by frame and checks how many
 * particles live, where they are drawn and when the system leaves the scene. One helper does the
 * writing and starting for nearly all tests, and each test overrides only the values it is about.
 * Times are worked out at 60 frames a second.
 */
#include "engine/scene/ParticleSystem.h"
#include "engine/base/Base64.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/RenderTest.h"

#include <zlib.h>

#include <map>

using namespace engine;
using namespace engine::colors;

namespace {

class ParticleSystemTest : public RenderTest {
protected:
    /// By default one white particle a frame for half a second, each 10 wide and living one second.
    ParticleSystem* start(std::map<std::string, double> numbers, const std::string& more = {}) {
        // Insert leaves keys that are already there alone, so the caller's numbers win over these
        // defaults. The same holds for the colours below.
        numbers.insert({{"maxParticles", 60},
                        {"duration", 0.5},
                        {"particleLifespan", 1},
                        {"startParticleSize", 10},
                        {"finishParticleSize", -1}});
        for (const std::string channel : {"Red", "Green", "Blue", "Alpha"})
            numbers.insert({{"startColor" + channel, 1}, {"finishColor" + channel, 1}});
        std::string entries = more;
        for (const auto& [key, value] : numbers)
            entries += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
        writeResource("particle/test.plist", "<plist><dict>" + entries + "</dict></plist>");

        ParticleSystem* system = ParticleSystem::create("particle/test.plist");
        system->setPosition(300, 300);
        // Lets a test see the end of a system as an empty scene.
        system->setAutoRemoveOnFinish(true);
        return addToScene(system);
    }
};

TEST_F(ParticleSystemTest, RemovesItselfWhenTheLastParticleDies) {
    const ParticleSystem* system = start({});
    stepFrames(30);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 30);
    // The 30 particles were born on frames 1 to 30 and live 60 frames each. On frame 89 only the
    // last is left, and on frame 90 it dies and the system goes with it; from then on the pointer
    // must not be used.
    stepFrames(59);
    EXPECT_EQ(system->getParticleCount(), 1);
    stepFrames();
    EXPECT_EQ(scene()->getChildrenCount(), 0);
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsToItsCapUntilStopped) {
    // A duration of -1 emits until stopped. The huge rate would overfill the system at once if the
    // cap of 60 did not hold.
    ParticleSystem* system = start({{"duration", -1}, {"emissionRate", 1e9}});
    stepSeconds(10);
    EXPECT_EQ(system->getParticleCount(), 60);
    system->stopSystem();
    // Stopping ends only the emission; particles already out live on for up to their one second.
    stepSeconds(1);
    EXPECT_EQ(scene()->getChildrenCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyFallFadeAndStayBehindTheirEmitter) {
    ParticleSystem* system = start({{"maxParticles", 1},
                                    {"emissionRate", 60},
                                    {"angle", 90},
                                    {"speed", 200},
                                    {"gravityx", 400},
                                    {"finishColorRed", 0}});
    // The particle is born on the first frame and is half a second old after 31. It rose 200 * 0.5
    // = 100 and drifted 400 * 0.5 * 0.5 / 2 = 50, from (300, 300) to (350, 400), and its red is
    // halfway from 255 to 0.
    stepFrames(31);
    // Moved only after the flight, so a particle that followed its emitter would be missing at the
    // sampled point.
    system->setPosition(0, 0);
    EXPECT_THAT(Screenshot().at(350, 400), IsColor({128, 255, 255}));
}

TEST_F(ParticleSystemTest, OrbitingParticlesSpiralIn) {
    start(
        {{"maxParticles", 1}, {"emissionRate", 60}, {"emitterType", 1}, {"maxRadius", 200}, {"rotatePerSecond", 180}});
    // Half its life brings the radius from 200 down to 100 and turns it by 180 * 0.5 = 90 degrees,
    // straight above the centre.
    stepFrames(31);
    EXPECT_EQ(Screenshot().at(300, 400), White);
}

TEST_F(ParticleSystemTest, PictureComesFromItsFileTheEmbeddedDataOrTheCaller) {
    writeResource("particle/dot.png", Image(3, 3, Red));
    const std::string png = FileUtils::getInstance()->getStringFromFile("particle/dot.png");
    std::string packed(compressBound(png.size()), '\0');
    // Goes in as the size of the buffer and comes back as the size of the compressed data, which
    // is why only that many bytes are encoded below.
    uLongf length = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(png.data()), png.size());

    for (const std::string& entries :
         {std::string("<key>textureFileName</key><string>dot.png</string>"),
          "<key>textureFileName</key><string>elsewhere.png</string><key>textureImageData</key><string>\n" +
              encodeBase64(packed.substr(0, length)) + "</string>"}) {
        // In the second round the named picture doesn't exist and the embedded data must serve,
        // without a line in the log.
        ParticleSystem* system = start({}, entries);
        stepFrames();
        EXPECT_EQ(Screenshot().at(300, 300), Red);
        system->setTexture(Texture2D::create({1, 1, Blue}));
        EXPECT_EQ(Screenshot().at(300, 300), Blue);
        // Otherwise the system of the first round would still be drawn at the same place in the
        // second.
        system->removeFromParent();
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ParticleSystemTest, BadFileLogsAndLeavesNothingBehind) {
    // A word where a number belongs spoils the whole file.
    start({}, "<key>speed</key><string>fast</string>");
    // Even an absent file yields a system that can be used, and it removes itself on the first
    // frame as it has nothing to show.
    addToScene(ParticleSystem::create("absent.plist"))->setAutoRemoveOnFinish(true);
    stepFrames();
    EXPECT_EQ(scene()->getChildrenCount(), 0);
    EXPECT_EQ(countLogged("missing or damaged particle file"), 2);
}

} // namespace
