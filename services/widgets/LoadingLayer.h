#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
}

/// The cover over a level's start while its sheets load: it swallows every touch and may show one of the guide's
/// hints, chosen by id. The screens that start a level make it, set it up and put it over a black cover.
class LoadingLayer : public engine::LayerColor {
public:
    static LoadingLayer* create() { return engine::createObject<LoadingLayer>(); }

    bool init() override;

    /// Makes the hint label when the guide has a text for `id`; the dots hide in every case.
    void SetHintTextID(int id);
    /// Does nothing without a hint label.
    void SetHintTextVisible(bool visible);
    void SetLoadingVisible(bool visible);
    /// The cover shows no progress; the callers tell it anyway.
    void SetProgressPercentage(float /*percent*/) {}
    /// The 0.2 s tick.
    void SetLoadingDotNum(float dt);

    bool onTouchBegan(engine::Touch* touch) override;

    [[nodiscard]] engine::Node* dotsNode() const { return m_dotsNode; }
    [[nodiscard]] engine::Label* hintLabel() const { return m_hintLabel; }
    [[nodiscard]] int hintTextId() const { return m_hintTextId; }
    [[nodiscard]] int dotTicks() const { return m_dotTicks; }

private:
    engine::Node* m_dotsNode = nullptr;
    engine::Label* m_hintLabel = nullptr;
    int m_dotTicks = 0;
    int m_hintTextId = -11;
};
