/*
 * Runs the game one frame at a time: it waits for the deadline, takes the window system's events,
 * then advances the clock and ticks the director. While minimised it runs no frames and sleeps
 * until an event arrives. Scripted input follows the sum of the frame lengths, so in a headless
 * run, where each frame has a fixed length, its timing does not depend on the machine's speed.
 */
#include "desktop/FrameLoop.h"

#include "engine/base/Clock.h"
#include "engine/core/Director.h"

#include <algorithm>
#include <thread>

using namespace engine;
using namespace std::chrono;

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60;

// An input method must not catch the keys, or show itself, while nothing waits for text.
void followTextFocus() {
    const bool wanted = Director::getInstance()->getEventDispatcher()->isTextInputActive();
    if (wanted && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!wanted && SDL_IsTextInputActive())
        SDL_StopTextInput();
}

} // namespace

FrameLoop::FrameLoop(Application& application, const Options& options, InputScript script)
    : m_application(application), m_options(options), m_script(std::move(script)) {}

void FrameLoop::run() {
    m_lastFrame = m_nextFrame = steady_clock::now();
    while (!isFinished()) {
        if (m_inBackground) {
            // Given null, SDL leaves the event in the queue, so handleEvents still sees the
            // restore or quit that ended the wait.
            SDL_WaitEvent(nullptr);
            handleEvents();
            continue;
        }
        // Waiting comes first, so the frame gets the newest input.
        const float dt = m_options.headless ? kHeadlessFrameSeconds : waitForNextFrame();
        handleEvents();
        // The events just handled may have minimised or closed the window, and then the frame is
        // dropped.
        if (!m_inBackground && !m_closed)
            runFrame(dt);
    }
}

bool FrameLoop::isFinished() const {
    return m_closed || Director::getInstance()->isEndRequested() || m_frameCount == m_options.frames;
}

void FrameLoop::setInBackground(bool inBackground) {
    if (std::exchange(m_inBackground, inBackground) == inBackground)
        return;
    const CallbackScope scope;
    if (inBackground) {
        m_application.applicationDidEnterBackground();
    } else {
        m_application.applicationWillEnterForeground();
        // Restarting both times keeps the pause out of the next frame's length.
        m_lastFrame = m_nextFrame = steady_clock::now();
    }
}

void FrameLoop::handleEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);)
        handle(event);
}

void FrameLoop::handle(const SDL_Event& event) {
    m_input.handle(event);
    if (event.type == SDL_QUIT)
        m_closed = true;
    if (event.type != SDL_WINDOWEVENT)
        return;
    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        setInBackground(true);
    else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        setInBackground(false);
}

float FrameLoop::waitForNextFrame() {
    std::this_thread::sleep_until(m_nextFrame);
    const Time now = steady_clock::now();
    // At 60 frames a second, a frame due at 100 ms that starts at 103 makes the next due at about
    // 117; one that starts at 130 makes it due at once.
    const duration<float> interval(Director::getInstance()->getAnimationInterval());
    // Counting from the deadline keeps the rate exact; frames missed by more than that are not made up.
    m_nextFrame = std::max(m_nextFrame + duration_cast<nanoseconds>(interval), now);
    return std::min(duration<float>(now - std::exchange(m_lastFrame, now)).count(), Director::kMaxFrameSeconds);
}

void FrameLoop::runFrame(float dt) {
    Director* director = Director::getInstance();
    // The script is asked with the time before this step, so an event at 0 reaches the first
    // frame.
    if (std::optional<InputEvent> event = m_script.takeDueEvent(m_gameSeconds))
        director->postInput(std::move(*event));
    Clock::getInstance()->advance(dt);
    director->tick(dt);
    m_gameSeconds += dt;
    ++m_frameCount;
    if (!m_options.headless)
        followTextFocus();
}
