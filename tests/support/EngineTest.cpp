/*
 * Gives a test an engine of its own, in a temporary folder and with clock, time zone and random
 * seed fixed, so that runs repeat. Time moves only in stepFrames(), which advances the clock and
 * ticks the director together; the other step helpers and all input helpers go through it. Log
 * lines arrive through a sink into m_log, guarded by a mutex, and are printed if the test fails.
 * The folder outlives restartEngine(), so a test can save, restart and load again.
 */
#include "tests/support/EngineTest.h"

#include "engine/base/Algorithm.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

using namespace engine;

void engine::PrintTo(const Vec2& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

void engine::PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

void engine::PrintTo(const Rect& rect, std::ostream* out) {
    *out << testing::PrintToString(rect.size) << " at " << testing::PrintToString(rect.origin);
}

// The unary plus turns the byte channels into ints, which would otherwise print as characters.
void engine::PrintTo(const Color3B& color, std::ostream* out) {
    *out << "rgb(" << +color.r << ", " << +color.g << ", " << +color.b << ')';
}

void engine::PrintTo(const Color4B& color, std::ostream* out) {
    *out << testing::PrintToString(color.rgb()) << " alpha " << +color.a;
}

testing::Matcher<Vec2> IsNear(Vec2 expected, float tolerance) {
    return testing::AllOf(testing::Field("x", &Vec2::x, testing::FloatNear(expected.x, tolerance)),
                          testing::Field("y", &Vec2::y, testing::FloatNear(expected.y, tolerance)));
}

std::string EngineTest::projectPath(const std::string& relative) {
    return PROJECT_ROOT "/" + relative;
}

EngineTest::EngineTest() {
    // mkdtemp() replaces the six X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = testing::TempDir() + "critterlink-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create " + pattern);
    m_folder = pattern + '/';
    // Whatever happens, a test never reaches the developer's own saved game.
    setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    setLogSink([this](const std::string& line) {
        // Lines may come from other threads than the test's, so access to m_log is locked.
        const std::lock_guard lock(m_logMutex);
        m_log.push_back(line);
    });
    startEngine(kStartTime);
}

EngineTest::~EngineTest() {
    // The engine goes first, while the sink can still take its last lines. The sink holds this, so
    // it must be gone before the fixture is.
    Director::shutdown();
    setLogSink(nullptr);
    if (HasFailure()) {
        for (const std::string& line : m_log)
            std::cerr << "log: " << line << '\n';
    }
    // The overload with an error code does not throw, which matters inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// Runs before the members of a derived fixture are destroyed, so the engine lets go of its objects
// while those still exist. The destructor then shuts down a second time.
void EngineTest::TearDown() {
    Director::shutdown();
}

void EngineTest::startEngine(std::int64_t now) {
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(tempPath("data"));
    // The flag is read here so that a restart keeps the shipped resources hidden.
    files->setResourceRoot(m_shippedResourcesHidden ? tempPath("resources") : projectPath("resources"));
    files->addSearchPath(tempPath("resources"), true);
    Clock::getInstance()->pin(now);
    Clock::getInstance()->setTimeZone("UTC");
    Random::getInstance()->setFixedSeed(1);
    TextureCache::getInstance()->setWaitsForAsyncLoads(true);
    director()->createView("test", {360, 640});
    director()->getView()->designSize = {720, 1280};
}

void EngineTest::restartEngine() {
    // Read before the shutdown and pinned again afterwards, so the restarted engine goes on from
    // the same second.
    const std::int64_t now = Clock::getInstance()->nowSeconds();
    Director::shutdown();
    startEngine(now);
}

Scene* EngineTest::scene() {
    if (!director()->getRunningScene())
        director()->runWithScene(Scene::create());
    return director()->getRunningScene();
}

void EngineTest::stepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // The clock moves before the tick, so code run in the frame already sees the new time.
        Clock::getInstance()->advance(kFrameSeconds);
        director()->tick(kFrameSeconds);
    }
}

void EngineTest::stepSeconds(float seconds) {
    // Rounds up to whole frames at 60 a second, so 0.5 s makes 30. Taking off the tolerance keeps
    // a float error from adding a frame to an exact span.
    stepFrames(static_cast<int>(std::ceil((seconds - kTimeTolerance) * 60)));
}

bool EngineTest::stepUntil(const std::function<bool()>& done) {
    using namespace std::chrono;
    // The limit is in real time, because work on other threads does not follow the pinned clock;
    // the short sleep gives it room to proceed.
    const auto deadline = steady_clock::now() + seconds(30);
    while (!done()) {
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(1));
        stepFrames();
    }
    return true;
}

void EngineTest::send(InputEvent event) {
    // Input is only queued here, and the frame that follows delivers it. A tap therefore takes two
    // frames and a drag its moves plus two.
    director()->postInput(std::move(event));
    stepFrames();
}

void EngineTest::touchDown(Vec2 location) {
    send(InputEvent::touch(InputEvent::Type::TouchBegan, location));
}

void EngineTest::touchMove(Vec2 location) {
    send(InputEvent::touch(InputEvent::Type::TouchMoved, location));
}

void EngineTest::touchUp(Vec2 location) {
    send(InputEvent::touch(InputEvent::Type::TouchEnded, location));
}

void EngineTest::tap(Vec2 location) {
    touchDown(location);
    touchUp(location);
}

void EngineTest::drag(Vec2 from, Vec2 to, int moves) {
    touchDown(from);
    // Starts at 1 so that the last move lands on the end point: four moves over 400 points go to
    // 100, 200, 300 and 400.
    for (int move = 1; move <= moves; ++move)
        touchMove(lerp(from, to, static_cast<float>(move) / static_cast<float>(moves)));
    touchUp(to);
}

void EngineTest::pressBack() {
    send(InputEvent::keyReleased(KeyCode::Back));
}

std::vector<std::string> EngineTest::logLines() const {
    const std::lock_guard lock(m_logMutex);
    return m_log;
}

int EngineTest::countIn(const std::string& text, const std::string& part) {
    int found = 0;
    // Searching on from at + 1 counts overlapping matches too: "aaa" holds "aa" twice. An empty
    // part counts as 0.
    for (size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

int EngineTest::countLogged(const std::string& text) const {
    int count = 0;
    // Counts lines, so a line that holds the text twice adds 1.
    for (const std::string& line : logLines())
        count += line.find(text) != line.npos;
    return count;
}

void EngineTest::clearLog() {
    const std::lock_guard lock(m_logMutex);
    m_log.clear();
}

void EngineTest::writeResource(const std::string& name, const std::string& content) const {
    // A failed ASSERT leaves only this helper; the test is marked as failed but carries on.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(content, tempPath("resources/" + name)));
}

void EngineTest::writeResource(const std::string& name, const Image& picture) const {
    writeResource(name, std::string()); // makes the folders and refreshes the resolver
    ASSERT_TRUE(picture.savePng(tempPath("resources/" + name)));
}

void EngineTest::hideShippedResources() {
    // The flag serves later restarts, and the call below switches the engine that is already
    // running.
    m_shippedResourcesHidden = true;
    FileUtils::getInstance()->setResourceRoot(tempPath("resources"));
}
