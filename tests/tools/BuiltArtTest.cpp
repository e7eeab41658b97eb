// The engine's own loaders read what the art pipeline built, without a complaint.
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

class BuiltArtTest : public EngineTest {
protected:
    BuiltArtTest() { FileUtils::getInstance()->setResourceRoot(ART_BUILT_RESOURCES); }
};

TEST_F(BuiltArtTest, TheEngineReadsTheBoardSheet) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Plist1.plist");
    frames->addSpriteFramesWithFile("game_ui.plist");
    const struct {
        const char* frame;
        Size size;
    } cases[] = {{"element1.png", {90, 90}}, {"element13l_h.png", {90, 90}}, {"wall_type1.png", {24, 94}},
                 {"board_mask.png", {32, 32}}, {"gui_btn_pause.png", {64, 64}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(frames->hasSpriteFrame(c.frame)) << c.frame;
        EXPECT_EQ(frames->getSpriteFrameByName(c.frame)->getOriginalSize(), c.size) << c.frame;
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(BuiltArtTest, TheEngineReadsTheLevelFonts) {
    for (const char* font : {"ui_common/White_digital.fnt", "target_text.fnt", "fight_info_text/combo_text_12.fnt"}) {
        Label* label = addToScene(Label::createWithBMFont(font, "Combo 12 x3"));
        ASSERT_NE(label, nullptr) << font;
        EXPECT_GT(label->getContentSize().width, 60) << font;
    }
    EXPECT_TRUE(logLines().empty());
}

} // namespace
