#pragma once

// Block times as shares of their real-time budget: the mean, the 99th
// percentile and the slowest.

#include <algorithm>
#include <vector>

namespace TQ::Bench
{
struct BlockTimes
{
    double mean = 0, p99 = 0, max = 0;
};

inline BlockTimes summarise(std::vector<double> times, double budget)
{
    BlockTimes r;
    if (times.empty())
        return r;
    double sum = 0;
    for (double t : times)
        sum += t;
    std::sort(times.begin(), times.end());
    r.mean = sum / (double) times.size() / budget;
    r.p99 = times[(size_t) ((double) times.size() * 0.99)] / budget;
    r.max = times.back() / budget;
    return r;
}
} // namespace TQ::Bench
