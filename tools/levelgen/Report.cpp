/*
 * Builds a Markdown report on how the shipped levels measure against their plan. It plays nothing
 * itself: for each plan row it reads the level file and takes the figures the generator stored
 * there, so the report is as recent as those files. One pass over the modes writes a table for
 * each and gathers the counts and name lists that the summary at the end prints. Levels without a
 * held-out measure get a row of dashes and are kept out of every judgement.
 */
#include "tools/levelgen/Report.h"

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "tools/levelgen/Tuner.h"

#include <cmath>
#include <optional>

using engine::format;

namespace levelgen {
namespace {

/// What one level file says of its measures.
struct Measured {
    // Points into the caller's rows, which must outlive this entry and not be moved while it is in
    // use.
    const PlanRow* row = nullptr;
    int moves = 0;
    /// None when the file holds no held-out measure.
    std::optional<Provenance> measured;

    // Needs a measure, so check `measured` first, as for surelyOff. The tiny extra allowance keeps
    // a rate lying exactly on the edge of the band from failing through floating-point rounding.
    [[nodiscard]] bool onPlan() const { return std::fabs(measured->rate - row->rate) <= kPlanBand + 1e-9; }
    /// Off the plan beyond doubt: its whole interval lies outside the band.
    [[nodiscard]] bool surelyOff() const {
        // Stricter than failing onPlan, since the uncertainty of the sample is counted in the
        // level's favour. With a plan of 0.60 and a band of 0.07, say, an interval of 0.45 to 0.52
        // is surely off, but one of 0.48 to 0.56 is not, because it reaches past 0.53.
        const Interval interval = intervalOf(measured->rate, measured->plays);
        return interval.low > row->rate + kPlanBand || interval.high < row->rate - kPlanBand;
    }
};

Measured measuredOf(const PlanRow& row, const std::string& resources) {
    const engine::JsonDocument document(engine::FileUtils::readFile(resources + "/" + row.fileName()));
    // A file without a move count shows 0 moves, and one without a held-out measure leaves
    // `measured` empty.
    return {&row, document["moves"].as<int>().value_or(0), readProvenance(document["generator"])};
}

// Takes a rate from 0 to 1 and keeps one decimal: 0.614 gives 61.4. The per cent sign is left to
// the table.
std::string percent(double rate) {
    return format("%.1f", rate * 100);
}

// Rounds both ends to whole per cent, so 0.547 to 0.672 reads 55–67. This is for display; the
// judgements use the unrounded interval.
std::string intervalText(double rate, int plays) {
    const Interval interval = intervalOf(rate, plays);
    return format("%.0f–%.0f", interval.low * 100, interval.high * 100);
}

const char* titleOf(PlayMode mode) {
    return mode == PlayMode::Normal          ? "World map"
           : mode == PlayMode::SpringDungeon ? "Spring dungeon"
                                             : "Lantern dungeon";
}

// World levels go by their bare number, and dungeon levels get the mode in front, as in "spring
// 12", because the modes number their levels separately and the summary lists mix them.
std::string nameOf(const Measured& entry) {
    return entry.row->mode == PlayMode::Normal
               ? std::to_string(entry.row->number)
               : std::string(modeName(entry.row->mode)) + " " + std::to_string(entry.row->number);
}

// Gives "none" for an empty list, so that a summary line never ends after its colon.
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

} // namespace

std::string levelReport(const std::vector<PlanRow>& rows, const std::string& resources) {
    std::vector<Measured> measured;
    for (const PlanRow& row : rows)
        measured.push_back(measuredOf(row, resources));

    std::string text = "# Level report\n\n";
    // This text goes through format, so a literal per cent sign is doubled, and the arguments must
    // stay in the order the sentence mentions them.
    text += format(
        "The casual bot's win rate on every shipped level, each play run to the results screen, no props, with the "
        "player profile the generator played (`levelgen --report`; docs/level-plan.md tells the profile). Two "
        "figures a level: **tuned**, on the seeds the moves and the blood were fitted to (from seed %u), and **held "
        "out**, on seeds the tuning never saw (from seed %u; a level tuned again after a held-out miss is measured on "
        "the next block of %u seeds, which it had not seen either). The held-out rate is the one a level is judged "
        "by: the ±%.0f-point test passes when it lies within %.0f points of the plan, and its 95 %% interval "
        "(Wilson) shows how sure that is. The expert bot's held-out rate beside it, which must be at least %.0f %%. "
        "Rates and intervals in per cent; the profile is each colour's skill level.\n\n",
        kTuningSeed, kReportSeed, kReportBlock, kPlanBand * 100, kPlanBand * 100, kExpertFloor * 100);

    std::vector<std::string> offPlan;
    std::vector<std::string> surelyOff;
    std::vector<std::string> expertLow;
    std::vector<std::string> retuned;
    std::vector<std::string> without;
    std::vector<std::string> longer;
    std::vector<std::string> missing;
    std::vector<std::string> rises;
    int onPlan = 0;
    int judged = 0;
    int deadBoards = 0;
    for (const PlayMode mode : {PlayMode::Normal, PlayMode::SpringDungeon, PlayMode::LanternDungeon}) {
        text += format("## %s\n\n", titleOf(mode));
        // Appended directly and not through format, so the per cent signs stand single here. The
        // header, the dashes row and both kinds of level row below must keep the same eleven
        // columns.
        text += "| level | plan | tuned | held out | 95 % interval | ±7 | expert | 95 % interval | moves | profile | "
                "held-out seeds |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
        // Starts afresh for each mode, so a dungeon's means are never compared with those of the
        // world map.
        std::vector<double> rates;
        for (const Measured& entry : measured) {
            if (entry.row->mode != mode)
                continue;
            // Must come before anything that reads the measure, since the checks below dereference
            // it. Such a level also stays out of `judged` and of the ten-level means.
            if (!entry.measured) {
                missing.push_back(nameOf(entry));
                text += format("| %d | %.0f | - | - | - | - | - | - | - | - | - |\n", entry.row->number,
                               entry.row->rate * 100);
                continue;
            }
            ++judged;
            onPlan += entry.onPlan() ? 1 : 0;
            // The lists are independent of one another: a level can be off its plan, surely off
            // and tuned again, and is then named in all three.
            if (!entry.onPlan())
                offPlan.push_back(nameOf(entry));
            if (entry.surelyOff())
                surelyOff.push_back(nameOf(entry));
            if (entry.measured->expertRate < kExpertFloor)
                expertLow.push_back(nameOf(entry));
            if (entry.measured->retunes > 0)
                retuned.push_back(nameOf(entry));
            if (!entry.measured->without.empty())
                without.push_back(nameOf(entry) + " (" + entry.measured->without + ")");
            // An exact comparison works because the reader gives exactly 1 when the file leaves
            // the member out.
            if (entry.measured->work != 1)
                longer.push_back(format("%s (%.2f)", nameOf(entry).c_str(), entry.measured->work));
            deadBoards += entry.measured->deadBoards;
            // The last cell is the range of seeds played, both ends included: 200 plays from seed
            // 1000 give 1000–1199.
            text += format("| %d | %.0f | %s | %s | %s | %s | %s | %s | %d | %s | %u–%u |\n", entry.row->number,
                           entry.row->rate * 100, percent(entry.measured->tunedRate).c_str(),
                           percent(entry.measured->rate).c_str(),
                           intervalText(entry.measured->rate, entry.measured->plays).c_str(),
                           entry.onPlan() ? "pass" : "**off**", percent(entry.measured->expertRate).c_str(),
                           intervalText(entry.measured->expertRate, entry.measured->expertPlays).c_str(), entry.moves,
                           entry.measured->profile.c_str(), entry.measured->reportSeed,
                           entry.measured->reportSeed + static_cast<std::uint32_t>(entry.measured->plays) - 1);
            rates.push_back(entry.measured->rate * 100);
        }
        text += "\n";
        // The mean of each ten levels against the ten before.
        for (size_t first = 0; first + 10 <= rates.size(); first += 10) {
            double sum = 0;
            for (size_t index = first; index < first + 10; ++index)
                sum += rates[index];
            const double mean = sum / 10;
            text += format("- levels %zu to %zu: mean %.1f\n", first + 1, first + 10, mean);
            // The first block has nothing before it, and `first - 10` would wrap round as an
            // unsigned number.
            if (first < 10)
                continue;
            double before = 0;
            for (size_t index = first - 10; index < first; ++index)
                before += rates[index];
            // The rates here are in per cent, so the limit is two points: a mean of 63.5 after
            // 61.0 is listed as +2.5. Only rises are named, since a higher casual win rate means
            // the levels got easier as the numbers went up.
            if (mean - before / 10 > 2)
                rises.push_back(
                    format("%s levels %zu to %zu (+%.1f)", modeName(mode), first + 1, first + 10, mean - before / 10));
        }
        text += "\n";
    }
    const size_t plays =
        measured.empty() || !measured.front().measured ? 0 : static_cast<size_t>(measured.front().measured->plays);
    text += "## Summary\n\n";
    // The total is the number of judged levels, not of plan rows; those without a measure are
    // named in the last line of the summary.
    text += format("- the held-out ±%.0f-point test (%zu plays a level): %d of %d levels pass; off their plan: %s\n",
                   kPlanBand * 100, plays, onPlan, judged, listed(offPlan).c_str());
    text += format("- off their plan beyond doubt (the whole 95 %% interval outside the ±%.0f band): %s\n",
                   kPlanBand * 100, listed(surelyOff).c_str());
    text += format("- levels the expert wins less than %.0f %% of on the held-out seeds: %s\n", kExpertFloor * 100,
                   listed(expertLow).c_str());
    text += format("- levels tuned again after a held-out miss: %s\n", listed(retuned).c_str());
    text += format("- levels made without a feature of their row, since every candidate with it met a fault: %s\n",
                   listed(without).c_str());
    text += format("- levels made longer than their row, the moves the expert needs leaving the casual bot above its "
                   "plan (times the row's work): %s\n",
                   listed(longer).c_str());
    text += format("- ten-level means that rise by more than 2: %s\n", listed(rises).c_str());
    text += format("- held-out plays lost on a board without a link after the first move: %d\n", deadBoards);
    text += "- held-out plays lost before the first move, met a stuck hole or hung: 0 (a candidate that shows one in "
            "any measure is given up for the next)\n";
    text += format("- levels not measured: %s\n", listed(missing).c_str());
    return text;
}

} // namespace levelgen
