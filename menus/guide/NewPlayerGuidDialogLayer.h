#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Node;
class Sprite;
class TouchListener;
} // namespace engine

/// A dialog guide step: a talking figure beside a text bubble over the whole screen; a tap goes on to the next step.
/// A forced step uses it too, for its text, with touches switched off so that its mask alone decides.
class NewPlayerGuidDialogLayer : public engine::LayerColor {
public:
    static constexpr int kFigureTag = 1234;
    static constexpr const char* kSheet = "guid/guid_ui.plist";

    static NewPlayerGuidDialogLayer* create() { return engine::createObject<NewPlayerGuidDialogLayer>(); }
    ~NewPlayerGuidDialogLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void showGuidInfo(int level, int stepId);
    /// Fills the text and the figure of a step and shows them after its delay.
    void updateContent(int level, int stepId);
    void setContentVisible(bool visible);
    /// Off: the layer claims no touch.
    void setTouchSwallow(bool swallow);
    void setTextDialog(const std::string& text);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    [[nodiscard]] engine::Label* getLabel() const { return m_label; }
    [[nodiscard]] engine::Sprite* getBubble() const { return m_bubble; }
    /// The holder of the current figure, or null.
    [[nodiscard]] engine::Node* getFigure() const;
    [[nodiscard]] int getNextStepId() const { return m_nextStepId; }

private:
    NewPlayerGuidDialogLayer();
    friend class engine::Creation;

    engine::TouchListener* m_listener = nullptr;
    engine::Node* m_content = nullptr;
    engine::Sprite* m_bubble = nullptr;
    engine::Label* m_label = nullptr;
    int m_level = 0;
    int m_nextStepId = -1;
    bool m_figureAnimated = true;
    bool m_swallow = true;
};
