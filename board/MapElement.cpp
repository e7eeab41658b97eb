// A cell's kind: its flags, life and picture, and how damage changes them.

#include "board/MapElement.h"

#include "board/Scenery.h"
#include "engine/base/Strings.h"
#include "features/dungeons/DungeonsManager.h"
#include "services/GameSound.h"

#include <algorithm>

using namespace engine;
using namespace ElementId;

namespace {

constexpr int kThickestSlime = 3;
constexpr Vec2 kOverlayPosition{45, 45};

/// Empty when the cell keeps the picture it has.
std::string freshFrameOf(const Scenery& scenery, int id, int skillType) {
    // The octopus and the glow worm get a base picture here, and buildKind then adds the rest.
    switch (id) {
    case Empty:
        return MapElement::kEmptyFrame;
    case Ground:
        return scenery.randomGrassFrame();
    case Block1:
        return scenery.block1Frame;
    case Block2:
        return scenery.block2Frames.front();
    case Block3:
        return scenery.block3Frames.front();
    case Cage:
        return "element17_1.png";
    case Tooth:
        return "element18.png";
    case Piranha:
        return "element19_1.png";
    case Swamp:
        return scenery.swampFrame;
    case Octopus:
    case GlowWorm:
        return "element0.png";
    default:
        return MapElement::frameNameOf(id, skillType, false);
    }
}

std::string slimeFrame(int layers) {
    // The number rises as the slime thins: 3 layers give picture 1, and 1 layer gives picture 3.
    return format("element21_%d.png", 1 + kThickestSlime - layers);
}

void playSound(const char* name) {
    GameSound::getInstance()->playEffect(format("sound/ogg/%s.ogg", name));
}

} // namespace

// Both the starting life and the damage picture are worked out from this value, so they agree only
// while it stays the same for the level.
int MapElement::block3Life() const {
    return DungeonsManager::getInstance()->m_inSpringDungeon && !m_scenery->isNight ? 2 : CellState::kBlock3Life;
}

bool MapElement::init(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

std::string MapElement::frameNameOf(int id, int skillType, bool lit) {
    static constexpr const char* kSkillSuffixes[] = {"_c", "_b", "_w", "_h"};
    // The type check also guards the suffix lookup, which counts from 1. An empty result tells
    // buildKind to keep the current picture.
    if (!isLoose(id) || (isSkill(id) && !SkillType::isValid(skillType)))
        return {};
    return format("element%d%s%s.png", id, lit ? "l" : "", isSkill(id) ? kSkillSuffixes[skillType - 1] : "");
}

void MapElement::spawnAt(int column, int row) {
    m_x = column;
    m_y = row;
    m_isSelected = m_isDisappeared = false;
}

void MapElement::setLocation(int code) {
    if (code == Empty)
        setVisible(false);
    // The position comes from m_x and m_y, so spawnAt has to run first.
    m_color = code;
    calcColor(false);
    setPosition(calcPos(m_x, m_y));
}

// Leaves the id, skill type, spawner and glow colours alone; callers that want those gone clear
// them themselves.
void MapElement::clearKind() {
    m_tutorialStart = m_isSelected = m_isDisappeared = m_isSkill = m_isFixed = m_canLink = m_isDisorder = false;
    m_isLastExplode = m_isConverted = m_inChain = false;
    m_life = m_savedColor = m_baseColor = 0;
}

void MapElement::setEmptyElement() {
    m_color = Empty;
    m_skillType = SkillType::None;
    clearKind();
    forgetSpawner();
    m_glowColor = m_glowShownColor = 0;
    removeCreatureNodes(Empty);
}

void MapElement::calcColor(bool resetAll) {
    clearKind();
    m_explodeDelay = m_explodeOrigin = 0;
    if (resetAll) {
        forgetSpawner();
        m_boxOpened = m_isJustBorn = m_fromBombProp = false;
    }

    // On entry m_color holds a full grid code, wrapping included. The state must be read from it
    // before the next lines reduce it to the kind inside.
    const CellState state = CellState::ofCode(m_color, block3Life());
    const bool wrapped = GridCode::wrapOf(m_color) > 0;
    m_color = GridCode::kindOf(m_color);
    removeChildByTag(kOverlayTag);
    // Runs while m_color is still the inner kind, so a covered element gets its own picture.
    // takeState then changes the id to that of the wrapping and lays the overlay on top.
    buildKind();
    takeState(state, wrapped);
    updateDecorations();
}

CellState MapElement::state() const {
    CellState state;
    state.id = m_color;
    state.baseColor = m_baseColor;
    state.skillType = m_skillType;
    state.life = m_life;
    state.isSkill = m_isSkill;
    state.isFixed = m_isFixed;
    state.canLink = m_canLink;
    state.isDisorder = m_isDisorder;
    return state;
}

void MapElement::buildKind() {
    if (const std::string frame = freshFrameOf(*m_scenery, m_color, m_skillType); !frame.empty())
        setSpriteFrame(frame);

    removeCreatureNodes(m_color);
    if (m_color == Ground)
        setLocalZOrder(-m_y);
    else if (m_color == Octopus)
        buildOctopus();
    else if (m_color == GlowWorm)
        buildGlowWorm();
}

void MapElement::takeState(const CellState& state, bool wrapped) {
    m_color = state.id;
    m_isFixed = state.isFixed;
    m_canLink = state.canLink;
    m_isDisorder = state.isDisorder;
    m_isSkill = state.isSkill;
    m_life = state.life;
    // A bare glow worm has its colour already.
    if (wrapped) {
        m_baseColor = state.baseColor;
        addWrapOverlay();
    }
}

void MapElement::addWrapOverlay() {
    // The slime picture depends on m_life, so the life must be set before this.
    Sprite* overlay = Sprite::createWithSpriteFrameName(m_color == Cover ? "element22.png" : slimeFrame(m_life));
    overlay->setPosition(kOverlayPosition);
    addChild(overlay, 0, kOverlayTag);
}

void MapElement::cutSpit() {
    if (m_color != Slime && m_color != Cover)
        return;
    // The base colour has to be copied first, since calcColor clears it. A cover with base 3
    // becomes a plain 3, and calcColor also removes the overlay.
    m_color = m_baseColor;
    calcColor(false);
}

void MapElement::changeFrameWithBlood() {
    const Scenery& scenery = *m_scenery;
    switch (m_color) {
    case Block2:
        setSpriteFrame(scenery.block2Frames.back());
        playSound("SFX_BlockSnowDamaged");
        break;
    case Block3:
        // Entry 0 is the unharmed picture, so damage starts at 1. With a starting life of 2, the
        // first hit leaves 1 and shows entry 1.
        setSpriteFrame(scenery.block3Frames[std::clamp(block3Life() - m_life, 1, 2)]);
        playSound("SFX_BlockSnowDamaged");
        break;
    case Cage: {
        // Counts the hits taken so far: the first gives 1 and picture 2. The last one brings the
        // life down to kCageOpenLife.
        const int hits = std::clamp(CellState::kCageOpenLife + CellState::kCageHits - m_life, 1, CellState::kCageHits);
        setSpriteFrame(format("element17_%d.png", 1 + hits));
        playSound(hits < CellState::kCageHits ? "SFX_BlockCageDamaged" : "SFX_BlockCageDestroyed");
        if (hits == CellState::kCageHits) {
            // Only the id and life change; the open cage stays in view because buildKind does not
            // run.
            m_color = Ground;
            m_life = 0;
        }
        break;
    }
    case Slime:
        // The overlay carries the slime's picture, so the element underneath keeps its own.
        if (auto* overlay = dynamic_cast<Sprite*>(getChildByTag(kOverlayTag)))
            overlay->setSpriteFrame(slimeFrame(m_life == 2 ? 2 : 1));
        playSound("SFX_SlimeOnBlockDamaged");
        break;
    case Octopus:
        nearByChainStun();
        break;
    default:
        break;
    }
}

void MapElement::disappear() {
    setVisible(false);
    m_isDisappeared = true;
}

void MapElement::resetAfterFight() {
    // These kinds are partly drawn by child nodes, which would be lost below. The test is an id
    // range, so a new id placed inside it is spared as well.
    const bool needsItsChildren = m_color == Diamond || (m_color >= Swamp && m_color <= GlowWorm);
    if (!needsItsChildren) {
        removeCreatureNodes(Empty);
        removeAllChildren();
    }
    // Undoes what a fight may have done to scale, place and opacity; visibility is not restored
    // here.
    setScale(1);
    setPosition(calcPos(m_x, m_y));
    setOpacity(255);
    clearFightLists();
}

// Leaves m_tipsNeighbours alone, so the hints outlast the reset after a fight; CleanAllArray drops
// them too.
void MapElement::clearFightLists() {
    for (CellList* list : {&m_getItems, &m_skillArea, &m_hitDisorders, &m_convertedNodes, &m_chainSkills})
        list->clear();
    m_hitBranches.clear();
    m_skillBranches.clear();
}

void MapElement::CleanAllArray() {
    clearFightLists();
    m_tipsNeighbours.clear();
}
