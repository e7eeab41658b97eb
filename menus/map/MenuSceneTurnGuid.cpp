// The celebration the map plays once when the player first comes back to it with a new area open: a mouse, a rocket,
// a dark flash, a runner, and the area picker that takes the player to the new area by itself.
#include "menus/map/MenuScene.h"

#include "data/PlainStore.h"
#include "data/PlayerRecord.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/map/MenuSceneTurnView.h"

#include <string>

using namespace engine;

namespace {

constexpr int kArea1Opened = 61;
constexpr int kArea2Opened = 101;
constexpr int kTopZOrder = 210'000'000;
constexpr int kFlashZOrder = 300'000;

std::string celebratedKey(int level) {
    return "MenuTurnGuid_" + std::to_string(level);
}

/// A registered animation playing its own movement, removed after `seconds` when that is above 0.
Armature* playOnce(const std::string& name, Vec2 anchor, Vec2 position, float seconds) {
    ArmatureDataManager::getInstance()->addArmatureFileInfo(name + ".ExportJson");
    Armature* figure = Armature::create(name);
    figure->play(name);
    figure->setAnchorPoint(anchor);
    figure->setPosition(position);
    if (seconds > 0)
        figure->runAction(Sequence::create(DelayTime::create(seconds), RemoveSelf::create()));
    return figure;
}

} // namespace

void MenuScene::startMenuTurnGuid() {
    const int highest = toReal(GRD_MAXLEVEL_ID);
    Scene* scene = Director::getInstance()->getRunningScene();
    if ((highest != kArea1Opened && highest != kArea2Opened) ||
        KeyValueStore::getInstance()->getBoolForKey(celebratedKey(highest)) || !scene)
        return;
    if (MenuSceneTurnView* picker = MenuSceneTurnView::create()) {
        scene->addChild(picker, MenuSceneTurnView::kZOrder, MenuSceneTurnView::kTag);
        picker->startTurnGuid();
    }
    MainViewLayer::getInstance()->setVisible(false);

    const Size visible = Director::getInstance()->getVisibleSize();
    scene->addChild(playOnce("zorvel_mouse_1", {1, 0}, {visible.width + 450, -300}, 2.5f), kTopZOrder);

    // The rocket and the flash belong to this map: an early switch takes them away with it.
    runAction(
        Sequence::create(DelayTime::create(2.5f), CallFunc::create([this] {
                             Armature* rocket = playOnce("mouse_rocket", {0.5f, 0.5f}, {500, 500}, 0);
                             rocket->setScale(0.6f);
                             rocket->runAction(Sequence::create(MoveBy::create(4, {0, 1100}), RemoveSelf::create()));
                             ParticleSystem* smoke = ParticleSystem::create("particle/huojiaYAN_1.plist");
                             smoke->setPosition(0, -130);
                             rocket->addChild(smoke);
                             m_rootNode->addChild(rocket);
                         }),
                         DelayTime::create(3.6f), CallFunc::create([this] {
                             const float x = Director::getInstance()->getVisibleSize().width / 2;
                             addChild(playOnce("black_black", {0.5f, 0}, {x, -1540}, 0.9f), kFlashZOrder);
                         })));
    if (highest == kArea1Opened) {
        runAction(Sequence::create(
            DelayTime::create(7), CallFunc::create([this] {
                const Size size = getContentSize();
                addChild(playOnce("running", {0.5f, 0.5f}, {size.width / 2, size.height + 15}, 11), kTopZOrder);
            })));
    }
    storeBool(celebratedKey(highest), true);
}
