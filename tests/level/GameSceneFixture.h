#pragma once

#include "board/Board.h"
#include "board/BoardGeometry.h"
#include "data/CommonData.h"
#include "engine/base/Strings.h"
#include "engine/core/Director.h"
#include "level/GameFSM.h"
#include "level/GameScene.h"
#include "menus/LayerManager.h"
#include "tests/level/LevelFixture.h"
#include "tests/support/GameTest.h"

/// The levels of tests/fixtures/levels made for the level scene. Every colour is given, so boards repeat exactly.
namespace fixture {
enum SceneLevel : int {
    /// A purple link of three along the bottom row, a diamond above its middle, a block after its end and a breakable
    /// wall over its last cell. 20 moves, 10 purple to collect.
    BottomLink = 30,
    /// No target at all: won before the first turn.
    NoTargets,
    /// The bottom link with a single move.
    OneMove,
    /// The bottom link, demonstrated by the tutorial.
    TutorialLink,
    /// The bottom link, and a tutorial whose path runs through three colours.
    BrokenTutorial,
    /// Not a level: no moves, no board.
    Broken,
    /// Four targets, the enemy first.
    FourTargets,
};
} // namespace fixture

/// Opens fixture levels the way the game does, through the screen switcher, in the running scene.
class GameSceneFixture : public GameTest {
protected:
    static constexpr int kOpeningFrames = 75;

    /// Supplies the fixture as level `number` and opens it; null when it did not open.
    GameScene* openLevel(int number, const fixture::Edits& edits = {}) {
        writeLevel(number, edits);
        return openWritten(number);
    }

    void writeLevel(int number, const fixture::Edits& edits = {}, const char* folder = "levels") const {
        writeResource(engine::format("%s/level%03d.json", folder, number), fixture::levelText(number, edits));
    }

    GameScene* openWritten(int number) {
        scene();
        GD_CURRENTLEVEL_ID = number;
        LayerManager::getInstance()->AddGameScene();
        return level();
    }

    /// The level on screen, if any.
    [[nodiscard]] static GameScene* level() {
        return dynamic_cast<GameScene*>(scene()->getChildByTag(GameScene::kTag));
    }

    /// The current state's id; -1 for none.
    [[nodiscard]] static int stateOf(const GameScene* game) {
        const I_State* state = game->fsm().state();
        return state ? state->id : -1;
    }

    /// Through the opening into the player's first turn.
    GameScene* openToFirstTurn(int number, const fixture::Edits& edits = {}) {
        GameScene* game = openLevel(number, edits);
        stepFrames(kOpeningFrames);
        return game;
    }

    [[nodiscard]] static engine::Vec2 cellCentre(int column, int row) {
        return BoardGeometry::cellCentre(column, row, director()->getVisibleSize());
    }
};
