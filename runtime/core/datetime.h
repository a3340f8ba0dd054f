#pragma once
// Dates and times of day as small value types, the current date and time,
// time arithmetic and the text of a date or time.
//
// Format strings: "yyyy" four-digit year, "yy" two-digit year, "mm"/"m"
// month, "dd"/"d" day, "hh"/"h" hour on the 24-hour clock, "mm"/"m" minutes
// when they follow an hour or come before seconds, "ss"/"s" seconds; letters
// in either case; every other byte (UTF-8 text such as "年" included) is
// copied as it stands. A date has no time of day: its time fields show zeros.
#include "core/types.h"

namespace rt {

struct Date {
    Integer year = 1900;
    Integer month = 1;
    Integer day = 1;

    Date() = default;
    Date(Integer y, Integer m, Integer d) : year(y), month(m), day(d) {}
    bool operator==(const Date&) const = default;
};

struct Time {
    Integer hour = 0;
    Integer minute = 0;
    Integer second = 0;

    Time() = default;
    Time(Integer h, Integer m, Integer s) : hour(h), minute(m), second(s) {}
    bool operator==(const Time&) const = default;
};

struct DateTime {
    rt::Date date;
    rt::Time time;

    DateTime() = default;
    DateTime(const rt::Date& d, const rt::Time& t) : date(d), time(t) {}
    bool operator==(const DateTime&) const = default;
};

// The current local date and time of day.
Date Today();
Time Now();

// The time of day `seconds` later (earlier when negative). The result stays
// within the day: it stops at 23:59:59 and at 00:00:00 and never wraps.
Time RelativeTime(const Time& time, Long seconds);

namespace to {
// Without a format: a time as "hh:mm:ss", a date as "yyyy-mm-dd", a date and
// time as "yyyy-mm-dd hh:mm:ss".
rt::String String(const rt::Time& time, const rt::String& format = "hh:mm:ss");
rt::String String(const rt::Date& date, const rt::String& format = "yyyy-mm-dd");
rt::String String(const rt::DateTime& dateTime, const rt::String& format = "yyyy-mm-dd hh:mm:ss");
} // namespace to

} // namespace rt
