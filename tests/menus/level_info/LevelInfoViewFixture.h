#pragma once

#include "data/CommonData.h"
#include "data/GlobalData.h"
#include "data/Notifications.h"
#include "engine/base/Strings.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "menus/level_info/LevelInfoViewLayer.h"
#include "tests/level/LevelFixture.h"
#include "tests/support/GameTest.h"

#include <map>
#include <string>
#include <vector>

/// A player on the world map, with the pre-level popup at hand and the popup notifications counted.
class LevelInfoViewFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        loadConfigFiles();
        scene();
        data()->map.m_mapReady = true;
        LevelInfoViewLayer::lastPage.fill(-1);
        for (const char* name : {kBaseViewShownNotification, kBaseViewClosedNotification}) {
            engine::NotificationCenter::getInstance()->addObserver(
                scene(), [this, name](engine::Ref*) { ++posted[name]; }, name);
        }
    }

    /// A level like fixture 30 with these counts of targets (by member name of "target").
    void writeLevel(int number, const std::map<std::string, int>& targets, int style = 1) const {
        std::map<std::string, int> all{{"enemy", 0},  {"purple", 0},  {"red", 0}, {"green", 0}, {"blue", 0},
                                       {"yellow", 0}, {"diamond", 0}, {"box", 0}, {"bomb", 0}};
        for (const auto& [name, count] : targets)
            all[name] = count;
        std::string text;
        for (const auto& [name, count] : all)
            text += (text.empty() ? "" : ",") + engine::format("\"%s\": %d", name.c_str(), count);
        writeResource(engine::format("levels/level%03d.json", number),
                      fixture::levelText(30, {{"target", '{' + text + '}'}, {"style", std::to_string(style)}}));
    }

    /// Opens the popup of that level and lets its pop-in and first page turns finish.
    static LevelInfoViewLayer* open(int level) {
        GD_CURRENTLEVEL_ID = level;
        LevelInfoViewLayer* popup = LevelInfoViewLayer::getInstance();
        EXPECT_NE(popup, nullptr);
        if (popup)
            popup->popVisibleToSceneTop();
        stepSeconds(0.6f);
        return popup;
    }

    template <class T = engine::Node>
    static T* part(const engine::Node* popup, const std::string& name) {
        return dynamic_cast<T*>(popup->findDescendantByName(name));
    }

    std::map<std::string, int> posted;
};
