/*
 * Follows the animated creatures on single cells: the octopus and its attack, the glow worm and
 * its colours, and the bubbles of swamps. The tests call the cells' methods or let the board's
 * timers run, step the time forward, and then look at the current movement, the visible children
 * and the sounds played. Reading the sounds also clears them, so each check covers only what came
 * after the one before. Child counts show that effects are cleaned up and that nothing outlives an
 * emptied cell.
 */
#include "engine/scene/Armature.h"
#include "tests/board/BoardFixture.h"

#include <set>

using namespace ElementId;
using testing::ElementsAre;

namespace {

class CreaturesTest : public BoardFixture {
protected:
    // Null when the cell has never bubbled, since the armature is added only when it is needed.
    static engine::Armature* bubblesOf(const MapElement* swamp) {
        return dynamic_cast<engine::Armature*>(swamp->getChildByTag(MapElement::kBubblesTag));
    }

    // The armature stays on the cell, hidden, between two rounds of bubbles, so both a missing and
    // a hidden one count as not bubbling.
    static bool isBubbling(const MapElement* swamp) { return bubblesOf(swamp) && bubblesOf(swamp)->isVisible(); }
};

TEST_F(CreaturesTest, AnOctopusSpitsHalfASecondIntoItsAttackAndReturnsToStandby) {
    openBoard(readLevel(fixture::Showcase));
    MapElement* octopus = cell(0, 3);
    EXPECT_EQ(octopus->m_spawnerArmature->getArmatureName(), "bad_octopus");
    EXPECT_EQ(cell(2, 3)->m_spawnerArmature->getArmatureName(), "good_octopus");

    octopus->octupusPlay("attack");
    // Still short of the half second at which the octopus spits, so the movement runs but no sound
    // may have played.
    stepSeconds(0.4f);
    EXPECT_EQ(octopus->m_spawnerArmature->getCurrentMovement(), "attack");
    EXPECT_THAT(takeSounds(), testing::IsEmpty());
    stepSeconds(2);
    EXPECT_EQ(octopus->m_spawnerArmature->getCurrentMovement(), "standby");
    EXPECT_THAT(takeSounds(), ElementsAre("sound/ogg/SFX_Bomb_SmallExplosion.ogg"));
    EXPECT_GE(countLogged("octupus_fire.plist"), 1);
    // The fire has removed itself, which leaves a single child.
    EXPECT_EQ(octopus->getChildrenCount(), 1);
}

TEST_F(CreaturesTest, OnlyAnOctopusAboutToAttackIsStunned) {
    openBoard(readLevel(fixture::Showcase));
    MapElement* octopus = cell(0, 3);
    // Set by hand, since a stun only takes hold of an octopus that is about to attack.
    octopus->m_isAttacking = true;
    octopus->bombStun();
    EXPECT_EQ(octopus->m_spawnerArmature->getCurrentMovement(), "attacked");
    EXPECT_FALSE(octopus->m_isAttacking);
    octopus->nearByChainStun();
    // The first stun cleared the attacking flag, so the second finds nothing to stun and the timer
    // stays at 4.
    EXPECT_EQ(octopus->spawnerTimer, 4);

    octopus->resetSpawner();
    octopus->changeFrameWithBlood();
    octopus->bombStun();
    // After the reset the octopus is not about to attack, so the bomb leaves its timer at 3, where
    // the stunned one stood at 4.
    EXPECT_EQ(octopus->spawnerTimer, 3);
}

TEST_F(CreaturesTest, ComeOutOfSlimeOnceAndLeaveNothingBehindWhenEmptied) {
    openBoard(readLevel(fixture::IceThickSlime));
    MapElement* octopus = board->grid.mElements[22];
    MapElement* glowWorm = board->grid.mElements[23];
    octopus->cutSpit();
    glowWorm->cutSpit();
    // The plus sign turns the enum value into an int, so that both pairs have the same type and
    // can be compared.
    EXPECT_EQ(std::pair(octopus->m_color, octopus->getChildrenCount()), std::pair(+Octopus, 1));
    EXPECT_EQ(std::pair(glowWorm->m_baseColor, glowWorm->getChildrenCount()), std::pair(+Blue, 2));

    // Started before the cell is emptied, so that a spit is still pending when its octopus goes
    // away.
    octopus->octupusPlay("attack");
    for (MapElement* element : {octopus, glowWorm}) {
        element->setEmptyElement();
        EXPECT_EQ(std::pair(element->m_baseColor, element->getChildrenCount()), std::pair(0, 0));
    }
    octopus->octupusPlay("attack");
    // One second is past the moment of the spit, so silence shows that neither the pending attack
    // nor the one played on the empty cell went on.
    stepSeconds(1);
    EXPECT_THAT(takeSounds(), testing::IsEmpty());
}

TEST_F(CreaturesTest, AGlowWormWakesInALinkAndNeverKeepsItsColour) {
    // Supplied before the board opens, so that the worm's light uses frames that frameOf can name.
    supplyFrames({"light1.png", "light2.png", "light3.png", "light4.png", "light5.png"});
    openBoard(readLevel(fixture::Showcase));
    MapElement* worm = cell(1, 3);
    // Awake and asleep exclude each other: the armature shows while the worm is in a link and the
    // light otherwise, but both must already carry the current colour.
    const auto expectShown = [&](int color, bool awake) {
        EXPECT_EQ(worm->m_baseColor, color);
        EXPECT_EQ(frameOf(worm->m_glowLight), engine::format("light%d.png", color));
        EXPECT_EQ(worm->m_glowArmature->getCurrentMovement(), engine::format("glow_worm_%d", color));
        EXPECT_EQ(worm->m_glowArmature->isVisible(), awake);
        EXPECT_EQ(worm->m_glowLight->isVisible(), !awake);
    };
    expectShown(Blue, false);

    std::set<int> colors;
    for (int link = 0; link < 40; ++link) {
        const int before = worm->m_baseColor;
        worm->selectedType();
        expectShown(before, true);
        worm->changeColor();
        EXPECT_NE(worm->m_baseColor, before);
        // Also checks that the colour shown is the colour that counts in a link.
        expectShown(worm->m_glowShownColor, false);
        colors.insert(worm->m_baseColor);
    }
    // A set is sorted, so this means that all five colours came up and nothing else did.
    EXPECT_THAT(colors, ElementsAre(1, 2, 3, 4, 5));

    // Moves the worm off blue first, as the return to blue would otherwise prove nothing. A change
    // never keeps the colour, so one pass is enough.
    while (worm->m_baseColor == Blue)
        worm->changeColor();
    worm->calcColor(false);
    expectShown(Blue, false);
}

TEST_F(CreaturesTest, SwampsBubbleOnlyOnThePlayersTurn) {
    LevelData level = levelOf({Swamp});
    for (const auto& [style, armature] : {std::pair(1, "paopao"), std::pair(4, "swamp")}) {
        level.style = style;
        openBoard(level);
        playersTurn = false;
        stepSeconds(8);
        EXPECT_FALSE(isBubbling(cell(0, 0)));

        playersTurn = true;
        for (int round = 0; round < 2; ++round) {
            // Bubbles are looked for 7.5 s into the player's turn and must be gone 3.5 s later;
            // another 4 s on, 15 s into the turn, the second round must be showing.
            stepSeconds(round == 0 ? 7.5f : 4);
            ASSERT_TRUE(isBubbling(cell(0, 0)));
            EXPECT_EQ(bubblesOf(cell(0, 0))->getCurrentMovement(), armature);
            stepSeconds(3.5f);
            EXPECT_FALSE(isBubbling(cell(0, 0)));
        }
        // Both rounds used the same armature; a new one each time would leave two children.
        EXPECT_EQ(cell(0, 0)->getChildrenCount(), 1);
    }
}

TEST_F(CreaturesTest, BubblesNeedASwamp) {
    openBoard(levelOf({Red}));
    stepSeconds(16);
    EXPECT_FALSE(bubblesOf(cell(0, 0)));

    // Refilled between the timer's choice and the start of the bubbles.
    openBoard(levelOf({Swamp}));
    // Stops at the first frame in which the swamp has an action running: it has been chosen, but
    // its bubbles have not started. The limit of 500 frames keeps the loop from running forever,
    // and the assertion after it catches that case.
    for (int frame = 0; frame < 500 && cell(0, 0)->getNumberOfRunningActions() == 0; ++frame)
        stepFrames();
    ASSERT_EQ(cell(0, 0)->getNumberOfRunningActions(), 1);
    // The cell changes while the action is pending, so the action has to look again at what the
    // cell holds before it adds bubbles.
    cell(0, 0)->setLocation(Red);
    stepSeconds(1);
    EXPECT_FALSE(bubblesOf(cell(0, 0)));
}

} // namespace
