#pragma once

#include "board/BoardCodes.h"
#include "board/BoardGeometry.h"
#include "board/BoardModel.h"
#include "board/Scenery.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
class Armature;
}

class Branch;
class MapElement;

/// Lists of a board's cells and walls. They own nothing, so cells can list each other and themselves.
using CellList = std::vector<MapElement*>;
using WallList = std::vector<Branch*>;

[[nodiscard]] inline bool contains(const CellList& cells, const MapElement* cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

/// Appends the cell unless the list holds it already; whether it was appended.
inline bool addOnce(CellList& cells, MapElement* cell) {
    if (contains(cells, cell))
        return false;
    cells.push_back(cell);
    return true;
}

/// One cell of the board: its kind, its looks, and what the link and the fight note down about it.
/// A cell is never replaced; it takes a new kind through `m_color` and `calcColor`.
class MapElement : public engine::Sprite {
public:
    /// What a cell shows before it has a kind.
    static constexpr const char* kEmptyFrame = "element3.png";
    /// Tags of children: the slime or cover, a diamond's glitter, a swamp's bubbles.
    static constexpr int kOverlayTag = 112;
    static constexpr int kGlitterTag = 10086;
    static constexpr int kBubblesTag = 2016;

    /// The pitch of the link sounds, which climbs with the link.
    static inline float mBlockSoundPitch = 1;

    /// Null without a frame.
    static MapElement* createWithSpriteFrame(engine::SpriteFrame* frame) {
        return engine::createObject<MapElement>(frame);
    }
    bool init(engine::SpriteFrame* frame);

    /// The frame of a colour, an item or a skill element; empty for other kinds and for a skill without a type.
    [[nodiscard]] static std::string frameNameOf(int id, int skillType, bool lit);

    // Place

    [[nodiscard]] static engine::Vec2 calcPos(int column, int row) { return grid::centerOf({column, row}); }
    [[nodiscard]] GridPos getSquare() const { return {m_x, m_y}; }
    /// Takes that square without moving the picture.
    void spawnAt(int column, int row);
    /// Whether a point of the screen is in the touch box, which is smaller than the square to ease diagonal steps.
    [[nodiscard]] bool positionInContent(engine::Vec2 worldPoint) const;

    // Kind

    /// The pictures it draws its kinds with; plant until the board gives it the level's.
    void setScenery(const Scenery& scenery) { m_scenery = &scenery; }
    /// Takes a `GridCode` and moves to the centre of its square.
    void setLocation(int code);
    /// Rebuilds flags, life and looks from `m_color`, which may hold a `GridCode` for this.
    /// `resetAll` also forgets where the cell came from and what an octopus gave it.
    void calcColor(bool resetAll);
    void setEmptyElement();
    [[nodiscard]] bool isCanDropdown() const { return ElementId::isLoose(m_color) && !m_isFixed; }
    [[nodiscard]] bool isCanbeSkillExplode() const { return true; }
    /// What the rules see of it now, a recolouring included.
    [[nodiscard]] CellState state() const;

    // In a link

    void changeGrey(bool grey);
    void selectedType();
    void unselected();
    /// Does nothing while it is already shaking.
    void jellyShake(float delay);
    [[nodiscard]] static engine::Action* getJellyShakeActions(float delay);
    /// Shows another colour until `cancelConvert`.
    void convertColor(int color);
    void cancelConvert();
    void changeToNewSkillType(int type);
    void cancelChangeToNewSkillType();

    // In a fight

    /// True when that used it up.
    bool cutOneBlood() { return --m_life <= 0; }
    /// Shows and sounds a hit that left life. The third one opens a cage, which becomes ground.
    void changeFrameWithBlood();
    /// Loses its slime or cover.
    void cutSpit();
    void disappear();
    /// Comes back to its square at full size, without what the fight hung on it.
    void resetAfterFight();
    void CleanAllArray();

    // Creatures

    void octupusPlay(const std::string& movement);
    void resetSpawner();
    void bombStun() { stun(m_bombStunTurns); }
    void nearByChainStun() { stun(m_chainStunTurns); }
    /// A glow worm takes another colour.
    void changeColor();
    void showBubbles();
    void hideBubbles();

    /// Column and row; the border tiles lie in columns -2, -1, 7 and 8.
    int m_x = 0;
    int m_y = 0;
    /// The `ElementId`.
    int m_color = ElementId::Empty;
    /// The kind under slime or a cover, or the colour of a glow worm.
    int m_baseColor = 0;
    int m_skillType = SkillType::None;
    int m_life = 0;
    bool m_isSkill = false;
    /// Stays out of the opening drop, and out of links unless it is a cover.
    bool m_isFixed = false;
    bool m_canLink = false;
    /// Taken or damaged by a link that passes next to it.
    bool m_isDisorder = false;

    /// Came in with the current refill.
    bool m_isFirstDrop = false;
    /// Was thrown or grown this turn, and does not act yet.
    bool m_isJustBorn = false;
    bool m_fromBombProp = false;
    /// A broken cage that has paid its coins.
    bool m_boxOpened = false;

    bool m_tutorialStart = false;
    bool m_isSelected = false;
    bool m_isDisappeared = false;
    /// The step that reached it: 0 first cell, 1 left, 2 up, 3 right, 4 down, 5 down-left, 6 up-left, 7 up-right,
    /// 8 down-right.
    int m_lineDir = 0;
    bool m_isConverted = false;
    int m_savedColor = 0;
    bool m_inChain = false;
    /// When a blast reaches it, in steps, and from which position of the link.
    int m_explodeDelay = 0;
    int m_explodeOrigin = 0;
    bool m_isLastExplode = false;

    /// What its step of the link collects, blasts, damages, recolours and sets off.
    CellList m_getItems;
    CellList m_skillArea;
    CellList m_hitDisorders;
    WallList m_hitBranches;
    WallList m_skillBranches;
    CellList m_convertedNodes;
    CellList m_chainSkills;
    /// Itself, then the linkable neighbours it can reach, of any colour.
    CellList m_tipsNeighbours;

    /// Which octopus of the level it is, and its `SpawnerType`.
    int m_spawnerIndex = 0;
    int m_spawnerType = 0;
    /// Turns until it attacks, and the values it restarts from.
    int spawnerTimer = 0;
    int m_spawnerRearm = kRearmTurns;
    int m_bombStunTurns = kBombStunTurns;
    int m_chainStunTurns = kChainStunTurns;
    bool m_isAttacking = false;
    /// Of a skill element that an octopus throws; the level outranks the hero's.
    int m_throwSkillType = 0;
    int m_skillLevel = 0;
    int m_throwParam = 0;
    engine::Armature* m_spawnerArmature = nullptr;

    /// The colour the level gave a glow worm, and the one it has now.
    int m_glowColor = 0;
    int m_glowShownColor = 0;
    /// It shows the light at rest and the armature while it is linked.
    engine::Armature* m_glowArmature = nullptr;
    engine::Sprite* m_glowLight = nullptr;

private:
    static constexpr int kRearmTurns = 1;
    static constexpr int kBombStunTurns = 4;
    static constexpr int kChainStunTurns = 3;

    [[nodiscard]] int block3Life() const;
    void clearKind();
    void buildKind();
    void takeState(const CellState& state, bool wrapped);
    void addWrapOverlay();
    void showLooseFrame(int id, bool lit);
    void showSelected(bool selected);
    void clearFightLists();

    engine::Armature* addLoopingArmature(const std::string& name, const std::string& movement);
    void updateDecorations();
    void buildOctopus();
    void forgetSpawner();
    void stun(int turns);
    void buildGlowWorm();
    void showGlowColor(int color);
    void showGlowLinked(bool linked);
    void removeCreatureNodes(int keptKind);

    const Scenery* m_scenery = &Scenery::of({});
};
