// The quick read of a level file: the plain form the level tools write, read straight into
// levels without building a document first (the full reader takes several times as long,
// and the game reads all four files at every start). It gives up at anything it is not sure
// of, and the full reader then reads the file and names the fault, so both accept the same
// files and read them as the same levels.
// Kept for bench/game/LevelFileBench.cpp: BM_ParseShippedLevelFiles (the four shipped files,
// this read) against BM_ParseShippedLevelFilesFullReader, 0.35 ms against 2.15 ms (release
// build, medians of 5).
#include <string_view>

#include "game/rules/LevelFile.h"

namespace {

class QuickReader {
public:
    explicit QuickReader(std::string_view text) : p_(text.data()), end_(p_ + text.size()) {}

    std::optional<LevelGroup> Group() {
        LevelGroup group;
        bool levels = false;
        const bool ok = Object([&](std::string_view key) {
            if (key != "levels") return Skip(0);
            return Once(levels, [&] {
                return Array([&] {
                    group.levels.emplace_back();
                    return ReadLevel(group.levels.back());
                });
            });
        });
        Space();
        if (!ok || !levels || p_ != end_) return std::nullopt;
        return group;
    }

private:
    // Nothing in the shipped files comes near this; deeper notes go to the full reader.
    static constexpr int kMaxDepth = 16;

    // A member the game reads appears once; a second copy goes to the full reader.
    template <typename Read>
    static bool Once(bool& seen, Read read) {
        if (seen) return false;
        seen = true;
        return read();
    }

    bool ReadLevel(Level& level) {
        bool no = false, map = false;
        const bool read = Object([&](std::string_view key) {
            if (key == "no") return Once(no, [&] { return Small(level.no); });
            if (key == "map")
                return Once(map, [&] {
                    return Array([&] {
                        level.map.emplace_back();
                        return ReadColumn(level.map.back());
                    });
                });
            return Skip(0);
        });
        return read && no && map;
    }

    bool ReadColumn(LevelColumn& column) {
        bool values = false;
        const bool read = Object([&](std::string_view key) {
            if (key != "values") return Skip(0);
            return Once(values, [&] {
                return Array([&] {
                    int id = 0;
                    if (!Small(id) || id < 0 || id >= kBallLookCount ||
                        column.values.size() >= std::size_t(kHolderCapacity))
                        return false;
                    column.values.push_back(id);
                    return true;
                });
            });
        });
        return read && values;
    }

    void Space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool Eat(char c) {
        Space();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    // `member(key)` reads each member's value.
    template <typename Member>
    bool Object(Member member) {
        if (!Eat('{')) return false;
        if (Eat('}')) return true;
        do {
            std::string_view key;
            if (!String(key) || !Eat(':') || !member(key)) return false;
        } while (Eat(','));
        return Eat('}');
    }
    template <typename Element>
    bool Array(Element element) {
        if (!Eat('[')) return false;
        if (Eat(']')) return true;
        do {
            if (!element()) return false;
        } while (Eat(','));
        return Eat(']');
    }

    // A string of plain ASCII without escapes.
    bool String(std::string_view& out) {
        if (!Eat('"')) return false;
        const char* start = p_;
        for (; p_ < end_ && *p_ != '"'; ++p_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
        }
        if (p_ == end_) return false;
        out = std::string_view(start, std::size_t(p_ - start));
        ++p_;
        return true;
    }

    // A whole number of at most nine digits, written as JSON writes integers.
    bool Small(int& out) {
        Space();
        const bool negative = p_ < end_ && *p_ == '-';
        if (negative) ++p_;
        const char* start = p_;
        int value = 0;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9' && p_ - start < 9)
            value = value * 10 + (*p_++ - '0');
        const auto digits = p_ - start;
        if (digits == 0 || (digits > 1 && *start == '0')) return false;
        if (p_ < end_ && ((*p_ >= '0' && *p_ <= '9') || *p_ == '.' || *p_ == 'e' || *p_ == 'E'))
            return false;
        out = negative ? -value : value;
        return true;
    }

    // A number with an optional fraction (no exponent: a huge one is the full reader's error).
    bool Number() {
        Space();
        if (p_ < end_ && *p_ == '-') ++p_;
        auto digits = [&] {
            const char* start = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            return p_ - start;
        };
        const char* whole = p_;
        const auto n = digits();
        if (n == 0 || (n > 1 && *whole == '0')) return false;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (digits() == 0) return false;
        }
        return p_ == end_ || (*p_ != 'e' && *p_ != 'E');
    }

    bool Word(std::string_view w) {
        Space();
        if (std::size_t(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }

    // Any value of a key the game does not read, checked as strictly as the full reader would.
    bool Skip(int depth) {
        if (depth > kMaxDepth) return false;
        Space();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object([&](std::string_view) { return Skip(depth + 1); });
            case '[':
                return Array([&] { return Skip(depth + 1); });
            case '"': {
                std::string_view s;
                return String(s);
            }
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
            default:
                return Number();
        }
    }

    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<LevelGroup> QuickReadLevelGroup(std::string_view text) {
    return QuickReader(text).Group();
}
