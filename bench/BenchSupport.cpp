/*
 * Reads processor time and memory figures from Linux and reduces sets of frame times to a few
 * numbers. The statistics take their values by copy, so sorting leaves the caller's order alone,
 * and an empty set gives zeros.
 */
#include "bench/BenchSupport.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

double statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon makes the whole name match, and stod stops at the unit: "VmRSS: 20480 kB"
        // gives 20480, which residentMiB turns into 20.
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    }
    return 0;
}

} // namespace

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double residentMiB() {
    return statusKiB("VmRSS") / 1024;
}

double peakResidentMiB() {
    return statusKiB("VmHWM") / 1024;
}

bool resetPeakResident() {
    std::ofstream refs("/proc/self/clear_refs");
    // Writing 5 resets VmHWM to the current resident size; the flush makes a refused write show in
    // the result.
    refs << "5";
    return static_cast<bool>(refs.flush());
}

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 rounds to the nearest rank, and share must lie between 0 and 1: for 21 values,
    // 0.95 * 20 + 0.5 = 19.5 picks index 19, the second highest.
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Spread Spread::of(std::vector<double> values, double limit) {
    Spread spread;
    spread.count = values.size();
    spread.median = bench::median(values);
    spread.p95 = percentile(values, 0.95);
    spread.worst = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    spread.over =
        static_cast<int>(std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; }));
    return spread;
}

std::string loadAverage() {
    std::ifstream load("/proc/loadavg");
    std::string first;
    load >> first;
    return first.empty() ? "?" : first;
}

} // namespace bench
