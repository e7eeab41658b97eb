/*
 * Lends a skill by overwriting its level and the hero's selection in the record, while one shared
 * Lend remembers how to undo it. At most one skill is lent at a time.
 */
#include "level/DungeonSkillLend.h"

#include "data/GlobalData.h"
#include "data/PlayerRecord.h"
#include "engine/base/Singleton.h"

namespace {

constexpr int kSpringSkill = 8;
constexpr int kLanternSkill = 2;
constexpr int kLentLevel = 1;

/// What is lent, and what it replaced. Gone with the process, which is the point.
struct Lend {
    int skill = 0;
    int selectedBefore = 0;
};

Lend& lend() {
    return *engine::Singleton<Lend>::get();
}

} // namespace

void DungeonSkillLend::lendFor(PlayMode mode) {
    const int skill = mode == PlayMode::SpringDungeon    ? kSpringSkill
                      : mode == PlayMode::LanternDungeon ? kLanternSkill
                                                         : 0;
    if (skill == 0 || lend().skill == skill)
        return;
    // An earlier lend goes back first, so its skill cannot be taken for an owned one below.
    giveBack();
    int& level = heldSkillLevel(skill);
    if (toReal(level) > 0) {
        GlobalData::getInstance()->setHeroCurrentSkill(skill);
        return;
    }
    // Written to the record in memory, never stored.
    int& selected = heroCurrentSkill(GlobalData::getHeroIDBySkillID(skill));
    const int previous = selected;
    selected = skill;
    // Held levels are converted by toReal and toHeld, so they must not be read or written raw.
    level = toHeld(kLentLevel);
    lend() = {skill, previous};
}

void DungeonSkillLend::giveBack() {
    Lend* current = engine::Singleton<Lend>::peek();
    if (!current || current->skill == 0)
        return;
    // Zero is the right level to restore, because lendFor lends only a skill whose level is not
    // above zero.
    heldSkillLevel(current->skill) = toHeld(0);
    heroCurrentSkill(GlobalData::getHeroIDBySkillID(current->skill)) = current->selectedBefore;
    *current = {};
}

int DungeonSkillLend::lentSkill() {
    const Lend* current = engine::Singleton<Lend>::peek();
    return current ? current->skill : 0;
}
