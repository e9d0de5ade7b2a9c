// A checksum of a file's bytes taken while a reader reads them, so that a
// file whose content may have changed can be compared with what was read
// before without keeping its text.
#pragma once

#include "database/ByteSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

// A 64-bit checksum of a run of bytes, fed in pieces of any size: the same
// bytes give the same value however they are cut. Not a cryptographic hash:
// it tells an accidental change apart, not a forged one.
class ByteChecksum {
public:
    void Add(const char* data, std::size_t size);
    std::uint64_t Value() const;

private:
    // Four lanes of eight bytes each, mixed side by side.
    static constexpr std::size_t Stripe = 32;
    void Mix(const unsigned char* stripe);

    std::array<std::uint64_t, 4> lanes_{0x60EA27EEADC0B5D6ULL, 0xC2B2AE3D27D4EB4FULL, 0,
                                        0x61C8864E7A143579ULL};
    std::uint64_t length_ = 0;
    std::array<unsigned char, Stripe> tail_{};
    std::size_t tailSize_ = 0;
};

// Reads through another source and takes the checksum of its bytes from the
// first as they are read. A read may go back over bytes already read (only
// the new ones count) or skip ahead (the bytes skipped are read here).
class ChecksumByteSource : public ByteSource {
public:
    explicit ChecksumByteSource(const ByteSource& source) : source_(source) {}
    std::int64_t ReadAt(std::uint64_t offset, char* destination, std::size_t size) const override;

    // The bytes from the first taken so far, and their checksum (nullopt
    // when a read failed).
    std::uint64_t Taken() const { return taken_; }
    std::optional<std::uint64_t> Checksum() const;

    // The checksum of the source's first length bytes: what no read reached
    // is read now, with pump called between large blocks. nullopt when a read
    // failed or the source holds fewer.
    std::optional<std::uint64_t> Through(std::uint64_t length,
                                         const std::function<void()>& pump = {});

private:
    bool CatchUp(std::uint64_t offset) const;
    void Take(std::uint64_t offset, const char* bytes, std::size_t size) const;

    const ByteSource& source_;
    mutable ByteChecksum checksum_;
    mutable std::uint64_t taken_ = 0; // bytes [0, taken_) are in the checksum
    mutable bool failed_ = false;
};
