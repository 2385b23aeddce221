/*
 * Counts a level's distinct colours, by gathering the balls of all columns into a set, and its
 * empty holders, by adding up the columns without values.
 */
#include "tools/levelgen/Deal.h"

#include <set>

namespace levelgen {

int ColourCount(const Level& level) {
    std::set<int> colours;
    for (const LevelColumn& column : level.map) colours.insert(column.begin(), column.end());
    return static_cast<int>(colours.size());
}

int EmptyHolderCount(const Level& level) {
    int empty = 0;
    for (const LevelColumn& column : level.map) empty += column.values.empty();
    return empty;
}

}  // namespace levelgen
