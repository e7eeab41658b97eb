// The cells that move by themselves: octopuses, glow worms, a diamond's glitter and a swamp's bubbles.

#include "board/MapElement.h"

#include "board/Scenery.h"
#include "data/tables/BoardTables.h"
#include "engine/core/Actions.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "services/GameSound.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr const char* kStandby = "standby";
/// How far into its attack the octopus spits, and where above its centre.
constexpr float kSpitDelay = 0.5f;
constexpr Vec2 kSpitOffset{0, 25};
constexpr Vec2 kGlowWormOffset{0, -15};

// The parent holds the particle node, which takes itself off when its effect ends, so callers keep
// no pointer to it.
void addParticles(Node* parent, const std::string& file, Vec2 position) {
    ParticleSystem* particles = ParticleSystem::create(file);
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(position);
    parent->addChild(particles);
}

// Takes the pointer by reference, so the member itself becomes null. The build methods test that
// null to decide whether to create the node again; a pointer left behind would make them skip it.
template <class T>
void removeAndForget(T*& node) {
    if (node)
        node->removeFromParent();
    node = nullptr;
}

} // namespace

// The armature hangs on the cell as a child, centred on its content. Callers may tag or store the
// returned pointer, and a stored one has to be cleared when the node is removed, as
// removeAndForget does.
Armature* MapElement::addLoopingArmature(const std::string& name, const std::string& movement) {
    Armature* armature = Armature::create(name);
    armature->play(movement, Armature::Loop::Forever);
    armature->setPosition(getContentSize().center());
    addChild(armature);
    return armature;
}

// Passing a kind that is neither octopus nor glow worm drops the nodes of both. The glow worm's
// armature and light go together, because other methods test the armature alone before using
// either.
void MapElement::removeCreatureNodes(int keptKind) {
    if (keptKind != ElementId::Octopus)
        removeAndForget(m_spawnerArmature);
    if (keptKind != ElementId::GlowWorm) {
        removeAndForget(m_glowArmature);
        removeAndForget(m_glowLight);
    }
}

// Can be called repeatedly: the tag lookup keeps a diamond from getting a second glitter. Bubbles
// are removed here but created by showBubbles, when the swamp first needs them.
void MapElement::updateDecorations() {
    if (m_color != ElementId::Diamond)
        removeChildByTag(kGlitterTag);
    else if (!getChildByTag(kGlitterTag))
        addLoopingArmature("zhuangshi", "zhuangshi_2")->setTag(kGlitterTag);
    if (m_color != ElementId::Swamp)
        removeChildByTag(kBubblesTag);
}

void MapElement::buildOctopus() {
    // One that comes out from under slime or a cover has its armature already.
    if (!m_spawnerArmature) {
        // The type is read just once, when the armature is made, so m_spawnerType must be set
        // before this. Changing it later needs forgetSpawner first, which clears the armature.
        const bool hostile = m_spawnerType == SpawnerType::Hostile;
        m_spawnerArmature = addLoopingArmature(hostile ? "bad_octopus" : "good_octopus", kStandby);
        // Although octupusPlay starts movements as endless loops, the first event after the start
        // of one other than standby returns the octopus to standby. Standby itself is let through,
        // or it would keep restarting.
        m_spawnerArmature->setMovementEventCallback(
            [](Armature* octopus, MovementEventType type, const std::string& movement) {
                if (type != MovementEventType::Start && movement != kStandby)
                    octopus->play(kStandby, Armature::Loop::Forever);
            });
    }
    resetSpawner();
}

// Puts the turn counts back to their defaults as well as the index and type, so a later octopus on
// this cell does not inherit the values of the previous one.
void MapElement::forgetSpawner() {
    removeAndForget(m_spawnerArmature);
    m_spawnerIndex = m_spawnerType = spawnerTimer = 0;
    m_throwSkillType = m_skillLevel = m_throwParam = 0;
    m_isAttacking = false;
    m_spawnerRearm = kRearmTurns;
    m_bombStunTurns = kBombStunTurns;
    m_chainStunTurns = kChainStunTurns;
}

void MapElement::octupusPlay(const std::string& movement) {
    if (!m_spawnerArmature)
        return;
    m_spawnerArmature->play(movement, Armature::Loop::Forever);
    if (movement != "attack")
        return;
    // The spit waits half a second into the attack. Its position is worked out when the delay
    // ends, so it follows the armature, and the particles become children of the cell.
    m_spawnerArmature->runAction(delayedCall(kSpitDelay, [this] {
        GameSound::getInstance()->playEffect("sound/ogg/SFX_Bomb_SmallExplosion.ogg");
        addParticles(this, "octupus_fire.plist", m_spawnerArmature->getPosition() + kSpitOffset);
    }));
}

void MapElement::resetSpawner() {
    m_isAttacking = false;
    spawnerTimer = m_spawnerRearm;
}

// A hit counts when the timer stands at 1. With the defaults, resetSpawner sets 1 and a bomb
// raises it to 4; a chain hit at 4, 3 or 2 is then ignored instead of shortening the stun to 3.
void MapElement::stun(int turns) {
    // Hitting one that is already stunned does not keep it down for longer.
    if (spawnerTimer != 1)
        return;
    octupusPlay("attacked");
    m_isAttacking = false;
    spawnerTimer = turns;
}

void MapElement::buildGlowWorm() {
    if (!m_glowArmature) {
        m_glowArmature = Armature::create("glow_worm_1");
        m_glowArmature->setPosition(getContentSize().center() + kGlowWormOffset);
        addParticles(m_glowArmature, "PlantStage/yinhuochong/yinhuochong_1.plist", {});
        addChild(m_glowArmature);

        m_glowLight = Sprite::create();
        m_glowLight->setPosition(getContentSize().center());
        addChild(m_glowLight);
    }
    // Building again goes back to m_glowColor, so a colour picked by changeColor does not survive
    // a rebuild.
    showGlowColor(m_glowColor);
}

// The colour is noted before the checks, so the rules see it even when there are no nodes to draw
// it. The colour check also guards the two table lookups below, which use it as an index.
void MapElement::showGlowColor(int color) {
    m_baseColor = m_glowShownColor = color;
    if (!m_glowArmature || !ElementId::isColor(color))
        return;
    m_glowLight->setSpriteFrame(elementLightPic[color]);
    m_glowArmature->play(glowWormArmature[color], Armature::Loop::Forever);
    showGlowLinked(false);
}

void MapElement::showGlowLinked(bool linked) {
    if (!m_glowArmature)
        return;
    m_glowArmature->setVisible(linked);
    m_glowLight->setVisible(!linked);
}

// Draws from 1 to kColorCount until the result differs from the colour shown. With 2 showing, a
// draw of 2 is thrown away and repeated, so the change can be seen each time.
void MapElement::changeColor() {
    int color = m_glowShownColor;
    while (color == m_glowShownColor)
        color = static_cast<int>(lrand48() % kColorCount) + 1;
    showGlowColor(color);
}

void MapElement::showBubbles() {
    // The swamp may have been destroyed since its turn to bubble was set.
    if (m_color != ElementId::Swamp)
        return;
    // The scenery's name serves both as the armature to create and as the movement to play.
    const char* name = m_scenery->swampBubbleArmature;
    auto* bubbles = dynamic_cast<Armature*>(getChildByTag(kBubblesTag));
    if (!bubbles) {
        bubbles = Armature::create(name);
        bubbles->setPosition(getContentSize().center());
        addChild(bubbles, 0, kBubblesTag);
    }
    bubbles->setVisible(true);
    bubbles->play(name);
}

// The node is hidden rather than removed, so the next showBubbles finds it by its tag and reuses
// it.
void MapElement::hideBubbles() {
    if (Node* bubbles = getChildByTag(kBubblesTag))
        bubbles->setVisible(false);
}
