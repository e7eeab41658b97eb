#pragma once

#include "board/BoardGeometry.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/LinkFixture.h"

/// A board open in the player's turn, driven by touches posted through the director as a finger would.
class LinkInputFixture : public BoardFixture {
protected:
    /// Opens the board, lets the cells drop in and starts the turn.
    void startTurn(const LevelData& level) {
        openBoard(level);
        stepSeconds(0.2f);
        board->enterLinkState();
        calls.clear();
    }

    static engine::Vec2 at(GridPos square) {
        return BoardGeometry::cellCentre(square.column, square.row, director()->getVisibleSize());
    }

    /// Puts the finger down on the first square and moves it square by square, without lifting it.
    static void drawPath(const std::vector<GridPos>& path) {
        if (path.empty())
            return;
        touchDown(at(path.front()));
        for (size_t step = 1; step < path.size(); ++step)
            touchMove(at(path[step]));
    }

    static void release(const std::vector<GridPos>& path) { touchUp(at(path.empty() ? GridPos{} : path.back())); }

    [[nodiscard]] std::vector<GridPos> linked() const {
        std::vector<GridPos> squares;
        for (const MapElement* element : board->link.mLinkList)
            squares.push_back(element->getSquare());
        return squares;
    }

    /// The segments of the link's line among the board's nodes.
    [[nodiscard]] std::vector<LinkLine*> lines() const {
        std::vector<LinkLine*> found;
        for (const engine::RefPtr<engine::Node>& child : board->display.mElementNode->getChildren()) {
            if (auto* line = dynamic_cast<LinkLine*>(child.get()))
                found.push_back(line);
        }
        return found;
    }
};

inline void PrintTo(GridPos square, std::ostream* out) {
    *out << "(" << square.column << ", " << square.row << ")";
}
