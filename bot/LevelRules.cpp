/*
 * Judges whether a level can be played to its end and returns the broken rules as lines of text.
 * `check` passes one list through the groups of checks, and each appends its own faults, so a
 * level with several problems reports them together. The opening draw is rebuilt from a seed by
 * `openingCodes`, and both the opening check and the tutorial check look at the board made from
 * it. The refill walk serves two callers: `check` runs it as if slime and covers were gone,
 * `checkHeldRefill` as if they still stood. Nothing is kept between calls and the level is only
 * read.
 */
#include "bot/LevelRules.h"

#include "board/BoardModel.h"
#include "board/LinkRules.h"
#include "engine/base/Strings.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

using engine::format;
using namespace ElementId;

namespace bot::LevelRules {
namespace {

/// A cap below this on a target colour leaves the refill too few of it to offer.
constexpr int kTightCap = 8;
/// Each glow worm can be lit this many times over a level at most, as the link relights it.
constexpr int kLanternsPerWorm = 4;
// The colour odds are added up as floats, so an exact comparison with 1 could refuse a good level:
// a sum of 1.0005 passes, 1.002 does not.
constexpr float kOddsTolerance = 0.001f;

// Target kinds count from 1 and the array from 0, so `kind` must be at least 1.
int need(const LevelData& level, int kind) {
    return level.targets[static_cast<size_t>(kind - 1)];
}

// Compares what each target asks for with what the level can supply, from the board at the start,
// the drops, the caps or the stage. Passing means the supply exists, not that the moves suffice.
void checkTargets(const LevelData& level, std::vector<std::string>& faults) {
    const int targets = static_cast<int>(
        std::count_if(level.targets.begin(), level.targets.end(), [](int count) { return count > 0; }));
    if (targets < 1 || targets > 3)
        faults.push_back(format("%d targets; a level has 1 to 3", targets));
    // Relies on the target kinds of the colours following one another from `TargetKind::Purple` in
    // the order of the colours, so colour 1 is Purple itself.
    for (int color = 1; color <= kColorCount; ++color) {
        if (need(level, TargetKind::Purple + color - 1) <= 0)
            continue;
        const int cap = level.caps[static_cast<size_t>(color - 1)];
        if (level.odds[static_cast<size_t>(color - 1)] <= 0)
            faults.push_back(format("colour %d is a target but never drops", color));
        // `kNoColorCap` has to be ruled out first, as it is a marker and not an amount. A cap of 7
        // is a fault, 8 is not.
        if (cap != kNoColorCap && cap < kTightCap)
            faults.push_back(format("colour %d is a target but capped at %d", color, cap));
    }
    // These are running thresholds, not separate chances: a thing drops only if its threshold lies
    // above the ones before it. With key 0.02, diamond 0.05 and bomb 0.05, diamonds drop in the
    // gap of 0.03 and bombs never do. The diamond is stored before the key although it comes after
    // it in the sum.
    const float key = level.odds[kColorCount + 1];
    const float diamond = level.odds[kColorCount];
    const float bomb = level.odds[kColorCount + 2];
    // Without drops the board itself must hold the whole target: four diamonds standing meet a
    // target of four, but not of five.
    if (need(level, TargetKind::Diamond) > 0 && diamond <= key && countKind(level, Diamond) < need(level, TargetKind::Diamond))
        faults.push_back("diamonds are a target but neither drop nor stand on the board");
    if (need(level, TargetKind::Bomb) > 0 && bomb <= std::max(key, diamond) && countKind(level, Bomb) < need(level, TargetKind::Bomb))
        faults.push_back("bombs are a target but neither drop nor stand on the board");
    if (countKind(level, Cage) < need(level, TargetKind::Box))
        faults.push_back(format("%d boxes to open but %d cages", need(level, TargetKind::Box), countKind(level, Cage)));
    if (need(level, TargetKind::Enemy) > static_cast<int>(level.enemies.size()))
        faults.push_back(format("%d enemies to beat but %zu on the stage", need(level, TargetKind::Enemy),
                                level.enemies.size()));
    const int worms = countKind(level, GlowWorm);
    // Three worms allow a target of up to 12 lanterns; 13 is a fault, and so is any lantern target
    // without a worm.
    if (need(level, TargetKind::Lantern) > worms * kLanternsPerWorm)
        faults.push_back(format("%d lanterns to light but %d glow worms", need(level, TargetKind::Lantern), worms));
}

void checkOdds(const LevelData& level, std::vector<std::string>& faults) {
    float sum = 0;
    int colors = 0;
    for (int color = 0; color < kColorCount; ++color) {
        sum += level.odds[static_cast<size_t>(color)];
        colors += level.odds[static_cast<size_t>(color)] > 0 ? 1 : 0;
    }
    if (std::fabs(sum - 1.0f) > kOddsTolerance)
        faults.push_back(format("the colour odds add up to %.3f", static_cast<double>(sum)));
    if (colors < 3)
        faults.push_back(format("%d colours drop; a level needs 3", colors));
    // A lit glow worm takes any of the five colours, and one the level never drops could not be linked again.
    if (colors < kColorCount && countKind(level, GlowWorm) > 0)
        faults.push_back(format("glow worms on a level of %d colours; they need all five", colors));
}

/// What falls once the slime or cover round it is gone.
bool falls(int code) {
    // The wrap is ignored here. The range test needs the element ids from `Purple` to
    // `YellowSkill` to stay contiguous and to hold only things that fall; a new id placed between
    // them would count as falling.
    const int kind = GridCode::kindOf(code);
    return kind == GridCode::AnyColor || (kind >= Purple && kind <= YellowSkill) || kind == Tooth;
}

bool canEmpty(int code) {
    return falls(code);
}

/// What falls now: slime and covers hold their cell, and what is under them, until they are gone.
bool feeds(int code) {
    // A colour under slime therefore passes `falls` but not `feeds`, and that is the whole
    // difference between the two refill checks.
    return GridCode::wrapOf(code) == 0 && falls(code);
}

/// Every cell that can empty is reached by the refill: from an open top, down through what falls, or diagonally past
/// what stands. With `held`, slime and covers hold their cells as they do until they are broken.
void checkRefill(const LevelData& level, bool held, std::vector<std::string>& faults) {
    const BoardLayout& board = level.board;
    const auto feedsNow = [held](int code) { return held ? feeds(code) : falls(code); };
    std::array<bool, grid::kCellCount> fed{};
    const std::vector<int> gridW(board.horizontalEdges.begin(), board.horizontalEdges.end());
    const std::vector<int> gridH(board.verticalEdges.begin(), board.verticalEdges.end());
    // Row `kSide - 1` is the top. Going downwards means that the row above is settled before it is
    // asked about, so a single pass is enough; the other direction would read `fed` before it is
    // set.
    for (int row = grid::kSide - 1; row >= 0; --row) {
        for (int column = 0; column < grid::kSide; ++column) {
            const GridPos square{column, row};
            const int index = grid::indexOf(square);
            // A cell that cannot empty needs no refill and keeps `fed` false, so nothing passes
            // through it to the cells below.
            if (!canEmpty(board.cells[index]))
                continue;
            bool reached = false;
            if (row == grid::kSide - 1) {
                // The outline above the top row is addressed as the edge under a row one past the
                // board. That row is valid for this edge lookup only, not for `indexOf`.
                reached = board.horizontalEdges[grid::edgeUnder({column, grid::kSide})] == EdgeValue::Open;
            } else {
                const GridPos above{column, row + 1};
                const int aboveIndex = grid::indexOf(above);
                // All three are needed: no wall between, a cell above that is itself refilled, and
                // content there that moves on. A cell above that falls but is cut off has nothing
                // more to pass down.
                reached = board.horizontalEdges[grid::edgeUnder(above)] == EdgeValue::Open && fed[aboveIndex] &&
                          feedsNow(board.cells[aboveIndex]);
                // Either upper neighbour will do, under the same conditions, with `isStepOpen`
                // judging the walls round the corner. At the side columns one of the two lies off
                // the board and is skipped.
                for (const int side : {-1, 1}) {
                    const GridPos diagonal{column + side, row + 1};
                    if (!grid::contains(diagonal))
                        continue;
                    const int diagonalIndex = grid::indexOf(diagonal);
                    reached = reached || (fed[diagonalIndex] && feedsNow(board.cells[diagonalIndex]) &&
                                          grid::isStepOpen(gridW, gridH, diagonal, square));
                }
            }
            fed[index] = reached;
            // An unreached cell also feeds nothing, so one blocked square can bring a line for
            // each cell that depended on it.
            if (!reached)
                faults.push_back(format(held ? "cell (%d, %d) cannot be refilled while slime or covers stand"
                                             : "cell (%d, %d) can never be refilled",
                                        column, row));
        }
    }
}

// Covers the board as laid out, before any colour is drawn: the refill, the number of linkable
// cells and the size of the separate areas.
void checkBoard(const LevelData& level, std::vector<std::string>& faults) {
    const BoardLayout& board = level.board;
    checkRefill(level, false, faults);
    const std::vector<int> gridW(board.horizontalEdges.begin(), board.horizontalEdges.end());
    const std::vector<int> gridH(board.verticalEdges.begin(), board.verticalEdges.end());

    int linkable = 0;
    for (const int code : board.cells) {
        const int kind = GridCode::kindOf(code);
        // The kind is read without its wrap, so a colour under slime counts already. Under a cover
        // whatever is not ground counts, even a kind that would not count bare.
        linkable += kind == GridCode::AnyColor || (kind >= Purple && kind <= Yellow) || ElementId::isSkill(kind) ||
                            (GridCode::wrapOf(code) == GridCode::UnderCover && kind != Ground)
                        ? 1
                        : 0;
    }
    if (linkable < kLeastLinkableCells)
        faults.push_back(format("%d cells can be linked; a level needs %d", linkable, kLeastLinkableCells));

    // Pockets: squares that hold play, joined where a finger can step.
    std::array<int, grid::kCellCount> pocket{};
    // Here -1 marks a square not yet visited, since 0 is the number of the first pocket.
    pocket.fill(-1);
    int pockets = 0;
    for (int start = 0; start < grid::kCellCount; ++start) {
        if (board.cells[start] == Ground || pocket[start] >= 0)
            continue;
        std::vector<int> open{start};
        // Squares are marked when they are put on the stack, not when they are taken off.
        // Otherwise two neighbours could both add the same square and `size` would come out too
        // large.
        pocket[start] = pockets;
        int size = 0;
        while (!open.empty()) {
            const GridPos square = grid::squareAt(open.back());
            open.pop_back();
            ++size;
            for (int dc = -1; dc <= 1; ++dc) {
                for (int dr = -1; dr <= 1; ++dr) {
                    const GridPos next{square.column + dc, square.row + dr};
                    if ((dc == 0 && dr == 0) || !grid::contains(next))
                        continue;
                    const int nextIndex = grid::indexOf(next);
                    if (board.cells[nextIndex] == Ground || pocket[nextIndex] >= 0 ||
                        !grid::isStepOpen(gridW, gridH, square, next))
                        continue;
                    pocket[nextIndex] = pockets;
                    open.push_back(nextIndex);
                }
            }
        }
        // A pocket of two cells can never hold a link of three, so it would stay dead all level
        // long.
        if (size < kSmallestPocket)
            faults.push_back(format("a pocket of %d cells at (%d, %d)", size, grid::squareAt(start).column,
                                    grid::squareAt(start).row));
        ++pockets;
    }
}

// Works on a copy of the layout, so the level keeps its cells left to chance for the next seed.
BoardModel openingModel(const LevelData& level, std::uint32_t seed) {
    BoardLayout layout = level.board;
    layout.cells = openingCodes(level, seed);
    return BoardModel::fromLayout(layout);
}

void checkOpenings(const LevelData& level, std::vector<std::string>& faults) {
    for (std::uint32_t seed = 1; seed <= kOpeningSeeds; ++seed) {
        if (!LinkRules::hasLink(openingModel(level, seed))) {
            faults.push_back(format("seed %u opens without a link of three", seed));
            // One failing seed is enough to refuse the level, so at most one line comes from here.
            return;
        }
    }
}

void checkTutorial(const LevelData& level, std::vector<std::string>& faults) {
    if (level.tutorialPaths.empty())
        return;
    // The paths' own cells are of fixed colours, so any seed's opening shows them the same.
    const BoardModel opening = openingModel(level, 1);
    // Filled by the first step only, and later steps are all compared with it. If the first path
    // is too short it stays empty and the comparison finds nothing, but the level has its fault by
    // then.
    std::vector<GridPos> firstTaken;
    for (size_t step = 0; step < level.tutorialPaths.size(); ++step) {
        const std::vector<GridPos>& path = level.tutorialPaths[step];
        if (path.size() < 3) {
            faults.push_back(format("tutorial step %zu has %zu cells", step + 1, path.size()));
            continue;
        }
        int color = 0;
        for (const GridPos square : path) {
            // A square off the board reads as code 0 instead of indexing outside the array.
            const int code = grid::contains(square) ? level.board.cells[grid::indexOf(square)] : 0;
            const int own = GridCode::wrapOf(code) == 0 ? colorOf(GridCode::kindOf(code)) : 0;
            if (own == 0 || (color != 0 && own != color))
                faults.push_back(format("tutorial step %zu passes (%d, %d), not of one fixed colour", step + 1,
                                        square.column, square.row));
            // The first colour found stays the measure. For colours 2, 2, 3, 2 only the third
            // square is reported.
            color = color == 0 ? own : color;
        }
        if (!LinkRules::isDrawable(opening, path))
            faults.push_back(format("tutorial step %zu cannot be drawn", step + 1));
        if (step == 0) {
            firstTaken = path;
            continue;
        }
        // The second step is shown after the first link's refill: nothing of it may have fallen.
        for (const GridPos square : path) {
            for (const GridPos taken : firstTaken) {
                // Lower rows have lower numbers, so a link that takes (3, 2) lets (3, 5) drop,
                // while (3, 1) stays where it is.
                if (taken.column == square.column && taken.row < square.row)
                    faults.push_back(format("tutorial step %zu: (%d, %d) falls after the first link", step + 1,
                                            square.column, square.row));
                if (taken == square)
                    faults.push_back(format("tutorial step %zu reuses (%d, %d)", step + 1, square.column,
                                            square.row));
            }
        }
    }
}

void checkMode(const LevelData& level, PlayMode mode, std::vector<std::string>& faults) {
    if (mode == PlayMode::Normal && (level.style < 1 || level.style > 4))
        faults.push_back(format("style %d on the world map, which has styles 1 to 4", level.style));
    const int lent = lentHeroColor(mode);
    for (size_t index = 0; index < level.enemies.size(); ++index) {
        // Outside the dungeons `lent` is 0, and the test for it keeps an `immune` of 0 from
        // matching.
        if (lent != 0 && level.enemies[index].immune == lent)
            faults.push_back(format("enemy %zu shrugs off the dungeon hero's colour %d", index + 1, lent));
    }
}

} // namespace

int countKind(const LevelData& level, int kind) {
    return static_cast<int>(std::count_if(level.board.cells.begin(), level.board.cells.end(),
                                          [kind](int code) { return GridCode::kindOf(code) == kind; }));
}

int lentHeroColor(PlayMode mode) {
    return mode == PlayMode::SpringDungeon ? Green : mode == PlayMode::LanternDungeon ? Red : 0;
}

std::array<int, grid::kCellCount> openingCodes(const LevelData& level, std::uint32_t seed) {
    std::mt19937 random(seed);
    // Keeps the upper 24 bits, which a float holds exactly, so the result stays below 1. Dividing
    // the full 32 bits could round up to 1 and fall past the last colour.
    const auto uniform = [&random] { return static_cast<float>(random() >> 8) / static_cast<float>(1u << 24); };
    std::array<int, kColorCount> counts{};
    std::array<int, grid::kCellCount> codes = level.board.cells;
    // The order of the cells matters: `counts` knows only the cells passed so far, and each draw
    // moves the generator on for all that follow.
    for (int& code : codes) {
        const int kind = GridCode::kindOf(code);
        if (kind != GridCode::AnyColor) {
            if (colorOf(kind) != 0)
                ++counts[static_cast<size_t>(colorOf(kind) - 1)];
            continue;
        }
        // As the build does: the first colour under the running odds with room under its cap and at most two
        // counted, else the capped lottery.
        const float x = uniform();
        float running = 0;
        int chosen = 0;
        for (int color = 1; color <= kColorCount && chosen == 0; ++color) {
            running += level.odds[static_cast<size_t>(color - 1)];
            const int cap = level.caps[static_cast<size_t>(color - 1)];
            const int held = counts[static_cast<size_t>(color - 1)];
            // With odds of 0.2 each and x = 0.3, colour 1 ends at 0.2 and colour 2 at 0.4, so 2 is
            // chosen. If three of colour 2 are counted already, x is also below 0.6 and colour 3
            // takes it. With x = 0.95 and colour 5 full, none is left and the lottery decides.
            if (x < running && (cap == kNoColorCap || held < cap) && held <= 2)
                chosen = color;
        }
        // The lottery drops the limit of three and keeps the caps. Landing on a capped colour
        // costs a try, and the bound ends the loop when no colour has both odds and room.
        for (int tries = 0; chosen == 0 && tries < 64; ++tries) {
            float total = 0;
            for (int color = 0; color < kColorCount; ++color)
                total += level.odds[static_cast<size_t>(color)];
            float y = uniform() * total;
            for (int color = 1; color <= kColorCount; ++color) {
                y -= level.odds[static_cast<size_t>(color - 1)];
                const int cap = level.caps[static_cast<size_t>(color - 1)];
                if (y < 0) {
                    if (cap == kNoColorCap || counts[static_cast<size_t>(color - 1)] < cap)
                        chosen = color;
                    // Once `y` is negative it stays so for the later colours; without this the
                    // next one with room would take the place instead of a new draw.
                    break;
                }
            }
        }
        // Last resort after 64 failed tries, taken even if Purple is at its cap, so that no cell
        // is left without a colour.
        chosen = chosen == 0 ? Purple : chosen;
        ++counts[static_cast<size_t>(chosen - 1)];
        // The wrap is added back, so a colour drawn under slime or a cover stays under it.
        code = GridCode::wrapOf(code) + chosen;
    }
    return codes;
}

// Stricter than the same walk in `check`: a cell that fails there fails here too, while a bare
// cell fed only through a covered one fails here alone.
std::vector<std::string> checkHeldRefill(const LevelData& level) {
    std::vector<std::string> faults;
    checkRefill(level, true, faults);
    return faults;
}

std::vector<std::string> check(const LevelData& level, PlayMode mode) {
    std::vector<std::string> faults;
    checkTargets(level, faults);
    checkOdds(level, faults);
    checkBoard(level, faults);
    checkOpenings(level, faults);
    checkTutorial(level, faults);
    checkMode(level, mode, faults);
    return faults;
}

} // namespace bot::LevelRules
