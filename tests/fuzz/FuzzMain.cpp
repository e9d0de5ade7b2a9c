// libFuzzer's entry for one target; VELMORA_FUZZ_ENTRY names its function.
// Each input runs under a processor-time limit (FuzzCpuLimit.h). With
// VELMORA_FUZZ_CPU_TIME=<ms>, each input runs again and again until it has
// taken that much processor time, and the median processor time of a run is
// printed for the linear-time check (check_linear_time.py): fast inputs are
// measured over many runs, and a run that the allocator or other work on the
// machine made slow does not count.
#include "FuzzCpuLimit.h"
#include "FuzzEntries.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Processor time to spend on each input, or -1 for one run and no report.
const long long MeasureNanoseconds = [] {
    const char* ms = std::getenv("VELMORA_FUZZ_CPU_TIME");
    return ms == nullptr ? -1 : std::atoll(ms) * 1000000;
}();

void ReportMedian(std::vector<long long>& runs)
{
    const auto middle = runs.begin() + static_cast<std::ptrdiff_t>((runs.size() - 1) / 2);
    std::nth_element(runs.begin(), middle, runs.end());
    std::fprintf(stderr, "velmora fuzz: %.3f us of processor time a run, the median of %zu\n",
                 static_cast<double>(*middle) / 1000, runs.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CpuLimit limit(size);
    std::vector<long long> runs;
    long long spent = 0;
    std::string problem;
    do {
        const long long start = ProcessorNanoseconds();
        problem = VELMORA_FUZZ_ENTRY(bytes, FuzzDepth::Quick);
        runs.push_back(ProcessorNanoseconds() - start);
        spent += runs.back();
    } while (problem.empty() && spent < MeasureNanoseconds);
    if (MeasureNanoseconds >= 0) ReportMedian(runs);
    if (!problem.empty()) {
        std::fprintf(stderr, "velmora fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
