/*
 * Converts text into numbers and into date/time values counted in days from 1899-12-30, with the
 * time of day as the fraction, using separators and order taken from a TFormatSettings. StrToFloat
 * copies the text into a canonical buffer with '.' as the decimal point and passes it to
 * std::from_chars. StrToDateTime tries a date with ScanDate, then an optional time with ScanTime,
 * and falls back to StrToTime when no date is found. The scanners take the view by reference and
 * advance it, so callers check what is left to reject trailing text. Every parser returns
 * std::nullopt on failure, never a partial value.
 */
#include "components/SortGridConvert.h"

#include "platform/AsciiCase.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only spaces and tabs are stripped; an all-blank input becomes an empty view.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads up to maxDigits digits; false when there is none.
bool ReadNumber(std::string_view& s, int maxDigits, int& value, int& digits)
{
    value = 0;
    digits = 0;
    // Stops at maxDigits even when more digits follow and leaves them in s for the caller to
    // reject; "123" with maxDigits 2 gives 12 and leaves "3". The cap also keeps value within int
    // (at most 9999).
    while (!s.empty() && IsDigit(s.front()) && digits < maxDigits) {
        value = value * 10 + (s.front() - '0');
        ++digits;
        s.remove_prefix(1);
    }
    return digits > 0;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    // An empty prefix never matches, so an empty AM or PM string cannot match every text.
    return !prefix.empty() && StartsWithAsciiNoCase(s, prefix);
}

// Days from 1899-12-30 to y-m-d (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d)
{
    // Counts years from March, so January and February belong to the previous year and a leap day
    // is the last day of its year.
    y -= m <= 2;
    // Floor division, so negative years fall into the right 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    // Day of a March-based year: March 1 gives 0, January 1 gives (153*10+2)/5 = 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves the origin to 1970-01-01; 1970-01-01 gives y=1969, era 4, yoe 369, doy 306, doe
    // 135080, so 584388+135080-719468+25569 = 25569.
    return era * 146097 + doe - 719468 + 25569; // 25569: 1899-12-30 to 1970-01-01
}

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // m must be 1..12; ScanDate tests the month before calling this.
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// A time at the start of s; s is advanced past it.
std::optional<double> ScanTime(std::string_view& s, const TFormatSettings& fs)
{
    // digits is scratch output of ReadNumber and is not used afterwards.
    int h = 0, n = 0, sec = 0, ms = 0, digits = 0;
    if (!ReadNumber(s, 2, h, digits)) return std::nullopt;
    bool hasMinutes = false;
    if (!s.empty() && s.front() == fs.TimeSeparator) {
        s.remove_prefix(1);
        if (!ReadNumber(s, 2, n, digits)) return std::nullopt;
        hasMinutes = true;
        if (!s.empty() && s.front() == fs.TimeSeparator) {
            s.remove_prefix(1);
            if (!ReadNumber(s, 2, sec, digits)) return std::nullopt;
            if (!s.empty() && s.front() == '.') {
                s.remove_prefix(1);
                // Milliseconds take one to three digits, only after seconds.
                if (!ReadNumber(s, 3, ms, digits)) return std::nullopt;
            }
        }
    }
    // rest is a lookahead copy: s moves past blanks and the AM/PM suffix only when a suffix
    // matched, otherwise blanks stay for the caller.
    std::string_view rest = s;
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    int pm = -1;
    if (StartsWithNoCase(rest, fs.TimeAMString)) {
        pm = 0;
        rest.remove_prefix(fs.TimeAMString.size());
    } else if (StartsWithNoCase(rest, fs.TimePMString)) {
        pm = 1;
        rest.remove_prefix(fs.TimePMString.size());
    }
    if (pm >= 0) {
        if (h < 1 || h > 12) return std::nullopt;
        // 12-hour to 24-hour: 12 AM becomes 0, 12 PM stays 12, 1 PM becomes 13.
        h = h % 12 + (pm == 1 ? 12 : 0);
        s = rest;
    } else if (!hasMinutes) {
        return std::nullopt;
    }
    // Rejects values such as "25:00" or "10:60" that two digits can hold.
    if (h > 23 || n > 59 || sec > 59) return std::nullopt;
    // Fraction of a day: 12:00 gives 0.5, 06:00 gives 0.25.
    return (h * 3600000.0 + n * 60000.0 + sec * 1000.0 + ms) / 86400000.0;
}

// A date at the start of s; s is advanced past it.
std::optional<double> ScanDate(std::string_view& s, const TFormatSettings& fs)
{
    // Three numbers of up to four digits each, separated by DateSeparator.
    int v[3] = {0, 0, 0};
    int len[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (s.empty() || s.front() != fs.DateSeparator) return std::nullopt;
            s.remove_prefix(1);
        }
        if (!ReadNumber(s, 4, v[i], len[i])) return std::nullopt;
    }
    int y = 0, m = 0, d = 0, ylen = 0;
    // ylen keeps the digit count of the year field so the two-digit pivot below can tell "49" from
    // "0049".
    switch (fs.DateOrder) {
    case TDateOrder::doMDY:
        m = v[0];
        d = v[1];
        y = v[2];
        ylen = len[2];
        break;
    case TDateOrder::doDMY:
        d = v[0];
        m = v[1];
        y = v[2];
        ylen = len[2];
        break;
    case TDateOrder::doYMD:
        y = v[0];
        m = v[1];
        d = v[2];
        ylen = len[0];
        break;
    }
    // Years of one or two digits pivot at 50: 49 becomes 2049, 50 becomes 1950.
    if (ylen <= 2) y += y < 50 ? 2000 : 1900;
    // The month is checked before DaysInMonth indexes its table.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    // Whole days with no time part: 1900-01-01 gives 2.
    return static_cast<double>(DaysFromCivil(y, m, d));
}

} // namespace

TFormatSettings TFormatSettings::System()
{
    // Starts from the default settings and overrides only fields that map to a single ASCII
    // character.
    TFormatSettings fs;
    const QLocale loc = QLocale::system();
    fs.CollationLocale = loc;
    const QString dp = loc.decimalPoint();
    // A decimal point of several characters or outside ASCII leaves the default.
    if (dp.size() == 1 && dp.at(0).unicode() < 128)
        fs.DecimalSeparator = static_cast<char>(dp.at(0).unicode());
    const QString df = loc.dateFormat(QLocale::ShortFormat);
    const qsizetype di = df.indexOf(QLatin1Char('d'));
    const qsizetype mi = df.indexOf(QLatin1Char('M'));
    const qsizetype yi = df.indexOf(QLatin1Char('y'));
    // Order from where d, M and y first occur in the short date format: "dd.MM.yyyy" gives doDMY,
    // "M/d/yy" doMDY, "yyyy-MM-dd" doYMD; any letter missing keeps the default.
    if (di >= 0 && mi >= 0 && yi >= 0) {
        if (yi < mi && mi < di)
            fs.DateOrder = TDateOrder::doYMD;
        else if (di < mi)
            fs.DateOrder = TDateOrder::doDMY;
        else
            fs.DateOrder = TDateOrder::doMDY;
    }
    // The first ASCII non-letter is the date separator, '.' for "dd.MM.yyyy".
    for (QChar c : df)
        if (!c.isLetter() && c.unicode() < 128) {
            fs.DateSeparator = static_cast<char>(c.unicode());
            break;
        }
    const QString tf = loc.timeFormat(QLocale::ShortFormat);
    // Spaces are skipped, so "h:mm AP" gives ':' rather than ' '.
    for (QChar c : tf)
        if (!c.isLetter() && c.unicode() < 128 && c != QLatin1Char(' ')) {
            fs.TimeSeparator = static_cast<char>(c.unicode());
            break;
        }
    if (!loc.amText().isEmpty()) fs.TimeAMString = loc.amText().toStdString();
    if (!loc.pmText().isEmpty()) fs.TimePMString = loc.pmText().toStdString();
    return fs;
}

std::optional<double> StrToFloat(std::string_view text, const TFormatSettings& fs)
{
    // from_chars takes neither a leading '+' nor a locale decimal separator, so the text is
    // rebuilt as sign, digits, '.', digits and exponent.
    std::string_view s = Trim(text);
    std::string buf;
    buf.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') buf.push_back('-');
        ++i;
    }
    // Counts digits on both sides of the separator: ".5" and "5." pass, "." and "-" do not.
    int mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        buf.push_back(s[i++]);
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == fs.DecimalSeparator) {
        buf.push_back('.');
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            buf.push_back(s[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        buf.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf.push_back(s[i++]);
        int expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            buf.push_back(s[i++]);
            ++expDigits;
        }
        // An exponent marker needs at least one digit: "1e" and "1e+" are rejected.
        if (expDigits == 0) return std::nullopt;
    }
    // Any leftover character, such as a thousands separator or "12abc", rejects the whole text.
    if (i != s.size()) return std::nullopt;
    // buf is not empty here; "5." becomes "5.0".
    if (buf.back() == '.') buf.push_back('0');
    double value = 0;
    const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    // "1e999" is out of range for double and is rejected here.
    if (res.ec != std::errc() || res.ptr != buf.data() + buf.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> StrToTime(std::string_view text, const TFormatSettings& fs)
{
    std::string_view s = Trim(text);
    const auto t = ScanTime(s, fs);
    // Blanks may follow the time, other text may not: "10:30 " passes, "10:30 x" fails.
    if (!t || !Trim(s).empty()) return std::nullopt;
    return t;
}

std::optional<double> StrToDateTime(std::string_view text, const TFormatSettings& fs)
{
    std::string_view s = Trim(text);
    if (s.empty()) return std::nullopt;
    // The date is scanned on a copy so a text with no date reaches StrToTime whole.
    std::string_view probe = s;
    if (const auto d = ScanDate(probe, fs)) {
        if (probe.empty()) return d;
        // A date must be followed by a blank before its time: "1/2/2000x" is rejected outright,
        // without the time-only fallback.
        if (!IsBlank(probe.front())) return std::nullopt;
        probe = Trim(probe);
        const auto t = ScanTime(probe, fs);
        if (!t || !probe.empty()) return std::nullopt;
        // The date's whole days plus the time's day fraction.
        return *d + *t;
    }
    return StrToTime(s, fs);
}
