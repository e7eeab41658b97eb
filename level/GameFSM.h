#pragma once

#include "engine/core/Node.h"
#include "level/GEvent.h"
#include "level/I_State.h"

#include <memory>

class GameScene;

/// The level's state machine. Every part of a level moves it on only by sending an event here; the machine swaps the
/// state object at once and synchronously, even when the event comes from inside a state's own entry or step.
/// It is a node only to share the engine's ownership; it never joins the scene graph.
class GameFSM : public engine::Node {
public:
    static GameFSM* createWithGame(GameScene& game) { return engine::createObject<GameFSM>(game); }
    bool init(GameScene& game) {
        mGame = &game;
        return true;
    }
    ~GameFSM() override;

    /// Logs the pair, then applies the transition table; a pair the table lacks changes nothing.
    void processEvent(GEvent event);
    /// Exits and frees the current state, then enters `next`.
    void changeState(std::unique_ptr<I_State> next);
    /// The current state's step; nothing before the first event.
    void update(float dt) override;
    /// Frees the current state without its exit, for a level that goes away.
    void releaseState() { mState.reset(); }
    void showSateAndEvent(GEvent event) const;

    /// Null before the first event.
    [[nodiscard]] const I_State* state() const { return mState.get(); }

private:
    std::unique_ptr<I_State> mState;
    GameScene* mGame = nullptr;
};
