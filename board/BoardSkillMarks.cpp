// The marks of pending blasts, and the seams where the heroes' skills and the damage preview join the link.
// Until those come, each seam leaves the board as it is and says so in the debug log.

#include "board/Board.h"

#include "engine/base/Log.h"

namespace {

void notYet(const char* what) {
    engine::logDebug("Board", what);
}

} // namespace

void Board::hideAllSkillCycle() {
    for (engine::Sprite* ring : display.mSkillCycles)
        ring->setVisible(false);
}

void Board::showAllBombExplodeCycle() {
    for (engine::Sprite* ring : display.mSkillCycles)
        ring->setVisible(true);
}

// The enemy's damage preview, to come with the combo arithmetic of the level.
void Board::noticePrecutBlood() {}
void Board::cancelPrecutBlood() {}

// Skill elements recolouring, blasting and chaining, to come with the heroes' skills. Until then a recolouring skill
// element recolours nothing and a blasting one marks no area, so its release blasts nothing beyond its own walls.
void Board::skillConvert(MapElement*) {
    notYet("skillConvert: the recolouring is still to come");
}
void Board::cancelSkillConvert(MapElement*) {}
void Board::addSkillCycle(MapElement*) {
    notYet("addSkillCycle: the blast area is still to come");
}
void Board::updateSkillCycle() {}
void Board::chainSkillExplode(MapElement*) {
    notYet("chainSkillExplode: chained blasts are still to come");
}
