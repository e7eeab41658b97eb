#pragma once

#include "engine/core/Director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
void PrintTo(const Vec2& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(const Color3B& color, std::ostream* out);
void PrintTo(const Color4B& color, std::ostream* out);
} // namespace engine

/// A point within `tolerance` of another.
testing::Matcher<engine::Vec2> IsNear(engine::Vec2 expected, float tolerance = 0.01f);

/// A freshly started headless engine for each test: a 720 x 1280 view, an empty writable folder, the shipped
/// resources, a pinned clock in UTC, fixed random seeds and a captured log. Time passes only in `stepFrames`.
class EngineTest : public testing::Test {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    /// 2024-03-15 12:00:00 UTC.
    static constexpr std::int64_t kStartTime = 1'710'504'000;

    /// An absolute path in the source tree, such as "tests/fixtures/levels".
    static std::string projectPath(const std::string& relative);

protected:
    EngineTest();
    ~EngineTest() override;

    /// Shuts down before the members of a derived fixture are destroyed; callbacks may still refer to them.
    void TearDown() override;
    /// Like a new process on the same device: every singleton is gone, files and the clock's time stay.
    void restartEngine();

    static engine::Director* director() { return engine::Director::getInstance(); }
    /// The running scene, started on first use.
    static engine::Scene* scene();
    template <class T>
    static T* addToScene(T* node, int z = 0) {
        scene()->addChild(node, z);
        return node;
    }

    /// Moves the pinned clock along with the frames.
    static void stepFrames(int count = 1);
    static void stepSeconds(float seconds);
    /// For work on other threads: steps frames until `done`, giving up after some seconds of real time.
    [[nodiscard]] static bool stepUntil(const std::function<bool()>& done);

    /// Each of these takes one frame per event.
    static void touchDown(engine::Vec2 location);
    static void touchMove(engine::Vec2 location);
    static void touchUp(engine::Vec2 location);
    static void tap(engine::Vec2 location);
    static void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10);
    static void pressBack();
    static void send(engine::InputEvent event);

    [[nodiscard]] std::vector<std::string> logLines() const;
    /// How many logged lines contain `text`.
    [[nodiscard]] int countLogged(const std::string& text) const;
    /// How often `part` stands in `text`, such as a line in another program's log.
    [[nodiscard]] static int countIn(const std::string& text, const std::string& part);
    void clearLog();

    /// A path in this test's temporary folder.
    [[nodiscard]] std::string tempPath(const std::string& name) const { return m_folder + name; }
    /// Supplies a resource for this test, ahead of a shipped one of that name.
    void writeResource(const std::string& name, const std::string& content) const;
    void writeResource(const std::string& name, const engine::Image& picture) const;
    /// Leaves only what `writeResource` supplies.
    void hideShippedResources();

private:
    void startEngine(std::int64_t now);

    std::string m_folder;
    bool m_shippedResourcesHidden = false;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};
