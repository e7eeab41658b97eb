// Counting the colours on the board, and drawing new ones by the level's odds and caps: the lottery of the build
// and of the refill.

#include "board/Board.h"

#include "engine/base/Random.h"
#include "engine/base/RestoreOnShutdown.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Slot 0 is Purple and slot 4 is Yellow, so a colour id is its slot plus one.
template <class T>
using PerColor = std::array<T, kColorCount>;

// These point at static members, so the odds, sums and caps are shared by all boards.
constexpr PerColor<float*> kOdds = {&Board::purbility, &Board::redbility, &Board::greenbility, &Board::bluebility,
                                    &Board::yellowbility};
constexpr PerColor<float*> kRunningSums = {&Board::probability1, &Board::probability2, &Board::probability3,
                                           &Board::probability4, &Board::probability5};
constexpr PerColor<int*> kCaps = {&Board::maxNumberPurple, &Board::maxNumberRed, &Board::maxNumberGreen,
                                  &Board::maxNumberBlue, &Board::maxNumberYellow};

constexpr int kShortestLink = 3;

const engine::RestoreOnShutdown restoreOddsAndCaps{
    Board::probability1,   Board::probability2,  Board::probability3,   Board::probability4,    Board::probability5,
    Board::purbility,      Board::redbility,     Board::greenbility,    Board::bluebility,      Board::yellowbility,
    Board::diamondbility,  Board::keybility,     Board::bombbility,     Board::maxNumberPurple, Board::maxNumberRed,
    Board::maxNumberGreen, Board::maxNumberBlue, Board::maxNumberYellow};

} // namespace

// The five colours come first, then diamond, key and bomb. The sums cover the colours only: odds
// of 0.2 and 0.3 give 0.2 and 0.5.
void Board::initProbabilitys(const DropOdds& odds) {
    float sum = 0;
    for (int slot = 0; slot < kColorCount; ++slot) {
        *kOdds[slot] = odds[slot];
        *kRunningSums[slot] = sum += odds[slot];
    }
    diamondbility = odds[kColorCount];
    keybility = odds[kColorCount + 1];
    bombbility = odds[kColorCount + 2];
}

void Board::initNumbers(const ColorCaps& caps) {
    for (int slot = 0; slot < kColorCount; ++slot)
        *kCaps[slot] = caps[slot];
}

// Each cell is looked at twice, by its grid entry and by its element's base colour. The shorter
// list sets the limit, so while the opening is being drawn only the grid cells drawn so far take
// part.
void Board::calcElementLeftCount() {
    refill.mColorCount = {};
    refill.mDiamondCount = refill.mKeyCount = refill.mBombCount = 0;
    for (size_t index = 0; index < grid.mGrid.size() && index < grid.mElements.size(); ++index) {
        for (const int id : {grid.mGrid[index], grid.mElements[index]->m_baseColor}) {
            // Skill elements count towards their colour: RedSkill adds to the same slot as Red.
            if (const int color = ElementId::colorOf(id))
                ++refill.mColorCount[color - 1];
            refill.mDiamondCount += id == ElementId::Diamond;
            refill.mKeyCount += id == ElementId::Key;
            refill.mBombCount += id == ElementId::Bomb;
        }
    }
}

bool Board::layoutHas(int cells) {
    calcElementLeftCount();
    return *std::max_element(refill.mColorCount.begin(), refill.mColorCount.end()) >= cells;
}

// Relies on the last calcElementLeftCount and does not count again. A colour is out as soon as it
// reaches its cap, so with a cap of 8 the eighth closes it.
bool Board::isColorOutMax(int color) const {
    const int cap = *kCaps[color - 1];
    return cap != kNoColorCap && refill.mColorCount[color - 1] >= cap;
}

// Favours colours with fewer than three on the board. One number is tested against the sums in
// order, and a refused colour passes the draw on to the next: if the number falls to Purple but
// three are there already, Red is tried.
int Board::calcIDWith99() {
    calcElementLeftCount();
    // lrand48 yields 0 to 2^31 - 1, so the result is at least 0 and below 1.
    const double drawn = static_cast<double>(lrand48()) * 0x1p-31;
    for (int color = 1; color <= kColorCount; ++color) {
        // A colour the level never drops keeps the sum before it, and would be drawn once the others hold three.
        if (*kOdds[color - 1] <= 0)
            continue;
        if (drawn < *kRunningSums[color - 1] && !isColorOutMax(color) && refill.mColorCount[color - 1] < kShortestLink)
            return color;
    }
    return getRandElementID();
}

// Also rewrites the shared running sums, so those from initProbabilitys last only until the first
// call. The draw is scaled to the new total, since capped colours leave less than the full sum.
float Board::getDropRandBility() {
    const auto refreshSums = [this](bool respectCaps) {
        float sum = 0;
        for (int slot = 0; slot < kColorCount; ++slot) {
            // A colour that cannot be drawn gets the sum 0, which getRandElementID passes over.
            // With odds 0.2, 0.3 and 0.5 and the second at its cap, the sums are 0.2, 0 and 0.7,
            // and a draw of 0.4 lands on the third.
            const float odds = respectCaps && isColorOutMax(slot + 1) ? 0 : *kOdds[slot];
            sum += odds;
            *kRunningSums[slot] = odds > 0 ? sum : 0;
        }
        return sum;
    };
    float total = refreshSums(true);
    // With every colour of the level at its cap, a hole must still be filled.
    if (total <= 0)
        total = refreshSums(false);
    return engine::Random::getInstance()->nextFloat() * total;
}

int Board::getRandElementID() {
    // Must come before the loop, which compares against the sums this call refreshes.
    const float drawn = getDropRandBility();
    int color = ElementId::Purple;
    // Stops at Yellow without testing its sum, so the result is a valid colour in every case.
    while (color < ElementId::Yellow && drawn >= *kRunningSums[color - 1])
        ++color;
    return color;
}
