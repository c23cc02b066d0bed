/*
 * Runs the registered benchmarks through a console reporter that also keeps times by name, then
 * divides the paired times.
 */
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Runs the registered benchmarks and then prints, for each pair, the ratio of the first one's
// time to the second's.
struct RatioPair {
    std::string label;
    std::string ours;
    std::string reference;
};

class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        // The base class still prints the usual console lines.
        ConsoleReporter::ReportRuns(runs);
    }
    // Keyed by the full run name, suffixes included, as in "SaveAndShow/iterations:5"; a repeated
    // name keeps its last time.
    std::map<std::string, double> times;
};

inline int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioPair& pair : pairs) {
        const auto ours = reporter.times.find(pair.ours);
        const auto reference = reporter.times.find(pair.reference);
        // A benchmark filtered out on the command line has no time, so its pair is skipped.
        if (ours == reporter.times.end() || reference == reporter.times.end())
            continue;
        // Times carry each benchmark's own unit, so a pair must share one: 30 ms against 20 ms
        // prints 1.50.
        std::printf("ratio %-14s %s / %s = %.2f\n", pair.label.c_str(), pair.ours.c_str(),
                    pair.reference.c_str(), ours->second / reference->second);
    }
    benchmark::Shutdown();
    return 0;
}
