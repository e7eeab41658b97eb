// The player's finger on the board: where a link starts, how it ends, and the props that take a single cell.

#include "board/Board.h"

#include "engine/core/Actions.h"
#include "engine/core/Input.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "services/GameSound.h"

using namespace engine;

namespace {

/// Off screen, where the shield glow and the tutorial hand wait.
constexpr Vec2 kParked{-10000, -10000};
constexpr Vec2 kShovelOffset{30, 30};
constexpr int kShovelZ = 10000;
constexpr float kShovelSoundSeconds = 0.6f;
/// The guide's moment after the first released link.
constexpr int kGuideAfterLink = 5;

void playEffect(const char* name) {
    GameSound::getInstance()->playEffect(std::string("sound/ogg/") + name + ".ogg");
}

} // namespace

// A cell under the finger that may not be touched is passed over, and the search goes on. Null
// when no cell fits.
MapElement* Board::getCurrentSelectSprite(Vec2 location) const {
    const bool pick = mGameScene->linkSession().mPickPropArmed;
    for (MapElement* cell : grid.mElements) {
        if (cell->positionInContent(location) && LinkRules::isTouchable(cell->state(), pick))
            return cell;
    }
    return nullptr;
}

// Starts a link from a finger or, with a null touch, from the code itself through
// mForcedStartElement. A null touch skips the test for a busy board and gets false back, as there
// is no finger to follow. True keeps the finger for the moves and the end.
bool Board::onTouchBegan(Touch* touch) {
    mGameScene->killTargetDialog();
    LinkSession& props = session();
    if (touch && (!link.mInLinkState || link.mTouchTaken || link.mBoardBusy || props.mPropMoveRunning))
        return false;

    MapElement::mBlockSoundPitch = 1;
    if (touch)
        mGameScene->noticeTouch(touch->getLocation());

    link.mHasSkillInLink = link.mBombGot = link.mBombInBlast = false;
    battle.mBranchSoundPlayed = false;
    // A link left over from a touch that never ended.
    if (!link.mLinkList.empty())
        cancelLink(false);
    clearLinkLists();

    MapElement* start = link.mForcedStartElement;
    // Used up at once, so that a start refused below cannot carry over to the next touch.
    link.mForcedStartElement = nullptr;
    if (!start && touch)
        start = getCurrentSelectSprite(touch->getLocation());
    // An armed pick prop changes which cells may start.
    if (!start || !LinkRules::mayStartLink(start->state(), props.mPickPropArmed))
        return false;
    if (mGameScene->isUnderTutorial() && !start->m_tutorialStart) {
        // The finger may still slide onto the demonstrated start.
        link.mTouchTaken = touch != nullptr;
        return touch != nullptr;
    }

    touchFirstNode(start);

    // Without a prop the link stays open and grows in onTouchMoved.
    if (!props.mPickPropArmed) {
        if (touch && props.mShieldWarning && props.mShieldWarning->isVisible())
            props.mShieldWarning->setPosition(touch->getLocation());
        // Only a real finger ends with a touch end that lets go again.
        link.mTouchTaken = touch != nullptr;
        return touch != nullptr;
    }

    // The prop is disarmed only now, since the search and the start test above read it.
    // mPropMoveRunning must be set before the end of the touch, where it lets a link of one cell
    // count as released.
    props.mPickPropArmed = false;
    props.mPropMoveRunning = true;
    if (props.mBombPropPending) {
        // The bomb prop ends the touch at once, while the shovel does so when its animation is
        // over.
        props.mBombPropPending = false;
        onTouchEnded(nullptr);
        return false;
    }
    digWithShovel(start);
    return false;
}

// Plays the shovel over the cell and releases the link when it is done. Until then
// mPropMoveRunning keeps new fingers off the board.
void Board::digWithShovel(MapElement* cell) {
    // Parent and position are taken now, so the later callback does not need the cell.
    Node* parent = cell->getParent();
    const Vec2 position = cell->getPosition();
    Armature* shovel = Armature::create("shovel");
    shovel->setPosition(position + kShovelOffset);
    parent->addChild(shovel, kShovelZ);
    shovel->play("shovel", Armature::Loop::Forever);
    shovel->runAction(Sequence::create(DelayTime::create(kShovelSoundSeconds),
                                       CallFunc::create([] { playEffect("SFX_Rescue_CageBreakSplinter"); })));
    // The shovel and the board go together, so the board outlives this callback.
    shovel->setMovementEventCallback(
        [this, parent, position](Armature* figure, MovementEventType type, const std::string&) {
            // The start is reported too; the first event after it ends the shovel, even though the
            // animation is set to loop.
            if (type == MovementEventType::Start)
                return;
            figure->stop();
            figure->removeFromParent();
            ParticleSystem* dust = ParticleSystem::create("chan2_1.plist");
            dust->setAutoRemoveOnFinish(true);
            dust->setPosition(position);
            parent->addChild(dust);
            onTouchEnded(nullptr);
        });
}

void Board::onTouchMoved(Touch* touch) {
    // The link state may end while the finger is down; the link is then dropped without a sound.
    if (!link.mInLinkState) {
        cancelLink(false);
        clearLinkLists();
        return;
    }
    LinkSession& props = session();
    if (props.mShieldWarning && props.mShieldWarning->isVisible())
        props.mShieldWarning->setPosition(touch->getLocation());
    MapElement* cell = getCurrentSelectSprite(touch->getLocation());
    if (!cell)
        return;

    // The link is empty here when a tutorial touch began beside the shown start, and this is where
    // it gets its first cell.
    if (link.mLinkList.empty()) {
        if (LinkRules::mayStartLink(cell->state()) && (!mGameScene->isUnderTutorial() || cell->m_tutorialStart))
            touchFirstNode(cell);
        return;
    }

    MapElement* last = link.mLinkList.back();
    // The rules choose: going back takes off the last cell, a fitting neighbour joins, and
    // anything else leaves the link as it is.
    switch (LinkRules::nextStep(model(), linkSquares(), link.mLinkColor, cell->getSquare())) {
    case LinkRules::LinkStep::StepsBack:
        undoLastNode();
        return;
    case LinkRules::LinkStep::Extends:
        cell->m_lineDir = LinkRules::directionOf(last->getSquare(), cell->getSquare());
        joinLink(cell);
        return;
    default:
        return;
    }
}

void Board::hideFollower(Node* node) {
    if (!node)
        return;
    node->setVisible(false);
    node->setPosition(kParked);
}

// A null touch comes from a prop and leaves mTouchTaken alone.
void Board::onTouchEnded(Touch* touch) {
    if (touch)
        link.mTouchTaken = false;
    LinkSession& props = session();
    hideFollower(props.mShieldWarning);
    if (!link.mInLinkState) {
        cancelLink(false);
        clearLinkLists();
        return;
    }
    link.mTouching = false;
    if (link.mLinkList.empty())
        return;

    // Two cells are cancelled with a sound and three are released; a prop needs just its one.
    const bool released = link.mLinkList.size() >= 3 || props.mPropMoveRunning;
    if (!released) {
        cancelLink(true);
        clearLinkLists();
    } else if (mGameScene->isUnderTutorial() && !followsTutorial()) {
        cancelLink(false);
        clearLinkLists();
    } else {
        releaseLink();
    }
}

void Board::onTouchCancelled(Touch*) {
    // The system took the finger away (on the desktop, the window lost focus): nothing the link did stays.
    link.mTouchTaken = false;
    link.mTouching = false;
    hideFollower(session().mShieldWarning);
    cancelLink(false);
    clearLinkLists();
}

// The drawn link must begin with the shown path but may go on: a path of 4 accepts a link of 5
// with the same first 4. Steps other than 1 and 2 accept any link. The sizes are compared first
// because std::equal reads as many drawn squares as the path has.
bool Board::followsTutorial() const {
    const LinkSession& props = mGameScene->linkSession();
    const std::vector<GridPos>* path = props.mTutorialStep == 1   ? &props.mTutorialPath1
                                       : props.mTutorialStep == 2 ? &props.mTutorialPath2
                                                                  : nullptr;
    if (!path)
        return true;
    const std::vector<GridPos> drawn = linkSquares();
    return drawn.size() >= path->size() && std::equal(path->begin(), path->end(), drawn.begin());
}

// Gives back what the cells took, from the last to the first. With an empty link it does nothing,
// so it may be called again.
void Board::cancelLink(bool withSound) {
    if (link.mLinkList.empty())
        return;
    // Step by step, so that every swap of a leading skill element is undone in turn.
    while (link.mLinkList.size() > 1)
        undoLastNode();
    // The first cell has none before it to step back to, so its share is returned here by hand.
    MapElement* first = link.mLinkList.front();
    first->unselected();
    if (first->m_isSkill && first->m_skillType == SkillType::Recolor)
        cancelSkillConvert(first);
    cancelGetItemForNode(first);
    cancelDestroyDisorderForNode(first);
    cancelDestroyBranchForNode(first);
    link.mLinkList.clear();

    mGameScene->cancelHeroReadyFight(link.mLinkColor);
    if (!mGameScene->isHeroInfoShown())
        cancelPrecutBlood();
    // Needs the list still filled, so callers run clearLinkLists after this, not before.
    for (MapElement* skill : link.mChangedSkills)
        skill->cancelChangeToNewSkillType();
    if (!mGameScene->isUnderTutorial())
        cancelGreyState();
    if (withSound)
        playEffect("SFX_MatchRelease");
}

// Forgets the link without restoring any cell's look or type. It must therefore follow cancelLink,
// or the booking in releaseLink.
void Board::clearLinkLists() {
    link.mChangedSkills.clear();
    link.mGetItems.clear();
    link.mDestroyDisorders.clear();
    link.mDestroyBranches.clear();
    link.mSkillBranches.clear();
    link.mSkillNodes.clear();
    link.mSkillLeadIndex = 0;
    link.mSkillLeadStack.clear();
    link.mSkillLeads = link.mHasSkillInLink = false;
    hideAllSkillCycle();
    link.mLinkList.clear();
    link.mConvertNodes.clear();
    hideAllLine();
}

void Board::releaseLink() {
    LinkSession& props = session();
    cancelGreyState();
    if (mGameScene->isUnderTutorial()) {
        // From here on followsTutorial compares with the next path.
        ++props.mTutorialStep;
        if (Node* hand = props.mTutorialHand) {
            hideFollower(hand);
            hand->stopAllActions();
        }
    }
    NewPlayerGuiderManager::getInstance()->startGuidByTimePoint(kGuideAfterLink);
    // Comes before the clearing, while the link's lists are still full.
    bookReleasedLink();
    // The board is settled before the level acts on the move.
    clearLinkLists();
    mGameScene->changeStepAndUI();
    mGameScene->fight();
}
