/*
 * Turns a text into a UTC time point by trying three grammars in turn, each with its own cursor
 * over the trimmed text. The grammars are built from the same small reading steps, which move the
 * cursor forward or report failure. What they read then passes a calendar check and a clock check
 * before At joins day, clock and offset into one value. A grammar succeeds only when the cursor
 * stands at the end of the text.
 */
#include "game/net/DateTimeParser.h"

#include <array>
#include <cctype>
#include <string>

namespace {

using namespace std::chrono;

/// Reads the text left to right; every step either consumes what it asked for or fails.
class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}

    bool AtEnd() const { return i_ == s_.size(); }
    // The '\0' given at the end is no digit, letter or separator, so loops that test Peek stop
    // there without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++i_;
        return true;
    }
    void SkipSpaces() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    /// Between `min` and `max` digits.
    std::optional<int> Number(int min, int max) {
        // Reading stops at `max` even when more digits follow; they are left for the caller's next
        // step to refuse. Number(2, 2) on "163" gives 16 and leaves "3". The callers here ask for
        // at most four digits, so `value` cannot overflow.
        int value = 0, n = 0;
        while (n < max && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (s_[i_++] - '0');
            ++n;
        }
        if (n < min) return std::nullopt;
        return value;
    }
    /// A run of letters, upper-cased.
    std::string Word() {
        std::string w;
        while (std::isalpha(static_cast<unsigned char>(Peek())))
            w += char(std::toupper(static_cast<unsigned char>(s_[i_++])));
        return w;
    }
    /// Fraction digits after a point, as microseconds (digits past the sixth dropped).
    std::optional<int> Fraction() {
        int micros = 0, n = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            // Digits past the sixth add nothing to the value but are still consumed, so that a
            // zone mark after them is read next: "1234567Z" gives 123456 and leaves "Z".
            if (n < 6) micros = micros * 10 + (s_[i_] - '0');
            ++i_;
            ++n;
        }
        if (n == 0) return std::nullopt;
        // Scales a short fraction up to microseconds: "5" has n = 1, so five multiplications make
        // it 500000.
        for (int k = n; k < 6; ++k) micros *= 10;
        return micros;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

struct Clock {
    int hour = 0, minute = 0, second = 0, micros = 0;
};

std::optional<sys_days> Day(int y, int m, int d) {
    if (y < 1 || y > 9999) return std::nullopt;
    // ok() knows the month lengths and leap years, so 29 February passes for 2028 and fails for
    // 2026. It must be asked before the conversion to sys_days, which would otherwise carry such a
    // day into the next month.
    const year_month_day ymd{year(y), month(unsigned(m)), day(unsigned(d))};
    if (!ymd.ok()) return std::nullopt;
    return sys_days(ymd);
}

// A leap second written as 60 is refused. The microseconds need no check, since Fraction yields at
// most 999999.
bool ValidClock(const Clock& c) {
    return c.hour >= 0 && c.hour <= 23 && c.minute >= 0 && c.minute <= 59 && c.second >= 0 &&
           c.second <= 59;
}

// A written time is UTC plus its offset, so the offset is subtracted: 16:35 at +01:00 becomes
// 15:35 UTC.
DateTime At(sys_days d, const Clock& c, minutes offset = minutes(0)) {
    return DateTime(d) + hours(c.hour) + minutes(c.minute) + seconds(c.second) +
           microseconds(c.micros) - offset;
}

/// `H:mm`, `H:mm:ss` with an optional fraction after the seconds.
std::optional<Clock> TimeOfDay(Cursor& in, bool fraction) {
    // Checks only the shape, so 99:99 passes here. The callers check the ranges, because Culture
    // has to turn a 12-hour clock into a 24-hour one first.
    Clock c;
    auto h = in.Number(1, 2);
    if (!h || !in.Take(':')) return std::nullopt;
    auto m = in.Number(2, 2);
    if (!m) return std::nullopt;
    c.hour = *h;
    c.minute = *m;
    if (in.Take(':')) {
        auto s = in.Number(2, 2);
        if (!s) return std::nullopt;
        c.second = *s;
        if (fraction && (in.Peek() == '.' || in.Peek() == ',')) {
            // Consumes whichever of the two separators was seen; at least one digit must follow
            // it.
            in.Take(in.Peek());
            auto f = in.Fraction();
            if (!f) return std::nullopt;
            c.micros = *f;
        }
    }
    return c;
}

std::optional<DateTime> Iso(Cursor& in) {
    auto y = in.Number(4, 4);
    if (!y || !in.Take('-')) return std::nullopt;
    auto mo = in.Number(2, 2);
    if (!mo || !in.Take('-')) return std::nullopt;
    auto d = in.Number(2, 2);
    if (!d) return std::nullopt;
    auto date = Day(*y, *mo, *d);
    if (!date) return std::nullopt;
    // A date alone stands for midnight UTC.
    if (in.AtEnd()) return DateTime(*date);
    if (!in.Take('T') && !in.Take(' ')) return std::nullopt;
    auto clock = TimeOfDay(in, true);
    if (!clock || clock->hour > 23 || !ValidClock(*clock)) return std::nullopt;
    minutes offset(0);
    // Z leaves the offset at zero; the empty branch is there to consume the letter.
    if (in.Take('Z') || in.Take('z')) {
    } else if (in.Peek() == '+' || in.Peek() == '-') {
        // The sign applies to hours and minutes together: "-0530" gives -(5 * 60 + 30) = -330
        // minutes, and subtracting that in At moves the time 5:30 later.
        const int sign = in.Peek() == '-' ? -1 : 1;
        in.Take(in.Peek());
        auto oh = in.Number(2, 2);
        if (!oh) return std::nullopt;
        int om = 0;
        if (in.Take(':')) {
            auto m = in.Number(2, 2);
            if (!m) return std::nullopt;
            om = *m;
        } else if (auto m = in.Number(2, 2)) {
            om = *m;
        }
        if (*oh > 14 || om > 59) return std::nullopt;
        offset = minutes(sign * (*oh * 60 + om));
    }
    if (!in.AtEnd()) return std::nullopt;
    // The offset can carry a time on the first or last day past the ends of the years.
    const DateTime utc = At(*date, *clock, offset);
    // floor, unlike a truncating cast, also finds the right day for times before 1970. As an
    // example of the limit, 0001-01-01T00:30+01:00 falls in year 0 and is refused.
    const int utcYear = int(year_month_day(floor<days>(utc)).year());
    if (utcYear < 1 || utcYear > 9999) return std::nullopt;
    return utc;
}

// The month comes first, so 12/23/2026 is 23 December and 23/12/2026 fails in Day.
std::optional<DateTime> Culture(Cursor& in) {
    auto mo = in.Number(1, 2);
    if (!mo || !in.Take('/')) return std::nullopt;
    auto d = in.Number(1, 2);
    if (!d || !in.Take('/')) return std::nullopt;
    auto y = in.Number(4, 4);
    if (!y) return std::nullopt;
    auto date = Day(*y, *mo, *d);
    if (!date) return std::nullopt;
    if (in.AtEnd()) return DateTime(*date);
    in.SkipSpaces();
    auto clock = TimeOfDay(in, false);
    if (!clock) return std::nullopt;
    in.SkipSpaces();
    const std::string half = in.Word();
    if (half == "AM" || half == "PM") {
        if (clock->hour < 1 || clock->hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 4 PM gives 16.
        clock->hour = clock->hour % 12 + (half == "PM" ? 12 : 0);
    } else if (!half.empty()) {
        return std::nullopt;
    }
    // Checked after the conversion, so one test serves both clocks; without AM or PM this is where
    // an hour past 23 fails.
    if (!in.AtEnd() || !ValidClock(*clock)) return std::nullopt;
    return At(*date, *clock);
}

std::optional<DateTime> WebDate(Cursor& in) {
    // Sunday must stay first: the index is compared below with c_encoding, which counts Sunday as
    // 0. The names are in capitals because Word upper-cases what it reads.
    static constexpr std::array<const char*, 7> kDays = {"SUN", "MON", "TUE", "WED",
                                                         "THU", "FRI", "SAT"};
    static constexpr std::array<const char*, 12> kMonths = {
        "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::string dayName = in.Word();
    int weekdayIndex = -1;
    for (int i = 0; i < 7; ++i)
        if (dayName == kDays[std::size_t(i)]) weekdayIndex = i;
    if (weekdayIndex < 0 || !in.Take(',')) return std::nullopt;
    in.SkipSpaces();
    auto d = in.Number(1, 2);
    if (!d) return std::nullopt;
    in.SkipSpaces();
    const std::string monthName = in.Word();
    // Zero means no month matched. Word takes the whole run of letters, so "December" matches no
    // entry.
    int mo = 0;
    for (int i = 0; i < 12; ++i)
        if (monthName == kMonths[std::size_t(i)]) mo = i + 1;
    if (mo == 0) return std::nullopt;
    in.SkipSpaces();
    auto y = in.Number(4, 4);
    if (!y) return std::nullopt;
    auto date = Day(*y, mo, *d);
    if (!date) return std::nullopt;
    in.SkipSpaces();
    auto clock = TimeOfDay(in, false);
    if (!clock || !ValidClock(*clock)) return std::nullopt;
    in.SkipSpaces();
    const std::string zone = in.Word();
    if ((zone != "GMT" && zone != "UTC") || !in.AtEnd()) return std::nullopt;
    // A weekday that does not belong to the date means the text is not what it claims.
    if (weekday(*date).c_encoding() != unsigned(weekdayIndex)) return std::nullopt;
    return At(*date, *clock);
}

}  // namespace

std::optional<DateTime> DateTimeParser::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // The order does not change the result, as the forms part early: four digits and '-', one or
    // two digits and '/', or letters. Each needs a new cursor because a failed form has already
    // moved its own.
    for (auto form : {Iso, Culture, WebDate}) {
        Cursor in(text);
        if (auto t = form(in)) return t;
    }
    return std::nullopt;
}
