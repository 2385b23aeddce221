#include "game/rules/BoardCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "game/rules/CanonicalBoard.h"

namespace boardcode {

namespace {

// The code's format, so that a later one can be told apart.
constexpr int kVersion = 0;
constexpr int kVersions = 4;

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;

// The character's value, accepting what a person may write for it; -1 for none.
int ValueOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Luhn's check over base 32: every single wrong character and every swap of two neighbours
// changes it.
int CheckValue(const std::vector<int>& digits) {
    int sum = 0;
    bool twice = true;  // the digit next to the check character is doubled
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int v = *it;
        if (twice) {
            v *= 2;
            v = v / kBase + v % kBase;
        }
        sum += v;
        twice = !twice;
    }
    return (kBase - sum % kBase) % kBase;
}

// A number of any size, as base 2^32 limbs, least significant first: the board is one mixed-
// radix number (each field a digit in a radix of its own), written out in base 32.
class Number {
public:
    void MulAdd(std::uint32_t radix, std::uint32_t digit) {
        std::uint64_t carry = digit;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t v = std::uint64_t{limb} * radix + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    std::uint32_t DivMod(std::uint32_t radix) {
        std::uint64_t rest = 0;
        for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
            const std::uint64_t v = (rest << 32) | *it;
            *it = static_cast<std::uint32_t>(v / radix);
            rest = v % radix;
        }
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
        return static_cast<std::uint32_t>(rest);
    }
    bool IsZero() const { return limbs_.empty(); }

private:
    std::vector<std::uint32_t> limbs_;
};

// The fields of an arranged board in order, each with its radix: the version, the capacity,
// the holder count, each holder's ball count, then every ball. A colour is numbered by first
// appearance, so a ball's radix is one more than the colours seen before it (at most all).
struct Digit {
    std::uint32_t value, radix;
};

std::vector<Digit> Digits(const CodedBoard& board) {
    std::vector<Digit> digits;
    digits.push_back({kVersion, kVersions});
    digits.push_back({static_cast<std::uint32_t>(board.capacity - 1), kMaxCapacity});
    const int holders = static_cast<int>(board.level.map.size());
    digits.push_back({static_cast<std::uint32_t>(holders - 1), kMaxHolders});
    for (const LevelColumn& column : board.level.map)
        digits.push_back({static_cast<std::uint32_t>(column.values.size()),
                          static_cast<std::uint32_t>(board.capacity + 1)});
    int seen = 0;
    for (const LevelColumn& column : board.level.map)
        for (int id : column) {
            digits.push_back({static_cast<std::uint32_t>(id),
                              static_cast<std::uint32_t>(std::min(seen + 1, kMaxColours))});
            seen = std::max(seen, id + 1);
        }
    return digits;
}

std::string Spell(const CodedBoard& board) {
    const std::vector<Digit> digits = Digits(board);
    Number n;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) n.MulAdd(it->radix, it->value);
    std::vector<int> chars;
    while (!n.IsZero()) chars.push_back(static_cast<int>(n.DivMod(kBase)));
    if (chars.empty()) chars.push_back(0);
    std::reverse(chars.begin(), chars.end());
    chars.push_back(CheckValue(chars));
    std::string code;
    for (int v : chars) code += kAlphabet[static_cast<size_t>(v)];
    return code;
}

ReadResult Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

}  // namespace

std::optional<std::string> RuleBroken(const Level& level, int capacity) {
    if (capacity < 1 || capacity > kMaxCapacity)
        return "A board's tubes hold 1 to " + std::to_string(kMaxCapacity) + " balls.";
    if (level.map.empty() || static_cast<int>(level.map.size()) > kMaxHolders)
        return "A board has 1 to " + std::to_string(kMaxHolders) + " tubes.";
    std::array<int, kBallLookCount> count{};
    for (const LevelColumn& column : level.map) {
        if (static_cast<int>(column.values.size()) > capacity)
            return "A tube holds more balls than its " + std::to_string(capacity) + ".";
        for (int id : column) {
            if (id < 0 || id >= kBallLookCount) return "A ball has a colour the game lacks.";
            ++count[static_cast<size_t>(id)];
        }
    }
    const int colours =
        static_cast<int>(std::count_if(count.begin(), count.end(), [](int n) { return n > 0; }));
    if (colours == 0) return "A board needs at least one ball.";
    if (std::any_of(count.begin(), count.end(), [&](int n) { return n != 0 && n != capacity; }))
        return "Every colour needs exactly " + std::to_string(capacity) + " balls.";
    return std::nullopt;
}

std::string Write(const Level& level, int capacity) {
    if (const auto broken = RuleBroken(level, capacity)) throw std::invalid_argument(*broken);
    Level arranged = canonical::Arrange(level);
    arranged.no = 0;
    return Spell({std::move(arranged), capacity});
}

ReadResult Read(std::string_view text) {
    std::vector<int> chars;
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
        const int v = ValueOf(c);
        if (v < 0) {
            const bool printable = c > ' ' && c < 127;
            return Fail(printable ? std::string("A board code has no \"") + c + "\"."
                                  : std::string("A board code has only letters and digits."));
        }
        if (chars.size() >= kMaxLength) return Fail("That is longer than any board code.");
        chars.push_back(v);
    }
    if (chars.empty()) return Fail("Type or paste a board code.");
    if (chars.size() < 2) return Fail("That board code is too short.");
    const int check = chars.back();
    chars.pop_back();
    if (CheckValue(chars) != check)
        return Fail("That board code has a typo: check every letter and digit.");

    // A code never starts with a 0 (its number would be spelt shorter), so a leading 0 would
    // make a second code for one board.
    if (chars.front() == 0) return Fail("That is not a board code.");
    Number n;
    for (int v : chars) n.MulAdd(kBase, static_cast<std::uint32_t>(v));
    const auto take = [&n](std::uint32_t radix) { return static_cast<int>(n.DivMod(radix)); };
    if (take(kVersions) != kVersion) return Fail("That board code is from a newer game.");
    CodedBoard board;
    board.capacity = take(kMaxCapacity) + 1;
    const int holders = take(kMaxHolders) + 1;
    std::vector<int> counts;
    for (int h = 0; h < holders; ++h) counts.push_back(take(board.capacity + 1));
    int seen = 0;
    for (int h = 0; h < holders; ++h) {
        LevelColumn column;
        for (int b = 0; b < counts[h]; ++b) {
            const int id = take(static_cast<std::uint32_t>(std::min(seen + 1, kMaxColours)));
            column.values.push_back(id);
            seen = std::max(seen, id + 1);
        }
        board.level.map.push_back(std::move(column));
    }
    if (!n.IsZero()) return Fail("That is not a board code.");
    if (const auto broken = RuleBroken(board.level, board.capacity)) return Fail(*broken);
    // Only the canonical spelling of a board is its code: another spelling of the same board
    // would let two codes stand for one board.
    Level arranged = canonical::Arrange(board.level);
    arranged.no = 0;
    if (arranged != board.level) return Fail("That is not a board code.");
    return {std::move(board), {}};
}

}  // namespace boardcode
