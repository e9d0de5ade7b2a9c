// A window on the bytes of a PGN source: the run the indexer reads at a
// time, NUL-terminated, with NUL bytes of the file read as blanks. It moves
// forward only; what it already holds of a new place is kept, not read again.
#pragma once

#include "database/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PgnWindow {
public:
    explicit PgnWindow(const ByteSource& source) : source_(source) {}

    // The text starts at offset (after a byte-order mark, say): an empty
    // window there, with a line end before it.
    void StartAt(std::uint64_t offset)
    {
        offset_ = offset;
        bytes_ = 0;
        before_ = '\n';
    }

    // Makes the window the bytes [offset, offset + size) of the source, or as
    // many as there are. offset may not lie before the current window's
    // start. False when none were read.
    bool Load(std::uint64_t offset, std::size_t size);

    const char* Begin() const { return buffer_.data(); }
    // Where the text ends: the NUL after its last byte.
    const char* End() const { return buffer_.data() + bytes_; }
    std::size_t Size() const { return bytes_; }
    // No bytes follow the window's in the source.
    bool EndsData() const { return endsData_; }
    std::uint64_t OffsetOf(const char* p) const
    {
        return offset_ + static_cast<std::uint64_t>(p - buffer_.data());
    }
    // The character before p; a line end before the first byte of the source.
    char Before(const char* p) const { return p > buffer_.data() ? p[-1] : before_; }

private:
    const ByteSource& source_;
    std::vector<char> buffer_ = std::vector<char>(Slack, '\0');
    std::uint64_t offset_ = 0;
    std::size_t bytes_ = 0;
    bool endsData_ = false;
    char before_ = '\n';

    // Zero bytes kept after the text: the scanners look a few characters ahead.
    static constexpr std::size_t Slack = 16;
};
