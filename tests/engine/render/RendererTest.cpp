/*
 * Draws small scenes of plain colours and reads single pixels or whole pixel counts back from a
 * screenshot, so what is checked is the picture and not the state of the nodes. The helpers build
 * on one another: one places a node at (300, 300), one makes a picture with four coloured
 * quarters, and one samples those quarters on screen. Screen coordinates run upwards from the
 * lower left corner while image rows run downwards, and the expected values rely on both. Several
 * tests change a node and take a new screenshot in turn, so the order of their steps matters.
 */
#include "engine/core/Actions.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/RenderTest.h"

using namespace engine;
using namespace engine::colors;

namespace {

class RendererTest : public RenderTest {
protected:
    // The origin is in the parent's coordinates and becomes the layer's lower left corner. A box
    // placed at {50, 0} in a parent at {0, 0} therefore covers x from 50 to 150 when it is 100
    // wide.
    static LayerColor* box(Node* parent, Color4B color, const Rect& area, int z = 0) {
        LayerColor* layer = LayerColor::create(color, area.size);
        layer->setPosition(area.origin);
        parent->addChild(layer, z);
        return layer;
    }

    // Returns the node under its own type, so a call can be wrapped around a create call and the
    // result still be used as a Sprite or a ClippingNode.
    template <class T>
    static T* centred(T* node) {
        node->setPosition(300, 300);
        return addToScene(node);
    }

    /// 100 x 100: red, green above blue, yellow.
    static SpriteFrame* quarters() {
        // Image rows count from the top, so the green block at y 0 is the upper right quarter on
        // screen, and blue at y 50 the lower left.
        Image image(100, 100, Red);
        image.fillRect(50, 0, 50, 50, Green);
        image.fillRect(0, 50, 50, 50, Blue);
        image.fillRect(50, 50, 50, 50, Yellow);
        return SpriteFrame::create(Texture2D::create(image));
    }

    /// The colours around (300, 300) in reading order.
    static std::vector<Color3B> quartersOnScreen() {
        // One screenshot serves all four samples, so they come from the same picture. Each point
        // lies 25 from the centre on both axes, well away from the seams between the quarters.
        const Screenshot shot;
        return {shot.at(275, 325), shot.at(325, 325), shot.at(275, 275), shot.at(325, 275)};
    }
};

TEST_F(RendererTest, DrawsByGlobalZThenTreeOrder) {
    Node* parent = box(scene(), Red, {0, 0, 100, 100});
    // Green covers x from 50 to 150 and its parent 0 to 100. At 75 both overlap and the parent
    // wins; at 125 only green is there.
    box(parent, Green, {50, 0, 100, 100}, -1);
    Node* lifted = box(scene(), Blue, {200, 0, 100, 100}, -5);
    // White, added below, covers this box with a local z of 1000 against -5, so blue can show at x
    // 250 only because of its global z.
    lifted->setGlobalZOrder(10);
    box(lifted, Yellow, {0, 0, 20, 20});
    box(scene(), White, {180, 0, 200, 100}, 1000);
    // White ends at x 380, so at 500 only this strip and the hidden green one remain. Green has
    // the higher global z and would cover the gray if invisible nodes were drawn.
    box(scene(), Gray, {0, 0, 720, 100}, 2000)->setGlobalZOrder(-1);
    box(scene(), Green, {0, 0, 720, 100}, 3000)->setVisible(false);

    const Screenshot shot;
    EXPECT_EQ(shot.at(75, 50), Red) << "a negative z lies behind its parent";
    EXPECT_EQ(shot.at(125, 50), Green);
    EXPECT_EQ(shot.at(250, 50), Blue) << "global z outranks local z";
    EXPECT_EQ(shot.at(210, 10), Yellow) << "children go along with their parent's global z";
    EXPECT_EQ(shot.at(500, 50), Gray);
}

TEST_F(RendererTest, SpritesTurnAndMirror) {
    const struct {
        const char* name;
        std::function<void(Sprite*)> change;
        std::vector<Color3B> expected;
    } cases[] = {
        {"plain", [](Sprite*) {}, {Red, Green, Blue, Yellow}},
        {"larger than the screen", [](Sprite* s) { s->setScale(30); }, {Red, Green, Blue, Yellow}},
        {"flipped x", [](Sprite* s) { s->setFlippedX(true); }, {Green, Red, Yellow, Blue}},
        {"flipped y", [](Sprite* s) { s->setFlippedY(true); }, {Blue, Yellow, Red, Green}},
        {"negative scale", [](Sprite* s) { s->setScaleX(-1.1f); }, {Green, Red, Yellow, Blue}},
        {"quarter turn", [](Sprite* s) { s->setRotation(90); }, {Blue, Red, Yellow, Green}},
        {"quarter turn back", [](Sprite* s) { s->setRotation(-90); }, {Green, Yellow, Red, Blue}},
        {"half turn", [](Sprite* s) { s->setRotation(180); }, {Yellow, Blue, Green, Red}},
        {"odd angle", [](Sprite* s) { s->setRotation(-70); }, {Green, Yellow, Red, Blue}},
        {"tinted", [](Sprite* s) { s->setColor(Red); }, {Red, Black, Black, Red}},
        {"scaled to nothing", [](Sprite* s) { s->setScale(0); }, {Black, Black, Black, Black}},
        {"broken position", [](Sprite* s) { s->setPositionX(NAN); }, {Black, Black, Black, Black}},
    };
    // Expected colours read upper left, upper right, lower left, lower right. A positive angle
    // turns clockwise: 90 degrees brings blue from the lower left to the upper left. At -70
    // degrees each sample still falls in the same quarter as at -90, so both cases expect the same
    // colours. The red tint multiplies channels, which leaves red and yellow as red and turns
    // green and blue black.
    for (const auto& c : cases) {
        // Without this the sprites of earlier cases would stay on the scene, and the cases that
        // expect nothing but black would see them.
        scene()->removeAllChildren();
        c.change(centred(Sprite::createWithSpriteFrame(quarters())));
        EXPECT_EQ(quartersOnScreen(), c.expected) << c.name;
    }
}

TEST_F(RendererTest, OpacityAndAdditiveBlendMixWithWhatLiesBelow) {
    box(scene(), Blue, {0, 0, 720, 1280});
    Sprite* sprite = centred(Sprite::createWithSpriteFrame(makeFrame({100, 100}, Red)));
    // The sample lies 10 from the centre of a sprite 100 wide, so it stays inside at every angle
    // and the expected colours don't change with the rotation.
    for (const float degrees : {0.0f, 90.0f, 30.0f}) {
        sprite->setRotation(degrees);
        sprite->setOpacity(128);
        // Set again in each round, because the round before ended in additive mode.
        sprite->setBlendMode(BlendMode::Normal);
        // Opacity 128 gives 255 * 128 / 255 = 128 of red and leaves 127 of the blue below.
        // Additive blending adds the same 128 red but keeps the blue whole at 255.
        EXPECT_THAT(Screenshot().at(310, 300), IsColor({128, 0, 127}));
        sprite->setBlendMode(BlendMode::Additive);
        EXPECT_THAT(Screenshot().at(310, 300), IsColor({128, 0, 255}));
    }
}

TEST_F(RendererTest, ParentOpacityReachesChildrenOnlyWhenCascading) {
    // The panel's own alpha is 0, so it draws nothing visible itself. Its red child shows until
    // cascading multiplies the child's opacity by that zero.
    Node* panel = box(scene(), {0, 0, 0, 0}, {0, 0, 100, 100});
    box(panel, Red, {0, 0, 50, 50});
    EXPECT_EQ(Screenshot().at(10, 10), Red);
    panel->setCascadeOpacityEnabled(true);
    EXPECT_EQ(Screenshot().at(10, 10), Black);
}

TEST_F(RendererTest, NineSliceKeepsItsCaps) {
    Image image(30, 30, Red);
    image.fillRect(10, 4, 10, 16, Green);
    Scale9Sprite* frame = addToScene(Scale9Sprite::create());
    frame->setTexture(Texture2D::create(image));
    // The insets give the stretchable middle in image rows from the top: caps of 10 left and
    // right, 4 above, and 30 - 4 - 16 = 10 below. Unequal caps above and below would reveal a
    // middle that is upside down.
    frame->setCapInsets({10, 4, 10, 16});
    frame->setAnchorPoint({});
    frame->setContentSize({301, 200});

    const Screenshot shot;
    // The middle is 301 - 20 = 281 wide and 200 - 14 = 186 high, and starts at y 10 because the
    // lower cap is 10 high. Exact counts leave no room for a seam or an overlap between the
    // slices.
    EXPECT_EQ(shot.count(Green, {10, 10, 281, 186}), 281 * 186);
    EXPECT_EQ(shot.count(Red), 301 * 200 - 281 * 186);
}

TEST_F(RendererTest, ProgressTimersShowTheirShare) {
    ProgressTimer* timer = centred(ProgressTimer::create(Sprite::createWithSpriteFrame(quarters())));
    EXPECT_EQ(quartersOnScreen(), std::vector(4, Black));
    // The share grows clockwise from the top, so at 75 percent only the last quarter, red at the
    // upper left, is still missing.
    timer->setPercentage(75);
    EXPECT_EQ(quartersOnScreen(), std::vector({Black, Green, Blue, Yellow}));
    timer->setPercentage(37.5f);
    // 37.5 percent is 135 degrees: the whole green quarter and half of the yellow one, cut along
    // its diagonal. 50 * 50 / 2 = 1250, with some tolerance for the pixels on the slanted edge.
    EXPECT_EQ(Screenshot().count(Green), 2500);
    EXPECT_NEAR(Screenshot().count(Yellow), 1250, 50);
    timer->setReverseDirection(true);
    timer->setPercentage(25);
    EXPECT_EQ(quartersOnScreen(), std::vector({Red, Black, Black, Black}));

    timer->setType(ProgressTimer::Type::Bar);
    // The bar grows from the left edge and in width only. At 60 percent it shows 60 columns: all
    // 50 of the red quarter and the first 10 of the yellow one, each 50 high. Reverse direction is
    // still on from the step before.
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(60);
    EXPECT_EQ(Screenshot().count(Red), 50 * 50);
    EXPECT_EQ(Screenshot().count(Yellow), 10 * 50);
}

TEST_F(RendererTest, RectangleClipsNestAndTurn) {
    box(scene(), Blue, {0, 0, 720, 1280});
    ClippingNode* outer = centred(ClippingNode::create());
    outer->setContentSize({200, 100});
    ClippingNode* inner = ClippingNode::create();
    // Wider than the outer clip but lower, so what is left is the overlap of both: 200 * 40 = 8000
    // pixels, although the red box reaches far past either.
    inner->setContentSize({500, 40});
    outer->addChild(inner);
    box(inner, Red, {-900, -900, 1800, 1800});
    box(scene(), Green, {0, 0, 10, 10});

    EXPECT_EQ(Screenshot().count(Red, {300, 300, 200, 40}), 8000);
    for (const float degrees : {0.0f, 90.0f, 30.0f}) {
        outer->setRotation(degrees);
        const Screenshot shot;
        // Upright clips must match to the pixel. At 30 degrees the slanted edges pass through
        // pixels, hence the tolerance of 40.
        EXPECT_NEAR(shot.count(Red), 8000, degrees == 30 ? 40 : 0);
        EXPECT_EQ(shot.count(Black), 0) << "what the clip hides shows the backdrop";
        EXPECT_EQ(shot.at(5, 5), Green) << "the clip ends with its node";
    }
    // An empty size clips everything away; it doesn't mean that there is no clip.
    outer->setContentSize({});
    EXPECT_EQ(Screenshot().count(Red), 0);
}

// Made in memory, or read from a file and kept as its alpha alone once its pixels went.
TEST_F(RendererTest, StencilClipsByAlphaAndMovesWithItsActions) {
    // Alpha 10 of 255 is about 0.04: enough to pass the stencil's default threshold, but below the
    // 0.1 set later. Only the opaque upper left quarter passes both.
    Image shape(20, 20, {255, 255, 255, 10});
    shape.fillRect(0, 0, 10, 10, White);
    writeResource("stencil.png", shape);
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "from a file" : "made in memory");
        scene()->removeAllChildren();
        box(scene(), Blue, {0, 0, 720, 1280});
        Texture2D* texture = fromFile ? TextureCache::getInstance()->addImage("stencil.png") : Texture2D::create(shape);
        ASSERT_NE(texture, nullptr);
        Sprite* stencil = Sprite::createWithSpriteFrame(SpriteFrame::create(texture));
        stencil->setScale(5);
        ClippingNode* clipper = centred(ClippingNode::create(stencil));
        // Relative to the clipper at (300, 300) this box covers the whole 720 x 1280 screen, so
        // the stencil alone decides where red shows.
        box(clipper, Red, {-300, -300, 720, 1280});
        EXPECT_EQ(quartersOnScreen(), std::vector(4, Red));

        clipper->setAlphaThreshold(0.1f);
        EXPECT_EQ(quartersOnScreen(), std::vector({Red, Blue, Blue, Blue}));
        EXPECT_EQ(texture->holdsPixels(), !fromFile) << "a stencil needs only its alpha";

        // Inverted, the opaque quarter becomes a hole. The move by 50 shifts it from the upper
        // left to the upper right, where it uncovers 50 * 50 = 2500 pixels of blue.
        clipper->setInverted(true);
        stencil->runAction(MoveBy::create(0.1f, {50, 0}));
        stepSeconds(0.1f);
        EXPECT_EQ(quartersOnScreen(), std::vector({Red, Blue, Red, Red}));
        EXPECT_EQ(Screenshot().count(Blue), 2500);
        EXPECT_EQ(texture->holdsPixels(), !fromFile);
    }
}

TEST_F(RendererTest, LabelDrawsInsideItsBoxInItsColour) {
    Label* label = centred(Label::createWithSystemFont("Hello Link", "Arial", 48));
    label->setColor(Yellow);
    const Screenshot shot;
    // Guards the next check, which would also hold for a label that draws nothing.
    EXPECT_GT(shot.count(Yellow), 500);
    EXPECT_EQ(shot.count(Yellow, label->getBoundingBox()), shot.count(Yellow));
}

TEST_F(RendererTest, MissingArtShowsALabelledPlaceholderAndLogsOnce) {
    // Has the signature of a PNG but no picture after it, so the file is found and only decoding
    // can fail.
    writeResource("broken.png", "\x89PNG\r\n\x1a\nno picture");
    for (Sprite* sprite : {Sprite::create("broken.png"), Sprite::createWithSpriteFrameName("absent.png"),
                           Sprite::createWithSpriteFrameName("absent.png")}) {
        scene()->removeAllChildren();
        const Rect area = centred(sprite)->getBoundingBox();
        const Screenshot shot;
        EXPECT_EQ(shot.at(area.origin), Color3B(255, 0, 255));
        EXPECT_GT(shot.count(White, area), 10) << "the name is written on it";
    }
    // Three sprites but two lines: the second request for the same absent name logs nothing.
    EXPECT_THAT(logLines(),
                testing::UnorderedElementsAre("missing picture: broken.png", "missing picture: absent.png"));
}

TEST_F(RendererTest, CaptureSavesTheFrameEvenWhilePaused) {
    director()->setRenderer(SdlRenderer::createOffscreen(director()->getVisibleSize()));
    director()->pause();
    std::vector<bool> results;
    const auto note = [&](bool saved, const std::string&) { results.push_back(saved); };
    director()->captureScreen("shot.png", note);
    director()->captureScreen("no/such/folder.png", note);
    // Added after both requests, yet expected in the saved file: a request is served by a later
    // frame. The box touches the top of the 1280 high screen, which is pixel row 0 of the image.
    box(scene(), Red, {0, 1270, 10, 10});
    stepFrames(2);

    // Both callbacks have run after two frames, in the order of the requests, and the one that
    // could not be written reports false.
    EXPECT_EQ(results, std::vector({true, false}));
    const Image saved = Image::decode(FileUtils::readFile(tempPath("data/shot.png")));
    EXPECT_EQ(saved.getSize(), Size(720, 1280));
    EXPECT_EQ(saved.getPixel(0, 0), Color4B(Red));
}

} // namespace
