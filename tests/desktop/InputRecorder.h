/*
 * Registers touch, key and text listeners with the director's event dispatcher and turns what they
 * hear into short strings that a test can compare in order. The listeners keep a reference to the
 * caller's vector, so it must outlive any event sent to them.
 */
#pragma once

#include "engine/base/Strings.h"
#include "engine/core/Director.h"

#include <string>
#include <vector>

/// Listens like a game would and writes down what arrives, such as "down 10 20". The text listener starts disabled.
inline engine::TextListener* recordInput(std::vector<std::string>& heard) {
    using namespace engine;
    const auto note = [&heard](const char* phase) {
        // The phase is captured by value because the returned callback outlives this call.
        // Coordinates are rounded to whole numbers: 640.25 is written as 640.
        return [&heard, phase](Touch* touch) {
            heard.push_back(format("%s %.0f %.0f", phase, touch->getLocation().x, touch->getLocation().y));
            return true;
        };
    };
    TouchListener* touches = TouchListener::create();
    touches->onTouchBegan = note("down");
    touches->onTouchMoved = note("move");
    touches->onTouchEnded = note("up");
    touches->onTouchCancelled = note("cancel");
    KeyboardListener* keys = KeyboardListener::create();
    keys->onKeyReleased = [&heard](KeyCode key) { heard.push_back(format("key %d", static_cast<int>(key))); };
    TextListener* text = TextListener::create();
    text->onText = [&heard](const std::string& typed) { heard.push_back("text " + typed); };
    text->onDeleteBackward = [&heard] { heard.push_back("erase"); };
    text->setEnabled(false);

    // The list's type is spelled out because three different pointer types give the loop nothing
    // common to deduce.
    for (EventListener* listener : std::initializer_list<EventListener*>{touches, keys, text})
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    return text;
}
