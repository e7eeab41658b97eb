/*
 * Feeds hand-made SDL events to an SdlInput and checks the touch, key and text lines that come out
 * the other end. The recorder writes what it hears into m_heard, and play() hands that list out
 * and empties it. The input object lives for a whole test, so a button or key left down in one
 * play() is still down in the next.
 */
#include "desktop/SdlInput.h"
#include "tests/desktop/InputRecorder.h"
#include "tests/desktop/SdlEvents.h"
#include "tests/support/EngineTest.h"

using namespace testing;

namespace {

SDL_Event button(SDL_EventType type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event event = eventOfType(type);
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event = eventOfType(SDL_MOUSEMOTION);
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event key(SDL_EventType type, SDL_Keycode code, bool repeat = false) {
    SDL_Event event = eventOfType(type);
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

class SdlInputTest : public EngineTest {
protected:
    /// What the game hears of these events.
    std::vector<std::string> play(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events)
            m_input.handle(event);
        // The events are queued up before this one frame, and the list is read after it.
        stepFrames();
        return std::exchange(m_heard, {});
    }

    SdlInput m_input;
    std::vector<std::string> m_heard;
    // Must stay below m_heard, which has to be constructed before the recorder is given it.
    engine::TextListener* m_textField = recordInput(m_heard);
};

TEST_F(SdlInputTest, LeftButtonIsTheFingerAtAnyWindowSize) {
    // With the window at 360 by 640, x = 90 doubles to 180, and y = 40 from the top becomes (640 -
    // 40) * 2 = 1200 from the bottom. Releasing at x = 400, outside the window, gives 800
    // unclamped.
    EXPECT_THAT(
        play({motion(5, 5), button(SDL_MOUSEBUTTONDOWN, 90, 40), button(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT),
              motion(100, 640), button(SDL_MOUSEBUTTONUP, 400, 640), motion(5, 5)}),
        ElementsAre("down 180 1200", "move 200 0", "up 800 0"));
    // The axes now scale apart: 500 / 1000 * 720 = 360 and (400 - 100) / 400 * 1280 = 960.
    EXPECT_THAT(play({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 400), button(SDL_MOUSEBUTTONDOWN, 500, 100)}),
                ElementsAre("down 360 960"));
}

TEST_F(SdlInputTest, LosingTheWindowCancelsTheTouch) {
    for (const auto change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        EXPECT_THAT(play({button(SDL_MOUSEBUTTONDOWN, 90, 40), windowEvent(change), motion(1, 1),
                          button(SDL_MOUSEBUTTONUP, 1, 1)}),
                    ElementsAre("down 180 1200", "cancel 180 1200"));
    }
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKeyOncePerPress) {
    for (const SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        // The key stays held into the next play(), where the first release counts and the second
        // has no press to match.
        EXPECT_THAT(play({key(SDL_KEYDOWN, code), key(SDL_KEYDOWN, code, true), key(SDL_KEYUP, SDLK_a)}), IsEmpty());
        EXPECT_THAT(play({key(SDL_KEYUP, code), key(SDL_KEYUP, code)}), ElementsAre("key 6"));
    }
}

TEST_F(SdlInputTest, BackspaceEditsAFocusedTextFieldAndNeverClosesItsPopup) {
    SDL_Event typed = eventOfType(SDL_TEXTINPUT);
    SDL_strlcpy(typed.text.text, "é", sizeof typed.text.text);
    m_textField->setEnabled(true);
    EXPECT_THAT(play({typed, key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE),
                      key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_BACKSPACE, true)}),
                ElementsAre("text é", "text \n", "key 6", "erase", "erase"));

    m_textField->setEnabled(false);
    // The press began as an edit, so its release stays silent although the field has since lost
    // focus.
    EXPECT_THAT(play({key(SDL_KEYDOWN, SDLK_BACKSPACE, true), key(SDL_KEYUP, SDLK_BACKSPACE)}), IsEmpty());
}

} // namespace
