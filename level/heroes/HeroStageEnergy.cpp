/*
 * Works out the damage of linked elements and keeps each hero's skill energy in step with the bar
 * that shows it. A link first only previews energy through `noticeSkillEnergy`; real energy
 * arrives one element at a time through `reachHeroAddEnergy`, which counts it on both the hero and
 * the bar. A full bar is used up in two steps: `isFullEnergy` clears the figure's count, and
 * `resetEnergyBar` later empties the bar.
 */
#include "level/heroes/HeroStage.h"

#include "data/GlobalData.h"

// Attack

int HeroStage::calcHeroAttack(int colour, int immuneColour) const {
    const int ownColour = ElementId::colorOf(colour);
    if (ownColour == 0)
        return kDefaultAttack;
    // Tested before the hero is looked up, so an immune enemy takes 0 and not 55 even where the
    // colour has no hero. `immuneColour` is compared as it stands, so it has to be a plain colour,
    // not a skill element.
    if (immuneColour == ownColour)
        return 0;
    const Hero* hero = getHero(ownColour);
    return hero ? hero->data.attack : kDefaultAttack;
}

int HeroStage::calcHeroAdditional(const MapElement* element, int colour, int immuneColour) const {
    if (!element || !element->m_isSkill || element->m_skillType == SkillType::Recolor)
        return 0;
    // The caller may name the colour by its skill element.
    const int ownColour = ElementId::colorOf(colour);
    if (ownColour == 0 || ElementId::colorOf(element->m_color) != ownColour)
        return 0;
    const Hero* hero = getHero(ownColour);
    if (!hero || immuneColour == ownColour)
        return 0;
    // A skill element thrown by an octopus carries its own multiplier of the hero's attack.
    return element->m_throwParam > 0 ? hero->data.attack * element->m_throwParam : hero->data.additional;
}

int HeroStage::calcHeroAdditional(const CellList& elements, int colour, int immuneColour) const {
    int sum = 0;
    for (const MapElement* element : elements)
        sum += calcHeroAdditional(element, colour, immuneColour);
    return sum;
}

int HeroStage::calcSkillEnergy(int level, int skillType) {
    return GlobalData::calcSkillEnergy(level, skillType);
}

// Skill energy

void HeroStage::noticeSkillEnergy(int purple, int red, int green, int blue, int yellow) {
    if (!offersHeroInformation() || !countsEnergy())
        return;
    const std::array counts{purple, red, green, blue, yellow};
    for (int colour = 1; colour <= kColorCount; ++colour) {
        Skillbar* bar = getSkillbar(colour);
        if (!bar)
            continue;
        const int count = counts[colour - 1];
        if (count >= 1) {
            bar->setVisible(true);
            bar->noticeSome(count);
        } else {
            // A colour that dropped out of the link falls back to its gathered energy; otherwise
            // its last preview would stay on the bar.
            dropPreview(bar);
        }
    }
}

void HeroStage::cancelSkillEnergy() {
    if (!countsEnergy())
        return;
    for (Skillbar* bar : m_skillbars) {
        if (bar)
            dropPreview(bar);
    }
}

void HeroStage::dropPreview(Skillbar* bar) {
    // While the player has the information up, the bars stay.
    if (bar->isVisible() && !m_messagesShown)
        bar->setVisible(false);
    bar->cancelAll();
}

void HeroStage::reachHeroAddEnergy(int colour) {
    if (!countsEnergy())
        return;
    const int ownColour = ElementId::colorOf(colour);
    Hero* hero = getHero(ownColour);
    Skillbar* bar = getSkillbar(ownColour);
    if (!hero || !bar)
        return;
    hero->addOneEnergy();
    bar->addOne();
}

void HeroStage::hideAllEnergy() {
    if (!countsEnergy())
        return;
    for (Skillbar* bar : m_skillbars) {
        if (bar)
            bar->setVisible(false);
    }
}

// The bar decides, not the figure, so a second call before `resetEnergyBar` answers true again. A
// slot with a bar must also have a hero, which is used below without a check.
bool HeroStage::isFullEnergy(int colour) {
    Skillbar* bar = getSkillbar(colour);
    if (!bar || !bar->isFullEnergy())
        return false;
    getHero(colour)->clearEnergy();
    return true;
}

bool HeroStage::resetEnergyBar(int skillElement) {
    // `colorOf` takes plain colours too, so without this test an ordinary element could empty a
    // full bar.
    if (!ElementId::isSkill(skillElement))
        return false;
    Skillbar* bar = getSkillbar(ElementId::colorOf(skillElement));
    if (!bar || !bar->isFullEnergy())
        return false;
    bar->resetEnergy();
    return true;
}

void HeroStage::resetFullEnergyBars() {
    for (Skillbar* bar : m_skillbars) {
        if (bar && bar->isFullEnergy())
            bar->resetEnergy();
    }
}
