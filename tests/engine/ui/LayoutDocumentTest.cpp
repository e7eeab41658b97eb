/*
 * Layout documents are loaded from a sample file or from JSON written by the test, and the
 * resulting node trees are checked by lookup, position, pixels and log lines. The first group
 * shares one sample layout, loaded and put in the scene before each test. The second builds small
 * documents to cover mistakes, sheets, preloading and missing art. Many tests compare the whole
 * log, so an unexpected message fails them as surely as a wrong node.
 */
#include "engine/ui/document/LayoutDocument.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace {

// Takes one node or several separated by commas, since the text goes straight into the children
// array. Problems found in the first node are thus reported under children[0].
std::string documentWith(const std::string& node) {
    return R"({"size": [720, 1280], "children": [)" + node + "]}";
}

// The frames and the bordered picture have to exist before the layout that shows them is loaded.
// Clearing the log comes last, so each test sees just the lines it causes itself. If the layout
// does not load, the fatal assertion in SetUp keeps the test body from running.
class SampleLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        addColorFrames();
        Image bordered(12, 12, colors::Yellow);
        // Leaves a yellow border 3 pixels wide around a white centre of 6 by 6, which the
        // nine-slice spots in the drawing test rely on.
        bordered.fillRect(3, 3, 6, 6, colors::White);
        writeResource("bordered.png", bordered);
        layout = loadScreenLayout(projectPath("tests/fixtures/layouts/Sample.csb"));
        ASSERT_NE(layout, nullptr);
        addToScene(layout);
        clearLog();
    }

    // Puts the node's own box, from its origin to its content size, through all the transforms
    // above it, so parents' positions and scales are included. The name has to exist under the
    // layout, as the node is used at once.
    [[nodiscard]] Rect worldBoxOf(const char* name) const {
        const Node* node = findUnder(layout, name);
        return node->getNodeToWorldTransform().boundsOf({{}, node->getContentSize()});
    }

    LoadedLayout* layout = nullptr;
};

// findChild() follows a path from the node it is given, one name per level, while findUnder() and
// findUnderByTag() search at any depth. All of them must arrive at the same button, without a word
// in the log.
TEST_F(SampleLayoutTest, FindsNodesByNamePathAndTag) {
    Button* buy = findChild<Button>(layout, "root/Image_bg/Button_buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(findUnder(layout, "Button_buy"), buy);
    EXPECT_EQ(findUnderByTag(layout, 110), buy);
    EXPECT_EQ(buy->getChildrenCount(), 2);
    EXPECT_EQ(findChild<TextWidget>(buy, "TextBMF_price")->getString(), "30");
    EXPECT_EQ(findUnder(layout, "item")->getTag(), 1);
    EXPECT_NE(findChild(layout, "root/Image_bg/ScrollView_1/Sprite_1"), nullptr);
    EXPECT_THAT(logLines(), ElementsAre());
}

TEST_F(SampleLayoutTest, AFailedLookupGivesNullAndOneLine) {
    const Node* root = findChild(layout, "root");
    // The innermost lookup fails because Button_buy is not directly under root. The two outer ones
    // then get null and pass it on silently, so a chain of lookups gives one line, about the link
    // that broke.
    EXPECT_EQ(findChild(findUnder(findChild(root, "Button_buy"), "a"), "b"), nullptr);
    EXPECT_EQ(findChild(root, "Image_gone/Button_buy"), nullptr);
    // The node exists but is not a Button, which is logged differently from a missing one.
    EXPECT_EQ(findUnder<Button>(root, "Text_title"), nullptr);
    EXPECT_THAT(logLines(), ElementsAre(R"(Layout: "Button_buy" under "root" is missing)",
                                        R"(Layout: "Image_gone/Button_buy" under "root" is missing)",
                                        R"(Layout: "Text_title" under "root" is another kind of node)"));
}

TEST_F(SampleLayoutTest, FitsAnySizeAgainAndAgain) {
    const float rulesHeight = worldBoxOf("Text_rules").size.height;
    // The panel keeps 10 units from the left, right and top: 1000 - 20 = 980 wide, and 500 - 10 -
    // 100 = 390 from the bottom. Fitted to 720 by 1280 afterwards, the same margins give 700 and
    // 1170, so nothing is left over from the first fit.
    layout->fitTo({1000, 500});
    EXPECT_EQ(worldBoxOf("Panel_top"), Rect(10, 390, 980, 100));

    layout->fitToVisibleArea();
    EXPECT_EQ(worldBoxOf("root"), Rect(0, 0, 720, 1280));
    EXPECT_EQ(worldBoxOf("Panel_top"), Rect(10, 1170, 700, 100));
    EXPECT_EQ(worldBoxOf("Button_close"), Rect(620, 1180, 80, 80));
    EXPECT_EQ(worldBoxOf("Image_bg"), Rect(60, 240, 600, 800));
    // The height was measured before either fit; getting it back shows that wrapping the text to
    // another width in between left no trace.
    EXPECT_EQ(worldBoxOf("Text_rules").size, Size(560, rulesHeight));
    EXPECT_GT(rulesHeight, 60);
    EXPECT_EQ(worldBoxOf("Text_page").center(), worldBoxOf("PageView_1").center());
    EXPECT_EQ(findUnder(layout, "Node_corner")->getPosition(), Vec2(40.5f, 40));
}

TEST_F(SampleLayoutTest, FittingLeavesAloneWhatWasTakenOut) {
    findUnder(layout, "Panel_top")->removeFromParent();
    Node* panel = findUnder(layout, "Image_bg");
    panel->moveToParent(scene());
    stepFrames();
    // One node is gone and the other now belongs to the scene, so the fit must neither touch the
    // removed panel nor move Image_bg from its centre at (360, 640).
    layout->fitTo({100, 100});
    EXPECT_EQ(panel->getPosition(), Vec2(360, 640));

    int clicks = 0;
    Button* buy = findChild<Button>(panel, "Button_buy");
    buy->addClickEventListener([&](Widget*) { ++clicks; });
    // The button went along with the panel and must still take touches under its new parent.
    tap(centerOf(buy));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SampleLayoutTest, DrawsEachWidgetWhereItBelongs) {
    struct Spot {
        const char* what;
        Vec2 point;
        Color3B color;
    };
    // Points in pairs lie on either side of an edge. The nine-slice picture starts at x = 60:
    // scaled evenly from 12 to 600 pixels its 3 pixel border would be 150 wide, so white at 68
    // proves that the border kept its width. The bar's fill likewise has to end between 255 and
    // 265.
    const Spot spots[] = {
        {"root, to the far corner", {718, 1278}, {20, 40, 60}},
        {"stretched top panel", {15, 1175}, {90, 0, 90}},
        {"close button", {660, 1220}, colors::Red},
        {"nine-slice border", {61, 640}, colors::Yellow},
        {"nine-slice centre", {68, 640}, colors::White},
        {"filled quarter of the bar", {255, 880}, colors::Green},
        {"rest of the bar", {265, 880}, colors::White},
        {"slider fill", {200, 820}, colors::Green},
        {"slider knob", {360, 835}, colors::Red},
        {"slider track", {500, 820}, colors::Blue},
        {"tick", {190, 740}, colors::Green},
        {"first list item", {160, 600}, colors::Red},
        {"second list item", {160, 470}, colors::Green},
        {"second list item, clipped", {160, 450}, colors::White},
        {"scrolled sprite", {430, 560}, colors::Blue},
        {"scrolled sprite, clipped", {450, 560}, colors::White},
        {"first page", {500, 480}, {255, 128, 0}},
        {"second page, clipped", {650, 480}, colors::White},
        {"sprite behind its siblings, on the panel's colour", {40, 40}, colors::Green},
    };
    const Screenshot shot;
    for (const Spot& spot : spots)
        EXPECT_THAT(shot.at(spot.point), IsColor(spot.color)) << spot.what;
    // Glyph shapes depend on the font, so the text is checked by a minimum of pixels in its colour
    // instead of at single points.
    EXPECT_GT(shot.count(colors::Yellow, worldBoxOf("Text_title")), 500);
    EXPECT_GT(shot.count(colors::Black, worldBoxOf("Text_rules")), 500);
}

TEST_F(SampleLayoutTest, ACloneLooksTheSameAndIsItsOwnTree) {
    // These two are not widgets, and they are taken out before the first screenshot so that the
    // picture holds just what the copy is compared on.
    for (const char* notAWidget : {"Node_corner", "Sprite_1"})
        findUnder(layout, notAWidget)->removeFromParent();
    const Screenshot before;
    Widget* root = findChild<Widget>(layout, "root");
    Widget* copy = addToScene(root->clone());
    // The original is changed and then removed; if the copy shared a child or a picture with it,
    // the second screenshot would differ from the first.
    findUnder<TextWidget>(root, "Text_title")->setString("changed");
    findUnder<Button>(root, "Button_buy")->loadTextureNormal("red", TextureSource::Frame);
    root->removeFromParent();
    stepFrames();
    // Comparing inside EXPECT_TRUE keeps a failure from printing every pixel, as EXPECT_EQ would
    // try to do.
    EXPECT_TRUE(Screenshot().image().getPixels() == before.image().getPixels());
    EXPECT_EQ(findUnder<PageView>(copy, "PageView_1")->getPageCount(), 2);
}

using LayoutDocumentTest = EngineTest;

// Three different failures, no file, JSON that breaks off and a member of the wrong type, look
// alike to the caller: null, and one line that names the file.
TEST_F(LayoutDocumentTest, AMissingOrBrokenFileIsLoggedAndGivesNull) {
    writeResource("cut.csb", R"({"size": [720, 12)");
    writeResource("wrong.csb", documentWith(R"({"type": "Node", "tag": "1"})"));
    for (const char* file : {"absent.csb", "cut.csb", "wrong.csb"}) {
        EXPECT_EQ(loadScreenLayout(file), nullptr);
        EXPECT_EQ(countLogged(file), 1) << file;
    }
}

TEST_F(LayoutDocumentTest, NamesThePlaceOfEachMistake) {
    // Each node holds one mistake and must yield exactly one problem, since ElementsAre with a
    // single matcher also fails on a second message. The texts give the path to the spot, with
    // indices from zero: color[1] is the 256 in [0, 256, 0]. Members are checked by type, so
    // "enabled" is refused on a Sprite.
    const std::pair<const char*, const char*> cases[] = {
        {R"(7)", "children[0].type is missing"},
        {R"({"type": "Buton"})", "children[0].type is not a known type"},
        {R"({"type": "Node", "postion": [1, 2]})", "postion is not a known member"},
        {R"({"type": "Sprite", "enabled": false})", "enabled is not a known member"},
        {R"({"type": "Node", "z": 1, "z": 2})", "z is given twice"},
        {R"({"type": "Node", "name": "a/b"})", "name must not contain"},
        {R"({"type": "Node", "position": [1]})", "position must be an array of 2"},
        {R"({"type": "Node", "size": [-1, 5]})", "size must not have a negative"},
        {R"({"type": "Node", "color": [0, 256, 0]})", "color[1] must be 0 to 255"},
        {R"({"type": "Node", "children": {}})", "children[0].children must be an array"},
        {R"({"type": "Node", "align": {"centre": 1}})", "align.centre is not a known member"},
        {R"({"type": "Node", "align": {"left": 1, "percentX": 5}})", "align.percentX cannot go with"},
        {R"({"type": "Panel", "layout": "grid"})", "layout must be one of"},
        {R"({"type": "Button", "image": "frame:"})", "image must name a picture"},
        {R"({"type": "LoadingBar", "percent": 101})", "percent must be 0 to 100"},
        {R"({"type": "TextBMFont"})", "font is missing"},
        {R"({"type": "PageView", "children": [{"type": "Node"}]})", "children[0].children[0] must be a Panel"},
    };
    for (const auto& [node, problem] : cases) {
        const LayoutDocument document(documentWith(node));
        EXPECT_THAT(document.getProblems(), ElementsAre(HasSubstr(problem))) << node;
        EXPECT_EQ(document.build(), nullptr);
    }
}

TEST_F(LayoutDocumentTest, LoadsItsSheetsBeforeItsFrames) {
    writeResource("sheet.png", Image(8, 6, colors::Red));
    writeResource("sheet.plist", R"(<plist><dict><key>frames</key><dict><key>dot.png</key><dict>
        <key>frame</key><string>{{0,0},{8,6}}</string></dict></dict></dict></plist>)");
    // The "frame:" prefix asks for a frame of a sheet instead of a file. The frame is known only
    // once sheet.plist is loaded, so a size of 8 by 6 and an empty log show that the sheet came
    // first.
    writeResource("dot.csb", R"({"size": [1, 1], "sheets": ["sheet.plist"],
        "children": [{"type": "ImageView", "name": "dot", "image": "frame:dot.png"}]})");
    EXPECT_EQ(findChild(loadLayout("dot.csb"), "dot")->getContentSize(), Size(8, 6));
    EXPECT_THAT(logLines(), ElementsAre());
}

// A file whose name a loaded sheet also gives one of its frames is still the file the layout shows: it is read too.
TEST_F(LayoutDocumentTest, ItsPictureFilesCanBeDecodedAheadWithoutBuildingIt) {
    writeResource("backdrop.png", Image(8, 6, colors::Red));
    writeResource("dot.png", Image(2, 2, colors::Red));
    writeResource("sheet.png", Image(8, 6, colors::Red));
    writeResource("sheet.plist", R"(<plist><dict><key>frames</key><dict><key>dot.png</key><dict>
        <key>frame</key><string>{{0,0},{2,2}}</string></dict></dict></dict></plist>)");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    // Four pictures, two of them to be read: backdrop.png and the file dot.png. The frame needs no
    // file of its own, and gone.png does not exist. The nesting also checks that children are
    // searched.
    writeResource("chunk.csb", documentWith(R"(
        {"type": "Sprite", "name": "tile", "image": "backdrop.png", "children": [
            {"type": "ImageView", "name": "dot", "image": "frame:dot.png"},
            {"type": "ImageView", "name": "file", "image": "dot.png"},
            {"type": "Sprite", "name": "gone", "image": "gone.png"}]})"));
    TextureCache* textures = TextureCache::getInstance();
    // Makes the frames stepped below wait for the loader thread, so the result does not depend on
    // how fast it decodes.
    textures->setWaitsForAsyncLoads(true);
    std::vector<Size> read;
    preloadLayoutPictures("chunk.csb", [&read](Texture2D* picture) { read.push_back(picture->getContentSize()); });
    preloadLayoutPictures("no-such-layout.csb");
    EXPECT_EQ(textures->getTextureForKey("backdrop.png"), nullptr) << "decoded on the loader thread, not at once";
    stepFrames(2);
    EXPECT_NE(textures->getTextureForKey("backdrop.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("dot.png"), nullptr);
    // The order is left open because the pictures are decoded asynchronously. The sizes tell them
    // apart: 8 by 6 is the backdrop, 2 by 2 the file dot.png.
    EXPECT_THAT(read, UnorderedElementsAre(Size(8, 6), Size(2, 2)));
    EXPECT_THAT(logLines(), ElementsAre()) << "neither the frame's name nor the missing file is asked for";
}

// Neither a.ExportJson nor sparks.plist is written, so both nodes have to be built without their
// files.
TEST_F(LayoutDocumentTest, StartsItsFiguresAndParticlesEvenWithoutTheirArt) {
    writeResource("tree.csb", documentWith(R"(
        {"type": "Armature", "name": "squirrel", "file": "a.ExportJson", "armature": "squirrel", "movement": "nibble",
         "loop": true},
        {"type": "Particle", "name": "sparks", "file": "sparks.plist"})"));
    const LoadedLayout* layout = addToScene(loadLayout("tree.csb"));
    stepSeconds(3 * Armature::kStandInSeconds);
    const auto* squirrel = findChild<Armature>(layout, "squirrel");
    ASSERT_NE(squirrel, nullptr);
    EXPECT_EQ(squirrel->getCurrentMovement(), "nibble");
    EXPECT_TRUE(squirrel->isPlaying());
    EXPECT_NE(findChild<ParticleSystem>(layout, "sparks"), nullptr);
}

// The list comes from nodeKinds() itself, so a type or property added there fails this test until
// the guide names it. The word must stand between backquotes, which keeps a common word such as
// "size" in running text from counting.
TEST_F(LayoutDocumentTest, TheFormatGuideNamesEveryTypeAndMember) {
    const std::string guide = FileUtils::readFile(projectPath("docs/layout-format.md"));
    const auto isNamed = [&](std::string_view word) { return guide.find('`' + std::string(word) + '`') != guide.npos; };
    for (const NodeKind& kind : nodeKinds()) {
        EXPECT_TRUE(isNamed(kind.type)) << kind.type;
        for (const NodeKind::Property& property : kind.properties)
            EXPECT_TRUE(isNamed(property.name)) << property.name;
    }
}

} // namespace
