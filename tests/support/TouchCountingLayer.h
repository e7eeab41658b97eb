#pragma once

#include "engine/scene/Layer.h"

/// A screen that only counts the touches reaching it, to show what a cover above it lets through.
class TouchCountingLayer : public engine::Layer {
public:
    static TouchCountingLayer* create() { return engine::createObject<TouchCountingLayer>(); }
    bool init() override {
        listenToTouches(false);
        return true;
    }
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};
