#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/actions/Action.h"

#include <functional>

namespace engine {

/// An action that takes no time: it does one thing to its node, once.
class InstantAction final : public Cloneable<InstantAction> {
public:
    using Effect = std::function<void(Node*)>;

    /// Without an `undo` the action is its own reverse.
    static InstantAction* create(Effect effect, Effect undo = nullptr);
    [[nodiscard]] Action* reverse() const override;

private:
    friend class Creation;

    InstantAction(Effect effect, Effect undo) : Cloneable(0), m_effect(std::move(effect)), m_undo(std::move(undo)) {}
    void onBegin(Node&) override { m_done = false; }
    void onSeek(Node& target, double) override;

    Effect m_effect;
    Effect m_undo;
    bool m_done = false;
};

struct CallFunc {
    static Action* create(std::function<void()> callback);
};

/// Passes the node that runs it.
struct CallFuncN {
    static Action* create(std::function<void(Node*)> callback) { return InstantAction::create(std::move(callback)); }
};

struct Show {
    static Action* create();
};

struct Hide {
    static Action* create();
};

struct ToggleVisibility {
    static Action* create();
};

struct Place {
    static Action* create(Vec2 position);
};

struct RemoveSelf {
    static Action* create(bool cleanup = true);
};

/// Waits, then calls. Even with 0 seconds the call comes with the next action step, never at once.
Action* delayedCall(float seconds, std::function<void()> callback);

} // namespace engine
