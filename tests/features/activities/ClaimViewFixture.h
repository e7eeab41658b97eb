#pragma once

#include "data/PlayerRecord.h"
#include "engine/core/Scene.h"
#include "engine/scene/Label.h"
#include "features/activities/CommonActivityManager.h"

#include "tests/support/GameTest.h"

#include <vector>

/// A player on the map with the shipped activities and the built art, whose reward rows and wallet a test sets as it
/// needs them.
class ClaimViewFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The items are drawn from the built art.
        engine::FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
        data();
        scene();
    }

    static CommonActivityManager* activities() { return CommonActivityManager::getInstance(); }
    static void setRows(int type, std::vector<CommonActivityManager::Condition> rows) {
        activities()->m_activityRewardCfgs.at(static_cast<std::size_t>(type)).conditions = std::move(rows);
    }

    static int energy() { return toReal(data()->getPower()); }
    static int keys() { return toReal(data()->getKeyNumber()); }
    static int diamonds() { return toReal(data()->getDiamond()); }
    static void setEnergy(int value) { data()->addPower(value - energy(), true); }
    static void setKeys(int value) { data()->addKeyNumber(value - keys()); }

    /// Puts a popup on the scene and lets its panel pop in.
    template <class T>
    static T* open(T* popup) {
        EXPECT_NE(popup, nullptr);
        if (popup)
            scene()->addChild(popup);
        stepSeconds(0.6f);
        return popup;
    }

    /// A tap at the centre of a node as the player sees it.
    static void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    [[nodiscard]] int toasts() const { return countLogged("addFloatLabel"); }
    /// Some label on the scene shows exactly this text.
    static bool showsLabel(const std::string& text, const engine::Node* node = nullptr) {
        if (!node)
            node = scene();
        if (const auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text)
            return true;
        for (const engine::Node* child : node->getChildren()) {
            if (showsLabel(text, child))
                return true;
        }
        return false;
    }
};
