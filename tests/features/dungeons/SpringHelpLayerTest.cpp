/*
 * Opens the dungeon help page three times and leaves it another way each time: the two buttons,
 * then the back key. One page is handed out while it is open and is counted as a popup; closing it
 * destroys it and lets the count fall.
 */
#include "features/dungeons/SpringHelpLayer.h"

#include "engine/base/WeakPtr.h"

#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class SpringHelpLayerTest : public GameTest {};

} // namespace

TEST_F(SpringHelpLayerTest, EachWayOutClosesTheOnePageAndANewOneComesAfter) {
    scene();
    for (const char* way : {"Button_OK", "Button_close", "back"}) {
        SCOPED_TRACE(way);
        SpringHelpLayer* help = SpringHelpLayer::getInstance();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(SpringHelpLayer::getInstance(), help);
        // A weak pointer does not keep the page alive, so it can tell destroyed from merely
        // hidden.
        const WeakPtr<SpringHelpLayer> watched(help);
        help->show();
        EXPECT_EQ(help->getLocalZOrder(), SpringHelpLayer::kZOrder) << "above the dungeon map";
        EXPECT_EQ(data()->map.m_openPopupCount, 1);
        stepSeconds(0.6f);
        if (std::string(way) == "back") {
            pressBack();
        } else {
            const Node* button = help->findDescendantByName(way);
            ASSERT_NE(button, nullptr);
            tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
        }
        stepFrames();
        EXPECT_TRUE(watched.isDestroyed());
        EXPECT_EQ(data()->map.m_openPopupCount, 0);
    }
}
