/*
 * Turns the text of a level file into levels, by the quick read when that succeeds and otherwise
 * by walking a parsed JSON document. The walk goes from file to level to column and checks the
 * shape of each value before reading from it. A Where is handed down by value from level to
 * column, so its indices describe the element being read when a helper calls Fail. The first fault
 * throws, so no partly read group is returned.
 */
#include "game/rules/LevelFile.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

// Where in the file a fault sits, built only when a fault is reported.
struct Where {
    std::string_view file;
    // An index stays at -1 until its loop begins, and Fail then leaves that part out.
    long level = -1;
    long column = -1;
    long ball = -1;

    // A fault in level 3, column 0, before its first ball, reads levels[3].map[0] after the file
    // name.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string msg(file);
        msg += ": ";
        if (level >= 0) {
            msg += "levels[" + std::to_string(level) + "]";
            if (column >= 0) msg += ".map[" + std::to_string(column) + "]";
            if (ball >= 0) msg += ".values[" + std::to_string(ball) + "]";
            msg += ": ";
        }
        msg += what;
        throw LevelFileError(msg);
    }
};

/// An integer of the file as a signed 64-bit number; one beyond that (only an unsigned one
/// can be) reads as the largest, so range checks refuse it instead of seeing it wrap.
long long WholeNumber(const json& j) {
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        return INT64_MAX;
    return j.get<long long>();
}

// The library's type name is "number" for whole and fractional values alike, which would not
// explain why 1.5 was refused.
const char* TypeName(const json& j) {
    return j.is_number_float() ? "a fractional number" : j.type_name();
}

// Callers run RequireObject first, so a wrong type is not reported as a missing key. The result
// refers into the document and must not outlive it.
const json& Member(const json& object, const char* key, const Where& where) {
    const auto it = object.find(key);
    if (it == object.end()) where.Fail(std::string("missing key \"") + key + "\"");
    return *it;
}

const json& ArrayMember(const json& object, const char* key, const Where& where) {
    const json& member = Member(object, key, where);
    if (!member.is_array())
        where.Fail(std::string("\"") + key + "\" must be an array, found " + TypeName(member));
    return member;
}

void RequireObject(const json& j, const char* what, const Where& where) {
    if (!j.is_object()) where.Fail(std::string(what) + " must be an object, found " + TypeName(j));
}

// Where comes as a copy, so ball starts at -1 again for each column.
LevelColumn ParseColumn(const json& j, Where where) {
    RequireObject(j, "a column", where);
    const json& values = ArrayMember(j, "values", where);
    if (values.size() > static_cast<size_t>(kHolderCapacity))
        where.Fail("column holds " + std::to_string(values.size()) +
                   " balls, more than the holder capacity " + std::to_string(kHolderCapacity));
    LevelColumn column;
    column.values.reserve(values.size());
    for (const json& v : values) {
        ++where.ball;
        if (!v.is_number_integer())
            where.Fail(std::string("a group id must be an integer, found ") + TypeName(v));
        const auto id = WholeNumber(v);
        // The range is tested on the 64-bit value: narrowed first, 4294967297 would become 1 and
        // pass.
        if (id < 0 || id >= kBallLookCount)
            where.Fail("group id " + std::to_string(id) + " is outside 0.." +
                       std::to_string(kBallLookCount - 1));
        column.values.push_back(static_cast<int>(id));
    }
    return column;
}

Level ParseLevel(const json& j, Where where) {
    RequireObject(j, "a level", where);
    const json& no = Member(j, "no", where);
    if (!no.is_number_integer())
        where.Fail(std::string("\"no\" must be an integer, found ") + TypeName(no));
    const auto number = WholeNumber(no);
    if (number < INT32_MIN || number > INT32_MAX)
        where.Fail("\"no\" " + std::to_string(number) + " does not fit a 32-bit integer");
    Level level;
    level.no = static_cast<int>(number);
    const json& map = ArrayMember(j, "map", where);
    level.map.reserve(map.size());
    for (const json& column : map) {
        ++where.column;
        level.map.push_back(ParseColumn(column, where));
    }
    return level;
}

}  // namespace

LevelGroup ParseLevelGroup(std::string_view text, std::string_view fileName) {
    // Moved out explicitly, since returning *quick as it stands would copy all the levels.
    if (std::optional<LevelGroup> quick = QuickReadLevelGroup(text)) return std::move(*quick);
    return ParseLevelGroupChecked(text, fileName);
}

LevelGroup ParseLevelGroupChecked(std::string_view text, std::string_view fileName) {
    Where where{fileName};
    json root;
    try {
        // json::exception is the base of the other two, so its handler must come last. Fail does
        // not return, so root is a whole document after this block.
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        where.Fail("not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const json::out_of_range&) {
        // A number beyond what a double holds (1e400) is refused by the reader itself.
        where.Fail("not valid JSON: a number is too large to read");
    } catch (const json::exception& e) {
        where.Fail(std::string("not valid JSON (") + e.what() + ")");
    }
    RequireObject(root, "the file", where);
    const json& levels = ArrayMember(root, "levels", where);
    LevelGroup group;
    group.levels.reserve(levels.size());
    for (const json& level : levels) {
        ++where.level;
        group.levels.push_back(ParseLevel(level, where));
    }
    return group;
}
