// The fire step builds every action of the fight at once: the linked cells in link order, then the cells the blasts
// reach. Each action starts at its own time from the fire step, so the whole fight is decided in that one frame.

#include "board/FirePlan.h"

#include "board/LinkRules.h"
#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Tunables.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "features/boss_rush/BossActivityManager.h"
#include "services/DifficultyAdjustManager.h"

#include <algorithm>

using namespace engine;
using namespace ElementId;

namespace {

constexpr int kFlyZ = 15;

Action* wait(float seconds) {
    return DelayTime::create(seconds);
}

// The callback runs when its sequence reaches it, long after the building function has returned.
// Capture pointers and plain values, never references to locals such as the plan.
Action* call(std::function<void()> callback) {
    return CallFunc::create(std::move(callback));
}

// Scaling and moving run side by side, so a rise lasts `seconds`, not twice that. The departure
// times worked out below count it once.
Action* rise(float seconds) {
    return Spawn::create(ScaleTo::create(seconds, SCALEBIG_VALUE), MoveBy::create(seconds, {0, EMEMENT_UP_HEIGHT}));
}

/// The last stretch to the hero: the element shrinks as it speeds up along `travel`.
Action* shrinkToHero(Vec2 travel) {
    return Spawn::create(ScaleTo::create(SCALEMINI_DURATION, SCALEMINI_VALUE),
                         EaseIn::create(MoveBy::create(SCALEMINI_DURATION, travel), 2.0f));
}

/// The two control points of the hero-to-enemy curve of an element of that id; (0, 0) for an id without colour.
BezierPath curveOf(int id, Vec2 end) {
    // The rows hold addresses, so although the table is built once, each flight reads the
    // tunables' current values. Row 0 belongs to colour 1.
    static const std::array<std::array<const int*, 4>, kColorCount> tunables{{
        {&BEZIER_CONTROL1_X_1, &BEZIER_CONTROL1_Y_1, &BEZIER_CONTROL2_X_1, &BEZIER_CONTROL2_Y_1},
        {&BEZIER_CONTROL1_X_2, &BEZIER_CONTROL1_Y_2, &BEZIER_CONTROL2_X_2, &BEZIER_CONTROL2_Y_2},
        {&BEZIER_CONTROL1_X_3, &BEZIER_CONTROL1_Y_3, &BEZIER_CONTROL2_X_3, &BEZIER_CONTROL2_Y_3},
        {&BEZIER_CONTROL1_X_4, &BEZIER_CONTROL1_Y_4, &BEZIER_CONTROL2_X_4, &BEZIER_CONTROL2_Y_4},
        {&BEZIER_CONTROL1_X_5, &BEZIER_CONTROL1_Y_5, &BEZIER_CONTROL2_X_5, &BEZIER_CONTROL2_Y_5},
    }};
    // The points are offsets from where the flight begins, since they feed a `BezierBy`; `end` is
    // therefore a distance to travel, not a place on the screen.
    BezierPath path{{}, {}, end};
    // Without a colour both control points stay on the starting point, which makes the curve a
    // straight line to `end`.
    if (const int color = colorOf(id); color != 0) {
        const auto& points = tunables[static_cast<size_t>(color - 1)];
        path.control1 = Vec2(static_cast<float>(*points[0]), static_cast<float>(*points[1]));
        path.control2 = Vec2(static_cast<float>(*points[2]), static_cast<float>(*points[3]));
    }
    return path;
}

// The two scalings run one after the other beside the curve, and their durations add up to
// `FightTiming::toEnemy()`. Changing one side alone would move the hit away from the time that
// `flyToEnemy` is given.
Action* toEnemy(int id, Vec2 heroPoint, Vec2 enemyPoint) {
    return Spawn::create(Sequence::create(ScaleTo::create(SCALEMINIAGAIN_DURATION, SCALEMINIAGAIN_VALUE),
                                          ScaleTo::create(SCALEMINIAGAIN_DURATION2, SCALEMINIAGAIN_VALUE2)),
                         BezierBy::create(FightTiming::toEnemy(), curveOf(id, enemyPoint - heroPoint)));
}

/// A straight flight to the enemy: wait, burst, rise, a slot left empty for `flyToEnemy`, fly, collect, vanish, hit.
std::vector<Action*> straightToEnemy(float start, Action* explosion, Vec2 travel, Action* collect, Action* vanish,
                                     Action* hit) {
    // The empty slot marks the start of the last leg, at `start + SCALEBIG_DURATION`, which is
    // what the callers pass as `leavesAt`. `flyToEnemy` has to fill it before a sequence is made
    // of the list. The hit comes last, `SCALEMINI_DURATION` after the slot.
    return {wait(start),
            explosion,
            Spawn::create(ScaleTo::create(SCALEBIG_DURATION, SCALEMINI_VALUE),
                          MoveBy::create(SCALEBIG_DURATION, {0, EMEMENT_UP_HEIGHT})),
            nullptr,
            Spawn::create(ScaleTo::create(SCALEMINI_DURATION, SCALEMINIAGAIN_VALUE),
                          MoveBy::create(SCALEMINI_DURATION, travel)),
            collect,
            vanish,
            hit};
}

bool isItem(int id) {
    return id == Diamond || id == Key || id == Bomb || id == Tooth || id == Piranha || id == Swamp;
}

/// A prop's one-cell move on these shows only what it does to the cell.
bool staysForProp(int id) {
    // The range test depends on the numeric order of the ids, so an id inserted between `Block1`
    // and `Slime` would count as staying too.
    return id == Diamond || id == Key || (id >= Block1 && id <= Slime) || id == Octopus;
}

// Called once for each flight sent at the enemy. It counts only on levels that need adjusting, the
// same condition under which `checkFire` sets the count back to zero.
void countThrownHit() {
    DifficultyAdjustManager* difficulty = DifficultyAdjustManager::getInstance();
    if (difficulty->isNeedDifficultyAdjust(GD_CURRENTLEVEL_ID))
        ++difficulty->m_flightsLaunched;
}

} // namespace

float FightTiming::linkStart(int position) {
    return static_cast<float>(position) * FIGHT_INTERVAL;
}

// Only link flights that go on from the hero to the enemy use this. The earliest two cells rise
// more slowly, which holds them back for those behind: if `FIGHT_INTERVAL` equalled
// `SCALEBIG_DURATION`, positions 0, 1 and 2 would finish rising together, at 0 + 3, 1 + 2 and 2 +
// 1 durations.
float FightTiming::linkRise(int position) {
    return SCALEBIG_DURATION * (position == 0 ? 3.0f : position == 1 ? 2.0f : 1.0f);
}

// The wait is the same for each cell of a link, so from position 2 on they leave the hero one
// `FIGHT_INTERVAL` apart. A link of 3 or fewer waits 0.5 seconds; a link of 5 waits two intervals
// more.
float FightTiming::heroWait(int linkLength) {
    return std::max(0.0f, static_cast<float>(linkLength - 3) * FIGHT_INTERVAL) + 0.5f;
}

float FightTiming::toEnemy() {
    return SCALEMINIAGAIN_DURATION + SCALEMINIAGAIN_DURATION2;
}

// The blast's origin starts in link time, and each step beyond it adds a skill interval. With
// `delayStep` 5 and `originStep` 3 that is 3 × `FIGHT_INTERVAL` + 2 × `SKILL_EXPLODE_INTERVAL`.
// Equal steps give the origin's own link start.
float FightTiming::blastStart(int delayStep, int originStep) {
    return static_cast<float>(delayStep - originStep) * SKILL_EXPLODE_INTERVAL +
           static_cast<float>(originStep) * FIGHT_INTERVAL;
}

// Makes up for the different pace of blasts and links. Until the wait is cut off at zero, start
// plus wait comes to `delayStep * FIGHT_INTERVAL + 0.5`, as if the cell had been at that position
// of the link. For steps 5 and 3, the two skill intervals cancel out and 5 × `FIGHT_INTERVAL` +
// 0.5 remains.
float FightTiming::blastHeroWait(int delayStep, int originStep) {
    return std::max(0.0f,
                    0.5f - (SKILL_EXPLODE_INTERVAL - FIGHT_INTERVAL) * static_cast<float>(delayStep - originStep));
}

// The link pass

void Board::fireLinkPass(FirePlan& plan) {
    for (int position = 0; position < plan.length; ++position) {
        MapElement* cell = battle.mFightList[static_cast<size_t>(position)];
        const float start = FightTiming::linkStart(position);
        fireLinkedItems(cell, position);
        fireLinkedBlocks(cell, position);
        for (Branch* wall : cell->m_hitBranches) {
            // Settled now and captured by value, so a later change to the wall's life cannot alter
            // which of the two endings is shown.
            const bool broken = wall->m_life < 1;
            wall->runAction(Sequence::create(wait(start), call([this, wall] { addDestroyBranchExplosion(wall); }),
                                             call([this, wall, broken] {
                                                 if (broken)
                                                     branchDisappear(wall);
                                                 else
                                                     changeBranchframe(wall);
                                             })));
        }
        // The actions hold the wall pointers themselves, so the list can be emptied at once; left
        // filled, it would fire the same walls again with the next link through this cell.
        cell->m_hitBranches.clear();
        fireLinkedCell(cell, position, plan);
    }
    // This reset has to come before the blast pass, which adds its own colours and announces a
    // hero only when the flag is still false. The link colour set below is therefore not announced
    // again by a blast. `fightFinish2` later reads these flags to cancel the heroes.
    battle.mHeroReady.fill(false);
    // A pick may have started on an item, whose id is no colour. Checked access: an id past the heroes must stop
    // here, not write over the battle's other members.
    if (isColor(link.mLinkColor))
        battle.mHeroReady.at(static_cast<size_t>(link.mLinkColor - 1)) = true;
}

// The copy stands in for an item that leaves the board at once, and carries the two steps that
// describe its delay. The result is null when the item has no picture; callers then skip the
// flight but still remove the item.
SpriteEX* Board::makeFlyingCopy(MapElement* item, int delayStep, int originStep) {
    SpriteEX* copy = SpriteEX::createWithSpriteFrame(item->getSpriteFrame());
    if (!copy) {
        logWarningf("Board", "cell %d, %d has no picture to fly", item->m_x, item->m_y);
        return nullptr;
    }
    copy->setPosition(item->getPosition());
    copy->m_explodeDelay = delayStep;
    copy->m_explodeOrigin = originStep;
    display.mElementNode->addChild(copy, kFlyZ);
    return copy;
}

void Board::fireLinkedItems(MapElement* cell, int position) {
    for (MapElement* item : cell->m_getItems) {
        if (SpriteEX* copy = makeFlyingCopy(item, position, 0)) {
            if (item->m_color == Bomb) {
                makeAnExplodeBomb(copy, 0);
            } else {
                copy->m_color = item->m_color;
                const bool creature = item->m_color >= Tooth && item->m_color <= Swamp;
                makeAnExplodeItem(copy, creature ? 1 : 2, true, false);
            }
        }
        // The original goes in the fire step itself, however late its link position is. The copy
        // has to be made first because it takes the item's picture and position.
        item->disappear();
    }
    cell->m_getItems.clear();
}

void Board::fireLinkedBlocks(MapElement* cell, int position) {
    const CellList& blasted = battle.mExplodeList;
    for (MapElement* block : cell->m_hitDisorders) {
        // A slime that a blast also reaches is left to the blast pass, which ends it with
        // `explodeSpit`. Starting it here as well would run two sets of actions on one cell.
        if (block->m_color == Slime && std::find(blasted.begin(), blasted.end(), block) != blasted.end())
            continue;
        if (block->m_color == Swamp) {
            // `markPaid` comes first so that the swamp is recorded even in a boss rush, where no
            // coins are given. If a blast reaches the same swamp, `payBlastReward` then finds it
            // already paid.
            if (markPaid(block) && !BossActivityManager::getInstance()->m_inBossRush) {
                session().mYellowWon += GD_SWAMP_REWARD;
                GlobalData::getInstance()->addCoinYellow(GD_SWAMP_REWARD);
            }
            creatures.mSwampDestroyed = true;
            if (SpriteEX* copy = makeFlyingCopy(block, position, 0)) {
                copy->m_color = Swamp;
                makeAnExplodeItem(copy, 1, true, false);
            }
            block->disappear();
            continue;
        }
        // Unlike the walls, a block has its life read when the step runs, so the ending shown
        // follows its state at that moment.
        block->runAction(Sequence::create(wait(FightTiming::linkStart(position)),
                                          call([this, block] { addDestroyDisorderExplosion(block, true, false); }),
                                          call([this, block] {
                                              if (block->m_life > 0)
                                                  changeDisorderframe(block);
                                              else
                                                  elementDisappear(block);
                                          })));
    }
    cell->m_hitDisorders.clear();
}

// `steps` is the function's own copy, so filling its slot leaves the caller's list alone.
// `leavesAt` and `hitsAt` both count from the fire step and must match the durations in the list,
// because the end of the fight is timed from them.
void Board::flyToEnemy(MapElement* cell, std::vector<Action*> steps, float leavesAt, float hitsAt) {
    Battle& fight = battle;
    for (CellList* list : {&fight.mFlyList, &fight.mFlyList2}) {
        if (std::find(list->begin(), list->end(), cell) == list->end())
            list->push_back(cell);
    }
    // Both passes run in one frame, so the latest hit is known before a flight can leave. When the
    // last listed cell departs, `removeFromFlyList` asks for the end after the remaining time:
    // leaving at 1.5 with the last hit due at 2.0 gives a delay of 0.5.
    fight.mLastHitDue = std::max(fight.mLastHitDue, hitsAt);
    // Every flight that goes for the enemy holds the end of the fight until its last leg.
    const auto leave = std::find(steps.begin(), steps.end(), nullptr);
    if (leave != steps.end())
        *leave = call([this, cell, leavesAt] { removeFromFlyList(cell, leavesAt); });
    countThrownHit();
    cell->runAction(Sequence::create(steps));
}

void Board::fireLinkedCell(MapElement* cell, int position, FirePlan& plan) {
    const int id = cell->m_color;
    const float start = FightTiming::linkStart(position);
    const bool last = position == plan.length - 1;
    // These two change on the spot instead of flying. They return before `firstFlier` is set, so a
    // link that opens with one passes the role of first flier, and the notices tied to it, to a
    // later cell.
    if (id == GlowWorm || id == Cover) {
        ++(id == GlowWorm ? plan.glowWorms : plan.covers);
        std::vector<Action*> steps{wait(start), call([this, cell] { addElementExplosion(cell); }),
                                   call([this, cell] { elementChange(cell); })};
        // The last cell normally releases the heroes when it lands. A cover in that place never
        // flies, so it has to do this itself.
        if (id == Cover && plan.mode == FlightMode::ToHero && battle.mMaxExplodeDelay == 0 && last)
            steps.push_back(call([this] { fightFinish2(); }));
        cell->runAction(Sequence::create(steps));
        plan.resolution = std::max(plan.resolution, start);
        return;
    }
    if (plan.firstFlier < 0)
        plan.firstFlier = position;
    // The cell gets no action from the link pass, but it has already been taken as the first
    // flier.
    if (plan.propMove && plan.length == 1 && staysForProp(id))
        return;

    const bool first = plan.firstFlier == position;
    Action* explosion = call([this, cell] {
        if (cell->m_isSkill)
            addSkillExplosion(cell);
        else
            addElementExplosion(cell);
    });
    Action* collect = call([this, cell] { collectElementFinished(cell); });
    Action* vanish = call([this, cell] { elementDisappear(cell); });
    // The hero and enemy points are compared in world space, so the cell's position is converted
    // before the travel is worked out.
    const Vec2 world = display.mContentLayer->convertToWorldSpace(cell->getPosition());
    const BoardOwner::FightTarget& enemy = plan.target;
    switch (plan.mode) {
    case FlightMode::InPlace:
        cell->runAction(Sequence::create(wait(start), explosion, collect, vanish));
        plan.resolution = std::max(plan.resolution, start);
        break;
    case FlightMode::ToHero: {
        std::vector<Action*> steps{
            wait(start),
            explosion,
            rise(SCALEBIG_DURATION),
            shrinkToHero(plan.heroPoint - world),
            collect,
            call([this, cell] { reachHeroAddEnergy(cell); }),
            vanish};
        // Releases the heroes once the last linked element has arrived. When a blast has a longer
        // delay, its own last cell does this instead, in `fireBlastedColor`.
        if (battle.mMaxExplodeDelay == 0 && last)
            steps.push_back(call([this] { fightFinish2(); }));
        cell->runAction(Sequence::create(steps));
        plan.resolution = std::max(plan.resolution, start + SCALEMINI_DURATION);
        break;
    }
    case FlightMode::ToEnemy: {
        std::vector<Action*> steps = straightToEnemy(start, explosion, enemy.point - world, collect, vanish,
                                                     call([this, cell] { cutEnemyBlood(cell); }));
        // The hit count belongs to the whole link, so it is set once, during the fire step; the
        // notice waits until the first flier's hit.
        if (first) {
            steps.push_back(call([this] { noticeEnemyBeaten(); }));
            GlobalData::setHitElementNum(plan.length);
        }
        const float leavesAt = start + SCALEBIG_DURATION;
        flyToEnemy(cell, steps, leavesAt, leavesAt + SCALEMINI_DURATION);
        plan.resolution = std::max(plan.resolution, start + SCALEMINI_DURATION);
        break;
    }
    default: {
        const float riseSeconds = FightTiming::linkRise(position);
        const float waitSeconds = FightTiming::heroWait(plan.length);
        std::vector<Action*> steps{
            wait(start),
            explosion,
            rise(riseSeconds),
            shrinkToHero(plan.heroPoint - world),
            collect,
            call([this, cell] { reachHeroAddEnergy(cell); }),
            wait(waitSeconds),
            nullptr};
        // Copied so that the notice, which runs much later, uses the colour this fight was fired
        // with and not whatever the link holds by then.
        const int linkColor = link.mLinkColor;
        if (first)
            steps.push_back(call([this, linkColor] { noticeHeroFight(linkColor); }));
        steps.push_back(toEnemy(id, plan.heroPoint, enemy.point));
        // The plan lives only as long as the fire step, so the step below takes the value and not
        // a reference to `enemy`.
        const int immune = enemy.immune;
        steps.push_back(call([this, cell, immune] {
            if (LinkRules::isSameColor(cell->m_color, immune))
                elementDisappearShield(cell);
            else
                elementDisappear(cell);
        }));
        steps.push_back(call([this, cell] { cutEnemyBlood(cell); }));
        if (first && enemy.previewedDamage != 0)
            steps.push_back(call([this] { noticeEnemyBeaten(); }));
        if (first) {
            GlobalData::setHitElementNum(plan.length);
            // Tells the blast pass that this colour's hero has had its notice. The index is in
            // range because this mode needs a hero point, which `makeFirePlan` asks for only when
            // the link has a colour.
            plan.heroFought[static_cast<size_t>(linkColor - 1)] = true;
        }
        // The sum of the durations ahead of the empty slot. A change to one of those steps has to
        // be repeated here, or the fight would end at the wrong moment relative to the hits.
        const float leavesAt = start + riseSeconds + SCALEMINI_DURATION + waitSeconds;
        battle.mFightFinishDelay = FightTiming::toEnemy();
        flyToEnemy(cell, steps, leavesAt, leavesAt + FightTiming::toEnemy());
        plan.resolution = std::max(plan.resolution, start + SCALEMINI_DURATION + waitSeconds + FightTiming::toEnemy());
        break;
    }
    }
}

// The blast pass

bool Board::markPaid(MapElement* cell) {
    return addOnce(battle.mPaidCells, cell);
}

void Board::payBlastReward(MapElement* cell) {
    const int id = cell->m_color;
    // Set before the payment check, so a swamp that was already paid for still counts as
    // destroyed.
    if (id == Swamp)
        creatures.mSwampDestroyed = true;
    const bool pays = id == Diamond || id == Key || (id >= Cage && id <= Swamp);
    // An opened cage returns before `markPaid` is reached, so it is not entered in the paid list.
    // The reward is credited in the fire step, without waiting for a copy to land.
    if (!pays || (id == Cage && cell->m_boxOpened) || !markPaid(cell))
        return;
    creditCollected(id);
}

void Board::fireBlastPass(FirePlan& plan) {
    // A blast may reach the same cell only once, but the list is copied: the steps below never change it.
    const CellList blasted = battle.mExplodeList;
    for (MapElement* cell : blasted)
        fireBlastedCell(cell, plan);
}

void Board::fireBlastedCell(MapElement* cell, FirePlan& plan) {
    const int id = cell->m_color;
    const float start = FightTiming::blastStart(cell->m_explodeDelay, cell->m_explodeOrigin);
    payBlastReward(cell);

    for (Branch* wall : cell->m_skillBranches) {
        // A wall with no life left gets no second set of actions from the blast.
        if (wall->m_life <= 0)
            continue;
        wall->runAction(Sequence::create(wait(start), call([this, wall] { addDestroyBranchExplosion(wall); }),
                                         call([this, wall] { branchDisappear(wall); })));
        // The table is opened in the fire step, while the wall still shows until `start`. Board
        // logic that reads the edges in between already finds the way open.
        std::vector<int>& table = wall->m_orientation == Branch::BetweenRows ? grid.mGridW : grid.mGridH;
        if (wall->m_index >= 0 && wall->m_index < static_cast<int>(table.size()))
            table[static_cast<size_t>(wall->m_index)] = EdgeValue::Open;
    }
    cell->m_skillBranches.clear();

    // A linked skill element flies with the link.
    if (cell->m_isSkill && cell->m_skillType != SkillType::Recolor && cell->m_isSelected)
        return;

    // Shared by the cells that burst where they stand. `then` is the follow-up method, or null
    // when the burst is all that happens. The inner callbacks copy what they need, since this
    // lambda's references end with the function.
    const auto blastWith = [&](bool withParticle, void (Board::*then)(MapElement*)) {
        std::vector<Action*> steps{
            wait(start), call([this, cell, withParticle] { addDestroyDisorderExplosion(cell, withParticle, true); })};
        if (then)
            steps.push_back(call([this, cell, then] { (this->*then)(cell); }));
        cell->runAction(Sequence::create(steps));
        plan.resolution = std::max(plan.resolution, start);
    };
    const size_t index = static_cast<size_t>(grid::indexOf(cell->getSquare()));
    // Frees the square at once, not when the burst shows. Column 2 of row 3 is entry 3 × 7 + 2 =
    // 23; a negative index becomes a huge `size_t` and fails the size check.
    const auto clearEntry = [&] {
        if (index < grid.mGrid.size())
            grid.mGrid[index] = Ground;
    };

    if (isItem(id)) {
        // An item marked as gone gets no second copy. Its reward and walls were dealt with above,
        // before this return.
        if (cell->m_isDisappeared)
            return;
        if (SpriteEX* copy = makeFlyingCopy(cell, cell->m_explodeDelay, cell->m_explodeOrigin)) {
            if (id == Bomb) {
                makeAnExplodeBomb(copy, 0);
            } else if (id >= Tooth) {
                copy->m_color = id;
                makeAnExplodeItem(copy, 1, true, true);
            } else {
                // A blasted gem or key flies without its id, so its burst plays no pick-up sound.
                makeAnExplodeItem(copy, 2, true, true);
            }
        }
        cell->disappear();
        plan.resolution = std::max(plan.resolution, start);
        return;
    }
    switch (id) {
    case Block1:
    case Block2:
    case Block3:
        blastWith(cell->m_life > 0, &Board::elementDisappear);
        return;
    case Slime:
        blastWith(true, &Board::explodeSpit);
        return;
    case Cover:
        blastWith(true, &Board::explodeTie);
        return;
    case Cage:
        // A cage with life left is opened: its square and disorder flag are released now, and the
        // picture changes when the blast arrives. Without life it shows only the burst.
        if (cell->m_life > 0) {
            clearEntry();
            cell->m_isDisorder = false;
            blastWith(true, &Board::changeBoxDestroyFrame);
        } else {
            blastWith(false, nullptr);
        }
        return;
    case Ground:
        blastWith(false, nullptr);
        return;
    case Octopus:
    case GlowWorm:
        clearEntry();
        blastWith(false, nullptr);
        return;
    default:
        break;
    }
    if (isColor(id) || isSkill(id))
        fireBlastedColor(cell, start, plan);
}

void Board::fireBlastedColor(MapElement* cell, float start, FirePlan& plan) {
    const int id = cell->m_color;
    const int color = colorOf(id);
    const Vec2 heroPoint = mGameScene->getHeroPostion(color);
    // The mode is chosen for each cell from its own colour's hero, so one blast can mix them. With
    // an enemy present and no prop move, a colour whose hero point has x = 0 flies straight at the
    // enemy while another goes by way of its hero.
    const int mode = FlightMode::of(heroPoint, plan.target.present, plan.propMove);
    const Vec2 world = display.mContentLayer->convertToWorldSpace(cell->getPosition());
    const BoardOwner::FightTarget& enemy = plan.target;
    // Announces a colour's hero once per fight, however many of its cells are blasted, and leaves
    // the flag set for `fightFinish2` to cancel.
    const auto readyHero = [&] {
        bool& ready = battle.mHeroReady[static_cast<size_t>(color - 1)];
        if (!ready) {
            ready = true;
            mGameScene->noticeHeroReadyFight(id);
        }
    };
    Action* explosion = call([this, cell] { addSkillExplosion(cell); });
    Action* collect = call([this, cell] { collectElementFinished(cell); });
    Action* vanish = call([this, cell] { elementDisappear(cell); });
    const auto toHero = [&] { return shrinkToHero(heroPoint - world); };

    switch (mode) {
    case FlightMode::InPlace:
        cell->runAction(Sequence::create(wait(start), explosion, collect, vanish));
        plan.resolution = std::max(plan.resolution, start);
        break;
    case FlightMode::ToHero: {
        std::vector<Action*> steps{wait(start), explosion, rise(SCALEBIG_DURATION),
                                   toHero(),    collect,   call([this, cell] { reachHeroAddEnergy(cell); }),
                                   vanish};
        // Several cells can share the greatest delay, so the flag is needed as well to pick the
        // one that releases the heroes.
        if (cell->m_explodeDelay == battle.mMaxExplodeDelay && cell->m_isLastExplode)
            steps.push_back(call([this] { fightFinish2(); }));
        cell->runAction(Sequence::create(steps));
        readyHero();
        plan.resolution = std::max(plan.resolution, start + SCALEMINI_DURATION);
        break;
    }
    case FlightMode::ToEnemy: {
        std::vector<Action*> steps = straightToEnemy(start, explosion, enemy.point - world, collect, vanish,
                                                     call([this, cell] { cutEnemyBlood(cell); }));
        const float leavesAt = start + SCALEBIG_DURATION;
        flyToEnemy(cell, steps, leavesAt, leavesAt + SCALEMINI_DURATION);
        plan.resolution = std::max(plan.resolution, start + SCALEMINI_DURATION);
        break;
    }
    default: {
        const float waitSeconds = FightTiming::blastHeroWait(cell->m_explodeDelay, cell->m_explodeOrigin);
        std::vector<Action*> steps{wait(start),       explosion, rise(SCALEBIG_DURATION),
                                   toHero(),          collect,   call([this, cell] { reachHeroAddEnergy(cell); }),
                                   wait(waitSeconds), nullptr};
        // The link pass may have set this already for its own colour. Otherwise the first blasted
        // cell of the colour sends the notice, placed after the empty slot so that it comes as the
        // element leaves the hero.
        bool& fought = plan.heroFought[static_cast<size_t>(color - 1)];
        if (!fought) {
            fought = true;
            steps.push_back(call([this, id] { noticeHeroFight(id); }));
        }
        steps.push_back(toEnemy(id, heroPoint, enemy.point));
        const int immune = enemy.immune;
        steps.push_back(call([this, cell, immune] {
            if (LinkRules::isSameColor(cell->m_color, immune))
                elementDisappearShield(cell);
            else
                elementDisappear(cell);
        }));
        steps.push_back(call([this, cell] { cutEnemyBlood(cell); }));
        // Blasted cells rise for a single `SCALEBIG_DURATION`, whatever their step, so `linkRise`
        // plays no part in this sum.
        const float leavesAt = start + SCALEBIG_DURATION + SCALEMINI_DURATION + waitSeconds;
        battle.mFightFinishDelay = FightTiming::toEnemy();
        flyToEnemy(cell, steps, leavesAt, leavesAt + FightTiming::toEnemy());
        readyHero();
        plan.resolution = std::max(plan.resolution, start + SCALEMINI_DURATION + waitSeconds + FightTiming::toEnemy());
        break;
    }
    }
}
