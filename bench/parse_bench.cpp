// Cost of one recorded server message through Parser::doParse into the world model.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QuietOutput.h"

#include "WorldModel/Parser.h"
#include "WorldModel/WorldModel.h"

namespace
{
// Loaded once, on the first call, and shared by both benchmarks: every line of the four
// recordings, in the order listed. A file that cannot be opened adds no lines.
const std::vector<std::string>& messages()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> lines;
        for (const char* file :
             {"server-single-type0.txt", "server-team-view.txt", "server-type4.txt", "server-fallen.txt"})
        {
            std::ifstream in(std::string(QORV_TEST_DATA_DIR) + "/" + file, std::ios::binary);
            std::string line;
            while (std::getline(in, line))
                lines.push_back(line);
        }
        return lines;
    }();
    return all;
}

// One iteration parses one message; the recorded messages are taken in turn.
void BM_DoParsePerMessage(benchmark::State& state)
{
    const std::vector<std::string>& all = messages();
    // Skipping here keeps both loops from indexing into an empty list.
    if (all.empty())
    {
        state.SkipWithError("no recorded messages found");
        return;
    }
    QuietOutput quiet;
    Parser parser;
    std::size_t i = 0;
    // Messages are taken in turn and wrap to the first after the last, so any iteration count
    // works with any number of recordings.
    for (auto _ : state)
    {
        parser.doParse(all[i]);
        if (++i == all.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DoParsePerMessage);

// Each message timed on its own; reports the median and the 90th percentile over all messages.
void BM_DoParseMedianOfMessages(benchmark::State& state)
{
    const std::vector<std::string>& all = messages();
    if (all.empty())
    {
        state.SkipWithError("no recorded messages found");
        return;
    }
    QuietOutput quiet;
    Parser parser;
    std::vector<double> micros;
    // Room for 64 passes over the whole set, so push_back seldom reallocates between the timed
    // calls.
    micros.reserve(all.size() * 64);
    for (auto _ : state)
    {
        for (const std::string& message : all)
        {
            const auto start = std::chrono::steady_clock::now();
            parser.doParse(message);
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
    }
    // Samples from every iteration are pooled, then sorted. With 1000 samples, the median is index
    // 500 and the 90th percentile is index 900.
    std::sort(micros.begin(), micros.end());
    state.counters["messages"] = double(all.size());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["max_us"] = micros.back();
    // Each iteration parses every message once, so items count iterations times messages. The unit
    // is milliseconds for the same reason.
    state.SetItemsProcessed(state.iterations() * int64_t(all.size()));
}
BENCHMARK(BM_DoParseMedianOfMessages)->Unit(benchmark::kMillisecond);
} // namespace
