#pragma once

#include "engine/scene/LayerColor.h"

/// Tells the player that stronger skills would have won the level, with the upgrade hint text and a devouring enemy,
/// and leads to hero growth. A modal black layer of its own; no flow of the game opens it yet.
class FailHintUpgradeSkillView : public engine::LayerColor {
public:
    static constexpr const char* kLayoutFile = "failure/failToUpgradeSkill.csb";
    static constexpr engine::Color4B kBackdrop{0, 0, 0, 216};
    /// The frame the enemy stops at, mouth open.
    static constexpr int kEnemyFrame = 45;

    /// Null, logged, when its layout cannot be used.
    static FailHintUpgradeSkillView* create() { return engine::createObject<FailHintUpgradeSkillView>(); }
    bool init() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onKeyReleased(engine::KeyCode key) override;
};
