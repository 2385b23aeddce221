#include "game/rules/ShareLine.h"

#include <algorithm>

#include "game/rules/DailyPuzzle.h"

namespace share {

std::string Line(const Result& r, const std::string& linkBase) {
    std::string line = "Tube Sort " + r.what + ": " + std::to_string(r.moves) +
                       (r.moves == 1 ? " move" : " moves");
    if (r.shortest >= 0) line += ", best " + std::to_string(r.shortest);
    const int stars = std::clamp(r.stars, 0, 3);
    line += ' ';
    for (int k = 0; k < 3; ++k) line += k < stars ? "\u2605" : "\u2606";
    if (r.code.empty()) return line;
    if (!linkBase.empty()) return line + " " + linkBase + "#b=" + r.code;
    return line + " - board code " + r.code;
}

std::string DailyName(int day) {
    static constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const daily::Date date = daily::FromDayNumber(day);
    return std::string("daily ") + kWeekdays[daily::Weekday(day)] + " " + std::to_string(date.day) +
           " " + kMonths[date.month - 1];
}

}  // namespace share
