#pragma once

#include "engine/scene/Layer.h"

class GameScene;

/// Stand-in for the pause dialog, until it is built: it draws nothing and pauses nothing, it only remembers whether
/// it was asked to show. The level creates and asks it as it will the real dialog.
class PauseDialog : public engine::Layer {
public:
    static PauseDialog* create() { return engine::createObject<PauseDialog>(); }

    void setGameScene(GameScene* level) { m_level = level; }
    void showDialog(bool show) { m_showing = show; }
    [[nodiscard]] bool isShowing() const { return m_showing; }
    [[nodiscard]] GameScene* level() const { return m_level; }

private:
    GameScene* m_level = nullptr;
    bool m_showing = false;
};
