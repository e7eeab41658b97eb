/*
 * Exercises single cells of the board: which picture, overlay, life and flags a code gives them,
 * and how hits, selection, recolouring and a finished fight change them. Most tests make a loose
 * cell, supply the frames its picture needs, call one operation and read back the frame name. An
 * element is often reused on purpose, so that something left over from its previous state would
 * show. A few tests set global switches or singleton flags, which elements read while they work.
 * The touch box test alone opens a whole board.
 */
#include "board/SpriteEX.h"
#include "features/dungeons/DungeonsManager.h"
#include "tests/board/BoardFixture.h"

using namespace ElementId;
using testing::ElementsAre;

namespace {

// Adds ways to make a loose cell and to read its overlay and flags as short strings, so that
// expectations fit into tables.
class MapElementTest : public BoardFixture {
protected:
    // Scenery and skill type are set before setLocation because the picture is chosen there and
    // depends on both. The cell stands at column 2, row 1, the square that later position checks
    // rely on.
    MapElement* makeCell(int code, int skillType = SkillType::None, BoardStyle style = {}) {
        MapElement* element = addToScene(MapElement::createWithSpriteFrame(makeFrame({90, 90}, {})));
        element->setScenery(Scenery::of(style));
        element->spawnAt(2, 1);
        element->m_skillType = skillType;
        element->setLocation(code);
        return element;
    }

    // Gives an empty string when there is no overlay child, so a table row can say so with "".
    [[nodiscard]] std::string overlayOf(const MapElement* element) const {
        const engine::Node* overlay = element->getChildByTag(MapElement::kOverlayTag);
        return overlay ? frameOf(overlay) : "";
    }

    /// F fixed, L linkable, D disorder, S skill.
    static std::string flagsOf(const MapElement* element) {
        // Each flag is used as a repeat count: false gives no letter and true gives one.
        return std::string(element->m_isFixed, 'F') + std::string(element->m_canLink, 'L') +
               std::string(element->m_isDisorder, 'D') + std::string(element->m_isSkill, 'S');
    }
};

// Without a frame both factories hand back null and not an element without a picture. With one,
// the content size is that of the frame.
TEST_F(MapElementTest, NeedsAFrame) {
    EXPECT_FALSE(MapElement::createWithSpriteFrame(nullptr));
    EXPECT_FALSE(SpriteEX::createWithSpriteFrame(nullptr));
    EXPECT_EQ(SpriteEX::createWithSpriteFrame(makeFrame({20, 30}, {}))->getContentSize(), engine::Size(20, 30));
}

// One element goes through the whole table, so every kind has to reset what the kind before it
// set. The three-digit codes wrap a kind given by their last two digits: 309 is slime with two
// lives over element 9, and 203 is a cover over element 3.
TEST_F(MapElementTest, EachKindHasItsPictureLifeAndFlagsWhateverItWasBefore) {
    const struct {
        int code;
        std::string frame;
        int life;
        std::string flags, overlay;
    } cases[] = {
        {Purple, "element1.png", 0, "L", ""},
        {Diamond, "element6.png", 0, "D", ""},
        {Key, "element7.png", 0, "D", ""},
        {Bomb, "element8.png", 0, "", ""},
        {GreenSkill, "element11_w.png", 0, "LS", ""},
        {Block1, "element14.png", 1, "FD", ""},
        {Block2, "element15_1.png", 2, "FD", ""},
        {Block3, "element16_1.png", 3, "FD", ""},
        {Cage, "element17_1.png", 10003, "FD", ""},
        {Tooth, "element18.png", 0, "D", ""},
        {Piranha, "element19_1.png", 0, "D", ""},
        {Swamp, "element20_01.png", 1, "FD", ""},
        {Octopus, "element0.png", 999999, "FD", ""},
        {GlowWorm, "element0.png", 0, "L", ""},
        {105, "element5.png", 3, "FLD", "element21_1.png"},
        {203, "element3.png", 1, "FL", "element22.png"},
        {309, "element9_w.png", 2, "FLDS", "element21_2.png"},
        {407, "element7.png", 1, "FD", "element21_3.png"},
        {Empty, "element3.png", 0, "", ""},
    };
    // Ground gives the element a starting state to get rid of. The Row skill set here stays on
    // throughout, which is why the skill pictures in the table end in _w.
    MapElement* element = makeCell(Ground, SkillType::Row);
    EXPECT_EQ(flagsOf(element), "F");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The frames are supplied before setLocation, which looks them up by name.
        supplyFrames({c.frame, c.overlay});
        element->setLocation(c.code);
        EXPECT_EQ(frameOf(element), c.frame);
        EXPECT_EQ(element->m_life, c.life);
        EXPECT_EQ(flagsOf(element), c.flags);
        EXPECT_EQ(overlayOf(element), c.overlay);
        // The glitter child belongs to the diamond and must be gone again in the next row, when
        // the same element turns into a key.
        EXPECT_EQ(element->getChildByTag(MapElement::kGlitterTag) != nullptr, c.code == Diamond);
    }
    // Empty is the last row of the table: the element still carries a frame but is hidden, and no
    // child of an earlier kind is left on it.
    EXPECT_FALSE(element->isVisible());
    EXPECT_EQ(element->getChildrenCount(), 0);
}

// The pictures a block shows before it breaks are collected and compared as one sequence, so their
// number also checks its lives. In style 4, substyle 1, a Block3 shows three pictures outside the
// spring dungeon and two inside it.
TEST_F(MapElementTest, BlocksWearDownInThePicturesOfTheirScenery) {
    const struct {
        int id, style, substyle;
        bool spring;
        std::vector<std::string> frames;
    } cases[] = {
        {Block1, 5, 1, false, {"element16_x_3.png"}},
        {Block2, 2, 2, false, {"element15_1.png", "element15_2.png"}},
        {Block2, 5, 1, false, {"element16_x_2.png", "element16_x_3.png"}},
        {Block2, 1, 2, false, {"element14_n_1.png", "element14.png"}},
        {Block3, 3, 1, false, {"element16_1.png", "element16_2.png", "element16_3.png"}},
        {Block3, 4, 1, false, {"element16_s_1.png", "element16_s_2.png", "element16_s_3.png"}},
        {Block3, 5, 1, false, {"element16_x_1.png", "element16_x_2.png", "element16_x_3.png"}},
        {Block3, 1, 1, true, {"element16_1.png", "element16_2.png"}},
        {Block3, 4, 1, true, {"element16_s_1.png", "element16_s_2.png"}},
        {Block3, 1, 2, true, {"element14_n_2.png", "element14_n_1.png", "element14.png"}},
        {Swamp, 3, 2, false, {"element20_01.png"}},
        {Swamp, 1, 2, false, {"element20_01_s.png"}},
        {Swamp, 4, 1, false, {"element20_01_s.png"}},
        {Swamp, 5, 1, false, {"element20_01_s.png"}},
    };
    for (const auto& c : cases) {
        // Set for every case because the flag lives in a singleton. The last rows leave it false.
        DungeonsManager::getInstance()->m_inSpringDungeon = c.spring;
        supplyFrames(c.frames);
        MapElement* block = makeCell(c.id, SkillType::None, {c.style, c.substyle});
        std::vector<std::string> shown = {frameOf(block)};
        // cutOneBlood returns true for the hit that uses up the last life, and that ends the loop
        // before another picture is taken. Block2 in style 2 shows two pictures: the first hit
        // changes the frame, the second breaks the block.
        while (!block->cutOneBlood()) {
            block->changeFrameWithBlood();
            shown.push_back(frameOf(block));
        }
        EXPECT_EQ(shown, c.frames);
        // The damage sound belongs to the hits the block survives, one fewer than the pictures
        // shown. A block that breaks at its first hit leaves the record empty.
        EXPECT_EQ(takeSounds(), std::vector<std::string>(shown.size() - 1, "sound/ogg/SFX_BlockSnowDamaged.ogg"));
    }
}

// A cage is not destroyed like a block. Even the third hit returns false, and the element stays on
// the board as ground with no life left.
TEST_F(MapElementTest, ACageOpensIntoGroundAtTheThirdHit) {
    MapElement* cage = makeCell(Cage);
    for (const std::string frame : {"element17_2.png", "element17_3.png", "element17_4.png"}) {
        supplyFrames({frame});
        // Checked before each hit, so the cage must still be a cage after the first two.
        EXPECT_EQ(cage->m_color, Cage);
        EXPECT_FALSE(cage->cutOneBlood());
        cage->changeFrameWithBlood();
        EXPECT_EQ(frameOf(cage), frame);
    }
    EXPECT_EQ(cage->m_color, Ground);
    EXPECT_EQ(cage->m_life, 0);
    EXPECT_THAT(takeSounds(), ElementsAre("sound/ogg/SFX_BlockCageDamaged.ogg", "sound/ogg/SFX_BlockCageDamaged.ogg",
                                          "sound/ogg/SFX_BlockCageDestroyed.ogg"));
}

// Code 110 is slime over RedSkill. Of its three lives the first two hits each thin the overlay by
// one picture, and the third reports that the slime is used up. It is cutSpit, not that last hit,
// that takes the wrap off.
TEST_F(MapElementTest, SlimeThinsAndWrapsPeelOffToTheKindBeneath) {
    // With the sound switched off the hits must leave no trace in the sound record.
    GRD_IS_SOUNDON = false;
    MapElement* slimed = makeCell(110, SkillType::Area);
    for (const std::string overlay : {"element21_2.png", "element21_3.png"}) {
        supplyFrames({overlay});
        EXPECT_FALSE(slimed->cutOneBlood());
        slimed->changeFrameWithBlood();
        EXPECT_EQ(overlayOf(slimed), overlay);
    }
    EXPECT_TRUE(slimed->cutOneBlood());
    EXPECT_THAT(takeSounds(), testing::IsEmpty());

    // The worn-out slime, a covered cell and a bare one must all end as the same plain skill
    // element. The bare one shows that cutSpit does no harm where there is nothing to peel.
    for (MapElement* element : {slimed, makeCell(210, SkillType::Area), makeCell(RedSkill, SkillType::Area)}) {
        element->cutSpit();
        EXPECT_EQ(element->m_color, RedSkill);
        EXPECT_EQ(element->m_baseColor, 0);
        EXPECT_EQ(flagsOf(element), "LS");
        EXPECT_EQ(element->getChildrenCount(), 0);
    }
}

// The lit picture has an l after the element number, before any skill suffix, as in
// element9l_c.png. For a covered cell the picture beneath is the one that lights up. A tooth has
// no lit picture and keeps its own.
TEST_F(MapElementTest, SelectionLightsThePictureOrTheOneUnderACover) {
    const struct {
        int code, skillType;
        std::string normal, lit;
    } cases[] = {
        {Yellow, 0, "element5.png", "element5l.png"},    {Bomb, 0, "element8.png", "element8l.png"},
        {203, 0, "element3.png", "element3l.png"},       {PurpleSkill, 1, "element9_c.png", "element9l_c.png"},
        {210, 2, "element10_b.png", "element10l_b.png"}, {YellowSkill, 4, "element13_h.png", "element13l_h.png"},
        {Tooth, 0, "element18.png", "element18.png"}};
    for (const auto& c : cases) {
        supplyFrames({c.normal, c.lit});
        MapElement* element = makeCell(c.code, c.skillType);
        element->selectedType();
        // Set by hand so that the reset to 0 in unselected can be seen.
        element->m_lineDir = 3;
        EXPECT_EQ(frameOf(element), c.lit);
        element->unselected();
        EXPECT_EQ(frameOf(element), c.normal);
        EXPECT_FALSE(element->m_isSelected);
        EXPECT_EQ(element->m_lineDir, 0);
    }
}

// The pitch is a static member, so the cells of a link raise and lower one shared value. Nine
// steps down after four steps up would carry it well below its start, yet one more selection ends
// at 0.95, so the fall is bounded.
TEST_F(MapElementTest, PitchClimbsWithTheLinkAndHasAFloor) {
    MapElement* element = makeCell(Red);
    for (int step = 0; step < 4; ++step)
        element->selectedType();
    EXPECT_FLOAT_EQ(MapElement::mBlockSoundPitch, 1.2f);
    for (int step = 0; step < 9; ++step)
        element->unselected();
    // The last selection is made with the sound off, which must leave the pitch at a definite
    // value all the same.
    GRD_IS_SOUNDON = false;
    element->selectedType();
    EXPECT_FLOAT_EQ(MapElement::mBlockSoundPitch, 0.95f);
}

// The swing shrinks from 0.15 to 0.1 to 0.05, first wide and flat and then narrow and tall at each
// size, before the scale settles at 1.
TEST_F(MapElementTest, JellyShakeCalmsDownAndIsNotRestarted) {
    JELLY_SHAKE_TIME = 0.1f;
    MapElement* element = makeCell(Red);
    element->jellyShake(0.5f);
    // Uses up the delay given to the first call, so that the loop begins with the first swing.
    stepSeconds(0.5f);
    for (const engine::Vec2 scale : std::initializer_list<engine::Vec2>{
             {1.15f, 0.85f}, {0.85f, 1.15f}, {1.1f, 0.9f}, {0.9f, 1.1f}, {1.05f, 0.95f}, {0.95f, 1.05f}, {1, 1}}) {
        // Asking for a shake while one is running must change nothing. A restart would bring the
        // scale back to the first swing and fail the second expectation.
        element->jellyShake(0);
        stepFrames(6);
        EXPECT_THAT(engine::Vec2(element->getScaleX(), element->getScaleY()), IsNear(scale));
    }
    // The shake has to end by itself, because an action still running would keep changing the
    // scale.
    EXPECT_EQ(element->getNumberOfRunningActions(), 0);
}

// Recolouring a greyed cell also shows it at full opacity, so the undo has to bring back the grey
// along with the colour and the picture.
TEST_F(MapElementTest, RecolouringIsUndoneOnce) {
    supplyFrames({"element2.png", "element4.png"});
    MapElement* element = makeCell(Red);
    element->changeGrey(true);
    element->convertColor(Blue);
    EXPECT_EQ(std::tuple(element->m_color, frameOf(element), element->getOpacity()),
              std::tuple(Blue, "element4.png", 255));
    // The second round cancels when nothing is left to undo and must leave the cell as it is.
    for (int cancel = 0; cancel < 2; ++cancel) {
        element->cancelConvert();
        EXPECT_EQ(std::tuple(element->m_color, frameOf(element), element->getOpacity()),
                  std::tuple(Red, "element2.png", 89));
    }
}

// A row skill has the picture suffix _w and a column skill _h. The cell is selected between the
// turn and its undo, so turning back must choose the lit row picture and not the normal one stored
// earlier.
TEST_F(MapElementTest, ALineSkillTurnsAndTurnsBack) {
    supplyFrames({"element12_h.png", "element12l_w.png"});
    MapElement* element = makeCell(BlueSkill, SkillType::Row);
    element->changeToNewSkillType(SkillType::Column);
    EXPECT_EQ(frameOf(element), "element12_h.png");
    element->selectedType();
    element->cancelChangeToNewSkillType();
    EXPECT_EQ(element->m_skillType, SkillType::Row);
    EXPECT_EQ(frameOf(element), "element12l_w.png");
}

// The half side of the touch box lies between 37 and 39, tried at a corner and past two sides. If
// the scale of 1.5 counted, the box would reach beyond 55 and the two outer points would be
// inside.
TEST_F(MapElementTest, TouchBoxIsSmallerThanTheSquareAndIgnoresTheShake) {
    openBoard(levelOf({Block1}));
    const engine::Vec2 center = board->getElementWorldPosition(0, 0);
    cell(0, 0)->setScale(1.5f);
    EXPECT_TRUE(cell(0, 0)->positionInContent(center + engine::Vec2(37, -37)));
    EXPECT_FALSE(cell(0, 0)->positionInContent(center + engine::Vec2(39, 0)));
    EXPECT_FALSE(cell(0, 0)->positionInContent(center + engine::Vec2(0, 39)));
}

// Each cell is first disturbed as a fight might leave it: moved, shrunk, greyed and given a stray
// child. Plain colours and cages must come back without children, while the other kinds in the
// list still need some, such as an overlay or the diamond's glitter.
TEST_F(MapElementTest, ComesBackFromAFightKeepingOnlyTheChildrenItsKindNeeds) {
    for (const int code : std::initializer_list<int>{Red, Cage, Diamond, Swamp, 101, 201, Octopus, GlowWorm}) {
        MapElement* element = makeCell(code);
        element->addChild(engine::Node::create());
        element->setScale(0.7f);
        element->setPosition(500, 900);
        element->changeGrey(true);
        element->m_getItems = element->m_tipsNeighbours = {element};
        element->resetAfterFight();

        EXPECT_EQ(element->getChildrenCount() == 0, code == Red || code == Cage) << code;
        // Column 2, row 1 with squares 94 wide has its centre at 2.5 × 94 = 235 and 1.5 × 94 =
        // 141.
        EXPECT_THAT(element->getPosition(), IsNear({235, 141}));
        EXPECT_EQ(std::tuple(element->getScale(), element->getOpacity()), std::tuple(1, 255));
        // What the cell took in the fight is forgotten, but its neighbours for hints are kept.
        EXPECT_EQ(std::tuple(element->m_getItems.size(), element->m_tipsNeighbours.size()), std::tuple(0u, 1u));
    }
}

// The argument of calcColor decides how much is rebuilt. With false the picture can be refreshed
// without losing the skill's level and its two origin marks; with true they go back to 0 and
// false.
TEST_F(MapElementTest, OnlyAFullRebuildForgetsWhereASkillCameFrom) {
    MapElement* element = makeCell(RedSkill, SkillType::Row);
    element->m_skillLevel = 12;
    element->m_isJustBorn = element->m_fromBombProp = true;
    const auto origin = [&] {
        return std::tuple(element->m_skillLevel, element->m_isJustBorn, element->m_fromBombProp);
    };
    element->calcColor(false);
    EXPECT_EQ(origin(), std::tuple(12, true, true));
    element->calcColor(true);
    EXPECT_EQ(origin(), std::tuple(0, false, false));
}

} // namespace
