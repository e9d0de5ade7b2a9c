/*
 * Feeds a file's bytes, in order from the first, into a 64-bit checksum as a reader pulls them.
 * ByteChecksum groups input into 32-byte stripes that Mix folds into four lanes, and keeps a
 * partial stripe in tail_ until it fills. ChecksumByteSource passes each read through and hands
 * Take only the bytes past taken_. CatchUp first reads any gap, and Through reads on up to a
 * length. taken_ only grows, and after one failed read every later checksum is nullopt.
 */
#include "database/ChecksumSource.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t Prime3 = 0x165667B19E3779F9ULL;

// Read at a time where no reader read; the pump is called after each.
constexpr std::size_t BlockSize = 1 << 20;

// In the machine's byte order: a checksum is only compared with one taken
// by the same run of the program.
std::uint64_t Word(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

} // namespace

void ByteChecksum::Mix(const unsigned char* stripe)
{
    for (std::size_t i = 0; i < lanes_.size(); ++i)
        lanes_[i] = std::rotl(lanes_[i] + Word(stripe + 8 * i) * Prime2, 31) * Prime1;
}

void ByteChecksum::Add(const char* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    length_ += size;
    // A pending partial stripe is filled first so that stripe boundaries fall at the same offsets
    // however the input is cut. For example, 20 pending bytes plus an Add of 50: 12 complete the
    // stripe, 32 more are mixed and 6 are kept.
    if (tailSize_ > 0) {
        const std::size_t n = std::min(size, Stripe - tailSize_);
        std::memcpy(tail_.data() + tailSize_, bytes, n);
        tailSize_ += n;
        bytes += n;
        size -= n;
        // The new bytes did not fill the stripe: nothing is mixed, and tailSize_ already counts
        // them.
        if (tailSize_ < Stripe) return;
        Mix(tail_.data());
        tailSize_ = 0;
    }
    for (; size >= Stripe; bytes += Stripe, size -= Stripe)
        Mix(bytes);
    std::memcpy(tail_.data(), bytes, size);
    tailSize_ = size;
}

std::uint64_t ByteChecksum::Value() const
{
    // Value only reads state, so it can be called between Adds. The length, then the lanes, then
    // each unmixed tail byte are folded in that order.
    std::uint64_t h = length_ * Prime3;
    for (const std::uint64_t lane : lanes_)
        h = std::rotl(h ^ lane * Prime2, 27) * Prime1;
    for (std::size_t i = 0; i < tailSize_; ++i)
        h = std::rotl(h ^ tail_[i] * Prime1, 11) * Prime2;
    h ^= h >> 33;
    h *= Prime2;
    h ^= h >> 29;
    h *= Prime3;
    return h ^ h >> 32;
}

void ChecksumByteSource::Take(std::uint64_t offset, const char* bytes, std::size_t size) const
{
    // Bytes wholly before taken_ add nothing, and a gap must be closed by CatchUp first. For
    // example, with taken_ 100, a read of 70 bytes at 60 skips 40, adds 30 and sets taken_ to 130.
    if (offset > taken_ || offset + size <= taken_) return;
    const std::size_t skip = static_cast<std::size_t>(taken_ - offset);
    checksum_.Add(bytes + skip, size - skip);
    taken_ = offset + size;
}

// Reads the bytes between what was taken and offset.
bool ChecksumByteSource::CatchUp(std::uint64_t offset) const
{
    std::vector<char> block(std::min<std::uint64_t>(BlockSize, offset - taken_));
    while (taken_ < offset) {
        const std::size_t want = std::min<std::uint64_t>(block.size(), offset - taken_);
        const std::int64_t got = source_.ReadAt(taken_, block.data(), want);
        // Zero or less means an error or an end before offset, and the caller then marks the
        // source failed.
        if (got <= 0) return false;
        Take(taken_, block.data(), static_cast<std::size_t>(got));
    }
    return true;
}

std::int64_t ChecksumByteSource::ReadAt(std::uint64_t offset, char* destination,
                                        std::size_t size) const
{
    const std::int64_t got = source_.ReadAt(offset, destination, size);
    // The caller gets its read result unchanged even when the checksum fails. Once failed_ is set,
    // no more bytes are taken.
    if (got <= 0 || failed_) return got;
    if (offset > taken_ && !CatchUp(offset)) {
        failed_ = true;
        return got;
    }
    Take(offset, destination, static_cast<std::size_t>(got));
    return got;
}

std::optional<std::uint64_t> ChecksumByteSource::Checksum() const
{
    if (failed_) return std::nullopt;
    return checksum_.Value();
}

std::optional<std::uint64_t> ChecksumByteSource::Through(std::uint64_t length,
                                                         const std::function<void()>& pump)
{
    std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(BlockSize, length)));
    // Reads only from taken_ onward, so bytes an earlier read took are not read again. A length
    // below taken_ yields nullopt.
    while (!failed_ && taken_ < length) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), length - taken_));
        const std::int64_t got = source_.ReadAt(taken_, block.data(), want);
        if (got <= 0) failed_ = true;
        if (got <= 0) break;
        Take(taken_, block.data(), static_cast<std::size_t>(got));
        if (pump) pump();
    }
    if (failed_ || taken_ != length) return std::nullopt;
    return checksum_.Value();
}
