#pragma once

#include <string>
#include <vector>

// What every benchmark measures the same way: the main thread's processor time, which other builds on a shared
// machine do not stretch as they stretch the wall clock, and the process's resident memory.
namespace bench {

/// Processor time of the calling thread since it began; for the main thread, since the program was started.
double threadCpuMs();

/// Resident memory now and at its peak, from /proc; 0 where that cannot be read.
double residentMiB();
double peakResidentMiB();
/// Starts a new peak from what is resident now; false where the system does not allow it.
bool resetPeakResident();

/// Median, 95th percentile and worst of a set of frame times, and how many exceeded a limit.
struct Spread {
    double median = 0;
    double p95 = 0;
    double worst = 0;
    int over = 0;
    size_t count = 0;

    static Spread of(std::vector<double> values, double limit);
};

double median(std::vector<double> values);
double percentile(std::vector<double> values, double share);

/// A frame at 60 per second must fit this.
constexpr double kFrameBudgetMs = 1000.0 / 60;

/// The one-minute load average, to print beside the figures it may have spoilt.
std::string loadAverage();

} // namespace bench
