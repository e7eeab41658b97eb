// A cell turning into a skill element: a hero's full bar picks one of the cells the refill just dropped, the bomb
// prop picks any plain cell or creature, an octopus throws one. The element flies in, and its landing moves the turn
// on, starts the bomb prop's one-cell link, or ends the octopus's throw.

#include "board/Board.h"

#include "data/GlobalData.h"
#include "data/Tunables.h"
#include "engine/core/Actions.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "services/GameSound.h"

#include <algorithm>
#include <cstdlib>

using namespace engine;
using namespace ElementId;

namespace {

constexpr int kFlightZ = 15;
constexpr float kFlightGlobalZ = 10;
constexpr float kBombPropHeight = 1024;
constexpr float kLandingScale = 3.5f;

bool isBombPropTarget(int id) {
    return isColor(id) || id == Tooth || id == Piranha || id == Swamp;
}

void playOnceAndGo(Node* parent, Vec2 position) {
    Armature* flash = Armature::create("changeToSkill");
    flash->setScale(kLandingScale);
    flash->setPosition(position);
    // The callback captures nothing and removes the armature it is handed, so the flash needs no
    // owner besides its parent.
    flash->setMovementEventCallback([](Armature* self, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete || type == MovementEventType::LoopComplete)
            self->removeFromParent();
    });
    flash->play("changeToSkill", Armature::Loop::Once);
    parent->addChild(flash);
    ParticleSystem* sparks = ParticleSystem::create("particle/Skill.plist");
    sparks->setAutoRemoveOnFinish(true);
    sparks->setPosition(position);
    parent->addChild(sparks);
}

} // namespace

// The start must be in mElementNode's coordinates, because the sprite becomes its child.
// skillMoveFinish removes it on landing.
SpriteEX* Board::makeFlyingSprite(const std::string& frame, Vec2 start, int z) {
    SpriteEX* sprite =
        SpriteEX::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(frame));
    sprite->setPosition(start);
    display.mElementNode->addChild(sprite, z);
    return sprite;
}

void Board::showSkillAction(int color) {
    if (!isColor(color))
        return;
    findElementChangeToSkill(color, mGameScene->getHeroSkillType(color), false);
}

// Picks a cell, writes the skill id into the grid and sends a sprite to it; the cell itself
// changes only in skillMoveFinish. An empty candidate list ends the hero's path before
// resetEnergyBar, so the bar is not reset here.
void Board::findElementChangeToSkill(int color, int skillType, bool fromBombProp) {
    MapElement* chosen = nullptr;
    if (!fromBombProp) {
        // A reference, so the erase below shrinks the shared list and a second skill in the same
        // turn gets a different cell.
        CellList& landing = creatures.mSkillCandidates;
        if (landing.empty())
            return;
        CellList candidates;
        std::copy_if(landing.begin(), landing.end(), std::back_inserter(candidates),
                     [color](const MapElement* cell) { return cell->m_color == color; });
        // With no landed cell of the hero's colour, any landed cell will do.
        if (candidates.empty())
            candidates = landing;
        chosen = candidates[static_cast<size_t>(lrand48()) % candidates.size()];
        landing.erase(std::find(landing.begin(), landing.end(), chosen));
    } else {
        CellList candidates;
        std::copy_if(grid.mElements.begin(), grid.mElements.end(), std::back_inserter(candidates),
                     [](const MapElement* cell) { return isBombPropTarget(cell->m_color); });
        if (candidates.empty()) {
            // No cell can take the bomb, so one goes back into the player's stock.
            GlobalData::getInstance()->addPropNum(PROP_BOMB, 1);
            return;
        }
        chosen = candidates[static_cast<size_t>(lrand48()) % candidates.size()];
    }

    // Needs the skill ids in the same order as the colours: Purple maps to PurpleSkill, and the
    // colour one above it to PurpleSkill + 1.
    const int id = color + PurpleSkill - Purple;
    // The grid holds the skill id during the whole flight, while the cell keeps its old m_color
    // until landing.
    grid.mGrid[grid::indexOf(chosen->getSquare())] = id;
    const Vec2 target = chosen->getPosition();
    const std::string frame = fromBombProp ? "prop_bomb_big.png" : MapElement::frameNameOf(id, skillType, true);
    // The bomb drops from 1024 units above its target; the hero's element starts at a position
    // converted into mElementNode's space.
    const Vec2 start = fromBombProp ? target + Vec2(0, kBombPropHeight)
                                    : display.mElementNode->convertToNodeSpace(mGameScene->getSkillPosision(color));
    SpriteEX* sprite = makeFlyingSprite(frame, start, kFlightZ);
    sprite->m_color = id;
    sprite->m_skillType = skillType;
    sprite->m_fromBombProp = fromBombProp;
    sprite->setScale(FIRE_SKILL_ORIGINAL_SCALE);
    sprite->setGlobalZOrder(kFlightGlobalZ);
    creatures.mSkillFlying = true;

    // Has to be the last step on both paths, since it removes the sprite that runs it.
    Action* land = CallFunc::create([this, chosen, sprite] { skillMoveFinish(chosen, sprite, nullptr); });
    if (fromBombProp) {
        // One swell takes 0.25 + 0.25 = 0.5 s and is played twice, so the bomb lands 1 s after it
        // reaches the cell.
        Action* swell = Sequence::create(ScaleTo::create(0.25f, 1.1f, 1.05f), ScaleTo::create(0.25f, 1.2f, 1.1f));
        sprite->runAction(Sequence::create(
            MoveTo::create(FIRE_SKILL_MOVE_STEP1TIME + FIRE_SKILL_MOVE_STEP2TIME, target), CallFunc::create([chosen] {
                // Hidden under the swelling bomb until skillMoveFinish shows the cell again.
                chosen->setVisible(false);
                GameSound::getInstance()->playEffect("sound/ogg/SFX_ItemDestroyed.ogg");
            }),
            Repeat::create(swell, 2), land));
        return;
    }
    // Colours up to Red veer to one side and the rest to the other.
    const float dx = static_cast<float>(color <= Red ? FIRE_SKILL_MOVE_DISX : -FIRE_SKILL_MOVE_DISX);
    // The second leg covers what the lift leaves over. From (100, 0) with a lift of (50, 80) to a
    // target at (300, 400) it moves by (150, 320), ending exactly on the cell.
    const Vec2 lift(dx, static_cast<float>(FIRE_SKILL_MOVE_DISY));
    // Takes the skill id, not the colour. The bomb prop has returned by now, so it resets no bar.
    mGameScene->resetEnergyBar(id);
    sprite->runAction(
        Sequence::create(DelayTime::create(FIRE_SKILL_MOVE_DELAYTIME),
                         Spawn::create(MoveBy::create(FIRE_SKILL_MOVE_STEP1TIME, lift),
                                       ScaleTo::create(FIRE_SKILL_MOVE_STEP1TIME, FIRE_SKILL_MOVE_SCALETO)),
                         Spawn::create(MoveBy::create(FIRE_SKILL_MOVE_STEP2TIME, target - (start + lift)),
                                       ScaleTo::create(FIRE_SKILL_MOVE_STEP2TIME, FIRE_SKILL_ORIGINAL_SCALE)),
                         land));
}

// Lands all three kinds of flight. An octopus is passed only for its throw; a null one means a
// hero's element or the bomb prop, told apart by m_fromBombProp.
void Board::skillMoveFinish(MapElement* cell, SpriteEX* sprite, MapElement* octopus) {
    creatures.mSkillFlying = false;
    // Whatever the cell was, a tooth, a piranha or a swamp included, it is now a skill element and nothing else.
    cell->m_color = sprite->m_color;
    cell->m_skillType = sprite->m_skillType;
    cell->m_fromBombProp = sprite->m_fromBombProp;
    // The throw's type, level and parameter come from the octopus, as the sprite is not read for
    // them.
    if (octopus) {
        cell->m_throwSkillType = octopus->m_throwSkillType;
        cell->m_skillLevel = octopus->m_skillLevel;
        cell->m_throwParam = octopus->m_throwParam;
    }
    cell->calcColor(false);
    cell->m_isJustBorn = true;
    cell->setVisible(true);
    playOnceAndGo(display.mContentLayer, cell->getPosition());
    sprite->removeFromParent();

    if (octopus) {
        // A throw ends by freeing the board, without layoutSkillFinish, so it does not move the
        // turn on.
        link.mBoardBusy = false;
        return updateAIData();
    }
    updateAIData();
    if (!cell->m_fromBombProp)
        return mGameScene->layoutSkillFinish();
    // The prop's element is linked alone and goes off at once.
    link.mForcedStartElement = cell;
    // These fields must be set before onTouchBegan: the null touch carries no position, so the
    // link's first cell has to come from mForcedStartElement.
    session().mPickPropArmed = true;
    link.mTouchTaken = false;
    onTouchBegan(nullptr);
}
