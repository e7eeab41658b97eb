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

/// Far above 0, so that a cage is never used up like a block: it opens in place instead.
constexpr int kCageOpenLife = 10000;
constexpr int kCageHits = 3;
constexpr int kOctopusLife = 999999;
constexpr int kThickestSlime = 3;
constexpr Vec2 kOverlayPosition{45, 45};

enum Flags : int { kNoFlags = 0, kFixed = 1, kLinks = 2, kDisorder = 4 };

struct Traits {
    int flags = kNoFlags;
    int life = 0;
};

int block3Life() {
    return DungeonsManager::getInstance()->m_inSpringDungeon && !Scenery::current().isNight ? 2 : 3;
}

Traits traitsOf(int id) {
    switch (id) {
    case Ground:
        return {kFixed};
    case Diamond:
    case Key:
    case Tooth:
    case Piranha:
        return {kDisorder};
    case Block1:
    case Swamp:
        return {kFixed | kDisorder, 1};
    case Block2:
        return {kFixed | kDisorder, 2};
    case Block3:
        return {kFixed | kDisorder, block3Life()};
    case Cage:
        return {kFixed | kDisorder, kCageOpenLife + kCageHits};
    case Slime:
        return {kFixed | kLinks | kDisorder, 1};
    case Cover:
        return {kFixed | kLinks, 1};
    case Octopus:
        return {kFixed | kDisorder, kOctopusLife};
    default:
        return {colorOf(id) != 0 || id == GlowWorm ? kLinks : kNoFlags};
    }
}

/// Empty when the cell keeps the picture it has.
std::string freshFrameOf(int id, int skillType) {
    const Scenery& scenery = Scenery::current();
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
    return format("element21_%d.png", 1 + kThickestSlime - layers);
}

void playSound(const char* name) {
    GameSound::getInstance()->playEffect(format("sound/ogg/%s.ogg", name));
}

} // namespace

bool MapElement::init(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

std::string MapElement::frameNameOf(int id, int skillType, bool lit) {
    static constexpr const char* kSkillSuffixes[] = {"_c", "_b", "_w", "_h"};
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
    m_color = code;
    calcColor(false);
    setPosition(calcPos(m_x, m_y));
}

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

    const int wrap = GridCode::wrapOf(m_color);
    m_color = GridCode::kindOf(m_color);
    removeChildByTag(kOverlayTag);
    buildKind();
    if (wrap > 0)
        wrapKind(wrap);
    updateDecorations();
}

void MapElement::buildKind() {
    const Traits traits = traitsOf(m_color);
    m_isFixed = traits.flags & kFixed;
    m_canLink = traits.flags & kLinks;
    m_isDisorder = traits.flags & kDisorder;
    m_isSkill = isSkill(m_color);
    m_life = traits.life;
    if (const std::string frame = freshFrameOf(m_color, m_skillType); !frame.empty())
        setSpriteFrame(frame);

    removeCreatureNodes(m_color);
    if (m_color == Ground)
        setLocalZOrder(-m_y);
    else if (m_color == Octopus)
        buildOctopus();
    else if (m_color == GlowWorm)
        buildGlowWorm();
}

void MapElement::wrapKind(int wrap) {
    m_baseColor = m_color;
    m_isFixed = true;
    if (wrap == GridCode::UnderCover) {
        m_color = Cover;
        m_life = 1;
        m_canLink = true;
    } else {
        m_color = Slime;
        m_life = wrap == GridCode::UnderThickSlime ? 3 : wrap == GridCode::UnderMediumSlime ? 2 : 1;
        m_isDisorder = true;
    }
    Sprite* overlay = Sprite::createWithSpriteFrameName(m_color == Cover ? "element22.png" : slimeFrame(m_life));
    overlay->setPosition(kOverlayPosition);
    addChild(overlay, 0, kOverlayTag);
}

void MapElement::cutSpit() {
    if (m_color != Slime && m_color != Cover)
        return;
    m_color = m_baseColor;
    calcColor(false);
}

void MapElement::changeFrameWithBlood() {
    const Scenery& scenery = Scenery::current();
    switch (m_color) {
    case Block2:
        setSpriteFrame(scenery.block2Frames.back());
        playSound("SFX_BlockSnowDamaged");
        break;
    case Block3:
        setSpriteFrame(scenery.block3Frames[std::clamp(block3Life() - m_life, 1, 2)]);
        playSound("SFX_BlockSnowDamaged");
        break;
    case Cage: {
        const int hits = std::clamp(kCageOpenLife + kCageHits - m_life, 1, kCageHits);
        setSpriteFrame(format("element17_%d.png", 1 + hits));
        playSound(hits < kCageHits ? "SFX_BlockCageDamaged" : "SFX_BlockCageDestroyed");
        if (hits == kCageHits) {
            m_color = Ground;
            m_life = 0;
        }
        break;
    }
    case Slime:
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
    const bool needsItsChildren = m_color == Diamond || (m_color >= Swamp && m_color <= GlowWorm);
    if (!needsItsChildren) {
        removeCreatureNodes(Empty);
        removeAllChildren();
    }
    setScale(1);
    setPosition(calcPos(m_x, m_y));
    setOpacity(255);
    clearFightLists();
}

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
