// The engine's own loaders read what the art pipeline built, without a complaint.
#include "engine/base/Json.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Points the shared FileUtils at the built resources before a test body runs, so the file names
// used below are relative to that folder.
class BuiltArtTest : public EngineTest {
protected:
    // The base class is constructed before this body runs, so this root replaces one the base may
    // have chosen.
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
        // ASSERT rather than EXPECT: the next line dereferences the frame, so a missing one has to
        // end the test here.
        ASSERT_TRUE(frames->hasSpriteFrame(c.frame)) << c.frame;
        EXPECT_EQ(frames->getSpriteFrameByName(c.frame)->getOriginalSize(), c.size) << c.frame;
    }
    // The log is checked as well as the sizes, since a loader can hand back a usable frame and
    // still have complained on the way.
    EXPECT_TRUE(logLines().empty());
}

TEST_F(BuiltArtTest, TheEngineReadsTheLevelFonts) {
    for (const char* font : {"ui_common/White_digital.fnt", "target_text.fnt", "fight_info_text/combo_text_12.fnt"}) {
        Label* label = addToScene(Label::createWithBMFont(font, "Combo 12 x3"));
        ASSERT_NE(label, nullptr) << font;
        // The text has eleven characters, so 60 is under six units for each. It is a low bound
        // that fails a font whose glyphs take up next to no room, without tying the test to exact
        // widths.
        EXPECT_GT(label->getContentSize().width, 60) << font;
    }
    EXPECT_TRUE(logLines().empty());
}

// The figures register with their pages and play every movement the battle and the board ask for, on real pictures.
TEST_F(BuiltArtTest, TheFiguresPlayTheirMovementsOnTheirOwnPages) {
    const struct {
        const char* file;
        const char* figure;
        std::vector<const char*> movements;
    } cases[] = {
        {"fly_1.ExportJson", "fly_1", {"idle", "fightready", "fight", "skill", "win"}},
        {"spider_5.ExportJson", "spider_5", {"idle", "fightready", "fight", "skill", "win"}},
        {"devour.ExportJson", "devour", {"idle", "beaten", "fight", "fight_3"}},
        {"pikku.ExportJson", "pikku", {"idle", "beaten", "fight", "beaten_1"}},
        {"glow_worm_1/glow_worm_1.ExportJson", "glow_worm_1", {"glow_worm_1", "glow_worm_5"}},
        {"fight_info_text/lianxian/lianxian.ExportJson", "lianxian", {"lianxian", "lianxian_4"}},
        {"good_octopus/good_octopus.ExportJson", "good_octopus", {"standby", "attack", "attacked"}},
        {"last_five/last_five.ExportJson", "last_five", {"lase_five"}},
        {"guochang.ExportJson", "guochang", {"londing"}},
        {"shenglile.ExportJson", "shenglile", {"shenglile", "shenglile_2"}},
        {"case_animation/case_animation.ExportJson", "case_animation", {"box_animation_1", "box_animation_5"}},
        {"MapResource/ditu11_12shuibo.ExportJson", "ditu11_12shuibo", {"11_12shuibo"}},
        {"LotteryFiend/skill_level_3/skill_level_3.ExportJson", "skill_level_3", {"skill_level_3_pink"}},
    };
    for (const auto& c : cases) {
        // A figure is registered by its file, folder included, but created by its bare name. The
        // registration has to come first, as the name is looked up among what was registered.
        ArmatureDataManager::getInstance()->addArmatureFileInfo(c.file);
        Armature* figure = addToScene(Armature::create(c.figure));
        ASSERT_NE(figure, nullptr) << c.figure;
        EXPECT_EQ(figure->getArmatureName(), c.figure);
        for (const char* movement : c.movements) {
            EXPECT_TRUE(figure->hasMovement(movement)) << c.figure << " " << movement;
            figure->play(movement);
            // Twenty frames are stepped for each movement, so that trouble met some way into it
            // reaches the log too, not just trouble met at its start.
            stepFrames(20);
        }
        // Takes the file name, as the registration did, and not the figure's name.
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(c.file);
    }
    EXPECT_TRUE(logLines().empty());
}

// The full-screen grounds are real JPEG files, and the map chunks as wide as their layout, so nothing on them is
// stretched.
TEST_F(BuiltArtTest, TheGroundsAreJpegFilesOfTheSizeTheyAreDrawn) {
    const struct {
        const char* file;
        Size size;
    } cases[] = {{"win/background_win.jpg", {960, 1280}},
                 {"failure/fail_screen_bg.jpg", {960, 1280}},
                 {"WelcomeView/velmorianfengmian.jpg", {720, 1280}},
                 {"MapResource/map_dark_sky_bg.jpg", {640, 860}},
                 {"MapResource/map4.png", {960, 1280}}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(c.file);
        // The first two bytes are read below, so an empty or tiny file must end the test before
        // that.
        ASSERT_GT(bytes.size(), 4u) << c.file;
        const std::string name = c.file;
        // The start position is the size less four, which needs a name of at least four
        // characters; the names in the table are all longer.
        const bool namedJpeg = name.compare(name.size() - 4, 4, ".jpg") == 0;
        // The check runs both ways: a .jpg has to open with FF D8, the marker that starts a JPEG
        // stream, and map4.png must not.
        EXPECT_EQ(bytes[0] == 0xFF && bytes[1] == 0xD8, namedJpeg) << c.file;
        Sprite* ground = addToScene(Sprite::create(c.file));
        ASSERT_NE(ground, nullptr) << c.file;
        EXPECT_EQ(ground->getContentSize(), c.size) << c.file;
    }
    EXPECT_TRUE(logLines().empty());
}

/// The pictures of a layout's image views at least as large as the screen, with the size each is drawn at.
void collectGrounds(const JsonValue& node, const std::string& layout, std::vector<std::pair<std::string, Size>>& into,
                    std::set<std::string>& names) {
    // Arrays and objects are both walked to the bottom, since image views may be nested at any
    // depth; anything else ends the recursion.
    if (node.isArray()) {
        for (int index = 0; index < node.size(); ++index)
            collectGrounds(node[index], layout, into, names);
        return;
    }
    if (!node.isObject())
        return;
    const auto image = node["image"].as<std::string>();
    const auto size = node["size"].as<std::vector<float>>();
    // An image with cap insets is drawn in slices and meant to stretch, so its own size need not
    // match the drawn one.
    const bool sliced = node["capInsets"].exists();
    // Both sides have to reach the screen's 720 by 1280: a view of 960 by 1280 is collected, one
    // of 640 by 860 is not. A node without an image or with a size that is not a pair is passed
    // over.
    if (node["type"].as<std::string>() == "ImageView" && image && size && size->size() == 2 && !sliced &&
        (*size)[0] >= 720 && (*size)[1] >= 1280) {
        // The layout's name is put in front only for failure messages. The test that reads this
        // list cuts it off again at the first colon and space, so the two must change together.
        into.emplace_back(layout + ": " + *image, Size((*size)[0], (*size)[1]));
        names.insert(*image);
    }
    // Children are visited even when the node itself was collected, so a ground inside another
    // ground is found too.
    for (const auto& [key, value] : node.members())
        collectGrounds(value, layout, into, names);
}

// A full-screen ground is made at the size its layout draws it. One made smaller is stretched on show: its screen's
// first frame pays for a whole-screen stretch and keeps a stretched copy beside the picture.
TEST_F(BuiltArtTest, EveryLayoutDrawsItsFullScreenGroundAtThePicturesOwnSize) {
    std::vector<std::pair<std::string, Size>> grounds;
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(ART_BUILT_RESOURCES)) {
        if (entry.path().extension() != ".csb")
            continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const JsonDocument layout(text);
        // A file that does not parse adds nothing to the list, which is one reason why the names
        // expected below are checked separately.
        if (layout.isParsed())
            collectGrounds(layout.root(), entry.path().filename().string(), grounds, names);
    }
    // Guards against an empty pass: if the collector found nothing, the size loop below would have
    // nothing to fail on. The set holds a name once however many layouts draw it, so a count of 1
    // means found.
    for (const char* expected : {"win/background_win.jpg", "failure/fail_screen_bg.jpg",
                                 "MenuSceneTurn/zorvel_star_1.jpg", "WelcomeView/velmorianfengmian.jpg"})
        EXPECT_EQ(names.count(expected), 1u) << expected << " is not found as a layout's ground";
    for (const auto& [where, drawn] : grounds) {
        // For a layout Win.csb the text is "Win.csb: win/background_win.jpg"; the separator is at
        // 7, so the picture's name starts at 9. This needs layout file names without a colon and
        // space of their own.
        const std::string image = where.substr(where.find(": ") + 2);
        Texture2D* picture = TextureCache::getInstance()->addImage(image);
        ASSERT_NE(picture, nullptr) << where;
        EXPECT_EQ(picture->getContentSize(), drawn) << where;
        // Drops each picture once measured, so the cache does not gather all the full-screen
        // textures. A ground drawn by two layouts is simply loaded again.
        TextureCache::getInstance()->removeTextureForKey(image);
    }
}

// The hero strip lays the figures out by their size, which grows with the grade.
TEST_F(BuiltArtTest, AHeroFigureGrowsWithItsGrade) {
    for (int grade = 1; grade <= 5; ++grade) {
        const std::string name = "lizard_" + std::to_string(grade);
        ArmatureDataManager::getInstance()->addArmatureFileInfo(name + ".ExportJson");
        Armature* figure = Armature::create(name);
        // Grade 1 has to measure 100 by 112 and grade 5 has to measure 140 by 160. These are whole
        // numbers that a float holds exactly, so comparing for equality is sound.
        EXPECT_EQ(figure->getContentSize(), Size(90.0f + 10 * grade, 100.0f + 12 * grade)) << name;
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(name + ".ExportJson");
    }
    EXPECT_TRUE(logLines().empty());
}

} // namespace
