/*
 * Moves the window forward, keeping the bytes the old window shares with the new one and reading
 * only the rest. NUL bytes read are turned to blanks, and the byte before the new start is
 * remembered for Before().
 */
#include "database/PgnWindow.h"

#include <algorithm>
#include <cstring>

bool PgnWindow::Load(std::uint64_t offset, std::size_t size)
{
    std::size_t kept = 0;
    if (offset >= offset_ && offset - offset_ <= bytes_) {
        const std::size_t skip = static_cast<std::size_t>(offset - offset_);
        if (skip > 0) before_ = buffer_[skip - 1];
        kept = std::min(bytes_ - skip, size);
        std::memmove(buffer_.data(), buffer_.data() + skip, kept);
    } else {
        // Past the window: the byte before the new place is read on its own.
        char last = '\n';
        before_ = source_.ReadAt(offset - 1, &last, 1) == 1 ? last : '\n';
    }
    if (buffer_.size() < size + Slack) buffer_.resize(size + Slack);
    const std::int64_t got =
        kept < size ? source_.ReadAt(offset + kept, buffer_.data() + kept, size - kept) : 0;
    const std::size_t read = got > 0 ? static_cast<std::size_t>(got) : 0;
    char* const from = buffer_.data() + kept;
    char* const to = from + read;
    for (char* z = from; (z = static_cast<char*>(std::memchr(z, '\0', to - z))); ++z)
        *z = ' ';
    offset_ = offset;
    bytes_ = kept + read;
    // A short read means the source ended there: asking for [1200, 1600) of a 1500-byte source
    // gives bytes_ 300 and EndsData true.
    endsData_ = bytes_ < size;
    std::memset(buffer_.data() + bytes_, 0, Slack);
    return bytes_ > 0;
}
