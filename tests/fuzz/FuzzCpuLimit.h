// Processor time of a fuzz program, and a limit on it for one input. Other
// work on the machine changes processor time far less than wall time, so a
// busy machine neither hides a slow input nor fails a fast one.
#pragma once

#include <cstddef>

// Processor time of the whole program so far.
long long ProcessorNanoseconds();

// While it lives, an input of `bytes` may take at most a few seconds plus a
// time per byte of processor time, as VELMORA_FUZZ_CPU_LIMIT gives them
// ("<seconds> <seconds per MiB>"). Past that the program says so and aborts,
// and libFuzzer keeps the input as a crash. Without the variable, no limit.
class CpuLimit {
public:
    explicit CpuLimit(std::size_t bytes);
    ~CpuLimit();
    CpuLimit(const CpuLimit&) = delete;
    CpuLimit& operator=(const CpuLimit&) = delete;
};
