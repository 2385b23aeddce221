/*
 * Keeps the player's boards as lines of one stored text, read afresh by each call. Load, Add and
 * Remove split that text and pass its lines through one reader, which gives an entry or nothing.
 * Add and Remove match boards by the entry's code and write the whole text back only when the list
 * changed.
 */
#include "game/progress/MadeBoards.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"

namespace madeboards {

namespace {

// The end of the text closes the last line, so an empty text gives one empty line; callers must
// expect blanks.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

bool Blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\r'; });
}

// The longest shortest solution a line may give: more than any board of a code needs.
constexpr int kMaxShortest = 9999;

// The board of a line (its code, then its shortest length), or nothing when it holds none.
std::optional<Entry> Read(const std::string& line, std::string* why) {
    // A line without a number is all code and keeps -1; "K3QZ 21" splits at its last space into
    // "K3QZ" and 21.
    std::string code = line;
    int shortest = -1;
    if (const std::size_t space = line.rfind(' '); space != std::string::npos) {
        const std::string tail = line.substr(space + 1);
        // At most four digits, so std::stoi cannot overflow; a longer tail stays part of the code.
        const bool number =
            !tail.empty() && tail.size() <= 4 &&
            std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (number) {
            shortest = std::stoi(tail);
            code = line.substr(0, space);
        }
    }
    const boardcode::ReadResult read = boardcode::Read(code);
    if (!read.board) {
        if (why) *why = read.error;
        return std::nullopt;
    }
    Entry entry;
    entry.board = *read.board;
    // Written back from the board, not copied from the line, so that Add and Remove compare one
    // form of the code.
    entry.code = boardcode::Write(read.board->level, read.board->capacity);
    // Marks an id once however many balls share it; ids index the array directly, so they must lie
    // within 0 to kBallLookCount - 1.
    std::array<bool, kBallLookCount> seen{};
    for (const LevelColumn& column : entry.board.level.map)
        for (int id : column) seen[static_cast<std::size_t>(id)] = true;
    entry.colours = static_cast<int>(std::count(seen.begin(), seen.end(), true));
    entry.tubes = static_cast<int>(entry.board.level.map.size());
    entry.shortest = shortest <= kMaxShortest ? shortest : -1;
    return entry;
}

std::string Stored() {
    return PrefManager::GetString(keys::MadeBoards.name, "");
}

}  // namespace

Shelf Load() {
    Shelf shelf;
    const std::vector<std::string> lines = Lines(Stored());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        // Blank rows are skipped but still counted, so a reported row is the line's place in the
        // stored text.
        if (Blank(lines[row])) continue;
        std::string why;
        if (auto entry = Read(lines[row], &why)) {
            shelf.boards.push_back(std::move(*entry));
            continue;
        }
        std::string problem = std::string(keys::MadeBoards.name) + " row " +
                              std::to_string(row + 1) + ": " + why + " (kept as it is)";
        eng::Log::Error("made boards: ", problem);
        shelf.problems.push_back(std::move(problem));
    }
    return shelf;
}

bool Add(const std::string& code, int shortest) {
    const auto entry = Read(code, nullptr);
    if (!entry) return false;
    std::vector<std::string> lines = Lines(Stored());
    // A board already kept is refused even when `shortest` differs, and its stored number stays.
    for (const std::string& line : lines)
        if (const auto kept = Read(line, nullptr); kept && kept->code == entry->code) return false;
    lines.erase(std::remove_if(lines.begin(), lines.end(), Blank), lines.end());
    // A length outside 0 to 9999 is left out, and the line then reads back as -1.
    lines.push_back(shortest >= 0 && shortest <= kMaxShortest
                        ? entry->code + " " + std::to_string(shortest)
                        : entry->code);
    PrefManager::SetString(keys::MadeBoards.name, Joined(lines));
    return true;
}

bool Remove(const std::string& code) {
    const auto entry = Read(code, nullptr);
    if (!entry) return false;
    std::vector<std::string> lines = Lines(Stored());
    const std::size_t before = lines.size();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const std::string& line) {
                                   // An unreadable line never matches and so stays; several lines
                                   // holding the same board all go.
                                   const auto kept = Read(line, nullptr);
                                   return kept && kept->code == entry->code;
                               }),
                lines.end());
    if (lines.size() == before) return false;
    PrefManager::SetString(keys::MadeBoards.name, Joined(lines));
    return true;
}

}  // namespace madeboards
