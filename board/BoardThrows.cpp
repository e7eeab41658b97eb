// What the enemy and the octopuses throw onto the board: the choice of targets, the flight, and the landings of
// teeth and piranhas. A target's `mGrid` entry changes when the throw starts; its look changes when it lands.

#include "board/Board.h"

#include "data/Tunables.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteActions.h"
#include "services/GameSound.h"

#include <array>
#include <cstdlib>

using namespace engine;
using namespace ElementId;

namespace {

/// What a throw puts on its target.
namespace ThrowKind {
// The order matters: the values index kNewIds, and the three slimes must stay side by side from
// thin to thick for isSlime, the frame number and the life count.
enum : int { None, Tooth, ThinSlime, MediumSlime, ThickSlime, Piranha, Swamp, Bomb };
}

constexpr int kFlightZ = 15;
constexpr int kBurstZ = 20;
constexpr float kJuiceScale = 1.2f;
constexpr float kLiftScale = 1.5f;
/// Where a throw starts without an enemy: above the board's top, as a share of the visible height.
constexpr float kNoEnemyHeightShare = 0.52f;
constexpr float kNoEnemyLift = 320;

// One enemy skill: what is thrown and at how many cells.
struct EnemySkill {
    int kind;
    int count;
};

/// By the enemy's `mSkill`, from 1.
constexpr std::array<EnemySkill, 8> kEnemySkills{{{ThrowKind::Tooth, 1},
                                                  {ThrowKind::ThinSlime, 1},
                                                  {ThrowKind::MediumSlime, 1},
                                                  {ThrowKind::ThickSlime, 1},
                                                  {ThrowKind::Piranha, 1},
                                                  {ThrowKind::Piranha, 2},
                                                  {ThrowKind::Piranha, 3},
                                                  {ThrowKind::ThinSlime, 2}}};

bool isSlime(int kind) {
    return kind >= ThrowKind::ThinSlime && kind <= ThrowKind::ThickSlime;
}

// Colours count from 1 and the table from 0. Null for anything that is not a plain colour, so the
// caller must test it.
const char* juiceOf(int color) {
    static constexpr std::array<const char*, kColorCount> kJuices{"particle/zhi_1.plist", "particle/zhi_2.plist",
                                                                  "particle/zhi_h.plist", "particle/zhi_3.plist",
                                                                  "particle/zhi_0.plist"};
    return isColor(color) ? kJuices[color - 1] : nullptr;
}

} // namespace

// Returns how long the throw lasts, or 0 for an unknown skill or when no target is left. The
// flights start together and take equally long, so the last one's time stands for them all.
float Board::showEnemyAction(int skill) {
    if (skill < 1 || skill > static_cast<int>(kEnemySkills.size()))
        return 0;
    const EnemySkill& throws = kEnemySkills[skill - 1];
    const CellList targets = getHitTargets(throws.kind, throws.count);
    float seconds = 0;
    for (MapElement* target : targets)
        seconds = findElementChangeToX(throws.kind, target, nullptr);
    // The enemy makes its move only when something really flies.
    if (!targets.empty() && mGameScene->enemyAim())
        mGameScene->showEnemyThrow();
    return seconds;
}

// Draws cells at random and takes them out of the pool, so that two throws cannot pick the same
// one before updateAIData rebuilds it. The result is shorter than asked for when the pool runs
// dry.
CellList Board::getHitTargets(int kind, int count) {
    CellList* list = &creatures.mPlainTargets;
    if (const std::optional<BoardOwner::EnemyAim> enemy = mGameScene->enemyAim()) {
        const long drawn = lrand48() % 100;
        // The enemy's attackRandom is a percentage: at 30, draws 0 to 29 of 0 to 99 pass. The goal
        // pool must also hold enough cells for the whole throw, and piranhas stay with the plain
        // one.
        if (drawn < enemy->attackRandom && static_cast<int>(creatures.mGoalTargets.size()) >= count &&
            kind != ThrowKind::Piranha)
            list = &creatures.mGoalTargets;
    }
    CellList picked;
    for (int taken = 0; taken < count && !list->empty(); ++taken) {
        // The size is read anew each time because the pool shrinks; the loop's test keeps it from
        // being 0 here.
        const size_t index = static_cast<size_t>(lrand48()) % list->size();
        picked.push_back((*list)[index]);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    }
    return picked;
}

// Starts one throw and returns its length in seconds. For an octopus that spawns skill elements
// the kind is an element id; otherwise it is a ThrowKind. The landing keeps the bare pointers, so
// target and octopus must last until then.
float Board::findElementChangeToX(int kind, MapElement* target, MapElement* octopus) {
    const bool skillElement = octopus && octopus->m_spawnerType == SpawnerType::Skills;
    // Each meaning of the kind has its own range; the second also keeps the index into kNewIds
    // within its eight entries.
    if (skillElement ? !isSkill(kind) : kind < ThrowKind::Tooth || kind > ThrowKind::Bomb) {
        logWarningf("Board", "nothing is thrown for kind %d", kind);
        return 0;
    }
    static constexpr std::array<int, 8> kNewIds{Empty, Tooth, Slime, Slime, Slime, Piranha, Swamp, Bomb};
    // Read before the target's colour is overwritten below; slime needs it to remember what it
    // covers.
    const int former = target->m_color;
    const int id = skillElement ? kind : kNewIds[kind];
    grid.mGrid[grid::indexOf(target->getSquare())] = id;
    // Keeps updateAIData from offering this cell as a goal target.
    target->m_isJustBorn = true;
    log("findElementChangeToX  targetNode = %d", target->m_color);

    const BoardStyle style = display.style;
    const bool darkSwamp = style.style == 4 || style.style == 5 || (style.style == 1 && style.subStyle == 2);
    std::string frame;
    if (skillElement)
        frame = MapElement::frameNameOf(kind, octopus->m_throwSkillType, false);
    else if (isSlime(kind))
        frame = format("element21_%d.png", ThrowKind::ThickSlime + 1 - kind);
    else if (kind == ThrowKind::Swamp)
        frame = darkSwamp ? "element20_01_s.png" : "element20_01.png";
    else
        frame = format("element%d%s.png", id, kind == ThrowKind::Piranha ? "_1" : "");

    Vec2 start;
    if (octopus) {
        start = octopus->getPosition();
    } else {
        const std::optional<BoardOwner::EnemyAim> enemy = mGameScene->enemyAim();
        const Size visible = Director::getInstance()->getVisibleSize();
        // Without an enemy the throw starts at mid-width; with a visible height of 1000 that is
        // 520 + 320 = 840 up.
        const Vec2 world =
            enemy ? enemy->mouth : Vec2(visible.width * 0.5f, visible.height * kNoEnemyHeightShare + kNoEnemyLift);
        start = display.mElementNode->convertToNodeSpace(world);
    }
    SpriteEX* sprite = makeFlyingSprite(frame, start, kFlightZ);
    // It starts at nothing, grows to 1.5 while it lifts, and settles at 1 on the target.
    sprite->setScale(0);
    if (octopus && octopus->m_color == Octopus) {
        ParticleSystem* trail = ParticleSystem::create("tuowei_1.plist");
        trail->setAutoRemoveOnFinish(true);
        trail->setPosition(sprite->getContentSize().center());
        sprite->addChild(trail, -10);
    }

    Action* landing = nullptr;
    // The sprite carries to its landing what the landing needs. A target of a skill element keeps
    // its colour until then, while the other kinds change the target's at once.
    if (skillElement) {
        sprite->m_color = kind;
        sprite->m_skillType = octopus->m_throwSkillType;
        landing = CallFunc::create([this, target, sprite, octopus] { skillMoveFinish(target, sprite, octopus); });
    } else if (isSlime(kind)) {
        // The target's code becomes its old colour plus an offset, so the covered colour is not
        // lost.
        sprite->m_color = former;
        target->m_color = former + GridCode::UnderThickSlime;
        // Thin slime has 1 life, medium 2 and thick 3.
        const int life = kind - ThrowKind::ThinSlime + 1;
        landing = CallFunc::create([this, target, sprite, life] { spitMoveFinish(target, sprite, life); });
    } else if (kind == ThrowKind::Swamp || kind == ThrowKind::Bomb) {
        sprite->m_color = target->m_color = id;
        landing = CallFunc::create([this, target, sprite, id] { dropElementDone(target, sprite, id); });
    } else {
        sprite->m_color = target->m_color = id;
        landing = CallFunc::create([this, target, sprite] { toothMoveFinish(target, sprite); });
    }

    // The goal is the target's position now; the sprite does not follow a cell that moves later.
    Action* approach = Spawn::create(MoveTo::create(TOOTHMOVE_STEP2TIME, target->getPosition()),
                                     ScaleTo::create(TOOTHMOVE_STEP2TIME, 1));
    // Beside the flight, which must last what this returns.
    if (kind == ThrowKind::Piranha && !skillElement)
        sprite->runAction(Sequence::create(DelayTime::create(TOOTHMOVE_DELAYTIME + TOOTHMOVE_STEP1TIME),
                                           Animate::create(display.mPiranhaAnimation.get())));
    // The landing is the last step, so it runs when the returned time is up.
    sprite->runAction(
        Sequence::create(DelayTime::create(TOOTHMOVE_DELAYTIME),
                         Spawn::create(MoveBy::create(TOOTHMOVE_STEP1TIME, Vec2(static_cast<float>(TOOTHMOVE_DISX),
                                                                                static_cast<float>(TOOTHMOVE_DISY))),
                                       ScaleTo::create(TOOTHMOVE_STEP1TIME, kLiftScale)),
                         approach, landing));
    return TOOTHMOVE_DELAYTIME + TOOTHMOVE_STEP1TIME + TOOTHMOVE_STEP2TIME;
}

// Lands both teeth and piranhas; the sprite's colour tells which.
void Board::toothMoveFinish(MapElement* target, SpriteEX* sprite) {
    target->setVisible(true);
    const int former = target->m_color;
    const bool justBorn = target->m_isJustBorn;
    target->m_color = sprite->m_color;
    target->calcColor(true);
    // A piranha thrown this turn must not jump in it too.
    target->m_isJustBorn = justBorn;
    // The sprite's colour has been read by now; nothing below may use the sprite.
    sprite->removeFromParent();
    if (target->m_color == Piranha) {
        Sprite* burst = Sprite::createWithSpriteFrameName("skill_exp1.png");
        burst->setPosition(target->getPosition());
        burst->runAction(Sequence::create(Animate::create(display.mSkillExpAnimation.get()), RemoveSelf::create()));
        display.mElementNode->addChild(burst, kBurstZ);
        // A piranha thrown by the enemy took its target's colour at the throw: the juice is of any colour.
        const int eaten = former == Piranha ? static_cast<int>(lrand48() % kColorCount) + 1 : former;
        // A cell that held no plain colour gives no juice.
        if (const char* juice = juiceOf(colorOf(eaten))) {
            ParticleSystem* drops = ParticleSystem::create(juice);
            drops->setAutoRemoveOnFinish(true);
            drops->setScale(kJuiceScale);
            drops->setPosition(target->getPosition());
            display.mContentLayer->addChild(drops);
        }
        GameSound::getInstance()->playEffect("sound/ogg/SFX_SlugMuncherEats.ogg");
    }
    // onTouchBegan turns a finger away while this is set, so the landing is what lets the player
    // in again. The targets are rebuilt after the colour change, since they are sorted by it.
    link.mBoardBusy = false;
    updateAIData();
}
