// The level nodes: their looks by the player's progress, the highlight of the current level, the pop of a newly
// reached one, the marks of gated levels, and a tap that leads into a level.
#include "menus/map/MenuScene.h"

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widgets.h"
#include "features/boss_rush/BossActivityManager.h"
#include "features/guide/NewPlayerGuiderManager.h"
#include "features/map/MenuSceneManager.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "menus/level_info/UnlockLevelView.h"
#include "menus/map/MapNames.h"

using namespace engine;

namespace {

// Dresses the level nodes of the built chunks by comparing each level with the highest one
// reached: below it is passed, equal is current, above is locked. `showCurrentLevel` and
// `showOneMapLevel` both walk `m_built` through `forEachLevelNode`, so a chunk has to be built
// before its nodes can change. They store the level number as the tag of each reached node. A tap
// copies that tag into `GD_CURRENTLEVEL_ID`, which picks the screen to open and later tells
// `unlockLevelButton` whose mark to remove.
constexpr const char* kLastShowLevel = "LastShowLevel";
constexpr int kPreLevelFeature = 3;
constexpr float kWideNode = 69;
constexpr float kBossHighlightDrop = 15;
constexpr int kArrivalParticleZOrder = 100000;

int highestLevel() {
    return toReal(GRD_MAXLEVEL_ID);
}

// The last level of each map is its boss: 10, 20, 30 and so on.
bool isBoss(int level) {
    return level % MenuScene::kLevelsPerMap == 0;
}

/// Map pictures are frames of the map's sheet; without the sheet the picture files of the same name stand in.
ui::TextureSource sourceOf(const std::string& picture) {
    return SpriteFrameCache::getInstance()->hasSpriteFrame(picture) ? ui::TextureSource::Frame
                                                                    : ui::TextureSource::File;
}

void setTexture(ui::Button* node, const std::string& picture) {
    node->loadTextureNormal(picture, sourceOf(picture));
}

// Null when the child is missing or is no `TextBMFont`, so callers test it.
ui::TextBMFont* numberOf(ui::Button* node) {
    return dynamic_cast<ui::TextBMFont*>(node->getChildByName("BitmapFontLabel_level"));
}

void setLockShown(ui::Button* node, bool shown) {
    if (Node* lock = node->getChildByName("Image_lock"))
        lock->setVisible(shown);
}

/// Shown, then hidden again on a boss node, whose picture carries no number.
void setNumber(ui::Button* node, int level, bool shown, const char* font) {
    ui::TextBMFont* number = numberOf(node);
    if (!number)
        return;
    number->setFntFile(font);
    number->setVisible(shown && !isBoss(level));
}

} // namespace

// Map id 3 covers levels 21 to 30. A level whose node is missing or is no button is still visited,
// with a null node, because its path has to be set all the same; each visitor must test the
// pointer before using it.
template <class Visit>
void MenuScene::forEachLevelNode(int mapIndex, Visit visit) const {
    Node* chunk = getChunk(mapIndex);
    if (!chunk)
        return;
    const int mapId = mapIdOfIndex(mapIndex);
    for (int level = kLevelsPerMap * (mapId - 1) + 1; level <= kLevelsPerMap * mapId; ++level)
        visit(level, dynamic_cast<ui::Button*>(chunk->getChildByName(map_names::levelNode(level))), chunk);
}

// Searches the built chunks in turn, since the level is part of the child's name. Null until the
// chunk with that level is built.
ui::Button* MenuScene::getLevelNode(int level) const {
    for (const int index : m_built) {
        Node* chunk = getChunk(index);
        if (auto* node =
                chunk ? dynamic_cast<ui::Button*>(chunk->getChildByName(map_names::levelNode(level))) : nullptr)
            return node;
    }
    return nullptr;
}

void MenuScene::setPathShown(int mapIndex, int level, bool line, bool dots) {
    Node* chunk = getChunk(mapIndex);
    if (!chunk)
        return;
    if (Node* path = chunk->getChildByName(map_names::pathLine(level)))
        path->setVisible(line);
    // Dots are looked up by name from 1 to 9, and numbers that a path lacks are passed over.
    for (int dot = 1; dot <= 9; ++dot) {
        if (Node* node = chunk->getChildByName(map_names::pathDot(level, dot)))
            node->setVisible(dots);
    }
}

// Expects a level no higher than `highest`: whatever is not below it gets the current look. Leaves
// the lock picture alone, so callers hide that themselves.
void MenuScene::lookPassedOrCurrent(ui::Button* node, int level, int highest) {
    // Ordinary nodes come in two sizes; a width above 69 takes the point_1 pictures and the rest
    // point_2.
    const bool wide = node->getContentSize().width > kWideNode;
    if (level < highest) {
        setTexture(node, isBoss(level) ? "MapResource/boss_checkpoint_gray.png"
                         : wide        ? "MapResource/point_1_huang.png"
                                       : "MapResource/point_2_huang.png");
        setNumber(node, level, true, map_names::kPassedFont);
        return;
    }
    // The highest level stays current even after it is passed, so a boss there turns from red to
    // gray only once `MAX_LEVEL_NUM` is passed.
    const bool allPassed = GlobalData::getInstance()->isPassedLevel(MAX_LEVEL_NUM);
    setTexture(node, isBoss(level)
                         ? (allPassed ? "MapResource/boss_checkpoint_gray.png" : "MapResource/boss_checkpoint_red.png")
                     : wide ? "MapResource/point_1_lv.png"
                            : "MapResource/point_2_lv.png");
    setNumber(node, level, true, map_names::kCurrentFont);
}

void MenuScene::lookLocked(ui::Button* node, int level) {
    const bool wide = node->getContentSize().width > kWideNode;
    setTexture(node, isBoss(level) ? "MapResource/boss_checkpoint_lock.png"
                     : wide        ? "MapResource/point_1.png"
                                   : "MapResource/point_2.png");
    setLockShown(node, true);
    setNumber(node, level, false, map_names::kPassedFont);
}

void MenuScene::addArrivalPop(ui::Button* node) {
    // Two bounces over 0.4 seconds; the last step returns to scale 1, so the node is not left
    // enlarged.
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.3f), ScaleTo::create(0.1f, 1.0f),
                                     ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f)));
    ParticleSystem* sparks = ParticleSystem::create(map_names::kArrivalParticle);
    sparks->setAutoRemoveOnFinish(true);
    sparks->setAnchorPoint({0.5f, 0.5f});
    // The sparks become a sibling of the node, so they use its position unchanged and do not grow
    // with its bounce.
    sparks->setPosition(node->getPosition());
    sparks->setScale(1.2f);
    if (Node* parent = node->getParent())
        parent->addChild(sparks, kArrivalParticleZOrder);
}

int MenuScene::highestLevelMapIndex() const {
    // The inner `max` keeps the upper bound at 0 when there are no maps, as `std::clamp` needs
    // bounds in order. With 8 maps, an index of 8 becomes 7.
    return std::clamp(MenuSceneManager::getInstance()->getMapIndexByLevel(0, true), 0, std::max(m_mapCount - 1, 0));
}

// Moves the map to the highest level, then dresses each built chunk. With 23 as the highest, 21
// and 22 look passed, 23 current and 24 to 30 locked. It can run again on the same nodes: the
// arrival pop and the lock mark each have a guard against repeating.
void MenuScene::showCurrentLevel() {
    const int highest = highestLevel();
    m_currentMapIndex = highestLevelMapIndex();
    resetInitPos();
    GlobalData* data = GlobalData::getInstance();
    for (const int index : m_built) {
        forEachLevelNode(index, [&](int level, ui::Button* node, Node*) {
            // Levels ahead show their dots without the line, and get neither a tag nor a touch
            // listener here.
            if (level > highest) {
                setPathShown(index, level, false, true);
                if (node)
                    lookLocked(node, level);
                return;
            }
            setPathShown(index, level, true, true);
            if (!node)
                return;
            lookPassedOrCurrent(node, level, highest);
            // The stored level differs from the highest just once per newly reached level. It is
            // stored only when the node exists, so the pop waits for a call that finds the chunk
            // built.
            if (level == highest && KeyValueStore::getInstance()->getIntegerForKey(kLastShowLevel, 0) != highest) {
                addArrivalPop(node);
                storeInt(kLastShowLevel, highest);
            }
            // The mark belongs to reached levels that are still gated, unlike the Image_lock
            // child, which shows that a level is not reached. The tag test prevents a second mark.
            if (data->isLockLevel(level) && !node->getChildByTag(kLockMarkTag)) {
                Sprite* mark = createMapSprite(map_names::kLockMark);
                mark->setPosition(node->getCustomSize().center());
                node->addChild(mark, {}, kLockMarkTag);
            }
            // `touchEvent` learns the level from this tag alone, so it must be set on every node
            // that gets the listener.
            node->setTag(level);
            node->addTouchEventListener(
                [this](ui::Widget* sender, ui::Widget::TouchEventType type) { touchEvent(sender, type); });
            setLockShown(node, false);
        });
    }
}

// Refreshes the looks without moving the map, in two passes split at `last`, the map of the
// highest level. Maps up to it are dressed in full and their nodes made visible; later maps only
// show dots and hide their numbers, while their nodes keep the visibility they had.
void MenuScene::showOneMapLevel() {
    const int highest = highestLevel();
    const int last = MenuSceneManager::getInstance()->getMapIndexByLevel(highest, false);
    for (const int index : m_built) {
        if (index > last)
            continue;
        forEachLevelNode(index, [&](int level, ui::Button* node, Node*) {
            if (level > highest) {
                setPathShown(index, level, false, true);
                if (node) {
                    lookLocked(node, level);
                    node->setVisible(true);
                }
                return;
            }
            setPathShown(index, level, true, true);
            if (!node)
                return;
            // Removed from every reached node, because the level that was current before still
            // carries its highlight once the highest level moves on.
            if (node->getChildByTag(kHighlightTag))
                node->removeChildByTag(kHighlightTag);
            lookPassedOrCurrent(node, level, highest);
            if (level == highest) {
                Armature* highlight = Armature::create("Selected");
                highlight->play("Selected");
                // Centred on the node, but 15 units lower on a boss: a centre height of 60 becomes
                // 45.
                Vec2 centre = node->getContentSize().center();
                if (isBoss(level))
                    centre.y -= kBossHighlightDrop;
                highlight->setPosition(centre);
                node->addChild(highlight, -1, kHighlightTag);
            }
            node->setVisible(true);
            node->setTag(level);
            node->addTouchEventListener(
                [this](ui::Widget* sender, ui::Widget::TouchEventType type) { touchEvent(sender, type); });
            setLockShown(node, false);
        });
    }
    for (const int index : m_built) {
        if (index <= last)
            continue;
        forEachLevelNode(index, [&](int level, ui::Button* node, Node*) {
            setPathShown(index, level, false, true);
            if (ui::TextBMFont* number = node ? numberOf(node) : nullptr)
                number->setVisible(false);
        });
    }
    // When the front map lies past the last reached one, its hidden nodes are shown from the first
    // level up to the first that is already visible. If 34 is visible among 31 to 40, then 31, 32
    // and 33 appear and 35 to 40 stay as they are; if none is visible, all appear.
    if (m_currentMapIndex > last && getChunk(m_currentMapIndex)) {
        bool reachedVisible = false;
        forEachLevelNode(m_currentMapIndex, [&](int, ui::Button* node, Node*) {
            // The visitor cannot end the walk, so this flag turns the remaining calls into no-ops.
            if (!node || reachedVisible)
                return;
            if (node->isVisible())
                reachedVisible = true;
            else
                node->setVisible(true);
        });
    }
}

void MenuScene::touchEvent(ui::Widget* sender, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::Ended || !sender)
        return;
    BossActivityManager::getInstance()->m_inBossRush = false;
    // Set before any screen opens, since none of the calls below is given the level.
    GD_CURRENTLEVEL_ID = sender->getTag();
    Scene* scene = Director::getInstance()->getRunningScene();
    // Hands out the shared popup, first adding it hidden to the running scene if it has no parent.
    // It may be null, so each use tests it.
    const auto preLevelPopup = [scene]() -> LevelInfoViewLayer* {
        LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
        if (popup && !popup->getParent() && scene) {
            popup->setVisible(false);
            scene->addChild(popup, LevelInfoViewLayer::kZOrder);
        }
        return popup;
    };
    const int level = GD_CURRENTLEVEL_ID;
    // This test precedes the gate, so `isLockLevel` is consulted only once the pre-level feature
    // is open for the level.
    if (!NewPlayerGuiderManager::getInstance()->isSystemLevelEnough(kPreLevelFeature, level)) {
        // Before the pre-level screen opens, a tap starts the level at once.
        engine::log("level %d: start requested", level);
        if (LevelInfoViewLayer* popup = preLevelPopup())
            popup->starGame();
    } else if (GlobalData::getInstance()->isLockLevel(level)) {
        engine::log("level %d: unlock popup requested", level);
        if (UnlockLevelView* unlock = UnlockLevelView::getInstance())
            unlock->show();
    } else {
        engine::log("level %d: pre-level popup requested", level);
        if (LevelInfoViewLayer* popup = preLevelPopup())
            popup->popVisibleToSceneTop();
    }
}

// Takes away only the picture, for the level last written to `GD_CURRENTLEVEL_ID`. Tag and
// listener stay, and the next tap asks `isLockLevel` afresh, so the gate itself has to be opened
// elsewhere.
void MenuScene::unlockLevelButton(Ref*) {
    for (const int index : m_built) {
        Node* chunk = getChunk(index);
        Node* node = chunk ? chunk->getChildByName(map_names::levelNode(GD_CURRENTLEVEL_ID)) : nullptr;
        if (node && node->getChildByTag(kLockMarkTag))
            node->removeChildByTag(kLockMarkTag);
    }
}
