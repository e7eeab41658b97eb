// A renderer kept from frame to frame reuses its clip masks and stretched copies; what it shows must still follow
// every change of the scene.
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlScratch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderTest.h"

#include <algorithm>
#include <functional>

using namespace engine;
using namespace engine::colors;

namespace {

class RendererReuseTest : public RenderTest {
protected:
    static constexpr Color4B kBackdrop{200, 0, 200, 255};

    void SetUp() override {
        RenderTest::SetUp();
        director()->setRenderer(SdlRenderer::createOffscreen(director()->getVisibleSize()));
        scene()->addChild(LayerColor::create(kBackdrop, Size(720, 1280)), -10);
    }

    /// Red, green above blue, yellow; the left half of the green quarter is see-through.
    static SpriteFrame* quarters(Color4B red = Red) {
        Image image(100, 100, red);
        image.fillRect(50, 0, 50, 50, Green);
        image.fillRect(50, 0, 25, 50, {});
        image.fillRect(0, 50, 50, 50, Blue);
        image.fillRect(50, 50, 50, 50, Yellow);
        return SpriteFrame::create(Texture2D::create(image));
    }

    /// The picture of `quarters` at (300, 300), in the scene.
    static Sprite* addQuarters() {
        Sprite* sprite = Sprite::createWithSpriteFrame(quarters());
        sprite->setPosition(300, 300);
        scene()->addChild(sprite);
        return sprite;
    }

    /// What shows in the red, clear, green and yellow parts of that picture at twice its size, unturned.
    static std::vector<Color3B> inQuarters(const Screenshot& shot) {
        return {shot.at(240, 350), shot.at(330, 380), shot.at(380, 380), shot.at(350, 230)};
    }

    /// Enough frames for a copy to be made and then used.
    static Screenshot settled() {
        for (int frame = 0; frame < 3; ++frame)
            (void)Screenshot();
        return {};
    }
};

TEST_F(RendererReuseTest, StretchedPicturesFollowTheirChanges) {
    Sprite* sprite = addQuarters();
    const Color3B backdrop = kBackdrop.rgb();
    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<Color3B> expected;
    } steps[] = {
        {"twice its size", [&] { sprite->setScale(2); }, {Red, backdrop, Green, Yellow}},
        {"mirrored", [&] { sprite->setFlippedX(true); }, {Green, Red, Red, Blue}},
        {"wider", [&] { sprite->setScaleX(3); }, {backdrop, Red, Red, Blue}},
        {"turned",
         [&] { sprite->setFlippedX(false), sprite->setScale(2), sprite->setRotation(90); },
         {Blue, Red, Red, Green}},
        {"another picture",
         [&] { sprite->setRotation(0), sprite->setSpriteFrame(quarters(White)); },
         {White, backdrop, Green, Yellow}},
        {"half opacity",
         [&] { sprite->setOpacity(128); },
         {{228, 128, 228}, backdrop, {100, 128, 100}, {228, 128, 100}}},
    };
    for (const auto& step : steps) {
        step.change();
        const std::vector<Color3B> seen = inQuarters(settled());
        ASSERT_EQ(seen.size(), step.expected.size());
        for (size_t index = 0; index < seen.size(); ++index)
            EXPECT_THAT(seen[index], IsColor(step.expected[index])) << step.name << ", point " << index;
    }
}

TEST_F(RendererReuseTest, APictureShownOnlyBlownUpIsHeldInItsLookAndShowsTheSameEveryWay) {
    // Read from a file, so that its own copy can be made again.
    Image image(100, 100, Red);
    image.fillRect(50, 0, 50, 50, Green);
    writeResource("sky.png", image);
    Texture2D* texture = TextureCache::getInstance()->addImage("sky.png");
    ASSERT_NE(texture, nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture));
    sprite->setPosition(300, 300);
    sprite->setScale(2);
    scene()->addChild(sprite);
    const Screenshot first;
    for (int frame = 0; frame < 3; ++frame)
        (void)Screenshot();
    const Screenshot held;
    EXPECT_FALSE(texture->isCopied()) << "held in its look alone";
    EXPECT_TRUE(held.image().getPixels() == first.image().getPixels());

    // Under a cover that lets what it hides go, nothing of it is held, and it is named to be read ahead.
    LayerColor* cover = LayerColor::create(Blue, Size(720, 1280));
    scene()->addChild(cover, 10);
    director()->getRenderer()->releaseUnshownPictures();
    (void)Screenshot();
    const std::vector<Texture2D*> letGo = director()->getRenderer()->takeLetGo();
    EXPECT_NE(std::find(letGo.begin(), letGo.end(), texture), letGo.end());
    cover->removeFromParent();
    EXPECT_TRUE(Screenshot().image().getPixels() == first.image().getPixels());
    for (int frame = 0; frame < 3; ++frame)
        (void)Screenshot();
    ASSERT_FALSE(texture->isCopied());

    // Drawn another way, it is copied again and shows as it should; wanted again after its copy went, it keeps the
    // copy rather than read its file at every change.
    sprite->setScale(1);
    const Screenshot small;
    EXPECT_TRUE(texture->isCopied());
    EXPECT_EQ(small.at(280, 280), Red);
    EXPECT_EQ(small.at(320, 320), Green);
    sprite->setScale(2);
    for (int frame = 0; frame < 3; ++frame)
        (void)Screenshot();
    const Screenshot again;
    EXPECT_TRUE(again.image().getPixels() == first.image().getPixels());
    EXPECT_TRUE(texture->isCopied());
}

TEST_F(RendererReuseTest, APictureShownAtItsOwnSizeKeepsItsCopyWhileBlownUpForAWhile) {
    // The front map at rest, then blown up a little and held there as a drag begins: its next size must not wait for
    // its file to be read again.
    writeResource("map.png", Image(100, 100, Red));
    Texture2D* texture = TextureCache::getInstance()->addImage("map.png");
    ASSERT_NE(texture, nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture));
    sprite->setPosition(300, 300);
    scene()->addChild(sprite);
    (void)settled();
    sprite->setScale(1.1f);
    for (int frame = 0; frame < 4; ++frame)
        (void)Screenshot();
    EXPECT_TRUE(texture->isCopied());
    EXPECT_FALSE(texture->holdsPixels()) << "its file is not read again either";
    sprite->setScale(1.2f);
    const Screenshot grown;
    EXPECT_TRUE(texture->isCopied());
    EXPECT_EQ(grown.at(300 - 55, 300), Red);
}

TEST_F(RendererReuseTest, AnOpaquePictureRunningPastTheScreensSidesHidesWhatLiesBeneath) {
    // As a map chunk wider than the screen hides the sky and the map behind it, upright or mirrored.
    for (const bool mirrored : {false, true}) {
        Sprite* beneath = Sprite::createWithSpriteFrame(quarters());
        beneath->setAnchorPoint({0, 0});
        beneath->setScale(7.2f, 3);
        scene()->addChild(beneath);
        Sprite* front = Sprite::createWithSpriteFrame(SpriteFrame::create(Texture2D::create(Image(960, 700, Blue))));
        front->setAnchorPoint({0.5f, 0});
        front->setPosition(360, -10);
        front->setFlippedX(mirrored);
        scene()->addChild(front);
        const Screenshot shot = settled();
        EXPECT_FALSE(beneath->getSpriteFrame()->getTexture()->isCopied()) << "mirrored " << mirrored;
        EXPECT_EQ(shot.count(Blue), 720 * 690) << "mirrored " << mirrored;
        EXPECT_EQ(shot.at(360, 1000), kBackdrop.rgb()) << "mirrored " << mirrored;
        // Moved up, it leaves the bottom row of the picture beneath uncovered, and that is drawn.
        front->setPositionY(1);
        const Screenshot moved = settled();
        EXPECT_EQ(moved.at(600, 0.5f), Yellow) << "mirrored " << mirrored;
        EXPECT_EQ(moved.at(600, 2), Blue) << "mirrored " << mirrored;
        EXPECT_TRUE(beneath->getSpriteFrame()->getTexture()->isCopied()) << "mirrored " << mirrored;
        front->removeFromParent();
        beneath->removeFromParent();
    }
}

TEST_F(RendererReuseTest, APictureThatChangesItsSizeAtEveryFrameShowsTheSameAsOneThatKeepsIt) {
    // A zoom: no two frames show the same look, so none is kept and each is stretched for its frame alone.
    Sprite* sprite = addQuarters();
    const Color3B backdrop = kBackdrop.rgb();
    const struct {
        const char* name;
        bool mirrored;
        std::uint8_t opacity;
        std::vector<Color3B> expected;
    } cases[] = {
        {"upright", false, 255, {Red, backdrop, Green, Yellow}},
        {"mirrored", true, 255, {Green, Red, Red, Blue}},
        {"half opacity", false, 128, {{228, 0, 100}, backdrop, {100, 128, 100}, {228, 128, 100}}},
    };
    for (const auto& c : cases) {
        sprite->setFlippedX(c.mirrored);
        sprite->setOpacity(c.opacity);
        for (const float scale : {1.96f, 1.98f, 2.0f, 2.02f}) {
            sprite->setScale(scale);
            const std::vector<Color3B> seen = inQuarters(Screenshot());
            for (size_t index = 0; index < seen.size(); ++index)
                EXPECT_THAT(seen[index], IsColor(c.expected[index]))
                    << c.name << " at " << scale << ", point " << index;
        }
        sprite->setScale(2);
        const Screenshot still = settled();
        sprite->setScale(2.01f);
        (void)Screenshot();
        sprite->setScale(2);
        const Screenshot zoomed;
        EXPECT_EQ(zoomed.count(Red), still.count(Red)) << c.name;
        EXPECT_EQ(zoomed.count(backdrop), still.count(backdrop)) << c.name;
    }
}

// The buffer a zoom is stretched through stays only while frames need it: a second of smaller zooms, or a screen
// left under a cover, lets a large one go, and the picture shows the same when it is made again.
TEST_F(RendererReuseTest, TheBufferOfAZoomIsHeldOnlyWhileFramesNeedIt) {
    Sprite* sprite = addQuarters();
    sprite->setPosition(360, 640);
    const auto buffers = [] { return director()->getRenderer()->memoryUse().buffers; };
    stepFrames();
    const std::int64_t none = buffers();
    const auto zoom = [sprite](float from, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            sprite->setScale(from + 0.01f * static_cast<float>(frame % 2));
            stepFrames();
        }
    };
    zoom(6, 2);
    const std::int64_t large = buffers() - none;
    EXPECT_GE(large, 600 * 600 * 4);
    sprite->setScale(6);
    const Screenshot first;

    zoom(1.5f, SdlScratch::kFramesWeighed / 2);
    EXPECT_EQ(buffers() - none, large) << "kept for a second after it grew";
    zoom(1.5f, 2 * SdlScratch::kFramesWeighed);
    EXPECT_LT(buffers() - none, large / 4);
    EXPECT_GT(buffers(), none) << "the small zoom still has its own";

    zoom(6, 2);
    sprite->setScale(6);
    EXPECT_TRUE(Screenshot().image().getPixels() == first.image().getPixels());

    sprite->setVisible(false);
    director()->getRenderer()->releaseUnshownPictures();
    stepFrames();
    EXPECT_EQ(buffers(), none) << "let go with the pictures a cover hides";
}

TEST_F(RendererReuseTest, APictureTurnedAtAnAngleShowsEachPartWhereItWentAndNothingRoundIt) {
    Sprite* sprite = Sprite::createWithSpriteFrame(quarters());
    sprite->setPosition(300, 300);
    sprite->setScale(2);
    sprite->setRotation(45);
    scene()->addChild(sprite);
    // The centres of the red, clear, green, blue and yellow parts turned clockwise, and a corner of the picture's
    // bounds that it leaves empty.
    const Vec2 points[] = {{300, 370}, {353, 318}, {388, 282}, {229, 300}, {300, 229}, {215, 215}};
    const Color3B backdrop = kBackdrop.rgb();
    const struct {
        const char* name;
        std::uint8_t opacity;
        std::vector<Color3B> expected;
    } cases[] = {
        {"opaque", 255, {Red, backdrop, Green, Blue, Yellow, backdrop}},
        {"half opacity", 128, {{228, 0, 100}, backdrop, {100, 128, 100}, {100, 0, 228}, {228, 128, 100}, backdrop}},
    };
    for (const auto& c : cases) {
        sprite->setOpacity(c.opacity);
        // Drawn twice: turned pictures are never kept, so each frame maps it anew.
        for (int frame = 0; frame < 2; ++frame) {
            const Screenshot shot;
            for (size_t index = 0; index < c.expected.size(); ++index)
                EXPECT_THAT(shot.at(points[index]), IsColor(c.expected[index])) << c.name << ", point " << index;
        }
    }
}

TEST_F(RendererReuseTest, APlainPartOfASheetStretchedOverTheScreenShowsItsColourAtItsOpacity) {
    // The sheet's top left quarter is one white, its top right quarter white and black.
    Image sheet(64, 64, Blue);
    sheet.fillRect(0, 0, 32, 32, White);
    sheet.fillRect(32, 0, 32, 32, White);
    sheet.fillRect(48, 0, 16, 32, Black);
    Texture2D* texture = Texture2D::create(sheet);
    const struct {
        const char* name;
        Rect part;
        std::uint8_t opacity;
        Color3B atLeft;
        Color3B atRight;
    } cases[] = {
        {"a plain part, faint", {0, 0, 32, 32}, 64, {214, 64, 214}, {214, 64, 214}},
        {"a plain part, opaque", {0, 0, 32, 32}, 255, White, White},
        {"a part of two colours", {32, 0, 32, 32}, 255, White, Black},
    };
    for (const auto& c : cases) {
        Sprite* veil = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, {c.part, false, {}, c.part.size}));
        veil->setAnchorPoint({0, 0});
        veil->setScale(720.0f / 32, 1280.0f / 32);
        veil->setOpacity(c.opacity);
        scene()->addChild(veil);
        for (int frame = 0; frame < 3; ++frame) {
            const Screenshot shot;
            EXPECT_THAT(shot.at(100, 640), IsColor(c.atLeft)) << c.name << ", frame " << frame;
            EXPECT_THAT(shot.at(620, 640), IsColor(c.atRight)) << c.name << ", frame " << frame;
        }
        veil->removeFromParent();
    }
}

TEST_F(RendererReuseTest, ShapedClipsFollowTheirStencil) {
    Image shape(20, 20, {255, 255, 255, 10});
    shape.fillRect(0, 0, 10, 10, White);
    Sprite* stencil = Sprite::createWithSpriteFrame(SpriteFrame::create(Texture2D::create(shape)));
    stencil->setScale(5);
    ClippingNode* clipper = ClippingNode::create(stencil);
    clipper->setPosition(300, 300);
    clipper->setAlphaThreshold(0.1f);
    scene()->addChild(clipper);
    LayerColor* content = LayerColor::create(Red, Size(720, 1280));
    content->setPosition(-300, -300);
    clipper->addChild(content);

    EXPECT_EQ(settled().count(Red), 2500);
    EXPECT_EQ(settled().at(275, 325), Red);
    stencil->setPositionX(50);
    EXPECT_EQ(settled().at(275, 325), kBackdrop.rgb()) << "the mask moved with its stencil";
    EXPECT_EQ(settled().at(325, 325), Red);
    clipper->setInverted(true);
    EXPECT_EQ(settled().count(Red), 720 * 1280 - 2500);
    clipper->setAlphaThreshold(0.01f);
    EXPECT_EQ(settled().count(Red), 720 * 1280 - 10000) << "the faint part of the stencil counts now";
}

TEST_F(RendererReuseTest, AShapedClipDraggedAcrossTheScreenShowsAsOneWorkedOutAfresh) {
    // A blotchy stencil blown up five times, as the map's water is, reaching beyond the screen as it is dragged.
    Image shape(60, 40, {});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if ((x * 7 + y * 13) % 11 < 6 || x == y)
                shape.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(40 + (x * y) % 200)});
    Sprite* stencil = Sprite::createWithSpriteFrame(SpriteFrame::create(Texture2D::create(shape)));
    stencil->setAnchorPoint({0, 0});
    stencil->setScale(5);
    ClippingNode* clipper = ClippingNode::create(stencil);
    clipper->setAlphaThreshold(0.5f);
    scene()->addChild(clipper);
    LayerColor* content = LayerColor::create(Red, Size(720, 1280));
    clipper->addChild(content);

    const struct {
        const char* name;
        bool inverted;
        Vec2 step;
    } cases[] = {
        {"whole pixels", false, {0, -12}},
        {"whole pixels, inverted", true, {7, -12}},
        {"parts of pixels", false, {0.25f, -12.5f}},
        {"no steps", false, {0, 0}},
    };
    for (const auto& c : cases) {
        clipper->setInverted(c.inverted);
        clipper->setPosition(-40, 1000);
        (void)settled();
        for (int frame = 0; frame < 90; ++frame) {
            clipper->setPosition(clipper->getPosition() + c.step);
            if (frame % 15 != 14)
                continue;
            const Screenshot kept;
            director()->setRenderer(SdlRenderer::createOffscreen(director()->getVisibleSize()));
            const Screenshot fresh;
            ASSERT_EQ(kept.image().getWidth(), fresh.image().getWidth());
            int differing = 0;
            for (int y = 0; y < fresh.image().getHeight(); ++y)
                for (int x = 0; x < fresh.image().getWidth(); ++x)
                    differing += kept.image().getPixel(x, y) != fresh.image().getPixel(x, y);
            EXPECT_EQ(differing, 0) << c.name << " after " << frame + 1 << " frames";
            EXPECT_GT(fresh.count(Red), 0) << c.name;
            EXPECT_GT(fresh.count(kBackdrop.rgb()), 0) << c.name;
        }
    }
}

TEST_F(RendererReuseTest, ATurnedPictureMostlyClearShowsEveryPixelOfItsLines) {
    // Clear but for a frame of lines a little inside its edges and a cross through the middle, so that only parts of
    // its bounds show anything. Where it is clear, the same lines on an opaque ground that changes nothing under the
    // blend (the backdrop's colour laid over it, black added to it) show exactly the same screen.
    const auto lines = [](Color4B ground) {
        Image image(120, 90, ground);
        for (const Rect& line : {Rect{4, 4, 112, 2}, Rect{4, 84, 112, 2}, Rect{4, 4, 2, 82}, Rect{114, 4, 2, 82},
                                 Rect{59, 4, 2, 82}, Rect{4, 44, 112, 2}})
            image.fillRect(static_cast<int>(line.origin.x), static_cast<int>(line.origin.y),
                           static_cast<int>(line.size.width), static_cast<int>(line.size.height), Green);
        return SpriteFrame::create(Texture2D::create(image));
    };
    Sprite* sprite = Sprite::createWithSpriteFrame(lines({}));
    sprite->setPosition(360, 640);
    sprite->setScale(3);
    scene()->addChild(sprite);
    const Color3B backdrop = kBackdrop.rgb();
    for (const BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
        SpriteFrame* clear = lines({});
        SpriteFrame* grounded = lines(blend == BlendMode::Normal ? kBackdrop : Color4B{0, 0, 0, 255});
        sprite->setBlendMode(blend);
        const Color3B line = blend == BlendMode::Normal ? Green : Color3B{200, 255, 200};
        for (const float rotation : {30.0f, -61.0f, 95.0f}) {
            sprite->setRotation(rotation);
            sprite->setSpriteFrame(clear);
            const Screenshot shot;
            sprite->setSpriteFrame(grounded);
            const Screenshot expected;
            EXPECT_EQ(shot.image().getPixels(), expected.image().getPixels()) << rotation;
            const auto on = [&](float x, float y) { return shot.at(sprite->convertToWorldSpace({x, y})); };
            EXPECT_THAT(on(5, 45), IsColor(line)) << rotation << ": a line";
            EXPECT_EQ(on(30, 22), backdrop) << rotation << ": between the lines";
        }
    }
}

TEST_F(RendererReuseTest, APlainOpaquePartHidesWhatLiesBeneathAndLeavesTheRestAsItWas) {
    // A zooming gradient, stretched anew at every frame, under one half of the screen filled by the plain opaque part
    // of a sheet, as the map's sea lies over the maps behind it.
    Image gradient(97, 61, {});
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 97; ++x)
            gradient.setPixel(x, y, {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 4), 90, 230});
    Sprite* below = Sprite::createWithSpriteFrame(SpriteFrame::create(Texture2D::create(gradient)));
    below->setPosition(360, 700);
    scene()->addChild(below);
    Image sheet(64, 64, {});
    sheet.fillRect(0, 0, 32, 32, Blue);
    const Rect plain{0, 0, 32, 32};
    Texture2D* sheetPicture = Texture2D::create(sheet);
    Sprite* sea = Sprite::createWithSpriteFrame(SpriteFrame::create(sheetPicture, {plain, false, {}, plain.size}));
    sea->setAnchorPoint({0, 0});
    sea->setScale(720.0f / 32, 640.0f / 32);
    scene()->addChild(sea);

    const auto frames = [&] {
        std::vector<Image> shots;
        for (const float scale : {5.03f, 5.11f, 5.17f, 5.29f}) {
            below->setScale(scale);
            shots.push_back(Screenshot().image());
        }
        return shots;
    };
    sea->setVisible(false);
    const std::vector<Image> alone = frames();
    sea->setVisible(true);
    // The sea over the bottom half of the screen, then over the top half.
    for (const bool seaAtTop : {false, true}) {
        sea->setPositionY(seaAtTop ? 640 : 0);
        (void)Screenshot();
        const std::vector<Image> underSea = frames();
        for (size_t index = 0; index < alone.size(); ++index) {
            int differing = 0;
            int seaPixels = 0;
            for (int y = 0; y < 1280; ++y)
                for (int x = 0; x < 720; ++x) {
                    const Color4B now = underSea[index].getPixel(x, y);
                    if ((y < 640) == seaAtTop)
                        seaPixels += now.rgb() == Blue;
                    else
                        differing += !(alone[index].getPixel(x, y) == now);
                }
            EXPECT_EQ(differing, 0) << "beside the sea, at the top " << seaAtTop << ", frame " << index;
            EXPECT_EQ(seaPixels, 720 * 640) << "at the top " << seaAtTop << ", frame " << index;
        }
    }
    sea->setPositionY(0);

    // Wholly under the sea from its first frame, a picture is never copied.
    Sprite* hidden = Sprite::createWithSpriteFrame(SpriteFrame::create(Texture2D::create(gradient)));
    hidden->setPosition(360, 300);
    hidden->setScale(4);
    scene()->addChild(hidden, -1);
    for (int frame = 0; frame < 3; ++frame)
        (void)Screenshot();
    Texture2D* hiddenPicture = hidden->getSpriteFrame()->getTexture();
    EXPECT_FALSE(hiddenPicture->isCopied());
    sea->setVisible(false);
    (void)Screenshot();
    EXPECT_TRUE(hiddenPicture->isCopied()) << "copied once it shows";
}

TEST_F(RendererReuseTest, AStretchedStencilCoversAsMuchUprightAsTurnedAQuarter) {
    // Upright, rows that read the same row of the stencil are worked out once; turned, every pixel is. At 5.2 times
    // no pixel centre lies near the edge of a stretched texel, so both must cover the same number of pixels.
    Image shape(20, 10, {});
    Image turned(10, 20, {});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const Color4B texel{255, 255, 255, static_cast<std::uint8_t>((x * 37 + y * 91) % 256)};
            shape.setPixel(x, y, texel);
            turned.setPixel(9 - y, x, texel);
        }
    const auto redIn = [](const Image& stencilImage, float rotation) {
        Sprite* stencil = Sprite::createWithSpriteFrame(SpriteFrame::create(Texture2D::create(stencilImage)));
        stencil->setScale(5.2f);
        stencil->setRotation(rotation);
        ClippingNode* clipper = ClippingNode::create(stencil);
        clipper->setAlphaThreshold(0.5f);
        clipper->setPosition(360, 640);
        LayerColor* content = LayerColor::create(Red, Size(720, 1280));
        content->setPosition(-360, -640);
        clipper->addChild(content);
        scene()->addChild(clipper);
        const int red = Screenshot().count(Red);
        clipper->removeFromParent();
        return red;
    };
    const int upright = redIn(shape, 0);
    EXPECT_GT(upright, 1000);
    EXPECT_EQ(redIn(turned, 90), upright);
    EXPECT_EQ(redIn(turned, -90), upright);
}

TEST_F(RendererReuseTest, SeeThroughVeilsKeepTheirColourAndOpacity) {
    LayerColor* veil = LayerColor::create({0, 0, 0, 128}, Size(400, 400));
    scene()->addChild(veil);
    const struct {
        Color4B colour;
        Color3B expected;
    } steps[] = {
        {{0, 0, 0, 128}, {100, 0, 100}},
        {{0, 255, 0, 128}, {100, 128, 100}},
        {{0, 0, 0, 64}, {150, 0, 150}},
        {{0, 0, 0, 255}, {0, 0, 0}},
    };
    for (const auto& step : steps) {
        veil->setColor(step.colour.rgb());
        veil->setOpacity(step.colour.a);
        const Screenshot shot = settled();
        EXPECT_THAT(shot.at(200, 200), IsColor(step.expected)) << int(step.colour.g) << " " << int(step.colour.a);
        EXPECT_EQ(shot.at(500, 500), kBackdrop.rgb()) << "the veil ends at its edge";
    }
}

TEST_F(RendererReuseTest, PicturesUnderAnOpaqueOneShowWhereItLeavesThemUncovered) {
    // Half see-through, so it is never taken for a cover; below it a mirrored, stretched picture and a veil.
    Sprite* below = Sprite::createWithSpriteFrame(quarters());
    below->setPosition(300, 300);
    below->setScale(2);
    below->setFlippedX(true);
    scene()->addChild(below);
    scene()->addChild(LayerColor::create({0, 0, 0, 128}, Size(400, 400)));
    LayerColor* cover = LayerColor::create({0, 0, 255, 255}, Size(720, 1280));
    scene()->addChild(cover);
    const Vec2 red(380, 380), blue(350, 230);
    const struct {
        const char* name;
        float coverY;
        Color3B atRed;
        Color3B atBlue;
    } steps[] = {
        {"all covered", 0, Blue, Blue},
        {"its top uncovered", 320 - 1280, {128, 0, 0}, Blue},
        {"the cover gone by", 1300, {128, 0, 0}, {0, 0, 128}},
        {"its bottom uncovered", 320, Blue, {0, 0, 128}},
    };
    for (const auto& step : steps) {
        cover->setPositionY(step.coverY);
        const Screenshot shot = settled();
        EXPECT_THAT(shot.at(red), IsColor(step.atRed)) << step.name;
        EXPECT_THAT(shot.at(blue), IsColor(step.atBlue)) << step.name;
    }
}

} // namespace
