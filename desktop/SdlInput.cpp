/*
 * Translates SDL events into the director's input events. Two pieces of state link one event to
 * the next: whether the finger is down, and which key went down as the back key. They let a
 * release count only when its press was accepted, so the game sees matching pairs.
 */
#include "desktop/SdlInput.h"

#include "engine/core/Director.h"

using namespace engine;

namespace {

using Type = InputEvent::Type;

void post(InputEvent event) {
    Director::getInstance()->postInput(std::move(event));
}

} // namespace

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        onWindowEvent(event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        onMouseButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        if (m_touching)
            postTouch(Type::TouchMoved, event.motion.x, event.motion.y);
        break;
    case SDL_KEYDOWN:
        onKeyDown(event.key);
        break;
    case SDL_KEYUP:
        // Back is posted when the key comes up, and only for the key that was noted when it went
        // down. The first test keeps an event with an unknown key from matching the idle state.
        if (m_backKey != SDLK_UNKNOWN && event.key.keysym.sym == m_backKey) {
            m_backKey = SDLK_UNKNOWN;
            post(InputEvent::keyReleased(KeyCode::Back));
        }
        break;
    case SDL_TEXTINPUT:
        // Characters arrive here already composed by SDL, so `onKeyDown` handles just the keys
        // that produce no text.
        post(InputEvent::typed(event.text.text));
        break;
    }
}

void SdlInput::onWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.data1 > 0 && event.data2 > 0)
        Director::getInstance()->getView()->frameSize = {static_cast<float>(event.data1),
                                                         static_cast<float>(event.data2)};
    // The button may come up where this window does not hear of it, so the touch ends now. The
    // position carries no meaning for a cancelled touch.
    if (m_touching && (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_MINIMIZED))
        postTouch(Type::TouchCancelled, 0, 0);
}

void SdlInput::onMouseButton(const SDL_MouseButtonEvent& event) {
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    // After a cancelled touch the late release is dropped, because `m_touching` is already false.
    if (event.button == SDL_BUTTON_LEFT && (pressed || m_touching))
        postTouch(pressed ? Type::TouchBegan : Type::TouchEnded, event.x, event.y);
}

// Key repeat counts while typing, so holding Backspace deletes on and on. It is ignored for the
// back key: a Backspace still held when the text field closes does not become one.
void SdlInput::onKeyDown(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const bool typing = Director::getInstance()->getEventDispatcher()->isTextInputActive();
    if (typing && key == SDLK_BACKSPACE)
        post(InputEvent::deleteBackward());
    else if (typing && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
        post(InputEvent::typed("\n"));
    else if (!event.repeat && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE))
        m_backKey = key;
}

void SdlInput::postTouch(Type phase, int x, int y) {
    // Updated before posting: true after a begin or a move, false after an end or a cancel.
    m_touching = phase == Type::TouchBegan || phase == Type::TouchMoved;
    const View& view = *Director::getInstance()->getView();
    post(InputEvent::touch(phase, view.toWorld({static_cast<float>(x), static_cast<float>(y)})));
}
