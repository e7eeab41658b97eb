/*
 * Checks that the pages of a sprite sheet are decoded only when one of their frames is drawn or
 * read ahead. The fixture writes two small pictures and a sheet description that names them as
 * pages. The frame cache then finds frames by name and the texture cache finds pages by path. The
 * tests show sprites, take a screenshot, which draws the scene, and compare pixels. In between
 * they ask the texture whether its pixels have been decoded or copied to the renderer.
 */
#include "engine/core/Director.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/RenderTest.h"

#include <filesystem>
#include <optional>

using namespace engine;
using namespace engine::colors;
using testing::ElementsAre;

namespace {

/// A sheet in two pages: red and green frames on the first, a blue one on the second.
class SpriteSheetPagesTest : public RenderTest {
protected:
    SpriteSheetPagesTest() {
        // Two 4 by 4 squares, each with a clear border of one pixel. The second page is blue all
        // over.
        Image first(12, 6);
        first.fillRect(1, 1, 4, 4, Red);
        first.fillRect(7, 1, 4, 4, Green);
        writeResource("ui/pages-1.png", first);
        writeResource("ui/pages-2.png", Image(6, 6, Blue));
        // The number given with each frame is an index into the pages array, so the order of the
        // two page calls matters. The file names are relative to the sheet's folder, so the cache
        // knows them as "ui/pages-1.png" and "ui/pages-2.png".
        writeResource("ui/pages.plist",
                      "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict>" + frame("red", "{{1,1},{4,4}}", 0) +
                          frame("green", "{{7,1},{4,4}}", 0) + frame("blue", "{{1,1},{4,4}}", 1) +
                          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>pages</key>"
                          "<array>" +
                          page("pages-1.png", "{12,6}") + page("pages-2.png", "{6,6}") +
                          "</array></dict></dict></plist>");
    }

    static std::string frame(const std::string& name, const std::string& rect, int page) {
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>page</key><integer>" + std::to_string(page) + "</integer></dict>";
    }
    static std::string page(const std::string& file, const std::string& size) {
        return "<dict><key>textureFileName</key><string>" + file + "</string><key>size</key><string>" + size +
               "</string></dict>";
    }

    // Also works for a frame that could not be loaded, since the placeholder takes its place. The
    // sprite is centred on the point, so a test can read its colour there.
    Sprite* show(const std::string& frameName, Vec2 at) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frames->getSpriteFrameOrPlaceholder(frameName));
        sprite->setPosition(at);
        addToScene(sprite);
        return sprite;
    }

    /// Neither decoded nor copied for a renderer.
    [[nodiscard]] bool unread(const std::string& page) const {
        // A page the cache does not know gives false, so a true result also proves that the page
        // is registered.
        const Texture2D* texture = textures->getTextureForKey(page);
        return texture && !texture->holdsPixels() && !texture->isCopied();
    }

    TextureCache* textures = TextureCache::getInstance();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
};

TEST_F(SpriteSheetPagesTest, APageIsReadOnlyOnceAFrameOfItShows) {
    Director* director = Director::getInstance();
    director->setRenderer(SdlRenderer::createOffscreen(director->getVisibleSize()));
    frames->addSpriteFramesWithFile("ui/pages.plist");
    EXPECT_TRUE(unread("ui/pages-1.png") && unread("ui/pages-2.png")) << "loading the sheet decodes nothing";
    ASSERT_TRUE(frames->hasSpriteFrame("blue"));
    EXPECT_EQ(frames->getSpriteFrameByName("blue")->getTexture(), textures->getTextureForKey("ui/pages-2.png"));
    // The size is known before the pixels are: the next line finds none held.
    EXPECT_EQ(textures->getTextureForKey("ui/pages-2.png")->getContentSize(), Size(6, 6));
    EXPECT_EQ(textures->pixelBytes().held, 0);

    show("green", {100, 100});
    show("red", {200, 100});
    // Drawing is what decodes the first page. Merely adding the sprites is not relied on for that.
    const Screenshot shown;
    EXPECT_EQ(shown.at(100, 100), Green);
    EXPECT_EQ(shown.at(200, 100), Red);
    EXPECT_EQ(shown.count(Blue), 0);
    EXPECT_FALSE(unread("ui/pages-1.png"));
    EXPECT_TRUE(unread("ui/pages-2.png")) << "no frame of the second page has shown";

    // Read ahead on the worker, as a screen about to show it does, which hears once the pixels are back.
    std::vector<bool> readBack;
    textures->readAhead(textures->getTextureForKey("ui/pages-2.png"),
                        [&readBack](Texture2D* page) { readBack.push_back(page->holdsPixels()); });
    // The first page was copied when it was drawn. This callback must not be called, and if it
    // were, the false would show up in the list.
    textures->readAhead(textures->getTextureForKey("ui/pages-1.png"), [&readBack](Texture2D*) {
        readBack.push_back(false);
    });
    // The worker's result is handed over while frames are stepped.
    stepFrames();
    EXPECT_THAT(readBack, ElementsAre(true)) << "a page already copied is not read again";
    show("blue", {300, 100});
    EXPECT_EQ(Screenshot().at(300, 100), Blue);
    EXPECT_TRUE(logLines().empty());

    EXPECT_THAT(spriteSheetTextures("ui/pages.plist"), ElementsAre("ui/pages-1.png", "ui/pages-2.png"));
    // Frames and textures are removed separately. Afterwards the cache finds neither page, but the
    // blue sprite still holds its own and goes on being drawn.
    frames->removeSpriteFramesFromFile("ui/pages.plist");
    textures->removeTexturesOfSheet("ui/pages.plist");
    EXPECT_FALSE(textures->getTextureForKey("ui/pages-1.png") || textures->getTextureForKey("ui/pages-2.png"));
    EXPECT_EQ(Screenshot().at(300, 100), Blue) << "what shows keeps its page";
    // Takes back the renderer set at the start of this test.
    director->setRenderer(nullptr);
}

// A view made ahead of its showing reads ahead the pages of the frames it asked for, and only those.
TEST_F(SpriteSheetPagesTest, AViewSetAsideGivesThePagesOfTheFramesItAskedFor) {
    frames->addSpriteFramesWithFile("ui/pages.plist");
    // Opens the outer of two nested pairs. Until its end, it collects the page of each frame asked
    // for.
    textures->beginSetAside();
    EXPECT_TRUE(frames->hasSpriteFrame("blue"));
    // The same frame again must not list its page twice.
    EXPECT_TRUE(frames->hasSpriteFrame("blue"));
    // The filter accepts names that do not begin with "ui/", so it refuses both pages of this
    // sheet. A page refused here must not reach the outer pair either, which is why red's page is
    // absent from the result.
    textures->beginSetAside([](const std::string& name) { return name.rfind("ui/", 0) != 0; });
    EXPECT_TRUE(frames->hasSpriteFrame("red")) << "refused by the inner pair";
    (void)textures->endSetAside();
    // The pointers are weak, so a list of pages set aside keeps none of them alive.
    const std::vector<WeakPtr<Texture2D>> setAside = textures->endSetAside();
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(setAside[0].get(), textures->getTextureForKey("ui/pages-2.png"));
    // Collecting pages only names them; decoding is left to a later read ahead.
    EXPECT_TRUE(unread("ui/pages-1.png") && unread("ui/pages-2.png"));
}

TEST_F(SpriteSheetPagesTest, ASingleTextureSheetNamesItsOneTexture) {
    // This sheet has no pages array, just one textureFileName, and its frame carries page 0.
    writeResource("ui/one.plist", "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict>" +
                                      frame("one", "{{0,0},{2,2}}", 0) +
                                      "</dict><key>metadata</key><dict><key>textureFileName</key><string>"
                                      "one_texture.png</string></dict></dict></plist>");
    writeResource("ui/one_texture.png", Image(2, 2, Red));
    // Asked before the sheet is loaded, so the answer comes from the description file itself, with
    // the sheet's folder put in front.
    EXPECT_THAT(spriteSheetTextures("ui/one.plist"), ElementsAre("ui/one_texture.png"));
    frames->addSpriteFramesWithFile("ui/one.plist");
    show("one", {100, 100});
    EXPECT_EQ(Screenshot().at(100, 100), Red);
    EXPECT_TRUE(spriteSheetTextures("absent.plist").empty());
}

// A page that is missing or no picture is found as the sheet loads and leaves its frames to the placeholder; one
// whose pixels cannot be decoded is found when it first shows, and shows a placeholder over each of its frames.
TEST_F(SpriteSheetPagesTest, ABadPageGivesTheMissingPictureLineAndThePlaceholder) {
    // Goes through a file because savePng writes to a path, and returns the encoded bytes so that
    // a case can cut them.
    const auto pngOf = [this](const Image& picture) {
        EXPECT_TRUE(picture.savePng(tempPath("page.png")));
        return FileUtils::readFile(tempPath("page.png"));
    };
    // An absent content means that the file is deleted. The 8 by 6 picture is a valid PNG but
    // contradicts the {6,6} in the sheet. The first 40 bytes of a PNG hold its signature and the
    // whole header, 33 bytes, so the size of the last case still checks out and only the decoding
    // fails.
    const struct {
        const char* what;
        std::optional<std::string> content;
        bool foundAsItLoads;
    } cases[] = {{"missing", std::nullopt, true},
                 {"not a picture", "garbage, not a PNG file", true},
                 {"of another size", pngOf(Image(8, 6, Blue)), true},
                 {"cut short", pngOf(Image(6, 6, Blue)).substr(0, 40), false}};
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Each case needs empty caches, or a page found good or bad earlier would be reused.
        restartEngine();
        clearLog();
        // The restart replaces both caches, so the pointers taken when the fixture was built must
        // be fetched again.
        frames = SpriteFrameCache::getInstance();
        textures = TextureCache::getInstance();
        // The file has to be in its final state before the sheet is loaded, because three of the
        // cases are found out during loading.
        if (bad.content)
            writeResource("ui/pages-2.png", *bad.content);
        else
            std::filesystem::remove(FileUtils::getInstance()->fullPathForFilename("ui/pages-2.png"));
        frames->addSpriteFramesWithFile("ui/pages.plist");
        EXPECT_EQ(frames->hasSpriteFrame("blue"), !bad.foundAsItLoads);
        // Page two cut short still passes as good here; its line is logged later, when the page is
        // first drawn.
        EXPECT_EQ(countLogged("missing picture: ui/pages-2.png"), bad.foundAsItLoads ? 1 : 0);
        show("blue", {100, 100});
        show("red", {200, 100});
        // Must come before the last count, since this is the draw that tries to decode the cut
        // page.
        const Screenshot shown;
        EXPECT_EQ(shown.at(200, 100), Red) << "the good page is untouched";
        EXPECT_GT(shown.count(Color3B(255, 0, 255)), 0) << "the placeholder's frame shows";
        EXPECT_EQ(shown.count(Blue), 0);
        // One line in every case, whether it was logged while loading or while drawing, and
        // however often the bad page is asked for.
        EXPECT_EQ(countLogged("missing picture: ui/pages-2.png"), 1);
    }
}

} // namespace
