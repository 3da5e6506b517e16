// Timing of a program step against its floor in pairs: each run times the
// program, then the floor, right after each other, so that a slow moment of
// the machine weighs on both sides of one ratio alike. The report gives the
// medians of both sides and the median of the pair ratios with their spread
// (lowest and highest ratio). Used by every benchmark in this folder.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace BenchPairs {

struct Result
{
    std::vector<double> program; // milliseconds per run
    std::vector<double> floor;
    std::vector<double> ratios;  // program / floor of each pair

    static double median(std::vector<double> values)
    {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
    }
    double programMedian() const { return median(program); }
    double floorMedian() const { return median(floor); }
    double ratioMedian() const { return median(ratios); }
    double ratioLow() const { return ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end()); }
    double ratioHigh() const { return ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end()); }
};

// Milliseconds one call of work takes.
inline double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// runs pairs of (program, floor); prepare runs untimed before each side
// (emptying caches for a cold measurement, for instance).
inline Result pairs(int runs, const std::function<void()>& program, const std::function<void()>& floor,
                    const std::function<void()>& prepareProgram = {}, const std::function<void()>& prepareFloor = {})
{
    Result result;
    for (int run = 0; run < runs; ++run) {
        if (prepareProgram)
            prepareProgram();
        const double p = timed(program);
        if (prepareFloor)
            prepareFloor();
        const double f = timed(floor);
        result.program.push_back(p);
        result.floor.push_back(f);
        result.ratios.push_back(f > 0 ? p / f : 0.0);
    }
    return result;
}

// One line: "<what>: program <ms> ms, floor <ms> ms, ratio <median> (<low> to <high>, <n> pairs)".
inline void print(const char* what, const Result& result)
{
    std::printf("%-34s program %8.1f ms   floor %8.1f ms   ratio %5.2f  (%.2f to %.2f, %zu pairs)\n", what,
                result.programMedian(), result.floorMedian(), result.ratioMedian(), result.ratioLow(),
                result.ratioHigh(), result.ratios.size());
    std::fflush(stdout);
}

} // namespace BenchPairs
