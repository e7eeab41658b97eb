/*
 * Shared ground for the recharge popup tests: it starts the game with the built art, opens a
 * popup, finds a row and reads or taps what the row shows. A test goes from open to row and hands
 * the result to helpers such as shown, textOf or tapNode. Nodes are looked up by name, so the
 * helpers depend on the names in the layouts.
 */
#pragma once

#include "data/PlayerRecord.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "features/activities/CommonActivityManager.h"
#include "features/recharge/LevelAndRechargeOpenManager.h"

#include "tests/support/Activities.h"
#include "tests/support/HostedGameTest.h"

#include <vector>

/// The recharge popups with the built art, so that their reward pictures are there to be shown.
class RechargeViewsFixture : public HostedGameTest {
protected:
    using Manager = LevelAndRechargeOpenManager;
    using Rows = std::vector<CommonActivityManager::Condition>;

    void SetUp() override {
        HostedGameTest::SetUp();
        // The art root is set before the launch and the configuration load, so both already run
        // with it.
        engine::FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES);
        launchEdition(1);
        loadConfigFiles();
    }

    static Manager* recharge() { return Manager::getInstance(); }
    static CommonActivityManager* activities() { return CommonActivityManager::getInstance(); }

    /// Made, on the scene and popped in.
    template <class View>
    static View* open() {
        View* view = View::create();
        // EXPECT with a return, as ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        addToScene(view, 905);
        stepSeconds(0.6f);
        return view;
    }

    /// The row layout a table shows for that row.
    template <class View>
    static engine::Node* row(const View* view, int index) {
        const engine::ui::TableViewCell* cell = view->getTableView()->cellAtIndex(index);
        return cell ? cell->getChildByTag(View::kRowTag) : nullptr;
    }

    /// Visible itself and through every parent up to `under`.
    static bool shown(const engine::Node* under, const std::string& name) {
        // A name that is not found counts as not shown, so a false result alone does not prove
        // that the node exists. The visibility of the node passed in is not looked at.
        const engine::Node* node = under ? under->findDescendantByName(name) : nullptr;
        for (const engine::Node* step = node; step && step != under; step = step->getParent()) {
            if (!step->isVisible())
                return false;
        }
        return node != nullptr;
    }
    static std::string textOf(const engine::Node* under, const std::string& name) {
        const auto* label = dynamic_cast<const engine::ui::TextWidget*>(under->findDescendantByName(name));
        return label ? label->getString() : "(none)";
    }
    static std::string pictureOf(const engine::Node* under, const std::string& name) {
        const auto* image = dynamic_cast<const engine::ui::ImageView*>(under->findDescendantByName(name));
        return image ? image->getTextureName() : "(none)";
    }

    /// A tap at the centre of a node as the player sees it.
    static void tapNode(const engine::Node* node) {
        // ASSERT leaves this helper only, so the test itself goes on after a missing node.
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    static void tapIn(const engine::Node* under, const std::string& name) {
        tapNode(under ? under->findDescendantByName(name) : nullptr);
    }

    // The record keeps its numbers in a held form; toReal turns them back, as toHeld does the
    // other way when a test sets one.
    static int energy() { return toReal(data()->getPower()); }
    static int keys() { return toReal(data()->getKeyNumber()); }
    static int yellowCoins() { return toReal(data()->getCoinYellow()); }
};
