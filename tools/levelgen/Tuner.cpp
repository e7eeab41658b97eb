#include "tools/levelgen/Tuner.h"

#include "bot/LevelRunner.h"
#include "engine/base/Strings.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/WorkScale.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

using engine::format;

namespace levelgen {
namespace {

constexpr int kFewestMoves = 3;
constexpr int kMostMoves = 60;
/// A level meant to be won every time gets these moves beyond the fewest that won every tuning play.
constexpr int kSureSpare = 3;
/// The expert's aim on the tuning seeds, above its floor so that the floor holds on seeds it never played.
constexpr double kExpertAim = 0.94;
/// The expert's aim a longer level is sized for: its moves are read off plays that also chose the length, so they
/// are taken with room to spare, which the tuning may take back.
constexpr double kLongerExpertAim = 0.96;
constexpr int kExpertMoves = 4;
/// Within this of the plan the blood is left alone.
constexpr double kCloseEnough = 0.03;
/// The moves of the first look at a candidate, for faults only.
constexpr int kScreenMoves = 30;
/// Game time after which a play is a hang.
constexpr double kMostSeconds = 600;
/// Candidates played before the row is given up.
constexpr int kPlayedCandidates = 12;
/// The moves at which the enemies' blood is first sized.
constexpr int kReferenceMoves = 18;
constexpr int kDoublings = 6;
constexpr int kBloodSteps = 5;
/// Steps of a move or of the blood taken while they bring the last tuning measure closer to the plan.
constexpr int kFinalFixes = 3;
/// How far that measure may lie from the plan before such a step is tried: closer than the held-out measure's own
/// spread over 200 plays (about 3.5 points), since the two add up against its 7-point band.
constexpr double kAimBand = 0.03;
/// A tuning measure this close to the plan was on it, as far as 200 plays tell.
constexpr double kFinalBand = 0.045;
/// How far a step of the blood may reach, and the bisections that find it.
constexpr double kBloodReach = 1.25;
constexpr int kBloodBisections = 2;
/// Rounds of tuning again after a held-out measure off the plan.
constexpr int kRetunes = 2;
/// The steps each such round may take, over the many seeds it pools.
constexpr int kRetuneFixes = 2;
/// Candidates tuned and still off the plan before the closest of them is taken, and the report block it is then
/// measured on, past those of the rounds, when there are several.
constexpr int kOffPlanCandidates = 1;
constexpr int kConfirmingBlock = 10;
/// The lengths tried, in turn, for a level the casual bot finds too easy at the moves the expert needs.
constexpr double kWorkSteps[] = {1.5, 2, 2.5, 3};

using Style = bot::Policy::Style;

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// What is tuned: the moves, and the enemies' blood as a scale over the sized one.
struct Trial {
    int moves = kReferenceMoves;
    double scale = 1;
};

/// A run of seeds, one play each.
struct Seeds {
    std::uint32_t first = kTuningSeed;
    int plays = 0;
};

/// The plays of a measure that were won.
int winsIn(const std::vector<int>& needs) {
    return static_cast<int>(std::count_if(needs.begin(), needs.end(), [](int need) { return need != kNeverWon; }));
}

/// The seeds of the last tuning measures: the first block, and the second that checks what the first chose.
std::vector<Seeds> tuningBlocks(const TuneSettings& settings) {
    return {{kTuningSeed, settings.finalPlays},
            {kTuningSeed + static_cast<std::uint32_t>(settings.finalPlays), settings.finalPlays}};
}

/// Plays the candidate as written in the scratch folder. At the first play that shows a fault it stops measuring
/// for good: the candidate is given up.
class Measurer {
public:
    Measurer(const PlanRow& row, const TuneSettings& settings, const std::function<void(const std::string&)>& say)
        : m_row(row), m_settings(settings), m_say(say), m_runner(settings.shipped, {settings.scratch}),
          m_profile(settings.profileOf ? settings.profileOf(row) : bot::PlayerProfile::forLevel(row.mode, row.number)) {
    }

    void use(const LevelData& level, int candidate) {
        m_level = level;
        m_candidate = candidate;
        m_cache.clear();
        m_deadBoards.clear();
        m_fault.clear();
        m_sized.clear();
        for (const EnemyData& enemy : level.enemies)
            m_sized.push_back(enemy.blood);
    }

    [[nodiscard]] LevelData levelOf(const Trial& trial) const {
        LevelData level = m_level;
        level.moves = std::clamp(trial.moves, kFewestMoves, kMostMoves);
        for (size_t index = 0; index < level.enemies.size(); ++index)
            level.enemies[index].blood = std::max(1, static_cast<int>(std::lround(m_sized[index] * trial.scale)));
        return level;
    }

    /// Wins over the seeds; 0 once a fault was met.
    int wins(const Trial& trial, Seeds seeds, Style style = Style::Casual) {
        return winsIn(needs(trial, seeds, style));
    }

    /// The moves each play over the seeds needed to win, `kNeverWon` for a loss; empty once a fault was met.
    const std::vector<int>& needs(const Trial& trial, Seeds seeds, Style style = Style::Casual) {
        static const std::vector<int> kNone;
        if (faulted())
            return kNone;
        const LevelData level = levelOf(trial);
        const auto key = std::make_tuple(level.moves, bloodOf(level), seeds.first, seeds.plays, style);
        if (const auto found = m_cache.find(key); found != m_cache.end())
            return found->second;
        writeFile(m_settings.scratch + "/" + m_row.fileName(), writeLevel(level, {}));
        std::vector<int> played;
        int deadBoards = 0;
        for (int play = 0; play < seeds.plays; ++play) {
            bot::LevelBot::Options options;
            options.seed = seeds.first + static_cast<std::uint32_t>(play);
            options.policy.style = style;
            // A play takes a few minutes of game time at most: one still going after ten hangs.
            options.maxSeconds = kMostSeconds;
            const bot::PlayReport report = m_runner.play(m_row.mode, m_row.number, m_profile, options);
            played.push_back(report.won ? report.movesUsed : kNeverWon);
            deadBoards += report.cause == bot::LossCause::DeadBoard ? 1 : 0;
            if (bot::isFault(report.cause)) {
                m_fault = format("seed %u: %s, stuck holes %d (cell %d)", options.seed, bot::nameOf(report.cause),
                                 report.stuckHoles, report.firstHole);
                m_say("  " + m_fault);
                keepFaulted(level, options.seed);
                return kNone;
            }
        }
        const int won = winsIn(played);
        m_say(format("  moves %d blood %d%s: %s %.3f over %d from seed %u", level.moves, bloodOf(level),
                     workOf(level).c_str(), style == Style::Expert ? "expert" : "casual",
                     static_cast<double>(won) / seeds.plays, seeds.plays, seeds.first));
        m_deadBoards[{seeds.first, style}] = deadBoards;
        return m_cache[key] = std::move(played);
    }

    double rate(const Trial& trial, Seeds seeds, Style style = Style::Casual) {
        return seeds.plays > 0 ? static_cast<double>(wins(trial, seeds, style)) / seeds.plays : 0;
    }
    /// Over several runs of seeds together.
    double rate(const Trial& trial, const std::vector<Seeds>& runs, Style style = Style::Casual) {
        int won = 0;
        int plays = 0;
        for (const Seeds& seeds : runs) {
            won += wins(trial, seeds, style);
            plays += seeds.plays;
        }
        return plays > 0 ? static_cast<double>(won) / plays : 0;
    }
    /// The dead-board losses after the first move in the last measure from `first`.
    [[nodiscard]] int deadBoards(std::uint32_t first, Style style) const {
        const auto found = m_deadBoards.find({first, style});
        return found == m_deadBoards.end() ? 0 : found->second;
    }

    [[nodiscard]] bool faulted() const { return !m_fault.empty(); }
    [[nodiscard]] const std::string& fault() const { return m_fault; }
    [[nodiscard]] bool hasEnemies() const { return !m_sized.empty(); }
    [[nodiscard]] const std::string& profile() const { return m_profileText = m_profile.describe(); }

private:
    /// The level as played when the fault came, to be replayed with levelbot --resources.
    void keepFaulted(const LevelData& level, std::uint32_t seed) const {
        if (m_settings.faultFolder.empty())
            return;
        const std::string folder = format("%s/%s-%d-candidate%d-seed%u", m_settings.faultFolder.c_str(),
                                          modeName(m_row.mode), m_row.number, m_candidate, seed);
        writeFile(folder + "/" + m_row.fileName(), writeLevel(level, {}));
        m_say("  kept in " + folder);
    }

    /// The counts of the targets other than the enemies, where the level was made longer than its row.
    [[nodiscard]] std::string workOf(const LevelData& level) const {
        bool longer = false;
        std::string counts;
        for (int kind = TargetKind::Purple; kind <= TargetKind::Lantern; ++kind) {
            const int count = level.targets[static_cast<size_t>(kind - 1)];
            longer = longer || count != m_row.targets[static_cast<size_t>(kind - 1)];
            counts += (counts.empty() ? " targets " : ",") + std::to_string(count);
        }
        return longer ? counts : std::string();
    }

    static int bloodOf(const LevelData& level) {
        int blood = 0;
        for (const EnemyData& enemy : level.enemies)
            blood += enemy.blood;
        return blood;
    }

    const PlanRow& m_row;
    const TuneSettings& m_settings;
    const std::function<void(const std::string&)>& m_say;
    bot::LevelRunner m_runner;
    bot::PlayerProfile m_profile;
    mutable std::string m_profileText;
    LevelData m_level;
    int m_candidate = 0;
    std::vector<int> m_sized;
    std::map<std::tuple<int, int, std::uint32_t, int, Style>, std::vector<int>> m_cache;
    std::map<std::pair<std::uint32_t, Style>, int> m_deadBoards;
    std::string m_fault;
};

/// Tunes one candidate; every step stops as soon as the measurer met a fault.
class Tuning {
public:
    Tuning(const PlanRow& row, const TuneSettings& settings, Measurer& measure)
        : m_row(row), m_settings(settings), m_measure(measure) {}

    /// The moves and blood that meet the plan on the tuning seeds, the expert's aim kept.
    Trial fit() {
        const Seeds quick{kTuningSeed, m_settings.tunePlays};
        // Enemies strong enough that the reference moves do not win more often than planned.
        Trial trial;
        for (int doubling = 0; doubling < kDoublings && m_measure.hasEnemies(); ++doubling) {
            if (m_measure.rate(trial, quick) <= m_row.rate + kCloseEnough || m_measure.faulted())
                break;
            trial.scale *= 2;
        }
        // The fewest moves at which the casual bot reaches the planned rate; the rate grows with the moves.
        int low = kFewestMoves;
        int high = kMostMoves;
        while (low < high && !m_measure.faulted()) {
            const int middle = (low + high) / 2;
            if (m_measure.rate({middle, trial.scale}, quick) >= m_row.rate)
                high = middle;
            else
                low = middle + 1;
        }
        trial.moves = low;
        const auto gap = [&](const Trial& at, Seeds seeds) {
            return std::fabs(m_measure.rate(at, seeds) - m_row.rate);
        };
        if (sure())
            trial.moves = std::min(kMostMoves, trial.moves + kSureSpare);
        else if (trial.moves > kFewestMoves && gap({trial.moves - 1, trial.scale}, quick) < gap(trial, quick))
            --trial.moves;
        // Then the blood, which moves the rate in finer steps than a move does.
        if (m_measure.hasEnemies() && !sure() && gap(trial, quick) > kCloseEnough) {
            double lowScale = trial.scale * 0.6;
            double highScale = trial.scale * 1.6;
            Trial best = trial;
            for (int step = 0; step < kBloodSteps && !m_measure.faulted(); ++step) {
                const Trial middle{trial.moves, (lowScale + highScale) / 2};
                const double measured = m_measure.rate(middle, quick);
                if (std::fabs(measured - m_row.rate) < gap(best, quick))
                    best = middle;
                (measured > m_row.rate ? lowScale : highScale) = middle.scale;
            }
            trial = best;
        }
        return settle(trial);
    }

    /// The expert's aim kept, then the last steps towards the plan over the tuning seeds.
    Trial settle(Trial trial) {
        const std::vector<Seeds> expert{{kTuningSeed, m_settings.expertPlays}};
        trial = keepExpert(trial, expert);
        trial = refine(trial, {{kTuningSeed, m_settings.finalPlays}}, expert);
        // The step taken for looking closest on those seeds looks closer than it is, and a level held up by the expert
        // is mostly taken lower: a second block of tuning seeds, which chose nothing, checks it, and the two together
        // take the last steps.
        if (!sure())
            trial = refine(trial, tuningBlocks(m_settings), expert);
        // The blood the last steps took may cost the expert its aim; the floor comes first.
        return keepExpert(trial, expert);
    }

    /// Tuned again on every seed seen so far, casual and expert, after a held-out measure that missed.
    Trial retune(Trial trial, const std::vector<Seeds>& seen, const std::vector<Seeds>& seenByExpert) {
        trial = refine(trial, seen, seenByExpert, true, kRetuneFixes);
        return keepExpert(trial, seenByExpert);
    }

    [[nodiscard]] bool sure() const { return m_row.rate >= 1.0; }

private:
    /// The expert wins at least its aim over `runs`, with a move more at a time.
    Trial keepExpert(Trial trial, const std::vector<Seeds>& runs) {
        int extra = 0;
        for (; extra < kExpertMoves && trial.moves < kMostMoves && !m_measure.faulted() &&
               m_measure.rate(trial, runs, Style::Expert) < kExpertAim;
             ++extra)
            ++trial.moves;
        // Fewer would lose the expert again.
        if (extra > 0)
            m_fewestMoves = std::max(m_fewestMoves, trial.moves);
        return trial;
    }

    /// Steps of a move, or of the blood bisected up to a quarter either way, while one brings the rate over `runs`
    /// closer to the plan, never below the moves the expert needs nor to a harder level that costs the expert its aim
    /// over `expertRuns`. Where the rate hangs on the enemies' blood a tenth of it can move the rate by twenty points,
    /// so the blood step is bisected. `always` takes the steps however close it is: after a held-out measure that
    /// missed, the pooled seeds decide.
    Trial refine(Trial trial, const std::vector<Seeds>& runs, const std::vector<Seeds>& expertRuns,
                 bool always = false, int fixes = kFinalFixes) {
        if (sure()) {
            while (trial.moves < kMostMoves && !m_measure.faulted() && m_measure.rate(trial, runs) < 1.0 - kFinalBand)
                ++trial.moves;
            return trial;
        }
        const auto gapOf = [&](const Trial& at) { return std::fabs(m_measure.rate(at, runs) - m_row.rate); };
        for (int fix = 0; fix < fixes && !m_measure.faulted(); ++fix) {
            const double current = m_measure.rate(trial, runs);
            if (!always && std::fabs(current - m_row.rate) <= kAimBand)
                break;
            const bool tooEasy = current > m_row.rate;
            Trial best = trial;
            double bestGap = std::fabs(current - m_row.rate);
            const auto consider = [&](const Trial& step) {
                if (step.moves < std::max(kFewestMoves, tooEasy ? m_fewestMoves : 0) || step.moves > kMostMoves)
                    return false;
                const double gap = gapOf(step);
                // A harder step that costs the expert its aim would only be undone by the moves that restore it.
                if (gap < bestGap && (!tooEasy || m_measure.rate(step, expertRuns, Style::Expert) >= kExpertAim)) {
                    bestGap = gap;
                    best = step;
                }
                return true;
            };
            consider({trial.moves + (tooEasy ? -1 : 1), trial.scale});
            if (m_measure.hasEnemies()) {
                // More blood is mostly harder; the bisection keeps the closest it met either way.
                double near = trial.scale;
                double far = tooEasy ? trial.scale * kBloodReach : trial.scale / kBloodReach;
                for (int step = 0; step < kBloodBisections && !m_measure.faulted(); ++step) {
                    const Trial middle{trial.moves, (near + far) / 2};
                    consider(middle);
                    ((m_measure.rate(middle, runs) > m_row.rate) == tooEasy ? near : far) = middle.scale;
                }
            }
            if (best.moves == trial.moves && best.scale == trial.scale)
                break;
            trial = best;
        }
        return trial;
    }

    const PlanRow& m_row;
    const TuneSettings& m_settings;
    Measurer& m_measure;
    int m_fewestMoves = kFewestMoves;
};

/// The held-out figures of a trial on one report block.
struct HeldOut {
    Seeds seeds;
    double rate = 0;
    double expert = 0;
    /// Casual plays lost on a board without a link after the first move.
    int deadBoards = 0;
};

/// A candidate tuned and measured.
struct Made {
    LevelData built;
    int candidate = 0;
    Trial trial;
    HeldOut figures;
    int retunes = 0;
    /// The work `withWork` gave the level, 1 as the row built it.
    double work = 1;
};

/// The seed a longer level's added glow worms are drawn from: the row's own, and its candidate's.
std::uint32_t workSeed(const PlanRow& row, int candidate) {
    return row.seed * 1000u + static_cast<std::uint32_t>(candidate);
}

/// A longer level of the row's kind, and the trial it starts its tuning from.
struct Lengthened {
    LevelData level;
    Trial trial;
    double factor = 1;
};

/// Where the moves the expert needs leave the casual bot above its plan, luck decides much of a short level: a longer
/// one, with more to do in more moves, lets the better player's links tell. Each length of `kWorkSteps` in turn is
/// played once with all the moves, by both bots over the tuning seeds, which shows the rate at every number of moves at
/// once: the casual rate at the moves of the expert's aim is what a length can give. The first that reaches the plan,
/// or else the one that comes closest below `tuned`, is taken, at the moves where the casual bot reaches the plan
/// (the expert's at least). None when no length helps, or when a play met a fault (the measurer tells).
std::optional<Lengthened> lengthen(const PlanRow& row, const TuneSettings& settings, Measurer& measure,
                                   const LevelData& sized, int candidate, double tuned,
                                   const std::function<void(const std::string&)>& say) {
    std::optional<Lengthened> best;
    double bestGap = std::fabs(tuned - row.rate) - kCloseEnough;
    double bestFactor = 1;
    const Trial allMoves{kMostMoves, 1};
    // The casual rate at the expert's aim at one length, and where it leaves the moves; false when out of reach.
    const auto tryWork = [&](double factor, double& rate) {
        const LevelData longer = withWork(sized, factor, row.mode, workSeed(row, candidate));
        measure.use(longer, candidate);
        const int aim =
            movesForShare(measure.needs(allMoves, {kTuningSeed, settings.reportExpertPlays}, Style::Expert),
                          kLongerExpertAim);
        if (measure.faulted() || aim > kMostMoves)
            return false;
        const std::vector<int> casual = measure.needs(allMoves, {kTuningSeed, std::max(1, settings.finalPlays / 2)});
        if (measure.faulted())
            return false;
        rate = shareWithin(casual, aim);
        say(format("  %.2f times the work: the expert's aim at %d moves, the casual bot %.3f there", factor, aim, rate));
        // Below the plan at the expert's aim, more moves bring the casual bot up to it.
        const double gap = std::max(0.0, rate - row.rate);
        // Of two that reach the plan, the shorter leaves the tuning more moves.
        if (gap < bestGap || (gap == 0 && bestGap == 0 && factor < bestFactor)) {
            bestGap = gap;
            bestFactor = factor;
            best = Lengthened{longer, {std::max(aim, std::min(kMostMoves, movesForShare(casual, row.rate))), 1},
                              factor};
        }
        return true;
    };
    double before = tuned;
    double last = 0;
    for (size_t step = 0; step < std::size(kWorkSteps) && !measure.faulted(); ++step) {
        const double factor = kWorkSteps[step];
        if (!tryWork(factor, last))
            break;
        if (last <= row.rate + kCloseEnough) {
            // Well below: the expert's aim needs many moves, which leave the tuning little room. A length between
            // this and the one before, where the line between them meets the plan, may need fewer.
            const double previous = step == 0 ? 1.0 : kWorkSteps[step - 1];
            if (last < row.rate - kCloseEnough && before > last) {
                double between = 0;
                (void)tryWork(previous + (factor - previous) * (before - row.rate) / (before - last), between);
            }
            break;
        }
        before = last;
    }
    if (best && !measure.faulted())
        measure.use(best->level, candidate);
    return best;
}

/// Where the fitted level lies above its plan, the longer level of `lengthen`, tuned as in the last steps, takes its
/// place when its rate lies closer to the plan; else the measurer is left on the level as the row built it. A fault
/// on the way is left in the measurer, for the candidate to be given up.
void makeLonger(const PlanRow& row, const TuneSettings& settings, Measurer& measure, std::optional<Tuning>& tuning,
                Made& made, const std::function<void(const std::string&)>& say) {
    const Seeds tuningSeeds{kTuningSeed, settings.finalPlays};
    const double fitted = measure.rate(made.trial, tuningSeeds);
    if (measure.faulted() || fitted <= row.rate + kAimBand ||
        !hasWork(made.built, row.mode, workSeed(row, made.candidate)))
        return;
    std::optional<Lengthened> longer =
        lengthen(row, settings, measure, measure.levelOf(made.trial), made.candidate, fitted, say);
    if (measure.faulted())
        return;
    if (longer) {
        Tuning again(row, settings, measure);
        const Trial trial = again.settle(longer->trial);
        const double rate = measure.rate(trial, tuningSeeds);
        if (measure.faulted())
            return;
        say(format("  made longer: tuned %.3f against %.3f as the row built it", rate, fitted));
        // Of two as close, the longer: there the better player's links tell more than the board's luck.
        if (std::fabs(rate - row.rate) <= std::fabs(fitted - row.rate) + 1e-9) {
            made.built = longer->level;
            made.trial = trial;
            made.work = longer->factor;
            tuning.emplace(again);
            return;
        }
    }
    measure.use(made.built, made.candidate);
}

} // namespace

Interval intervalOf(double rate, int plays) {
    if (plays <= 0)
        return {};
    constexpr double z = 1.96;
    const double n = plays;
    const double centre = (rate + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(rate * (1 - rate) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

namespace {

std::optional<Generated> tuneRow(const PlanRow& row, const TuneSettings& settings,
                                 const std::function<void(const std::string&)>& say) {
    Measurer measure(row, settings, say);
    const auto heldOut = [&](const Trial& trial, int block) {
        HeldOut figures;
        const std::uint32_t first = kReportSeed + static_cast<std::uint32_t>(block) * kReportBlock;
        figures.seeds = {first, settings.finalPlays};
        figures.rate = measure.rate(trial, figures.seeds);
        figures.expert = measure.rate(trial, {first, settings.reportExpertPlays}, Style::Expert);
        figures.deadBoards = measure.deadBoards(first, Style::Casual);
        return figures;
    };
    // How far the held-out figures miss: 0 when the level may ship as it is.
    const auto missOf = [&](const HeldOut& figures) {
        // The expert's floor weighs more: a level the good player loses is worse than one off its ramp.
        return std::max(0.0, std::fabs(figures.rate - row.rate) - kPlanBand - 1e-9) +
               3 * std::max(0.0, kExpertFloor - figures.expert);
    };
    const auto finish = [&](const Made& made) {
        Provenance provenance;
        provenance.seed = row.seed;
        provenance.candidate = made.candidate;
        provenance.planRow = row.text;
        provenance.profile = measure.profile();
        provenance.tuningSeed = kTuningSeed;
        provenance.tunedPlays = settings.finalPlays;
        provenance.tunedRate = measure.rate(made.trial, Seeds{kTuningSeed, settings.finalPlays});
        provenance.reportSeed = made.figures.seeds.first;
        provenance.plays = made.figures.seeds.plays;
        provenance.rate = made.figures.rate;
        provenance.expertPlays = settings.reportExpertPlays;
        provenance.expertRate = made.figures.expert;
        provenance.retunes = made.retunes;
        provenance.deadBoards = made.figures.deadBoards;
        provenance.work = made.work;
        const LevelData level = measure.levelOf(made.trial);
        return Generated{level, provenance, writeLevel(level, provenance)};
    };

    std::vector<Made> offPlan;
    for (int skip = 0; skip < kPlayedCandidates && static_cast<int>(offPlan.size()) < kOffPlanCandidates; ++skip) {
        std::vector<std::string> faults;
        int candidate = 0;
        const std::optional<LevelData> built = buildLevel(row, settings.handFolder, skip, candidate, faults);
        if (!built) {
            for (const std::string& fault : faults)
                say("  " + fault);
            break;
        }
        measure.use(*built, candidate);
        // A board that leaves a hole or hangs mostly shows it at once: a quick look on the tuning seeds, with moves to
        // spare, spares the tuning of a candidate that would be given up.
        (void)measure.rate({kScreenMoves, 1}, Seeds{kTuningSeed, settings.finalPlays});
        if (measure.faulted()) {
            say(format("  candidate %d met %s; trying the next", candidate, measure.fault().c_str()));
            continue;
        }
        std::optional<Tuning> tuning(std::in_place, row, settings, measure);
        Made made{*built, candidate, tuning->fit(), {}, 0, 1};
        if (!tuning->sure())
            makeLonger(row, settings, measure, tuning, made, say);
        if (measure.faulted()) {
            say(format("  candidate %d met %s; trying the next", candidate, measure.fault().c_str()));
            continue;
        }
        made.figures = heldOut(made.trial, 0);
        std::vector<Seeds> seen = tuningBlocks(settings);
        std::vector<Seeds> seenByExpert{{kTuningSeed, settings.expertPlays}};
        // Tuning again helps where the miss may be chance: the expert's, or a casual rate that the tuning seeds put
        // on the plan. Where the tuning could not reach the plan (the expert's moves hold it up), the next
        // candidate may.
        const auto worthRetuning = [&] {
            const double tuned = measure.rate(made.trial, seen.front());
            return made.figures.expert < kExpertFloor || std::fabs(tuned - row.rate) <= kFinalBand + 1e-9;
        };
        for (; made.retunes < kRetunes && !measure.faulted() && missOf(made.figures) > 0 && worthRetuning();
             ++made.retunes) {
            say(format("  held out from seed %u: casual %.3f, expert %.3f; tuning again on the seeds seen",
                       made.figures.seeds.first, made.figures.rate, made.figures.expert));
            seen.push_back(made.figures.seeds);
            seenByExpert.push_back({made.figures.seeds.first, settings.reportExpertPlays});
            made.trial = tuning->retune(made.trial, seen, seenByExpert);
            made.figures = heldOut(made.trial, made.retunes + 1);
        }
        if (measure.faulted()) {
            say(format("  candidate %d met %s; trying the next", candidate, measure.fault().c_str()));
            continue;
        }
        if (missOf(made.figures) == 0)
            return finish(made);
        say(format("  candidate %d still off after %d rounds: casual %.3f, expert %.3f; trying the next", candidate,
                   made.retunes, made.figures.rate, made.figures.expert));
        offPlan.push_back(made);
    }
    // None met the plan: the one that came closest, measured once more on seeds no choice has seen, is what ships.
    std::stable_sort(offPlan.begin(), offPlan.end(),
                     [&](const Made& one, const Made& other) { return missOf(one.figures) < missOf(other.figures); });
    // One alone was measured last on seeds it had not seen: that measure stands.
    if (offPlan.size() == 1) {
        measure.use(offPlan.front().built, offPlan.front().candidate);
        return finish(offPlan.front());
    }
    for (Made& made : offPlan) {
        measure.use(made.built, made.candidate);
        made.figures = heldOut(made.trial, kConfirmingBlock);
        if (measure.faulted())
            continue;
        say(format("  candidate %d came closest: casual %.3f, expert %.3f on seeds from %u", made.candidate,
                   made.figures.rate, made.figures.expert, made.figures.seeds.first));
        return finish(made);
    }
    say("  no candidate played clean");
    return std::nullopt;
}

} // namespace

std::optional<Generated> generate(const PlanRow& row, const TuneSettings& settings,
                                  const std::function<void(const std::string&)>& say) {
    std::optional<Generated> made = tuneRow(row, settings, say);
    // A spreading swamp can roof over a cell whose diagonals are blocked, and that hole never fills: where every
    // candidate met one, the level is made without swamps, unless it is the one that shows them first.
    if (made || !row.has("swamp") || row.introduces == "swamp")
        return made;
    say("  made again without swamps");
    PlanRow plain = row;
    plain.features.erase(std::remove(plain.features.begin(), plain.features.end(), "swamp"), plain.features.end());
    made = tuneRow(plain, settings, say);
    if (made) {
        made->provenance.without = "swamp";
        made->text = writeLevel(made->level, made->provenance);
    }
    return made;
}

} // namespace levelgen
