#pragma once

#include "data/Notifications.h"
#include "data/PlayerRecord.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Widgets.h"
#include "features/map/MenuSceneManager.h"
#include "menus/hud/MainViewLayer.h"
#include "menus/map/MenuScene.h"

#include "tests/support/HostedGameTest.h"

/// A world map built the way the start-up screen builds it, for the map's own tests.
class WorldMapTest : public HostedGameTest {
protected:
    void SetUp() override {
        HostedGameTest::SetUp();
        data();
        engine::NotificationCenter::getInstance()->addObserver(
            m_counter.get(), [this](engine::Ref*) { ++m_chunkPosts; }, kCreateMenuSceneMapNotification);
    }

    static void setHighest(int level) { GRD_MAXLEVEL_ID = toHeld(level); }

    /// Starts a map of the area and steps frames until it is ready, then, unless told, past the input pause.
    MenuScene* buildMap(int area = 1, bool waitForInput = true) {
        MenuSceneManager::getInstance()->m_currentGroupIndex = area;
        data()->map.m_mapBuilding = true;
        data()->map.m_mapReady = false;
        MenuScene* map = MenuScene::create();
        scene()->addChild(map, {}, MenuScene::kTag);
        for (int frame = 0; frame < 20 && !data()->map.m_mapReady; ++frame)
            stepFrames();
        if (waitForInput)
            stepSeconds(0.6f);
        // The display's buttons stand over some nodes and would take their taps; these tests look at the map alone.
        if (MainViewLayer* hud = MainViewLayer::getInstance())
            hud->setVisible(false);
        return map;
    }

    /// A vertical drag of `distance` from the middle of the screen, released at its end.
    static void dragBy(float distance) {
        const engine::Vec2 start{360, 700};
        drag(start, start + engine::Vec2(0, distance), 4);
    }

    static std::string textureOf(engine::ui::Button* node) { return node ? node->getNormalTextureName() : "none"; }
    static bool shows(const engine::Node* node, const char* child) {
        const engine::Node* found = node ? node->getChildByName(child) : nullptr;
        return found && found->isVisible();
    }
    static int maskOf(MenuScene* map, int index) {
        engine::Node* chunk = map->getChunk(index);
        engine::Node* mask = chunk ? chunk->getChildByName("Image_mask") : nullptr;
        return mask ? mask->getOpacity() : -1;
    }

    int m_chunkPosts = 0;
    engine::RefPtr<engine::Node> m_counter = engine::makeRef<engine::Node>();
};
