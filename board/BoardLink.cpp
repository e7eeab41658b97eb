// The link: what the rules see of the board, and the tutorial that leads the first links.

#include "board/Board.h"

BoardModel Board::model() const {
    BoardModel model;
    // The loop stops at the shorter of the two arrays, so squares without an element keep the
    // default state, an empty cell.
    for (size_t index = 0; index < grid.mElements.size() && index < model.cells.size(); ++index)
        model.cells[index] = grid.mElements[index]->state();
    model.mGridW = grid.mGridW;
    model.mGridH = grid.mGridH;
    return model;
}

void Board::greyElementForTutorial() {
    for (MapElement* cell : grid.mElements) {
        if (cell->m_canLink)
            cell->changeGrey(true);
    }
}

// Also takes the grey off the cell, so asking for a position changes the picture. The position is
// worked out even where no cell stands.
engine::Vec2 Board::getElementWorldPosition(int column, int row) {
    if (MapElement* cell = elementAt({column, row}))
        cell->changeGrey(false);
    return display.mElementNode->convertToWorldSpace(MapElement::calcPos(column, row));
}

void Board::setTutorialStartElement(int column, int row) {
    if (MapElement* cell = elementAt({column, row}))
        cell->m_tutorialStart = true;
}
