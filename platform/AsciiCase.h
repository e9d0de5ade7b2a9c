// Letter case of ASCII text, the same under every locale: the C library's
// tolower follows the user's locale, and under a Turkish one 'I' is not the
// capital of 'i'.
#pragma once

#include <algorithm>
#include <string_view>

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameAsciiLetter(char a, char b)
{
    return AsciiLower(a) == AsciiLower(b);
}

// Whether text starts with prefix, ASCII letters of either case alike.
constexpr bool StartsWithAsciiNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), SameAsciiLetter);
}
