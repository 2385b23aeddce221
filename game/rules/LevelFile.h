#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/rules/Level.h"

/// A level file that cannot be played as it stands. The message is one line naming the file,
/// the level index (0-based position in "levels") and the fault, for example
/// `hard.json: levels[4].map[2].values[1]: group id 14 is outside 0..13`.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the text of a level file. Keys other than "levels", "no", "map" and "values" are
/// ignored, so authoring tools may keep their own notes (a level's seed) in the files.
/// Throws LevelFileError when the text is not valid JSON, a known key is missing or has the
/// wrong type, a group id is outside the ball look table or a column holds more balls than
/// a holder takes.
LevelGroup ParseLevelGroup(std::string_view text, std::string_view fileName);

/// The same read the slow way, through a whole JSON document: every fault found and named.
/// ParseLevelGroup uses it whenever the quick read gives up.
LevelGroup ParseLevelGroupChecked(std::string_view text, std::string_view fileName);

/// The quick read: a file in the plain form the level tools write, read straight into levels.
/// Nothing when anything in it is out of the ordinary (escapes, numbers with exponents, keys
/// written twice, faults); the levels it does read are those ParseLevelGroupChecked reads.
std::optional<LevelGroup> QuickReadLevelGroup(std::string_view text);
