/*
 * Drives one scene frame by frame and takes it down again. Each tick first empties the queued
 * input into the event dispatcher, then moves actions and timers, then runs posted tasks and
 * draws. Input and captures are swapped out of their lists before they are handled, so whatever a
 * callback adds waits for a later tick. Teardown runs through dropScene, which both shutdown and
 * the destructor call.
 */
#include "engine/core/Director.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resident.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>

namespace engine {

Director* Director::getInstance() {
    return Singleton<Director>::get();
}

void Director::shutdown() {
    // The scene goes first, while the managers its destructors talk to are still there.
    if (Director* director = Singleton<Director>::peek())
        director->dropScene();
    // The tasks are dropped without being run, and what they captured is released while the
    // singletons still exist.
    discardMainThreadTasks();
    destroySingletons();
    // What worker threads posted before their owners joined them.
    discardMainThreadTasks();
}

Director::Director() = default;

Director::~Director() {
    dropScene();
}

void Director::runWithScene(Scene* scene) {
    if (!scene || m_scene) {
        logWarning("Director", "refused a scene that is null or not the first");
        return;
    }
    // Set before the scene joins, so code that runs on entering already finds it through
    // getRunningScene.
    m_scene = scene;
    m_eventDispatcher.setScene(scene);
    scene->joinRunningScene();
}

// May run twice: after shutdown has dropped the scene, the destructor's call finds m_scene null
// and returns early.
void Director::dropScene() {
    // While the scene still runs, so they leave it like any other view.
    if (Residents* residents = Singleton<Residents>::peek())
        residents->resetAll();
    if (!m_scene)
        return;
    m_scene->leaveRunningScene();
    m_scene->cleanup();
    // Emptied first, so that the screens' destructors still find a running scene.
    m_scene->removeAllChildren();
    m_actionManager.dropStopped();
    m_scheduler->beginFrame();
    drainAutoreleasePool();
    m_eventDispatcher.setScene(nullptr);
    m_scene = nullptr;
}

void Director::tick(float dt) {
    if (!m_animating)
        return;
    ++m_totalFrames;
    // A stall of 2 seconds counts as 0.25, and a negative step as 0.
    dt = std::clamp(dt, 0.0f, kMaxFrameSeconds);

    m_scheduler->beginFrame();
    for (const InputEvent& event : std::exchange(m_input, {}))
        m_eventDispatcher.dispatch(event);
    if (!m_paused)
        m_actionManager.update(dt);
    // Tested again because an action stepped just above may have paused the director.
    if (!m_paused)
        m_scheduler->update(dt);
    runMainThreadTasks();
    drawScene();
    finishCaptures();
    m_actionManager.dropStopped();
    drainAutoreleasePool();
}

void Director::createView(std::string title, Size frameSize) {
    m_view = View{std::move(title), frameSize, frameSize};
}

void Director::drawScene() {
    if (!m_renderer)
        return;
    m_drawList.clear();
    if (m_scene)
        m_scene->visit(m_drawList, {}, colors::White);
    m_renderer->render(m_drawList);
}

void Director::captureScreen(const std::string& fileName, CaptureCallback callback) {
    // "/a/shot.png" is used as it is, while "shot.png" is appended to the writable path.
    const bool absolute = !fileName.empty() && fileName.front() == '/';
    m_captures.push_back(
        {absolute ? fileName : FileUtils::getInstance()->getWritablePath() + fileName, std::move(callback)});
}

void Director::finishCaptures() {
    for (const Capture& capture : std::exchange(m_captures, {})) {
        const bool saved = m_renderer && m_renderer->readPixels().savePng(capture.path);
        const CallbackScope scope;
        if (capture.callback)
            capture.callback(saved, capture.path);
    }
}

} // namespace engine
