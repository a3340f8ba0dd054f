/*
 * Reads the current date and time from Qt, shifts a time of day within one day, and formats dates
 * and times with a small pattern language. Formatting splits the pattern into tokens, then writes
 * each field zero-padded. A token is either a run of one field letter or a single literal byte.
 * The three to::String overloads fill one Fields record: a bare time gets 1900-01-01 as its date,
 * and a bare date gets zeros as its time.
 */
#include "core/datetime.h"

#include <QDateTime>
#include <cctype>
#include <cstdio>
#include <vector>

namespace rt {

Date Today()
{
    QDate d = QDate::currentDate();
    return Date(static_cast<Integer>(d.year()), static_cast<Integer>(d.month()), static_cast<Integer>(d.day()));
}

Time Now()
{
    QTime t = QTime::currentTime();
    return Time(static_cast<Integer>(t.hour()), static_cast<Integer>(t.minute()), static_cast<Integer>(t.second()));
}

Time RelativeTime(const Time& time, Long seconds)
{
    constexpr long long lastSecond = 24 * 3600 - 1;
    // Example: 23:59:30 plus 45 seconds is 86415, clamped to 86399, which is 23:59:59.
    long long total = time.hour * 3600LL + time.minute * 60LL + time.second + seconds;
    if (total < 0)
        total = 0;
    if (total > lastSecond)
        total = lastSecond;
    return Time(static_cast<Integer>(total / 3600), static_cast<Integer>(total / 60 % 60),
                static_cast<Integer>(total % 60));
}

namespace {

struct Fields {
    int year, month, day, hour, minute, second;
};

// One token of a format: a run of one letter, or a single literal byte.
struct Token {
    char letter; // lower-case y, m, d, h, s, or 0 for a literal byte
    size_t begin, length;
};

std::vector<Token> tokenize(const String& format)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < format.size();) {
        // Letters are lowered, so "YYYY" and "yyyy" give the same token. Bytes of multi-byte UTF-8
        // text are never field letters and become literal tokens one by one.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's') {
            size_t j = i;
            // A run ends at a different letter, so "mmss" gives two tokens.
            while (j < format.size() && std::tolower(static_cast<unsigned char>(format[j])) == c)
                ++j;
            tokens.push_back({c, i, j - i});
            i = j;
        } else {
            tokens.push_back({0, i, 1});
            ++i;
        }
    }
    return tokens;
}

String number(int value, size_t width)
{
    char buf[16];
    // The %0*d format pads to the width but never cuts: year 12345 with width 4 prints all five
    // digits.
    std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(width), value);
    return buf;
}

String format(const Fields& f, const String& fmt)
{
    std::vector<Token> tokens = tokenize(fmt);
    String out;
    char previousField = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        // Any run of two or more gives two digits, so "ddd" prints like "dd"; only the year looks
        // at longer runs.
        size_t width = t.length >= 2 ? 2 : 1;
        switch (t.letter) {
        case 0:
            out += fmt[t.begin];
            continue;
        case 'y':
            // One to three y's give the two-digit year (2024 prints "24"); four or more give four
            // digits.
            out += t.length >= 4 ? number(f.year, 4) : number(f.year % 100, 2);
            break;
        case 'm': {
            // Minutes after an hour or before seconds, else the month.
            char nextField = 0;
            for (size_t n = k + 1; n < tokens.size() && !nextField; ++n)
                nextField = tokens[n].letter;
            bool minutes = previousField == 'h' || nextField == 's';
            out += number(minutes ? f.minute : f.month, width);
            break;
        }
        case 'd': out += number(f.day, width); break;
        case 'h': out += number(f.hour, width); break;
        case 's': out += number(f.second, width); break;
        }
        previousField = t.letter;
    }
    return out;
}

} // namespace

namespace to {

rt::String String(const rt::Time& time, const rt::String& fmt)
{
    return format({1900, 1, 1, time.hour, time.minute, time.second}, fmt);
}

rt::String String(const rt::Date& date, const rt::String& fmt)
{
    return format({date.year, date.month, date.day, 0, 0, 0}, fmt);
}

rt::String String(const rt::DateTime& dt, const rt::String& fmt)
{
    return format({dt.date.year, dt.date.month, dt.date.day, dt.time.hour, dt.time.minute, dt.time.second}, fmt);
}

} // namespace to

} // namespace rt
