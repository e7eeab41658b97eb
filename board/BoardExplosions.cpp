// The bursts where a cell, item, bomb or block goes off: a picture playing its frames, particles, a sound, and what a
// blast does to the creatures and cages it reaches. Missing art shows its stand-in and never holds the fight up.

#include "board/Board.h"

#include "data/AchievementManager.h"
#include "data/Tunables.h"
#include "engine/core/Actions.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteActions.h"

using namespace engine;
using namespace ElementId;

namespace {

// Adds the short-lived pictures, particles and sounds where something goes off, and applies what a
// blast does to special cells. Callers pass a Node, which may be a board cell or a flying copy,
// and idOf finds its id. Burst pictures go into the element node and particles into the content
// layer, both at the cell's position, and they remove themselves. Bombs and skill blasts also
// change state: counters, the shake flag, and the cages, octopuses and glow worms they reach.
constexpr int kBurstZ = 20;
constexpr int kSecondBurstZ = 21;
constexpr float kBoomSeconds = 1.0f;

// For null or another kind of node both casts fail and the result is Empty, which the switches on
// the id send to their default.
int idOf(const Node* cell) {
    if (const auto* element = dynamic_cast<const MapElement*>(cell))
        return element->m_color;
    if (const auto* copy = dynamic_cast<const SpriteEX*>(cell))
        return copy->m_color;
    return Empty;
}

} // namespace

void Board::spriteExpFinish(Node* sprite) {
    sprite->removeFromParent();
}

namespace {

/// A picture that plays its frames once where the cell is, then goes.
void addBurstPicture(Board& board, Node* cell, const char* frame, Animation* animation, int z, float scale = 1) {
    Sprite* burst = Sprite::createWithSpriteFrameName(frame);
    // The position is copied now, so the burst stays in place even if the cell is moved or removed
    // while it plays.
    burst->setPosition(cell->getPosition());
    burst->setScale(scale);
    board.display.mElementNode->addChild(burst, z);
    std::vector<Action*> steps;
    // Without an animation the sequence holds just the removal, so the picture goes at once
    // instead of staying on the board.
    if (animation)
        steps.push_back(Animate::create(animation));
    steps.push_back(CallFuncN::create([&board](Node* self) { board.spriteExpFinish(self); }));
    burst->runAction(Sequence::create(steps));
}

void addParticle(Board& board, Node* cell, const char* plist, const char* texture = nullptr) {
    ParticleSystem* particle = ParticleSystem::create(plist);
    // A given texture replaces the one the particle got from its plist.
    if (texture)
        particle->setTexture(TextureCache::getInstance()->addImage(texture));
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(cell->getPosition());
    board.display.mContentLayer->addChild(particle);
}

void addElementParticle(Board& board, Node* cell) {
    addParticle(board, cell, "particle_element_exp.plist", "particle_element_exp.png");
}

} // namespace

void Board::addElementExplosion(Node* cell) {
    addBurstPicture(*this, cell, "element_exp1.png", display.mElementExpAnimation.get(), kBurstZ);
    addElementParticle(*this, cell);
    // A covered cell gets a second effect on top of the common one. Styles 4 and 5 and sub-style 2
    // of style 1 use a different file from the rest.
    if (idOf(cell) == Cover) {
        const int style = display.style.style;
        const bool dark = style == 4 || style == 5 || (style == 1 && display.style.subStyle == 2);
        addParticle(*this, cell, dark ? "particle/wutibaozha_6.plist" : "particle/wutibaozha_3.plist");
    }
    playBoardSound("SFX_ItemDestroyed", true);
}

void Board::addItemExplosion(Node* cell) {
    addBurstPicture(*this, cell, "element_exp1.png", display.mElementExpAnimation.get(), kBurstZ);
    addElementParticle(*this, cell);
    const int id = idOf(cell);
    if (id == Swamp) {
        const int style = display.style.style;
        const bool dark = style == 4 || style == 5 || (style == 1 && display.style.subStyle == 2);
        addParticle(*this, cell, dark ? "particle/wutibaozha_6.plist" : "particle/wutibaozha_3.plist");
    }
    // Ids not listed here burst in silence. For a flying copy the id is its own m_color, so the
    // sound does not depend on what the board cell holds by then.
    switch (id) {
    case Diamond:
        playBoardSound("SFX_Gem_Pickup", true);
        break;
    case Key:
        playBoardSound("SFX_Key_Pickup", true);
        break;
    case Tooth:
    case Swamp:
        playBoardSound("SFX_BlockTrappedDestroyed", true);
        break;
    case Piranha:
        playBoardSound("SFX_SlugDevourerMuncherDie", true);
        break;
    default:
        break;
    }
}

void Board::addSkillExplosion(Node* cell) {
    addBurstPicture(*this, cell, "skill_exp1.png", display.mSkillExpAnimation.get(), kBurstZ, SKILL_EXPLODE_SCALE);
    addElementParticle(*this, cell);
    addParticle(*this, cell, "particle/big_bang_1.plist");
    const int id = idOf(cell);
    // Any other id ends here with picture and particles but no sound, so colorOf below is given a
    // skill id.
    if (!isSkill(id))
        return;
    const int level = mGameScene->getHeroSkillLevel(colorOf(id));
    // Level 4 still has the small sound, 5 the medium and 10 the big one. A level outside 1 to 20
    // is silent.
    if (level >= 1 && level <= 4)
        playBoardSound("SFX_Bomb_SmallExplosion", true);
    else if (level >= 5 && level <= 9)
        playBoardSound("SFX_Bomb_MediumExplosion", true);
    else if (level >= 10 && level <= 20)
        playBoardSound("SFX_Bomb_BigExplosion", true);
}

void Board::addBombExplosion(Node* cell) {
    addBurstPicture(*this, cell, "element_exp1.png", display.mElementExpAnimation.get(), kBurstZ);
    addElementParticle(*this, cell);
    addParticle(*this, cell, "particle/big_bang_1.plist");
    Armature* boom = Armature::create("boom");
    boom->setPosition(cell->getPosition());
    display.mContentLayer->addChild(boom);
    boom->play("boom");
    // The armature is removed after 1 second by the clock, whether or not its animation has ended.
    boom->runAction(Sequence::create(DelayTime::create(kBoomSeconds), RemoveSelf::create()));
    playBoardSound("SFX_Bomb_BlackBombExplosion", false);
    battle.mBranchSoundPlayed = true;

    // Counted per call, so a bomb must come through here once. makeAnExplodeBomb makes that call
    // when its delay is over.
    ++session().targetHave(LinkSession::kBombTarget);
    AchievementManager::getInstance()->updateAchieveCount(ACHI_BOMBS_EXPLODED, 1);
    // Bombs that go off together share one shake. The flag falls when shakeScene calls back, and a
    // later bomb can then start a new one.
    if (!battle.mBombShaking) {
        battle.mBombShaking = true;
        mGameScene->shakeScene([this] { battle.mBombShaking = false; });
    }
}

void Board::addDestroyDisorderExplosion(Node* cell, bool withParticle, bool skillPicture) {
    // Read before the blast acts, because boxExplode and elementChange may alter the cell while
    // the particles below have to match what was hit.
    const int id = idOf(cell);
    auto* element = dynamic_cast<MapElement*>(cell);
    if (skillPicture) {
        addBurstPicture(*this, cell, "skill_exp1.png", display.mSkillExpAnimation.get(), kBurstZ);
        // These effects need a real board cell, hence the tests on element; a flying copy gets the
        // picture alone. A cage that is already open is left as it is.
        if (element && id == Cage && !element->m_boxOpened)
            boxExplode(element);
        else if (element && id == Octopus)
            element->bombStun();
        else if (element && id == GlowWorm)
            elementChange(element);
    } else {
        addBurstPicture(*this, cell, "element_exp1.png", display.mElementExpAnimation.get(), kBurstZ);
    }
    // The picture and the blast's effects are done by now. What the flag leaves out is the
    // particles and the second picture of Block3.
    if (!withParticle)
        return;
    const int style = display.style.style;
    const bool night = style == 1 && display.style.subStyle == 2;
    switch (id) {
    case Block1:
        addParticle(*this, cell,
                    style == 5 ? "particle/wutibaozha_7.plist"
                    : night    ? "particle/wutibaozha_9.plist"
                               : "particle_wood_exp.plist");
        break;
    case Block2:
        // The first match wins, so the night test has to stand before style == 1. The other way
        // round, sub-style 2 would get the plain wood effect.
        addParticle(*this, cell,
                    style == 5   ? "particle/wutibaozha_7.plist"
                    : night      ? "particle/wutibaozha_9.plist"
                    : style == 1 ? "particle_wood_exp.plist"
                                 : "particle/wutibaozha_2.plist");
        break;
    case Block3: {
        addParticle(*this, cell,
                    style == 4   ? "particle/wutibaozha_5.plist"
                    : style == 5 ? "particle/wutibaozha_7.plist"
                    : night      ? "particle/wutibaozha_9.plist"
                    : style == 1 ? "particle_wood_exp.plist"
                                 : "particle/snow_1.plist");
        // Block3 shows a second picture one z step above the first. Styles 1, 4 and 5 use the
        // ordinary element frames for it, the others the skill_b_exp frames.
        const bool ownBurst = style == 1 || style == 4 || style == 5;
        if (ownBurst)
            addBurstPicture(*this, cell, "element_exp1.png", display.mElementExpAnimation.get(), kSecondBurstZ);
        else
            addBurstPicture(*this, cell, "skill_b_exp1.png", display.mSkillBExpAnimation.get(), kSecondBurstZ);
        break;
    }
    case Cage:
        addParticle(*this, cell, "particle/wutibaozha_1.plist");
        break;
    case Slime:
        addParticle(*this, cell, "particle_spit_exp.plist", "particle_spit_exp.png");
        break;
    default:
        addElementParticle(*this, cell);
        break;
    }
}
