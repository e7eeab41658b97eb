/*
 * Draws a stage with an HP bar of three flat colours and counts the pixels of each, so that the
 * length of the bar can be checked exactly. The bar's sheet is written in the constructor, before
 * openStage loads it. Screenshots are taken before and after a hit, both read within a small area
 * around the bar.
 */
#include "engine/base/Strings.h"
#include "engine/render/Image.h"
#include "engine/scene/Scale9Sprite.h"
#include "tests/level/stage/StageFixture.h"
#include "tests/support/RenderTest.h"

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr Color3B kBase{0, 0, 0};
constexpr Color3B kDamage{0, 255, 0};
constexpr Color3B kBlood{255, 0, 0};
constexpr int kBarWidth = 120;
constexpr int kBarHeight = 17;

/// The shipped stage with an HP bar of plain colours: black frame, green damage, red blood.
class StageRenderTest : public StageFixture {
protected:
    // The three pictures lie side by side with gaps of 2 pixels: the frame at 0, the damage at 30,
    // the blood at 32 + 120 = 152. The frames in the plist repeat these places and have to change
    // together with the fills.
    StageRenderTest() {
        Image sheet(28 + 2 + kBarWidth + 2 + kBarWidth, 27);
        sheet.fillRect(0, 0, 28, 27, {kBase, 255});
        sheet.fillRect(30, 0, kBarWidth, kBarHeight, {kDamage, 255});
        sheet.fillRect(32 + kBarWidth, 0, kBarWidth, kBarHeight, {kBlood, 255});
        writeResource("fight_stage/bloodslot.png", sheet);
        writeResource("fight_stage/bloodslot.plist", engine::format(R"(<plist><dict><key>frames</key><dict>
            <key>bloodslot_base.png</key><dict><key>frame</key><string>{{0,0},{28,27}}</string></dict>
            <key>bloodslot_mid1.png</key><dict><key>frame</key><string>{{30,0},{%d,%d}}</string></dict>
            <key>bloodslot_top1.png</key><dict><key>frame</key><string>{{%d,0},{%d,%d}}</string></dict>
            </dict></dict></plist>)",
                                                                    kBarWidth, kBarHeight, 32 + kBarWidth, kBarWidth,
                                                                    kBarHeight));
    }

    /// Around the current enemy's HP bar, in world coordinates.
    [[nodiscard]] Rect barArea() const {
        // The bar's centre lies in the middle of the area, 100 from its left edge and 30 from its
        // bottom. The samples further down rely on that.
        const engine::Scale9Sprite* bar = stage->getCurEnemy()->getHpBar();
        const Vec2 centre = bar->convertToWorldSpace({bar->getContentSize().width / 2, bar->getContentSize().height / 2});
        return {centre.x - 100, centre.y - 30, 200, 60};
    }
};

TEST_F(StageRenderTest, TheCurrentEnemyStandsAtTheOriginAndItsBarHalvesWithHalfItsBlood) {
    openStage({enemy(1, 200), enemy(3, 300), enemy(5, 400)});
    Enemy* current = stage->getCurEnemy();
    ASSERT_NE(current, nullptr);
    EXPECT_THAT(current->getParent()->convertToWorldSpace({}), IsNear({480, static_cast<float>(STAGE_ENEMY_ORIGIN_Y)}));
    EXPECT_THAT(current->convertToWorldSpace({current->getContentSize().width / 2, current->getContentSize().height / 2}),
                IsNear({530, STAGE_ENEMY_ORIGIN_Y + ENEMY_POSY_PIKKU + 50.0f}));

    const Screenshot full;
    // A full bar shows 120 * 17 = 2040 pixels of blood and no damage at all.
    EXPECT_EQ(full.count(kBlood, barArea()), kBarWidth * kBarHeight);
    EXPECT_EQ(full.count(kDamage, barArea()), 0);
    EXPECT_GT(full.count(kBase, barArea()), 0);

    // Takes 100 of 200 blood, so 60 * 17 = 1020 pixels stay red.
    stage->cutEnemyBlood(100);
    const Screenshot half;
    EXPECT_EQ(half.count(kBlood, barArea()), kBarWidth / 2 * kBarHeight);
    // The blood shrinks from the right.
    const Rect area = barArea();
    // Samples 30 to the left and 30 to the right of the centre: only the left half may still be
    // red.
    EXPECT_THAT(half.at(area.origin.x + 100 - kBarWidth / 4, area.origin.y + 30), IsColor(kBlood));
    EXPECT_THAT(half.at(area.origin.x + 100 + kBarWidth / 4, area.origin.y + 30), testing::Not(IsColor(kBlood)));
}

} // namespace
