#pragma once

#include "board/Board.h"
#include "data/CommonData.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SpriteFrameCache.h"
#include "level/LevelFile.h"
#include "tests/board/RecordingOwner.h"
#include "tests/level/LevelFixture.h"
#include "tests/support/GameTest.h"
#include "tests/support/RenderTest.h"

/// Stands where the level scene does: reads a fixture level and builds its board in the running scene.
class BoardFixture : public GameTest, public RecordingOwner {
protected:
    BoardFixture() {
        hideShippedResources();
        GRD_IS_SOUNDON = true;
    }

    LevelData readLevel(int number, const fixture::Edits& edits = {}) const {
        writeResource("levels/level001.json", fixture::levelText(number, edits));
        return LevelFile::load(PlayMode::Normal, 1).value();
    }

    /// Replaces the board, and stops short of the opening.
    void buildBoard(const LevelData& level) {
        scene()->removeChildByTag(Board::kTag);
        boxReward = level.boxReward;
        Board::initProbabilitys(level.odds);
        Board::initNumbers(level.caps);
        board = addToScene(Board::create(*this, {level.style, level.substyle}));
        board->build(level.board);
    }

    void openBoard(const LevelData& level) {
        buildBoard(level);
        board->openStage();
    }

    /// A plant level without walls, caps or items, whose grid is `codes` and then ground.
    LevelData levelOf(const std::vector<int>& codes) const {
        LevelData level = readLevel(fixture::NightRandom, {{"substyle", "1"}});
        level.board.cells.fill(ElementId::Ground);
        std::copy(codes.begin(), codes.end(), level.board.cells.begin());
        level.board.horizontalEdges.fill(EdgeValue::Open);
        level.board.verticalEdges.fill(EdgeValue::Open);
        return level;
    }

    [[nodiscard]] MapElement* cell(int column, int row) const { return board->elementAt({column, row}); }

    /// Supplies frames that `frameOf` can tell apart; each has the size of a cell.
    void supplyFrames(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
                m_frameNames[makeFrame({90, 90}, engine::colors::White, name)] = name;
        }
    }

    /// The name of the supplied frame that a sprite shows.
    [[nodiscard]] std::string frameOf(const engine::Node* node) const {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        const auto found = m_frameNames.find(sprite ? sprite->getSpriteFrame() : nullptr);
        return found == m_frameNames.end() ? "(another frame)" : found->second;
    }

    /// The effects played since the last call.
    static std::vector<std::string> takeSounds() {
        engine::NullAudioBackend& audio = engine::AudioEngine::getInstance()->getNullBackend();
        std::vector<std::string> names = audio.getEffectNames();
        audio.clear();
        return names;
    }

    Board* board = nullptr;

private:
    std::map<const engine::SpriteFrame*, std::string> m_frameNames;
};
