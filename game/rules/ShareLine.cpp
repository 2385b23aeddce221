/*
 * Builds the share texts by appending optional parts to a fixed opening. Both line builders leave
 * out an unknown shortest length and finish in WithBoard, which alone decides between link, code
 * and neither.
 */
#include "game/rules/ShareLine.h"

#include <algorithm>
#include <utility>

#include "game/rules/DailyPuzzle.h"

namespace share {

namespace {
// Where the board is played: the link where the game has an address, else the code.
std::string WithBoard(std::string line, const std::string& code, const std::string& linkBase) {
    // Tested first, so a line without a code gets no link either, even when the address is known.
    if (code.empty()) return line;
    if (!linkBase.empty()) return line + " " + linkBase + "#b=" + code;
    return line + " - board code " + code;
}
}  // namespace

std::string MadeLine(int colours, int shortest, const std::string& code,
                     const std::string& linkBase) {
    std::string line = "Tube Sort board I made: " + std::to_string(colours) + " colours";
    // Zero counts as known and reads "best 0 moves"; only 1 takes the singular.
    if (shortest >= 0)
        line += ", best " + std::to_string(shortest) + (shortest == 1 ? " move" : " moves");
    return WithBoard(line + ". Can you sort it?", code, linkBase);
}

std::string Line(const Result& r, const std::string& linkBase) {
    std::string line = "Tube Sort " + r.what + ": " + std::to_string(r.moves) +
                       (r.moves == 1 ? " move" : " moves");
    if (r.shortest >= 0) line += ", best " + std::to_string(r.shortest);
    // Clamped so that three symbols come out whatever the input: 2 gives two filled and one
    // hollow, 5 gives three filled.
    const int stars = std::clamp(r.stars, 0, 3);
    line += ' ';
    for (int k = 0; k < 3; ++k) line += k < stars ? "\u2605" : "\u2606";
    return WithBoard(std::move(line), r.code, linkBase);
}

std::string DailyName(int day) {
    static constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The weekday indexes its table directly, with 0 as Monday, while months count from 1 and need
    // the shift.
    const daily::Date date = daily::FromDayNumber(day);
    return std::string("daily ") + kWeekdays[daily::Weekday(day)] + " " + std::to_string(date.day) +
           " " + kMonths[date.month - 1];
}

}  // namespace share
