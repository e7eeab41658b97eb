// The drag between the maps of the stack: the parallax of the six-slot window, the masks, the automatic completion
// or spring-back, and the rest layout.
#include "menus/map/MenuScene.h"

#include "data/GlobalData.h"
#include "data/tables/MenuTables.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/media/TextureCache.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {

// The rows of m_scroll.rows in use: row 0 is the rest place of the map before the front one, row 1
// of the front map, rows 2 to 5 of those behind.
constexpr int kSlots = 6;
constexpr int kFrontZOrder = 100;
constexpr float kMaskBehind = 178.5f;
constexpr float kMaskFarRange = 76.5f;
/// The front map grows by this per unit of drag as it leaves.
constexpr float kLeavingGrowth = 1000;

// Drops the fraction and clamps before narrowing, so 178.5 becomes 178 and a value above 255 stays
// 255 instead of wrapping round to a small opacity.
std::uint8_t toOpacity(float value) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

} // namespace

void MenuScene::onTouchMoved(Touch* touch) {
    if (!GlobalData::getInstance()->map.m_mapReady) {
        showLoadingLabel();
        return;
    }
    // While the finger moves up, the previous map has to lie over the front one, so the front map
    // loses the kFrontZOrder that resetInitPos gave it. With 5 maps the orders run from 6 for
    // index 0 down to 2 for index 4.
    if (touch->getLocation().y - touch->getPreviousLocation().y > 0) {
        for (int index = 0; index < static_cast<int>(m_containers.size()); ++index)
            m_containers[static_cast<size_t>(index)]->setLocalZOrder(m_mapCount - index + 1);
    }
    const float distance = touch->getLocation().y - m_scroll.touchStart.y;
    if (checkDistanceCanMove(distance))
        updatePosition(getMaxDistance(distance));
}

void MenuScene::onTouchEnded(Touch* touch) {
    if (GlobalData::getInstance()->map.m_mapReady)
        onTouchCancelled(touch);
}

void MenuScene::onTouchCancelled(Touch* touch) {
    const float distance = touch->getLocation().y - m_scroll.touchStart.y;
    if (!checkDistanceCanMove(distance))
        return;
    if (std::fabs(distance) >= m_scroll.threshold)
        doNext(distance);
    else
        doCancel(distance);
}

// A negative distance asks for the next map, a positive one for the previous. Zero counts with the
// positive side, so it passes on every map but the first.
bool MenuScene::checkDistanceCanMove(float distance) const {
    return distance < 0 ? m_currentMapIndex < m_mapCount - 1 : m_currentMapIndex > 0;
}

float MenuScene::getMaxDistance(float distance) const {
    return std::clamp(distance, -m_scroll.maxDistance, m_scroll.maxDistance);
}

// Keeps the raw distance, not the clamped one: a drag already at or past maxDistance makes the
// first tick switch maps, while a shorter one is carried on from where the finger left it.
void MenuScene::doNext(float distance) {
    m_scroll.touchEnabled = false;
    m_scroll.offset = distance;
    m_scroll.currentSpeed = m_scroll.moveSpeed;
    schedule(&MenuScene::autoMoveNextCallBack, m_scroll.tickInterval);
}

void MenuScene::doCancel(float distance) {
    m_scroll.touchEnabled = false;
    m_scroll.offset = distance;
    m_scroll.currentSpeed = m_scroll.moveSpeed;
    schedule(&MenuScene::autoMoveCancelCallBack, m_scroll.tickInterval);
}

ui::Widget* MenuScene::getMask(int mapIndex) const {
    Node* chunk = getChunk(mapIndex);
    return chunk ? dynamic_cast<ui::Widget*>(chunk->getChildByName("Image_mask")) : nullptr;
}

void MenuScene::setMaskOpacity(int mapIndex, float opacity) {
    if (ui::Widget* mask = getMask(mapIndex))
        mask->setOpacity(toOpacity(opacity));
}

// Both ends of each fade match the values resetInitPos sets. At distance -range / 2 the mask of
// the map behind has gone from 178.5 to 89.25 and the next one from 255 to 216.75. Towards the
// previous map, the front map's mask rises from 0 to 178.5 instead.
void MenuScene::changeMapOpacity(float distance) {
    const float range = m_scroll.maxDistance;
    if (distance > 0) {
        setMaskOpacity(m_currentMapIndex, distance * kMaskBehind / range);
        setMaskOpacity(m_currentMapIndex + 1, distance * kMaskFarRange / range + kMaskBehind);
    } else if (distance < 0) {
        setMaskOpacity(m_currentMapIndex + 1, (distance + range) * kMaskBehind / range);
        setMaskOpacity(m_currentMapIndex + 2, (range + distance) * kMaskFarRange / range + kMaskBehind);
    }
}

// Computes each slot from its rest row and the whole drag distance, not from its last pose, so
// steps do not add up rounding errors. A distance of 0 changes nothing.
void MenuScene::updatePosition(float distance) {
    int direction = 0;
    if (distance < 0) {
        if (m_currentMapIndex >= m_mapCount - 1)
            return;
        direction = -1;
    } else if (distance == 0) {
        return;
    } else {
        if (m_currentMapIndex <= 0)
            return;
        direction = 1;
    }
    changeMapOpacity(distance);
    const float ratio = distance / m_scroll.maxDistance;
    const float amount = std::fabs(ratio);
    const int layerCount = static_cast<int>(m_layers.size());
    const auto& rows = m_scroll.rows;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int layer = m_currentMapIndex - 1 + slot;
        if (layer < 0 || layer > layerCount - 3 || !m_layers[static_cast<size_t>(layer)])
            continue;
        const Dest* towards = nullptr;
        const Dest* from = nullptr;
        if (direction == 1) {
            // Towards the previous map a slot heads for the row after its own: the front map goes
            // from row 1 to row 2 while the map before it comes from row 0 into row 1.
            const int row = std::min(slot + 1, kSlots - 1);
            towards = &rows[static_cast<size_t>(row)];
            from = &rows[static_cast<size_t>(row - 1)];
        } else {
            // Towards the next map a slot heads for the row before its own. Slot 0 has none, so
            // the map before the front one keeps its pose.
            if (slot == 0)
                continue;
            towards = &rows[static_cast<size_t>(slot - 1)];
            from = &rows[static_cast<size_t>(slot)];
        }
        // The signed ratio gives the direction of the vertical move, so the gap between the rows
        // enters without a sign: from y 100 with a row at 300, a ratio of -0.25 gives 50. The
        // scales use the unsigned amount because their difference carries its own sign.
        float y = from->pos.y + ratio * std::fabs(towards->pos.y - from->pos.y);
        const float scaleX = from->scale.x + amount * (towards->scale.x - from->scale.x);
        const float scaleY = from->scale.y + amount * (towards->scale.y - from->scale.y);
        if (slot == 1) {
            // The front map follows the finger on top of its interpolation, and its sky decoration with it.
            if (distance < 0)
                y += distance;
            updateMapCloudPos(y - rows[1].pos.y);
        }
        Node* node = m_layers[static_cast<size_t>(layer)];
        node->setPositionY(y);
        node->setScale(scaleX, scaleY);
    }
    // Has to follow the loop, which would overwrite it. A drag of -200 adds 0.2 to both scales.
    if (distance < 0 && m_currentMapIndex < layerCount) {
        Node* front = m_layers[static_cast<size_t>(m_currentMapIndex)];
        front->setScale(front->getScaleX() - distance / kLeavingGrowth, front->getScaleY() - distance / kLeavingGrowth);
    }
}

// Moves offset to one end of the range, and the tick after that switches the map. With maxDistance
// 300 and speed 40, an offset of 280 is clamped to 300 and drawn, and the next tick switches. The
// two progress flags keep completion and spring-back apart: whichever ticks first makes the other
// unschedule itself.
void MenuScene::autoMoveNextCallBack(float) {
    if (m_scroll.cancelInProgress) {
        unschedule(&MenuScene::autoMoveNextCallBack);
        return;
    }
    m_scroll.nextInProgress = true;
    float& offset = m_scroll.offset;
    if (-m_scroll.maxDistance < offset && offset < m_scroll.maxDistance) {
        offset = getMaxDistance(offset < 0 ? offset - m_scroll.currentSpeed : offset + m_scroll.currentSpeed);
        updatePosition(offset);
        return;
    }
    const int old = m_currentMapIndex;
    if (offset < 0 && m_currentMapIndex < m_mapCount - 1) {
        ++m_currentMapIndex;
        updateBG(old);
    } else if (offset > 0 && m_currentMapIndex > 0) {
        --m_currentMapIndex;
        updateBG(old);
    }
    resetInitPos();
    keepNearMapsDecoded(m_currentMapIndex);
    std::string masks;
    for (int index = 0; index < m_mapCount; ++index) {
        const ui::Widget* mask = getMask(index);
        masks += " " + std::to_string(mask ? mask->getOpacity() : -1);
    }
    logDebug("Map", "map index " + std::to_string(m_currentMapIndex) + " in front; masks" + masks);
    unschedule(&MenuScene::autoMoveNextCallBack);
    m_scroll.nextInProgress = false;
    m_scroll.touchEnabled = true;
}

void MenuScene::autoMoveCancelCallBack(float) {
    if (m_scroll.nextInProgress) {
        unschedule(&MenuScene::autoMoveCancelCallBack);
        return;
    }
    m_scroll.cancelInProgress = true;
    float& offset = m_scroll.offset;
    // Comes one tick after offset has reached 0. updatePosition ignores a distance of 0, so
    // resetInitPos has to set the exact rest pose.
    if (offset == 0) {
        resetInitPos();
        unschedule(&MenuScene::autoMoveCancelCallBack);
        m_scroll.cancelInProgress = false;
        m_scroll.touchEnabled = true;
        return;
    }
    if (offset < 0)
        offset = offset + m_scroll.currentSpeed < 0 ? offset + m_scroll.currentSpeed : 0;
    else
        offset = offset - m_scroll.currentSpeed > 0 ? offset - m_scroll.currentSpeed : 0;
    offset = getMaxDistance(offset);
    updatePosition(offset);
}

// With map 4 in front, built maps 3 to 6 are read ahead, and the others release their pixels if
// they are cached and not marked as copied. Without a front map the window test fails for every
// index, so nothing is read ahead.
void MenuScene::keepNearMapsDecoded(std::optional<int> front) const {
    // A drag shows the map before the front one or the two behind it, and the stack's rest only once one of those
    // is in front.
    constexpr int kNearBefore = 1;
    constexpr int kNearBehind = 2;
    TextureCache* textures = TextureCache::getInstance();
    for (const int index : m_built) {
        const std::string picture = engine::format(Map_Pic_Name[0], mapIdOfIndex(index));
        if (front && index >= *front - kNearBefore && index <= *front + kNearBehind) {
            textures->readAhead(picture);
        } else if (Texture2D* texture = textures->getTextureForKey(picture); texture && !texture->isCopied()) {
            texture->releasePixels();
        }
    }
}

void MenuScene::letGoOfMapPictures() const {
    keepNearMapsDecoded(std::nullopt);
}

void MenuScene::readAheadMapPictures() const {
    keepNearMapsDecoded(highestLevelMapIndex());
}

// Lays the stack out around m_currentMapIndex, which must already hold the new value. Every layer
// is hidden first and only those given a row are shown again, so at most six stay visible.
void MenuScene::resetInitPos() {
    const int current = m_currentMapIndex;
    for (Node* layer : m_layers)
        layer->setVisible(false);
    for (int index = 0; index < static_cast<int>(m_containers.size()); ++index)
        m_containers[static_cast<size_t>(index)]->setLocalZOrder(m_mapCount - index + 1);
    if (Node* front = getContainer(current))
        front->setLocalZOrder(kFrontZOrder);
    for (int index = 0; index <= current; ++index)
        setMaskOpacity(index, 0);
    setMaskOpacity(current + 1, kMaskBehind);
    setMaskOpacity(current + 2, 255);
    // The first map has none before it, so row 0 stays empty and layer 0 takes row 1. With map 3
    // in front, layers 2 to 7 take rows 0 to 5.
    int row = current == 0 ? 1 : 0;
    for (int layer = std::max(current - 1, 0); layer < static_cast<int>(m_layers.size()) && row < kSlots;
         ++layer, ++row) {
        Node* node = m_layers[static_cast<size_t>(layer)];
        const Dest& dest = m_scroll.rows[static_cast<size_t>(row)];
        node->setPositionY(dest.pos.y);
        node->setScale(dest.scale.x, dest.scale.y);
        node->setVisible(true);
    }
    updateMapCloudPos(0);
    showOneMapLevel();
}
