/*
 * Builds the JSON text of a level file by hand, which fixes the layout at one level per line.
 * Scores are rounded to one decimal, and an empty holder is written as an empty "values" list.
 */
#include "tools/levelgen/LevelWriter.h"

#include <cmath>
#include <cstdio>

namespace levelgen {

std::string WriteLevelFile(const std::vector<ShippedLevel>& levels) {
    std::string out = "{\"levels\":[\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const ShippedLevel& s = levels[i];
        char head[96];
        std::snprintf(head, sizeof head, "{\"no\":%d,\"seed\":%llu,\"score\":%.1f,\"map\":[",
                      s.level.no, static_cast<unsigned long long>(s.seed), s.score);
        out += head;
        for (size_t c = 0; c < s.level.map.size(); ++c) {
            out += c ? ",{\"values\":[" : "{\"values\":[";
            const std::vector<int>& values = s.level.map[c].values;
            for (size_t b = 0; b < values.size(); ++b) {
                if (b) out += ',';
                out += std::to_string(values[b]);
            }
            out += "]}";
        }
        // JSON allows no trailing comma, so the last level's line ends without one.
        out += i + 1 < levels.size() ? "]},\n" : "]}\n";
    }
    return out + "]}\n";
}

}  // namespace levelgen
