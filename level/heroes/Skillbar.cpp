/*
 * Keeps one hero's energy and a previewed value, and turns each into the angle of a dark radial
 * shade over the skill picture. Changes to either value are followed by a redraw of its shade, and
 * 0 <= energy <= maximum holds throughout.
 */
#include "level/heroes/Skillbar.h"

#include "board/BoardCodes.h"
#include "data/tables/HeroTables.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

#include <algorithm>

using namespace engine;

bool Skillbar::init(int colour, int skillType, int maximum) {
    if (!ElementId::isColor(colour) || !SkillType::isValid(skillType)) {
        logWarningf("Skillbar", "no bar for colour %d and skill type %d", colour, skillType);
        return false;
    }
    const int skillElement = colour - ElementId::Purple + ElementId::PurpleSkill;
    // Comes before the rest because the light and both shades are centred by the size of this
    // picture.
    setSpriteFrame(format(Skill_Pic_Name[skillType], skillElement));
    const Vec2 middle = getContentSize().center();

    m_light = Sprite::createWithSpriteFrameName(format("skilllight_%d.png", colour));
    m_light->setPosition(middle);
    addChild(m_light, -1);

    m_maximum = std::max(maximum, 0);
    m_preview = m_energy = 0;
    m_energyShade = addShade(kEnergyShadeOpacity);
    m_previewShade = addShade(kPreviewShadeOpacity);
    showEnergy();
    showPreview();
    setScale(kScale);
    return true;
}

ProgressTimer* Skillbar::addShade(std::uint8_t opacity) {
    ProgressTimer* shade = ProgressTimer::create(this);
    shade->setType(ProgressTimer::Type::Radial);
    shade->setPosition(getContentSize().center());
    shade->setColor(colors::Black);
    shade->setOpacity(opacity);
    addChild(shade);
    return shade;
}

// With a maximum of 20 and a value of 5 the shade covers 75 percent; at 20 it covers nothing.
float Skillbar::missingPercentage(int value) const {
    if (m_maximum <= 0)
        return 0;
    return static_cast<float>(m_maximum - value) * 100.0f / static_cast<float>(m_maximum);
}

void Skillbar::addOne() {
    m_energy = std::min(m_energy + 1, m_maximum);
    showEnergy();
}

void Skillbar::resetEnergy() {
    m_preview = m_energy = 0;
    showEnergy();
    showPreview();
}

void Skillbar::noticeSome(int count) {
    // Counts from the gathered energy: 8 of 10 with a link of 5 previews 10, not 13. The energy
    // itself is untouched, so `cancelAll` can go back to it.
    m_preview = std::clamp(m_energy + count, m_energy, m_maximum);
    showPreview();
}

void Skillbar::cancelAll() {
    m_preview = std::min(m_energy, m_maximum);
    showPreview();
}
