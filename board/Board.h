#pragma once

#include "board/BoardLayout.h"
#include "board/BoardModel.h"
#include "board/BoardOwner.h"
#include "board/Branch.h"
#include "board/LinkLine.h"
#include "board/LinkRules.h"
#include "board/MapElement.h"
#include "board/Scenery.h"
#include "board/SpriteEX.h"
#include "engine/media/Animation.h"
#include "engine/scene/Layer.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

/// The 7 x 7 link board of one level attempt.
///
/// A level sets the odds and caps, creates the board with its style, calls `build` with its layout and `openStage`
/// when it opens. From then on the same 49 cells change in place. What a square holds is kept twice, in `mGrid` and
/// in its cell's `m_color`: the rules write `mGrid` at once, and the cell follows when the animation gets there.
///
/// The state is grouped by the phase of the turn that owns it, one struct each, and the operations are spread over
/// the matching Board*.cpp files. What decides a link lives apart, in `LinkRules`, and asks only `model()`.
class Board : public engine::Layer {
public:
    static constexpr int kTag = 666;

    /// Z-orders inside `display.mElementNode`.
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

    /// Draws itself in the scenery of `style`; an unknown style is drawn as plant.
    static Board* create(BoardOwner& owner, BoardStyle style) { return engine::createObject<Board>(owner, style); }
    bool init(BoardOwner& owner, BoardStyle style);
    ~Board() override;

    // Building

    static void initProbabilitys(const DropOdds& odds);
    static void initNumbers(const ColorCaps& caps);
    /// Takes over the layout, draws the colours it leaves to chance (again, while the opening has no link) and puts
    /// up the walls.
    void build(const BoardLayout& layout);
    /// Gives the cells their kinds and drops them in.
    void openStage() { loadmapconfig(); }

    /// Null for a square off the board.
    [[nodiscard]] MapElement* elementAt(GridPos square) const;
    /// The cells and walls as they stand now, for the link rules. It follows the cells rather than `mGrid`, because
    /// while a link is drawn they show what it has recoloured.
    [[nodiscard]] BoardModel model() const;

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
    [[nodiscard]] bool isStepOpen(GridPos from, GridPos to) const {
        return grid::isStepOpen(grid.mGridW, grid.mGridH, from, to);
    }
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

    // Link input

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    [[nodiscard]] static bool isSameColor(int a, int b, int baseA = 0, int baseB = 0) {
        return LinkRules::isSameColor(a, b, baseA, baseB);
    }
    /// The first cell in index order under that point of the screen that the finger may take; null for none.
    [[nodiscard]] MapElement* getCurrentSelectSprite(engine::Vec2 location) const;
    void touchFirstNode(MapElement* cell);
    /// The two cells trade squares, and with them the targets their squares took.
    void switchTwoElements(MapElement* a, MapElement* b);
    [[nodiscard]] static LinkLine* createLineAnimation(int direction, int linkLength) {
        return LinkLine::create(direction, linkLength);
    }
    void hideAllLine();
    /// Lifts the grey the link's colour put on the cells that cannot join it.
    void cancelGreyState();
    [[nodiscard]] bool isTouchingElement() const { return !link.mLinkList.empty(); }

    // What a linking cell takes

    void checkGetItemForNode(MapElement* cell);
    void cancelGetItemForNode(MapElement* cell);
    void checkDestroyDisorderForNode(MapElement* cell);
    void cancelDestroyDisorderForNode(MapElement* cell);
    void checkDestroyBranchForNode(MapElement* cell);
    void cancelDestroyBranchForNode(MapElement* cell);
    /// A collected bomb blasts the whole board at release.
    void checkBombGet(MapElement* item);
    /// The walls a blast of that `SkillType` breaks round the cell; 0 for the whole-board wave of a bomb.
    void checkSkillExpoldeBranchForNode(MapElement* cell, int skillType);

    // The turn

    void fight() { mGameScene->fight(); }
    void enterLinkState();
    void updateLink(float dt);
    void exitLinkState() {
        link.mInLinkState = false;
        link.mThrowsLanding = false;
    }
    /// Also lists the cell and its reachable neighbours in its `m_tipsNeighbours`.
    bool isMidLinkNode(MapElement* cell);
    /// Picks the hint. A board without a link loses the level, and then false comes back.
    bool findThreeTipsNodeList();
    /// Whether the hint still stands; if not, it is looked for again.
    bool isThreeTipsValid();
    void resetAllJustBorn();

    // The heroes' skills, the damage preview and the creatures, which later work fills in.

    void noticePrecutBlood();
    void cancelPrecutBlood();
    void skillConvert(MapElement* skill);
    void cancelSkillConvert(MapElement* skill);
    void addSkillCycle(MapElement* skill);
    void updateSkillCycle();
    void hideAllSkillCycle();
    void showAllBombExplodeCycle();
    void chainSkillExplode(MapElement* skill);
    /// The octopuses' turn; the longest of their throws, in seconds.
    float layoutSpawerFight();
    /// Rebuilds the three target lists.
    void updateAIData();

    // The fight that resolves a released link (BoardFight.cpp, BoardFightFlights.cpp, BoardPreview.cpp,
    // BoardExplosions.cpp, BoardDamage.cpp)

    void enterFightState();
    void exitFightState();
    /// Every frame of the fight state; acts once, on its second frame, and builds every action of the fight then.
    void checkFire();
    void checkEnemyKilled() {}
    void continueFight() {}
    /// An enemy died with hits still on their way and another one waits: the next-enemy state leaves the refill to
    /// the end of the fight.
    [[nodiscard]] bool stillHaveFlyElements() const { return battle.mHasFlyElements; }
    /// A flown element reached its hero, or burst in place: it counts towards its colour's target.
    void collectElementFinished(MapElement* cell);
    void reachHeroAddEnergy(MapElement* cell);
    void noticeHeroFight(int id);
    void noticeEnemyBeaten();
    /// The cell is on its last leg to the enemy, which takes `toLastHit` more seconds to the fight's latest hit.
    void removeFromFlyList(MapElement* cell, float toLastHit);
    void fightFinish(float dt);
    /// The heroes leave their ready pose.
    void fightFinish2();
    /// One element reaches the enemy.
    void cutEnemyBlood(MapElement* cell);

    // What the fight's steps do to cells and walls (BoardDamage.cpp)

    void elementDisappear(MapElement* cell);
    void elementChange(MapElement* cell);
    /// An element of the enemy's immune colour bounces off its shield.
    void elementDisappearShield(MapElement* cell);
    void explodeSpit(MapElement* cell);
    void explodeTie(MapElement* cell);
    void changeDisorderframe(MapElement* cell);
    /// Opens a cage once: the box target, achievement and coin picture.
    void boxExplode(MapElement* cage);
    void changeBoxDestroyFrame(MapElement* cell);
    void addDestroyBranchExplosion(Branch* wall);
    void changeBranchframe(Branch* wall);
    void branchDisappear(Branch* wall);
    /// A delay of 0 takes the copy's own blast time.
    void makeAnExplodeBomb(SpriteEX* copy, float delay);
    void makeAnExplodeItem(SpriteEX* copy, int look, bool withExplosion, bool blastTimed);
    /// Look 1 a yellow coin with the creature's reward, look 2 the item with "1"; other looks change nothing.
    void changeItemAppearance(engine::Node* item, int look);

    // Where a cell, item, bomb or block goes off (BoardExplosions.cpp); `cell` is a cell or a flying copy.

    void addElementExplosion(engine::Node* cell);
    void addSkillExplosion(engine::Node* cell);
    void addItemExplosion(engine::Node* cell);
    void addBombExplosion(engine::Node* cell);
    void addDestroyDisorderExplosion(engine::Node* cell, bool withParticle, bool skillPicture);
    void spriteExpFinish(engine::Node* sprite);

    // Skill elements in a link (BoardSkillMarks.cpp)

    /// The chain rule: a blast that reaches another skill element sets it off; a line crosses a parallel line.
    void checkChainSkillExplode(MapElement* source, MapElement* hit);
    void switchSkillNodeTo(MapElement* cell, int type);
    /// Adds, once each, the linkable cells the skill element's blast and its chains reach.
    void checkExplodeSkillNodePower(MapElement* skill, CellList& out) const;
    /// The level that sizes the element's blast or recolouring; for a `blast` a bomb prop's element has its own.
    [[nodiscard]] int skillLevelOf(const MapElement* skill, bool blast) const;
    /// The squares a row, column or area blast of that ring reaches, each with its delay step, in blast order.
    void forEachBlastSquare(const MapElement& skill, int ring,
                            const std::function<void(GridPos square, int delay)>& hit) const;
    // The refill, the dead board, the skill elements' landings and the creatures' turn

    // Refill (BoardRefill.cpp)

    /// The level enters a refill state: the emptied cells are cleared for it.
    void remap();
    /// Starts the pass on the state's second frame.
    void updateRemap(float dt);
    /// The second refill of the turn, which ends with the dead-board test.
    void remapAgain();
    /// One pass: every hole moves up one step or takes a new element.
    void checkDropdown();
    void dropdownFinish();
    void allDropDownFinish(float dt);
    void resetAllFirstDrop();
    /// What a new element at the top of a column is, after a recount.
    int getDropElementID();
    /// Landings of thrown slime, and of a swamp or bomb (with or without a flying picture).
    void spitMoveFinish(MapElement* cell, SpriteEX* sprite, int life);
    void dropElementDone(MapElement* cell, SpriteEX* sprite, int id);

    // Dead board (BoardDeadBoard.cpp)

    /// Starts the player's turn, repairs the board under the banner, or loses the level by dead lock.
    void checkDeadlock();
    /// The repair of a board without a link: the seconds its swaps take, or nothing when it cannot be repaired.
    std::optional<float> reshuffleDeadBoard();
    /// Swaps cells of the colour into the three until all three have it or no cell can; the longest swap's seconds.
    float swapColorInto(int target, CellList& triple);
    /// Once the opening's throws have landed in the player's turn, a board they left without a link is repaired as
    /// the end of a turn repairs it, and only then looks for its hint.
    void settleOpeningThrows(float dt);
    void openingRepairFinish(float dt);
    void showResetBoard();
    [[nodiscard]] static bool isAllSameColor(int color, const CellList& cells);
    void repositionFinish(float dt);

    // Target lists (BoardTargets.cpp)

    /// A cell that counts for one of the three targets the level shows.
    [[nodiscard]] static bool isGoalElement(const MapElement* cell);

    // Skill elements coming onto the board (BoardSkillLanding.cpp)

    /// The hero of that colour fires its skill.
    void showSkillAction(int color);
    void findElementChangeToSkill(int color, int skillType, bool fromBombProp);
    /// `octopus` is null for a hero's skill and the bomb prop.
    void skillMoveFinish(MapElement* cell, SpriteEX* sprite, MapElement* octopus);

    // The enemy's throws (BoardThrows.cpp)

    /// The enemy's throw for its skill; the flight time, 0 when nothing was thrown.
    float showEnemyAction(int skill);
    /// Up to `count` cells of one list, each taken out of it.
    CellList getHitTargets(int kind, int count);
    /// One throw of a `ThrowKind` (or, from a skill-throwing octopus, a skill element); its flight time.
    float findElementChangeToX(int kind, MapElement* target, MapElement* octopus);
    void toothMoveFinish(MapElement* target, SpriteEX* sprite);

    // Piranhas and swamps (BoardCreatures.cpp)

    [[nodiscard]] bool CheckPiranhaFight() const;
    [[nodiscard]] float caculatePiranhaFightTime() const;
    void layoutPiranhaFight(bool enemyAttacked);
    void piranhaEatElement(MapElement* piranha);
    /// Collects the swamps that may spread this turn.
    bool CheckswampFight();
    [[nodiscard]] static bool isThisColorCanbeInfect(int id);
    /// Spreads one swamp; the seconds until the new swamp takes its cell, 0 when none spread.
    float layoutSwampFight();

    // Octopuses (BoardOctopus.cpp)

    float spawerAttatck(MapElement* octopus);
    /// The neighbours an octopus of that range may throw at, in a fixed order.
    [[nodiscard]] CellList getRoundElements(const MapElement* octopus, int range) const;
    /// The `ThrowKind` (or skill element) an octopus throws now; 0 for none.
    int getSpawnerId(MapElement* octopus);

    // The end-of-level bonus of a first pass (BoardBonus.cpp, BoardBigBomb.cpp, BoardRewards.cpp)

    /// Fires the skill elements left on the board one at a time, then turns the moves left into coins; the level's
    /// `finishRewards` follows.
    void useLastSkillElements();
    void makeSkillReward(MapElement* skill, bool fromMove);
    void checkSkillRewardAgain(float dt);
    /// A bomb reached in the bonus: the whole board in one pass, then the fight's end.
    void bigBombTrigger();
    /// One move left becomes a coin on a random plain element, every 0.5 s.
    void makeStepsReward(float dt);
    /// Kind 0 yellow coins, 1 diamonds, 2 keys. A cell is paid once in the bonus, whichever pass gets there first.
    void addRewards(MapElement* cell, int kind, int amount);
    void addElementReward(MapElement* cell);
    void justAddRewardExplode(MapElement* cell);

    // The odds and caps of the level being played.

    /// The running sums of the colour odds. After a draw, that of a colour which cannot drop is 0.
    static inline float probability1, probability2, probability3, probability4, probability5;
    static inline float purbility, redbility, greenbility, bluebility, yellowbility;
    static inline float diamondbility, keybility, bombbility;
    static inline int maxNumberPurple = kNoColorCap, maxNumberRed = kNoColorCap, maxNumberGreen = kNoColorCap,
                      maxNumberBlue = kNoColorCap, maxNumberYellow = kNoColorCap;

    /// What stands on the squares and edges, and what the layout gave the cells. Nodes belong to the scene graph,
    /// where cells and walls stay for the board's whole life.
    struct Grid {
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
    };

    /// The link being drawn, its hint, and what it will take.
    struct Link {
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
        std::vector<engine::RefPtr<LinkLine>> mLineSprites;
        /// What the link will collect and damage.
        CellList mGetItems;
        CellList mDestroyDisorders;
        WallList mDestroyBranches;
        bool mBombGot = false;
        /// The octopuses threw when the player's first turn began: the board is judged once that long has passed and
        /// every throw has landed.
        bool mThrowsLanding = false;
        float mThrowsLandIn = 0;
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
    };

    /// A released link on its way to the heroes and the enemy. (`fight` names the call that starts it.)
    struct Battle {
        /// Frames spent in the fight state, and in the remap state that follows.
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
        /// The skill elements the bonus has set off: each fires once, however many blasts reach it.
        CellList mFiredSkills;
        /// Yellow coins for each broken cage.
        int mBoxReward = 0;
        /// The reach of skills: six growing sets of offsets, each starting with the one before.
        std::vector<std::vector<GridPos>> mNeighbourRings;

        // The plan of the fire step
        /// Cells whose rewards this move has paid, whichever pass reached them first.
        CellList mPaidCells;
        /// When the pending `fightFinish` falls due, in seconds after the fire step; below 0 when none is pending.
        float mFinishDue = -1;
        /// The fight's latest enemy hit, in seconds after the fire step.
        float mLastHitDue = 0;
        /// The enemy-bound flights, not the resolution time, end this fight.
        bool mEndByFlyList = false;
    };

    /// Filling the holes after a fight, the counts it draws by, and the repair of a dead board.
    struct Refill {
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

        // The last count

        std::array<int, kColorCount> mColorCount{};
        int mDiamondCount = 0;
        int mKeyCount = 0;
        int mBombCount = 0;
    };

    /// The turn of the board's creatures and of the enemies, and where heroes' skills and throws may land.
    struct Creatures {
        /// By a cell's `m_spawnerIndex`.
        std::vector<int> mSpawnerRange;
        std::vector<int> mSpawnerType;
        std::vector<std::vector<int>> mSpawnerTable;
        CellList mSkillCandidates;
        CellList mGoalTargets;
        CellList mPlainTargets;
        CellList mTargetedCells;
        bool mSkillFlying = false;
        CellList mSwampList;
        bool mSwampDestroyed = false;
        CellList mSpawnerList;
        bool mSpawnerFirstDone = false;
    };

    /// The nodes and pictures of the board, and the scenery they are drawn in.
    struct Display {
        BoardStyle style;
        const Scenery* looks = &Scenery::of({});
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
    };

    Grid grid;
    Link link;
    Battle battle;
    Refill refill;
    Creatures creatures;
    Display display;

private:
    // `create` alone runs the second phase with the owner and style.
    using engine::Layer::init;

    void addAnimations();
    void addScenery();
    void addCells();
    void initBranchs();
    void loadmapconfig();
    /// Fills `mGrid` from the layout, drawing each colour left to chance.
    void drawOpeningColors(const BoardLayout& layout);
    bool layoutHas(int cells);
    void showSwampAnimation(float dt);

    // The refill's steps
    void checkDownupon(MapElement* hole, CellList& moved, CellList& pending);
    void topElementDropdown(MapElement* hole, int index);
    void fallStep(MapElement* cell);
    /// Two cells trade squares, in `mElements` and in their columns and rows; `mGrid` is the caller's.
    void exchangeCells(int indexA, int indexB);
    bool slideDiagonally(MapElement* hole, int fromColumn, CellList& moved, CellList& pending);
    /// Whether a hole at the square could ever be filled: a way up to an open column top, straight or diagonally,
    /// through squares of falling elements or holes only.
    [[nodiscard]] bool refillReaches(GridPos square) const;
    int specialOrColorID();
    /// The flying picture of a throw, on the cells' parent.
    SpriteEX* makeFlyingSprite(const std::string& frame, engine::Vec2 start, int z);

    [[nodiscard]] LinkSession& session() { return mGameScene->linkSession(); }
    [[nodiscard]] bool pickArmed() { return session().mPickPropArmed; }
    [[nodiscard]] std::vector<GridPos> linkSquares() const;
    [[nodiscard]] bool isGreyedByLink(const MapElement* cell) const;
    /// What the cell takes as the newest cell of the link, or as a pick.
    [[nodiscard]] LinkRules::Takings takingsOf(const MapElement* cell);
    [[nodiscard]] Branch* wallAt(EdgeRef edge) const;
    void joinLink(MapElement* cell);
    void addLineSegment(MapElement* cell, int linkLength);
    void removeLastLineSegment();
    void undoLastNode();
    void putBackNode(MapElement* cell);
    [[nodiscard]] bool followsTutorial() const;
    /// Takes back everything the link changed: swaps, marks, looks, the hero's readiness.
    void cancelLink(bool withSound);
    void clearLinkLists();
    void releaseLink();
    void bookReleasedLink();
    void bookItem(MapElement* item, int linkIndex);
    void setBombOrigin(int delay, int linkIndex, GridPos square);
    void digWithShovel(MapElement* cell);
    void hideFollower(engine::Node* node);

    // The end-of-level bonus (BoardBonus.cpp)
    [[nodiscard]] bool bonusOpen() const;
    /// The moves icon flies from the heads-up display to the cell and bursts there.
    void flyMovesIcon(MapElement* cell, float flight);
    /// The skill element's blast at its hero's level, without rings, walls or chains.
    void bonusArea(MapElement* skill);
    void triggerBonusBomb(MapElement* bomb, float delay);
    /// Notes the skill element as set off by the bonus; false when it was already.
    bool fireOnce(MapElement* skill);
    void addRewardParticles(engine::Vec2 at);

    // The fire step (BoardFight.cpp, BoardFightFlights.cpp)
    struct FirePlan;
    void chargeEnergy();
    [[nodiscard]] FirePlan makeFirePlan();
    void fireLinkPass(FirePlan& plan);
    void fireLinkedItems(MapElement* cell, int position);
    void fireLinkedBlocks(MapElement* cell, int position);
    void fireLinkedCell(MapElement* cell, int position, FirePlan& plan);
    void fireBlastPass(FirePlan& plan);
    void fireBlastedCell(MapElement* cell, FirePlan& plan);
    void fireBlastedColor(MapElement* cell, float start, FirePlan& plan);
    /// Rewards a blasted cell pays at once, unless this move has paid for it already.
    void payBlastReward(MapElement* cell);
    /// Notes the cell as paid for in this move; false when it was already.
    bool markPaid(MapElement* cell);
    /// Credits what collecting an element of that id pays: a diamond or a key, or the coins of a cage or a creature.
    void creditCollected(int id);
    void flyToEnemy(MapElement* cell, std::vector<engine::Action*> steps, float leavesAt, float hitsAt);
    [[nodiscard]] SpriteEX* makeFlyingCopy(MapElement* item, int delayStep, int originStep);
    /// Keeps one timer for the end of the fight, the later of what is asked.
    void requestFightFinish(float delay, float due);
    /// With sound on; a bomb that has gone off this move mutes the `muffled` ones.
    void playBoardSound(const char* name, bool muffled) const;

    /// The level scene, which outlives its board.
    BoardOwner* mGameScene = nullptr;
};
