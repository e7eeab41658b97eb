#pragma once

#include "board/BoardLayout.h"
#include "board/BoardOwner.h"
#include "board/Branch.h"
#include "board/MapElement.h"
#include "engine/media/Animation.h"
#include "engine/scene/Layer.h"

#include <array>
#include <map>
#include <vector>

/// The 7 x 7 link board of one level attempt.
///
/// A level sets the odds and caps, creates the board, calls `build` with its layout and `openStage` when it opens.
/// From then on the same 49 cells change in place. What a square holds is kept twice, in `mGrid` and in its cell's
/// `m_color`: the rules write `mGrid` at once, and the cell follows when the animation gets there.
///
/// The operations are spread by topic over the Board*.cpp files.
class Board : public engine::Layer {
public:
    static constexpr int kTag = 666;

    /// Z-orders inside `mElementNode`.
    enum ZOrder : int {
        kLineZ = 5,
        kCellZ = 10,
        /// Less the row.
        kBorderZ = 11,
        kWallZ = 12,
        kMaskZ = 13,
        kPlatformZ = 14,
        kSkillCycleZ = 17,
    };

    /// Takes its looks from `GD_LEVEL_STYLE` and `EX_SubStyle`, which must be set by now.
    static Board* create(BoardOwner& owner);
    ~Board() override;

    // Building

    static void initProbabilitys(const DropOdds& odds);
    static void initNumbers(const ColorCaps& caps);
    /// Takes over the layout, draws the colours it leaves to chance and puts up the walls.
    void build(const BoardLayout& layout);
    /// Gives the cells their kinds and drops them in.
    void openStage() { loadmapconfig(); }

    /// Null for a square off the board.
    [[nodiscard]] MapElement* elementAt(GridPos square) const;

    // Colours

    void calcElementLeftCount();
    /// Whether, after a recount, some colour has at least that many cells.
    bool layoutHas1() { return layoutHas(1); }
    bool layoutHas2() { return layoutHas(2); }
    bool layoutHas3() { return layoutHas(3); }
    bool layoutHas4() { return layoutHas(4); }
    /// Whether the colour had reached its cap at the last count.
    [[nodiscard]] bool isColorOutMax(int color) const;
    [[nodiscard]] bool isPurpleOutMax() const { return isColorOutMax(ElementId::Purple); }
    [[nodiscard]] bool isRedOutMax() const { return isColorOutMax(ElementId::Red); }
    [[nodiscard]] bool isGreenOutMax() const { return isColorOutMax(ElementId::Green); }
    [[nodiscard]] bool isBlueOutMax() const { return isColorOutMax(ElementId::Blue); }
    [[nodiscard]] bool isYellowOutMax() const { return isColorOutMax(ElementId::Yellow); }
    /// A colour for the next entry of `mGrid`, favouring those that cannot form a link yet.
    int calcIDWith99();
    /// Refreshes the running sums without the capped colours and draws a number below their total.
    float getDropRandBility();
    /// A colour by the odds, among those not at their caps as of the last count.
    int getRandElementID();

    // Walls

    /// Whether two squares of the board are neighbours with no wall in the way. A diagonal step needs one free way
    /// round the corner, whatever stands on it.
    [[nodiscard]] bool isStepOpen(GridPos from, GridPos to) const;
    /// The step between this square and the one down to its right.
    [[nodiscard]] bool branchCheckUpLeft(int column, int row) const;
    /// The step between this square and the one down to its left.
    [[nodiscard]] bool branchCheckUpRight(int column, int row) const;
    /// Whether new elements can enter the column of that cell.
    [[nodiscard]] bool isTopCanDropdown(int index) const;

    // Display and tutorial

    void showBoardMask(bool show, bool animated);
    void greyElementForTutorial();
    /// Also lifts the grey from that cell, which is how the tutorial lights its path.
    engine::Vec2 getElementWorldPosition(int column, int row);
    void setTutorialStartElement(int column, int row);

    // The turn

    [[nodiscard]] bool isTouchingElement() const { return !mLinkList.empty(); }
    void fight() { mGameScene->fight(); }
    void exitLinkState() { mInLinkState = false; }
    /// The board takes no links yet, so it leaves every touch to what lies below.
    bool onTouchBegan(engine::Touch*) override { return false; }

    // The odds and caps of the level being played.

    /// The running sums of the colour odds. After a draw, that of a colour which cannot drop is 0.
    static inline float probability1, probability2, probability3, probability4, probability5;
    static inline float purbility, redbility, greenbility, bluebility, yellowbility;
    static inline float diamondbility, keybility, bombbility;
    static inline int maxNumberPurple = kNoColorCap, maxNumberRed = kNoColorCap, maxNumberGreen = kNoColorCap,
                      maxNumberBlue = kNoColorCap, maxNumberYellow = kNoColorCap;

    // The model. Nodes belong to the scene graph, where cells, walls and rings stay for the board's whole life.

    BoardOwner* mGameScene = nullptr;
    /// `ElementId`s by `grid::indexOf`; `GridCode`s between `build` and `openStage`.
    std::vector<int> mGrid;
    /// `EdgeValue`s by `grid::edgeUnder` and by `grid::edgeLeftOf`. These decide; the walls only show them.
    std::vector<int> mGridW = std::vector<int>(grid::kEdgeCount, EdgeValue::Open);
    std::vector<int> mGridH = std::vector<int>(grid::kEdgeCount, EdgeValue::Open);
    /// By `grid::indexOf`.
    CellList mElements;
    /// By edge entry. Every `EdgeValue::Breakable` entry has one.
    std::map<int, Branch*> mBranchW;
    std::map<int, Branch*> mBranchH;
    std::vector<int> mGridSkill;
    std::vector<int> mLanternsFirst;
    /// By a cell's `m_spawnerIndex`.
    std::vector<int> mSpawnerRange;
    std::vector<int> mSpawnerType;
    std::vector<std::vector<int>> mSpawnerTable;
    /// The reach of skills: six growing sets of offsets, each starting with the one before.
    std::vector<std::vector<GridPos>> mNeighbourRings;
    /// Yellow coins for each broken cage.
    int mBoxReward = 0;

    // The last count

    std::array<int, kColorCount> mColorCount{};
    int mDiamondCount = 0;
    int mKeyCount = 0;
    int mBombCount = 0;

    // Display

    /// Its origin is the bottom left corner of the cell area. Holds the effects, and `mElementNode` for the rest.
    engine::Layer* mContentLayer = nullptr;
    engine::Node* mElementNode = nullptr;
    engine::Sprite* mBoardMask = nullptr;
    CellList mBorderGrass;
    /// One ring per square, shown while it lies in a pending blast.
    std::vector<engine::Sprite*> mSkillCycles;
    engine::RefPtr<engine::Animation> mElementExpAnimation;
    engine::RefPtr<engine::Animation> mSkillExpAnimation;
    engine::RefPtr<engine::Animation> mSkillBExpAnimation;
    engine::RefPtr<engine::Animation> mPiranhaAnimation;

    // The link being drawn

    bool mInLinkState = false;
    bool mTouchTaken = false;
    bool mTouching = false;
    /// An octopus's throw is landing, so touches are refused.
    bool mBoardBusy = false;
    /// The next touch starts here, wherever it lands.
    MapElement* mForcedStartElement = nullptr;
    CellList mLinkList;
    int mLinkColor = 0;
    float mComboFactor = 1;
    bool mLineShown = false;
    std::vector<engine::RefPtr<engine::Sprite>> mLineSprites;
    /// What the link will collect and damage.
    CellList mGetItems;
    CellList mDestroyDisorders;
    WallList mDestroyBranches;
    bool mBombGot = false;
    /// The hint: its middle cell, then its two ends.
    CellList mThreeTips;
    float mTipsTimer = 3;

    // Skill elements in the link

    bool mHasSkillInLink = false;
    /// One is at the head of the link and moves along with it.
    bool mSkillLeads = false;
    /// The length of the link when that one joined, and its earlier values.
    int mSkillLeadIndex = 0;
    std::vector<int> mSkillLeadStack;
    CellList mSkillNodes;
    CellList mConvertNodes;
    CellList mChainSkills;
    /// Chained ones that were turned from row to column or back.
    CellList mChangedSkills;
    WallList mSkillBranches;
    bool mBombInBlast = false;

    // The fight

    /// Frames spent in the fight or the remap state.
    int mStateFrames = 0;
    bool mFightRunning = false;
    bool mEnergyTaken = false;
    CellList mFightList;
    CellList mExplodeList;
    int mMaxExplodeDelay = 0;
    /// Where and when the wave of a bomb starts.
    int mBombDelay = 0;
    int mBombLinkIndex = 0;
    int mBombX = 0;
    int mBombY = 0;
    bool mBombShaking = false;
    /// A bomb has gone off, which mutes the smaller sounds until the next touch.
    bool mBranchSoundPlayed = false;
    std::array<bool, kColorCount> mHeroReady{};
    /// On their way to a hero, and still to hit the enemy.
    CellList mFlyList;
    CellList mFlyList2;
    float mFightFinishDelay = 0;
    bool mShakeOnHit = false;
    /// The enemy died with elements still in flight.
    bool mHasFlyElements = false;
    bool mKillWithFlyLeft = false;
    /// The next enemy's entrance has already started the refill.
    bool mNextEnemyEntered = false;
    /// The skill elements left to spend after a win.
    CellList mLastSkillList;

    // The refill

    bool mRemapStarted = false;
    /// This is the second refill of the turn, after the creatures have moved.
    bool mRemapAgain = false;
    int mDropCount = 0;
    int mDropDoneCount = 0;
    /// A key, diamond or bomb has dropped this turn.
    bool mSpecialDropped = false;
    int mKeyDropCount = 0;
    int mKeyDropMax = 3;
    /// The cells that the repair of a dead board turns into a link.
    CellList allThreeLinksList;

    // Heroes' skills, creatures and enemies

    CellList mSkillCandidates;
    CellList mGoalTargets;
    CellList mPlainTargets;
    CellList mTargetedCells;
    bool mSkillFlying = false;
    CellList mSwampList;
    bool mSwampDestroyed = false;
    CellList mSpawnerList;
    bool mSpawnerFirstDone = false;

private:
    explicit Board(BoardOwner& owner) : mGameScene(&owner) {}
    bool init() override;

    void addScenery();
    void addCells();
    void initBranchs();
    void loadmapconfig();
    bool layoutHas(int cells);
    void showSwampAnimation(float dt);
};
