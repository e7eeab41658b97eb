// The board's creatures between turns: the bubbles that rise from the swamps while the player thinks.

#include "board/Board.h"

#include "engine/core/Actions.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr int kBubbleActionTag = 2015;
constexpr float kBubbleStaggerSeconds = 0.5f;
constexpr float kBubbleSeconds = 3.5f;

} // namespace

void Board::showSwampAnimation(float) {
    if (!mGameScene->canUseSwampBubble())
        return;
    CellList swamps;
    for (size_t index = 0; index < grid.mGrid.size() && index < grid.mElements.size(); ++index) {
        if (grid.mGrid[index] == ElementId::Swamp)
            swamps.push_back(grid.mElements[index]);
    }
    if (swamps.empty())
        return;

    swamps.resize(static_cast<size_t>(lrand48()) % swamps.size() + 1);
    float delay = 0;
    for (MapElement* swamp : swamps) {
        if (swamp->getActionByTag(kBubbleActionTag))
            break;
        Action* bubbling = Sequence::create(delayedCall(delay, [swamp] { swamp->showBubbles(); }),
                                            delayedCall(kBubbleSeconds, [swamp] { swamp->hideBubbles(); }));
        bubbling->setTag(kBubbleActionTag);
        swamp->runAction(bubbling);
        delay += kBubbleStaggerSeconds;
    }
}
