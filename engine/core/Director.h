#pragma once

#include "engine/base/RefPtr.h"
#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

/// Runs the one scene. It owns no clock: a front end or a test calls `tick` for every frame.
class Director {
public:
    using CaptureCallback = std::function<void(bool succeeded, const std::string& path)>;

    /// A longer frame (a blocking download, a suspended process) counts as this long, so no timer leaps.
    static constexpr float kMaxFrameSeconds = 0.25f;

    static Director* getInstance();

    /// Tears down the scene, then every singleton of engine and game. The engine can be started again afterwards.
    static void shutdown();

    Director();
    ~Director();

    /// The scene enters at once and stays for the whole run; screens come and go as its children.
    void runWithScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return m_scene; }

    /// One frame, in this order: input, actions, updates, timers, main-thread tasks, drawing, screen captures,
    /// autorelease pool.
    void tick(float dt);
    /// Counts the frames begun so far.
    [[nodiscard]] std::uint64_t getTotalFrames() const { return m_totalFrames; }
    /// Delivered at the start of the next frame.
    void postInput(InputEvent event) { m_input.push_back(std::move(event)); }

    /// Holds actions, updates and timers. Input, main-thread tasks and drawing go on.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    [[nodiscard]] bool isPaused() const { return m_paused; }

    /// While stopped (in the background) `tick` does nothing at all.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    [[nodiscard]] float getAnimationInterval() const { return m_animationInterval; }

    /// Asks the front end to leave its loop.
    void end() { m_endRequested = true; }
    [[nodiscard]] bool isEndRequested() const { return m_endRequested; }

    /// The design size starts out as the frame size.
    void createView(std::string title, Size frameSize);
    /// Null until `createView`.
    [[nodiscard]] View* getView() { return m_view ? &*m_view : nullptr; }
    [[nodiscard]] Size getVisibleSize() const { return m_view ? m_view->designSize : Size(); }
    [[nodiscard]] Vec2 getVisibleOrigin() const { return {}; }

    /// Without a renderer nothing is drawn and everything else runs the same.
    void setRenderer(std::unique_ptr<Renderer> renderer) { m_renderer = std::move(renderer); }
    [[nodiscard]] Renderer* getRenderer() const { return m_renderer.get(); }
    /// Draws the scene as it stands, without advancing it.
    void drawScene();
    /// Saves the next drawn frame as a PNG; a relative name lies in the writable folder. Fails without a renderer.
    void captureScreen(const std::string& fileName, CaptureCallback callback);

    [[nodiscard]] Scheduler* getScheduler() const { return m_scheduler; }
    [[nodiscard]] ActionManager* getActionManager() { return &m_actionManager; }
    [[nodiscard]] EventDispatcher* getEventDispatcher() { return &m_eventDispatcher; }

private:
    struct Capture {
        std::string path;
        CaptureCallback callback;
    };

    void dropScene();
    void finishCaptures();

    RefPtr<Scheduler> m_scheduler = makeRef<Scheduler>();
    ActionManager m_actionManager;
    EventDispatcher m_eventDispatcher;
    std::optional<View> m_view;
    std::unique_ptr<Renderer> m_renderer;
    DrawList m_drawList;
    RefPtr<Scene> m_scene;
    std::vector<InputEvent> m_input;
    std::vector<Capture> m_captures;
    std::uint64_t m_totalFrames = 0;
    float m_animationInterval = 1.0f / 60;
    bool m_paused = false;
    bool m_animating = true;
    bool m_endRequested = false;
};

} // namespace engine
