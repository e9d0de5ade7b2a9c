#include "FuzzCpuLimit.h"
#include "FuzzEntries.h"

#include <cstdint>

namespace {

// A few hundred steps of work on one byte.
std::uint32_t Mix(std::uint32_t hash, unsigned char byte)
{
    for (int round = 0; round < 64; ++round)
        hash = (hash ^ byte) * 16777619u + static_cast<std::uint32_t>(round);
    return hash;
}

// "" unless the hash took a value no input gives: keeps the work done.
std::string Verdict(std::uint32_t hash)
{
    return hash == 1 ? "impossible hash" : "";
}

} // namespace

std::string StandInLinear(std::string_view bytes, FuzzDepth)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes)
        hash = Mix(hash, static_cast<unsigned char>(c));
    return Verdict(hash);
}

std::string StandInQuadratic(std::string_view bytes, FuzzDepth)
{
    // Every 96th byte compared with every 96th byte before it.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < bytes.size(); i += 96)
        for (std::size_t j = 0; j < i; j += 96)
            hash = (hash ^ static_cast<unsigned char>(bytes[i] ^ bytes[j])) * 16777619u;
    return Verdict(hash);
}

std::string StandInHang(std::string_view bytes, FuzzDepth depth)
{
    if (bytes.starts_with("hang")) {
        const long long end = ProcessorNanoseconds() + 12000000000;
        std::uint32_t hash = 0;
        while (ProcessorNanoseconds() < end)
            hash = Mix(hash, 0);
        return Verdict(hash);
    }
    return StandInLinear(bytes, depth);
}
