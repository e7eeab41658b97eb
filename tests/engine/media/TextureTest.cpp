/*
 * Runs the texture cache, sprite sheets and the renderer's copies of pictures against small images
 * that the tests write themselves. The usual route is to write a file as a resource, load it
 * through the cache, put it in the scene, then judge by a screenshot and by whether the texture
 * still holds its pixels. Loads, releases and copies made ahead show their results as frames are
 * stepped, so the number of stepFrames calls before a check is part of what is checked. Tests that
 * ask whether a texture is copied install an offscreen renderer first and set it back to null at
 * the end.
 */
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderTest.h"

#include <vector>

using namespace engine;
using namespace engine::colors;
using testing::ElementsAre;

namespace {

// Shared ground for the tests: a red 4 x 2 a.png is on disk before a test body starts, and
// arrivals logs asynchronous loads in the order their callbacks ran.
class TextureTest : public RenderTest {
protected:
    TextureTest() { writeResource("a.png", Image(4, 2, Red)); }

    // Records the outcome under the requested name: "a.png" when a texture came, "no a.png" when
    // the callback got null. One list can then show order, success and repeats together.
    void request(const std::string& name) {
        textures->addImageAsync(name, [=](Texture2D* texture) { arrivals.push_back(texture ? name : "no " + name); });
    }

    // Wraps frame entries in the least plist the sheet reader needs. The entries go inside the
    // inner dict, so the caller passes complete key and dict pairs, as frame() makes them.
    void writeSheet(const std::string& name, const std::string& frames) const {
        writeResource(name, "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict>" + frames +
                                "</dict></dict></plist>");
    }

    // Builds one entry of a sheet. The rect is written "{{x,y},{width,height}}", and more is raw
    // XML put inside the same dict, for keys such as rotated or offset.
    static std::string frame(const std::string& name, const std::string& rect, const std::string& more = {}) {
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>" + more + "</dict>";
    }

    TextureCache* textures = TextureCache::getInstance();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    std::vector<std::string> arrivals;
};

TEST_F(TextureTest, EachAsyncRequestCompletesOnceOnTheNextFrame) {
    writeResource("cached.png", Image(1, 1));
    // Loaded before the decode count is taken, so the count further down covers just the files
    // decoded for the asynchronous requests.
    textures->addImage("cached.png");
    const int decodes = textures->decodesStarted();
    std::vector<Texture2D*> delivered;
    scene()->runAction(CallFunc::create([this, &delivered] {
        for (const char* name : {"a.png", "absent.png", "cached.png", "a.png", "absent.png"})
            request(name);
        // Asked for twice in one frame, a file is decoded once and both get the same picture.
        for (int twice = 0; twice < 2; ++twice)
            textures->addImageAsync("a.png", [&delivered](Texture2D* texture) { delivered.push_back(texture); });
        // The request for cached.png is already waiting when its key goes. It must still deliver
        // the texture, so a pending request cannot depend on looking the key up again later.
        textures->removeTextureForKey("cached.png");
    }));
    // This frame runs the action that makes the requests. No callback may come within the same
    // frame, not even for the picture that was already cached.
    stepFrames();
    EXPECT_TRUE(arrivals.empty());
    stepFrames();
    // Delivery keeps the order of asking, although cached.png needed no decoding and could have
    // been ready first.
    EXPECT_THAT(arrivals, ElementsAre("a.png", "no absent.png", "cached.png", "a.png", "no absent.png"));
    // Further frames must add nothing: five requests, five callbacks.
    stepFrames(3);
    EXPECT_EQ(arrivals.size(), 5u);
    EXPECT_EQ(textures->getTextureForKey("a.png")->getContentSize(), Size(4, 2));
    EXPECT_THAT(delivered, ElementsAre(textures->getTextureForKey("a.png"), textures->getTextureForKey("a.png")));
    // Seven requests lead to two decodes: four for a.png share one, two for absent.png share one,
    // and cached.png needs none.
    EXPECT_EQ(textures->decodesStarted() - decodes, 2) << "a.png and absent.png, once each";
    EXPECT_THAT(logLines(), ElementsAre("missing picture: absent.png"));
}

TEST_F(TextureTest, FreeRunningLoadsArriveAndShutdownDropsTheRest) {
    // Without waiting, a load may take any number of frames, so the test steps until the callback
    // comes instead of counting frames.
    textures->setWaitsForAsyncLoads(false);
    request("a.png");
    EXPECT_TRUE(stepUntil([this] { return !arrivals.empty(); }));
    request("absent.png");
    // The restart follows the request with no frame between, so its callback has had no chance to
    // run. A load that outlived the shutdown would add "no absent.png" to the list.
    restartEngine();
    stepFrames(2);
    EXPECT_THAT(arrivals, ElementsAre("a.png"));
}

TEST_F(TextureTest, RemovalSparesWhatIsOnScreen) {
    writeResource("b.png", Image(1, 1));
    textures->addImage("b.png");
    addToScene(Sprite::create("a.png"));
    stepFrames();
    // Only the sprite uses a texture here: a.png is in the scene and stays, b.png is held by the
    // cache alone and goes.
    textures->removeUnusedTextures();
    EXPECT_FALSE(textures->getTextureForKey("b.png"));
    EXPECT_TRUE(textures->getTextureForKey("a.png"));

    // Removal by key works even for a picture in use. It takes the cache's entry away, while the
    // sprite keeps its texture and goes on drawing red. An unknown key is accepted quietly.
    textures->removeTextureForKey("a.png");
    textures->removeTextureForKey("absent.png");
    EXPECT_FALSE(textures->getTextureForKey("a.png"));
    EXPECT_EQ(Screenshot().at(0, 0), Red);
}

TEST_F(TextureTest, TurnedAndTrimmedFramesDrawUprightInTheirMargins) {
    // Upright the picture is 40 x 20, red on the left with a green top left corner, blue on the right.
    Image sheet(64, 64, White);
    // In the sheet the picture lies turned a quarter clockwise, so its 40 x 20 fills x 10 to 30
    // and y 4 to 44. The upright left half is on top here, and the upright top left corner is at
    // the top right.
    sheet.fillRect(10, 4, 20, 20, Red);
    sheet.fillRect(20, 4, 10, 10, Green);
    sheet.fillRect(10, 24, 20, 20, Blue);
    writeResource("ui/sheet.png", sheet);
    // The rect gives the upright size even though the frame is rotated. The trimmed 40 x 20 sits
    // in a 100 x 80 source, moved from the centre by the offset: left edge (100 - 40) / 2 + 10 =
    // 40, bottom edge (80 - 20) / 2 - 20 = 10.
    writeSheet("ui/sheet.plist", frame("gem.png", "{{10,4},{40,20}}",
                                       "<key>rotated</key><true/><key>offset</key><string>{10,-20}</string>"
                                       "<key>sourceSize</key><string>{100,80}</string>"));
    frames->addSpriteFramesWithFile("ui/sheet.plist");
    ProgressTimer* gem = addToScene(ProgressTimer::create(Sprite::createWithSpriteFrameName("gem.png")));
    // With the anchor at the lower left corner, positions inside the source picture equal
    // positions on the screen.
    gem->setAnchorPoint({});
    gem->setPercentage(100);
    EXPECT_EQ(gem->getContentSize(), Size(100, 80));

    const Screenshot whole;
    // Rects count y upwards, so the green corner is at y 20 to 30, the upper half of the picture.
    // It takes 100 of the 400 pixels of the left half, which leaves 300 red.
    EXPECT_EQ(whole.count(Green, {40, 20, 10, 10}), 100);
    EXPECT_EQ(whole.count(Red, {40, 10, 20, 20}), 300);
    EXPECT_EQ(whole.count(Blue, {60, 10, 20, 20}), 400);
    EXPECT_EQ(whole.count(White), 0) << "nothing of the neighbours in the sheet";

    gem->setType(ProgressTimer::Type::Bar);
    // The bar grows from the left and in width only. The percentage is taken of the full 100
    // including margins, so 65 cuts at x = 65: blue shows 5 columns of 20, which is 100 pixels,
    // and red is whole. Measured over the trimmed 40 it would cut at x = 66.
    gem->setMidpoint({});
    gem->setBarChangeRate({1, 0});
    gem->setPercentage(65);
    EXPECT_EQ(Screenshot().count(Blue), 100);
    EXPECT_EQ(Screenshot().count(Red), 300);
}

TEST_F(TextureTest, SheetAddedLastAnswersUntilItIsRemoved) {
    writeSheet("a.plist", frame("shared", "{{0,0},{1,1}}"));
    writeSheet("b.plist", frame("shared", "{{0,0},{2,2}}") + frame("own", "{{0,0},{1,1}}"));
    frames->addSpriteFramesWithFile("a.plist");
    // The second argument names the picture for this sheet, as there is no b.png. The call above
    // names none, and a.plist gets a.png from its own name.
    frames->addSpriteFramesWithFile("b.plist", "a.png");
    EXPECT_EQ(frames->getSpriteFrameByName("shared")->getOriginalSize(), Size(2, 2));
    // Both sheets define "shared". Taking the later one away must bring back the earlier
    // definition, so adding b.plist may hide the frame of a.plist but not destroy it.
    frames->removeSpriteFramesFromFile("b.plist");
    EXPECT_EQ(frames->getSpriteFrameByName("shared")->getOriginalSize(), Size(1, 1));
    EXPECT_FALSE(frames->hasSpriteFrame("own"));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TextureTest, DamagedSheetsLoseOnlyTheirBadFrames) {
    // The picture is 4 wide, so a frame from x = 3 with width 2 ends at 5, outside it. "{1,2}" is
    // one pair where a rect needs two. The good frame comes last, so the reader has to go on past
    // both bad ones.
    writeSheet("a.plist", frame("outside", "{{3,0},{2,2}}") + frame("short", "{1,2}") + frame("good", "{{0,0},{4,2}}"));
    writeSheet("cut.plist", "<key>alone</key>");
    for (const char* sheet : {"a.plist", "cut.plist", "absent.plist"})
        frames->addSpriteFramesWithFile(sheet);
    EXPECT_TRUE(frames->hasSpriteFrame("good"));
    EXPECT_FALSE(frames->hasSpriteFrame("outside") || frames->hasSpriteFrame("short"));
    // Four faults, four lines: two bad frames, a key with no value after it, and a sheet that does
    // not exist.
    EXPECT_EQ(countLogged("damaged sprite sheet"), 4);
}

// Once drawn, a picture from a file lives in the renderer's copy; whatever reads its pixels later gets them again.
TEST_F(TextureTest, DrawnPicturesLetGoOfTheirPixelsAndReadThemAgainWhenAsked) {
    Image picture(4, 2, Red);
    // A half see-through pixel shows whether colour and alpha come back unchanged when the file is
    // read again.
    picture.setPixel(3, 1, {0, 0, 255, 100});
    writeResource("b.png", picture);
    Texture2D* fromFile = textures->addImage("b.png");
    Texture2D* made = Texture2D::create(Image(2, 2, Green));
    ASSERT_NE(fromFile, nullptr);
    // The cache does not know a texture made from an image, so the test holds its own reference.
    const RefPtr<Texture2D> keepMade(made);
    for (Texture2D* texture : {fromFile, made}) {
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture));
        sprite->setPosition(100, 100);
        scene()->addChild(sprite);
    }
    // Both sprites are centred on (100, 100). The red one spans x 98 to 102 and the green one,
    // drawn later, 99 to 101, so x = 101 shows red alone. The see-through pixel is in the row
    // below.
    EXPECT_EQ(Screenshot().at(101, 100), Red);
    EXPECT_FALSE(fromFile->holdsPixels());
    EXPECT_TRUE(made->holdsPixels()) << "a picture made in memory has nowhere to be read again from";
    EXPECT_EQ(fromFile->getContentSize(), Size(4, 2));
    // Asking for the image is what reads the file again. The size asked for just before did not
    // need the pixels.
    EXPECT_EQ(fromFile->getImage().getPixel(3, 1), Color4B(0, 0, 255, 100));
    // Read once again, the pixels stay: a stencil reads them at every change.
    (void)Screenshot();
    EXPECT_TRUE(fromFile->holdsPixels());
}

// A picture an opaque one covers is never copied; a screen left under a cover lets its copies go, and shows the same
// when it comes back.
TEST_F(TextureTest, CoveredPicturesAreNotCopiedAndUnshownCopiesGoUntilTheyShowAgain) {
    Image picture(4, 2, Red);
    picture.setPixel(3, 1, {0, 0, 255, 100});
    writeResource("b.png", picture);
    writeResource("cover.png", Image(2, 2, Green));
    Director* director = Director::getInstance();
    director->setRenderer(SdlRenderer::createOffscreen(director->getVisibleSize()));
    Texture2D* under = textures->addImage("b.png");
    Texture2D* made = Texture2D::create(Image(2, 2, Blue));
    const RefPtr<Texture2D> keepMade(made);
    for (Texture2D* texture : {under, made}) {
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture));
        // The made picture stands at x = 200, clear of the cover, so it is drawn and copied while
        // the other is hidden.
        sprite->setPosition(texture == made ? 200 : 100, 100);
        scene()->addChild(sprite);
    }
    Sprite* cover = Sprite::create("cover.png");
    // Scaled to 16 x 16, the opaque cover spans 92 to 108 both ways and hides the 4 x 2 picture
    // entirely.
    cover->setScale(8);
    cover->setPosition(100, 100);
    scene()->addChild(cover, 1);
    const Screenshot covered;
    EXPECT_EQ(covered.at(101, 100), Green);
    EXPECT_FALSE(under->isCopied());
    EXPECT_TRUE(under->holdsPixels());

    cover->setVisible(false);
    const Screenshot first;
    EXPECT_EQ(first.at(101, 100), Red);
    EXPECT_TRUE(under->isCopied());
    EXPECT_FALSE(under->holdsPixels());

    cover->setVisible(true);
    // What waits for the release, as the next screen's decoding does, comes once the copies are gone.
    std::vector<bool> copiedWhenCalled;
    // The release is only asked for here and happens in the next frame. The callback notes whether
    // the copy still exists, so the order of release and call is checked, not just that both
    // happened.
    director->getRenderer()->releaseUnshownPictures([&] { copiedWhenCalled.push_back(under->isCopied()); });
    EXPECT_TRUE(copiedWhenCalled.empty());
    stepFrames();
    EXPECT_EQ(copiedWhenCalled, std::vector<bool>{false});
    stepFrames();
    EXPECT_EQ(copiedWhenCalled.size(), 1u) << "called once";
    EXPECT_FALSE(under->isCopied());
    // Now neither copy nor pixels are left, and the file is the one source from which the picture
    // can come back.
    EXPECT_FALSE(under->holdsPixels());
    EXPECT_TRUE(made->isCopied()) << "a picture made in memory cannot be made again";
    // Read ahead on the worker, the pixels are back by the next frame; a screen skipped lets them go again.
    textures->readAhead("b.png");
    stepFrames();
    EXPECT_TRUE(under->holdsPixels());
    textures->letGoOfReadAhead();
    EXPECT_FALSE(under->holdsPixels());
    // So does one still on its way.
    bool heard = false;
    // Dropped before a frame has passed, the read neither restores the pixels nor calls back.
    textures->readAhead(under, [&heard](Texture2D*) { heard = true; });
    textures->letGoOfReadAhead();
    stepFrames();
    EXPECT_FALSE(under->holdsPixels());
    EXPECT_FALSE(heard);
    // The drop applies to requests made before it. The same picture asked for afterwards must
    // still arrive.
    textures->readAhead(under, [&heard](Texture2D*) { heard = true; });
    textures->letGoOfReadAhead();
    textures->readAhead("b.png");
    stepFrames();
    EXPECT_TRUE(under->holdsPixels()) << "asked for again, it comes";

    cover->setVisible(false);
    const Screenshot back;
    // Comparing the whole screens also covers the see-through pixel, which would differ if the
    // second copy were blended or converted in another way.
    EXPECT_TRUE(back.image().getPixels() == first.image().getPixels());
    EXPECT_TRUE(under->isCopied());
    EXPECT_FALSE(under->holdsPixels()) << "copied again, the pixels go again";
    director->setRenderer(nullptr);
}

// A view made long before it shows holds none of the pixels of the pictures it read first; read ahead, they are back
// by the next frame and show as they would have.
TEST_F(TextureTest, PicturesSetAsideHoldNoPixelsUntilReadAhead) {
    writeResource("b.png", Image(2, 2, Blue));
    writeResource("shared.png", Image(2, 2, Green));
    Texture2D* before = textures->addImage("a.png");
    textures->beginSetAside();
    // Pairs nest, and the filter of the inner pair returns true for names that may be set aside.
    // While both are open, b.png passes and shared.png is refused.
    textures->beginSetAside([](const std::string& name) { return name != "shared.png"; });
    Texture2D* later = textures->addImage("b.png");
    Texture2D* shared = textures->addImage("shared.png");
    EXPECT_TRUE(textures->endSetAside().empty()) << "an inner end gives none";
    EXPECT_TRUE(shared->holdsPixels()) << "refused by the inner pair";
    EXPECT_EQ(textures->addImage("a.png"), before);
    // The outer end lets the pixels go and returns weak pointers, so holding the list does not
    // keep a texture alive.
    const std::vector<WeakPtr<Texture2D>> setAside = textures->endSetAside();
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(setAside[0].get(), later);
    EXPECT_TRUE(before->holdsPixels()) << "cached before, it is left as it was";
    EXPECT_FALSE(later->holdsPixels());
    // Size and opacity must stay known without pixels, since layout and covering are decided from
    // them.
    EXPECT_EQ(later->getContentSize(), Size(2, 2));
    EXPECT_TRUE(later->isOpaque());

    textures->readAhead(later);
    stepFrames();
    EXPECT_TRUE(later->holdsPixels());
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(later));
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);
    EXPECT_EQ(Screenshot().at(100, 100), Blue);
    EXPECT_TRUE(textures->endSetAside().empty()) << "an end without a beginning sets nothing aside";
}

// Pictures about to show are copied ahead a picture a frame, and are then drawn from those copies.
TEST_F(TextureTest, PicturesCopiedAheadAreCopiedOneAFrame) {
    writeResource("b.png", Image(2, 2, Blue));
    Director* director = Director::getInstance();
    director->setRenderer(SdlRenderer::createOffscreen(director->getVisibleSize()));
    Texture2D* first = textures->addImage("a.png");
    Texture2D* second = textures->addImage("b.png");
    // Neither picture is in the scene, so the copies seen below can come only from this queue,
    // which is served in the order of asking.
    director->getRenderer()->copyAhead(first);
    director->getRenderer()->copyAhead(second);
    stepFrames();
    EXPECT_TRUE(first->isCopied());
    EXPECT_FALSE(first->holdsPixels());
    EXPECT_FALSE(second->isCopied());
    stepFrames();
    EXPECT_TRUE(second->isCopied());
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(second));
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);
    EXPECT_EQ(Screenshot().at(100, 100), Blue);
    director->setRenderer(nullptr);
}

// A picture decoded in its turn waits until the one asked for before it was handed over: a callback that copies
// its picture and lets the pixels go never meets the next one's. Both still come in the frame after the request.
TEST_F(TextureTest, PicturesDecodedInTurnWaitForTheOneBeforeToBeHandedOver) {
    writeResource("b.png", Image(2, 2, Blue));
    Director* director = Director::getInstance();
    director->setRenderer(SdlRenderer::createOffscreen(director->getVisibleSize()));
    std::vector<Texture2D*> arrived;
    // Runs inside the load callback, so whatever it does to a picture is done before the next one
    // in turn is decoded.
    const auto take = [&](Texture2D* texture) {
        arrived.push_back(texture);
        director->getRenderer()->copyNow(texture);
        EXPECT_TRUE(texture->isCopied());
        EXPECT_FALSE(texture->holdsPixels()) << "copied at once, the pixels go";
        // Changed now, a file not yet decoded is read as it is from here on.
        if (arrived.size() == 1)
            writeResource("b.png", Image(3, 3, Green));
    };
    // Both requests are made before any callback runs. Had b.png been decoded alongside a.png it
    // would be 2 x 2 and blue. Decoded in turn, it is the 3 x 3 green file that the first callback
    // wrote.
    textures->addImageAsync("a.png", take, TextureCache::Decoding::InTurn);
    textures->addImageAsync("b.png", take, TextureCache::Decoding::InTurn);
    stepFrames();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[1]->getContentSize(), Size(3, 3)) << "decoded only after the first was handed over";
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(arrived[1]));
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);
    EXPECT_EQ(Screenshot().at(100, 100), Green);
    director->setRenderer(nullptr);
}

} // namespace
