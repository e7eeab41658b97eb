#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/LayerColor.h"

#include <cstdint>

namespace engine {
class Armature;
class ClippingNode;
class Sprite;
} // namespace engine

class MaskStencilLayer;

/// A forced guide step: the screen goes dark but for a hole over one target, a finger bounces towards it, and only the
/// prescribed touch goes on. One layer walks its whole chain of steps, and hands over to a dialog layer when the
/// chain reaches a dialog step.
class NewPlayerForceGuidLayer : public engine::LayerColor {
public:
    static constexpr int kTextTag = 124;
    static constexpr engine::Size kSize{960, 1280};
    static constexpr float kStencilScale = 1.8f;
    static constexpr float kAlphaThreshold = 0.1f;
    static constexpr std::uint8_t kDarkOpacity = 220;
    static constexpr float kFingerReach = 40;
    static constexpr float kFingerSeconds = 0.5f;
    static constexpr const char* kSheet = "guid/guid_ui.plist";

    static NewPlayerForceGuidLayer* create() { return engine::createObject<NewPlayerForceGuidLayer>(); }
    ~NewPlayerForceGuidLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Shows step `stepId` of `level`; an unknown step ends the chain.
    void showGuidInfo(int level, int stepId);
    void doGuidStepNext();
    /// Aims the hole, the highlight and the finger at `rect` (in this layer's coordinates).
    void setRectCanTouch(const engine::Rect& rect, int fingerDirect);
    void setContentVisible(bool visible) { setVisible(visible); }

    [[nodiscard]] std::int16_t getStepType() const { return m_stepType; }
    [[nodiscard]] int getLevel() const { return m_level; }
    [[nodiscard]] int getNextStepId() const { return m_nextStepId; }
    [[nodiscard]] MaskStencilLayer* getMask() const { return m_mask; }
    [[nodiscard]] engine::Sprite* getFinger() const { return m_finger; }
    [[nodiscard]] engine::Sprite* getStencil() const { return m_stencil; }

private:
    NewPlayerForceGuidLayer();
    friend class engine::Creation;

    /// The step's rectangle, with the origins that follow the buttons and props they point at worked out now.
    [[nodiscard]] engine::Rect anchoredRect(int level, int stepId, engine::Rect rect);

    int m_level = 0;
    int m_nextStepId = -1;
    std::int16_t m_stepType = 2;
    MaskStencilLayer* m_mask = nullptr;
    engine::ClippingNode* m_clipper = nullptr;
    engine::Sprite* m_stencil = nullptr;
    engine::Sprite* m_finger = nullptr;
    engine::Armature* m_highlight = nullptr;
};
