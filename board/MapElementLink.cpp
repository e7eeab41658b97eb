// How a cell answers the player's finger: the touch box, the lit and grey looks, and what skills do to it meanwhile.

#include "board/MapElement.h"

#include "data/PlayerRecord.h"
#include "data/Tunables.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/core/Actions.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kJellyActionTag = 100;
constexpr float kPitchStep = 0.05f;
constexpr float kLowestPitch = 0.95f;

const RestoreOnShutdown restorePitch{MapElement::mBlockSoundPitch};

} // namespace

// The centre is converted to world space because the cell's position is relative to its parent.
// Without a parent the position is taken as it is.
bool MapElement::positionInContent(Vec2 worldPoint) const {
    const Vec2 center = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const Size box(MAPELEMENT_TOUCH_WIDTH, MAPELEMENT_TOUCH_HEIGHT);
    return Rect(center - box.center(), box).containsPoint(worldPoint);
}

void MapElement::changeGrey(bool grey) {
    setOpacity(static_cast<std::uint8_t>(grey ? UNSELECTED_OPACITY : 255));
}

// An empty frame name leaves the current picture in place, so kinds without a lit or plain frame
// can pass through here unharmed.
void MapElement::showLooseFrame(int id, bool lit) {
    if (const std::string frame = frameNameOf(id, m_skillType, lit); !frame.empty())
        setSpriteFrame(frame);
}

void MapElement::showSelected(bool selected) {
    m_isSelected = selected;
    // A cover is drawn by the kind beneath it, so the lit frame is looked up from m_baseColor.
    showLooseFrame(m_color == ElementId::Cover ? m_baseColor : m_color, selected);
    jellyShake(0);
    if (m_color == ElementId::GlowWorm)
        showGlowLinked(selected);
}

// All cells share one pitch. From 1, three selected cells raise it to 1.15, and taking one back
// with unselected gives 1.10. With the sound off neither method moves it.
void MapElement::selectedType() {
    showSelected(true);
    if (GRD_IS_SOUNDON)
        mBlockSoundPitch += kPitchStep;
}

void MapElement::unselected() {
    m_lineDir = 0;
    showSelected(false);
    if (GRD_IS_SOUNDON)
        mBlockSoundPitch = std::max(mBlockSoundPitch - kPitchStep, kLowestPitch);
}

Action* MapElement::getJellyShakeActions(float delay) {
    std::vector<Action*> steps = {DelayTime::create(delay)};
    // Three rounds swap the two scales between width and height, each round shifting both by
    // JELLY_SHAKE_SCALE_3 to calm the swing. With the closing step back to scale 1, the shake
    // lasts the delay plus seven times JELLY_SHAKE_TIME.
    for (const float calming : {0.0f, JELLY_SHAKE_SCALE_3, 2 * JELLY_SHAKE_SCALE_3}) {
        const float stretched = JELLY_SHAKE_SCALE_1 - calming;
        const float squeezed = JELLY_SHAKE_SCALE_2 + calming;
        steps.push_back(ScaleTo::create(JELLY_SHAKE_TIME, stretched, squeezed));
        steps.push_back(ScaleTo::create(JELLY_SHAKE_TIME, squeezed, stretched));
    }
    steps.push_back(ScaleTo::create(JELLY_SHAKE_TIME, 1));
    return Sequence::create(steps);
}

void MapElement::jellyShake(float delay) {
    // The tag marks a shake in progress. A second one running alongside would set the same scale
    // at the same time.
    if (getActionByTag(kJellyActionTag))
        return;
    Action* shake = getJellyShakeActions(delay);
    shake->setTag(kJellyActionTag);
    runAction(shake);
}

// The new colour goes into m_color, so the rules see it as well as the player. There is room for
// one saved kind, so cancelConvert has to run between two conversions.
void MapElement::convertColor(int color) {
    m_isConverted = true;
    m_savedColor = m_color;
    m_color = color;
    showLooseFrame(color, false);
    changeGrey(false);
}

void MapElement::cancelConvert() {
    // Without a saved colour to go back to, the cell would turn into ground.
    if (!m_isConverted)
        return;
    m_color = m_savedColor;
    m_savedColor = 0;
    m_isConverted = false;
    if (ElementId::isColor(m_color))
        showLooseFrame(m_color, false);
    changeGrey(true);
}

// The type is stored for whatever kind the cell has, but the picture changes just for row and
// column skills, keeping the lit look of a selected cell.
void MapElement::changeToNewSkillType(int type) {
    m_skillType = type;
    if (ElementId::isSkill(m_color) && (type == SkillType::Row || type == SkillType::Column))
        showLooseFrame(m_color, m_isSelected);
}

// No earlier type is remembered: Row becomes Column, and anything else becomes Row.
void MapElement::cancelChangeToNewSkillType() {
    changeToNewSkillType(m_skillType == SkillType::Row ? SkillType::Column : SkillType::Row);
}
