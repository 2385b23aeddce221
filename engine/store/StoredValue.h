#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

/// A value as the store's file holds it, whatever kind it was written with: absent, an
/// integer (64 bits: another program may have written one wider than the game's), a real,
/// a text or a blob (kept as text bytes; the game never writes one).
struct StoredValue {
    struct Blob {
        std::string bytes;
        bool operator==(const Blob&) const = default;
    };
    std::variant<std::monostate, std::int64_t, double, std::string, Blob> v;

    bool Present() const { return !std::holds_alternative<std::monostate>(v); }
    bool operator==(const StoredValue&) const = default;
};

/// What a stored value says as a 32-bit integer: the integer itself, or the same number held
/// as a real (300.0) or as text ("300"), an integer beyond 32 bits saturated at its end.
/// Empty when absent, and when the value plainly is no integer; `why` then says what it is.
std::optional<std::int32_t> IntFromStored(const StoredValue& s, std::string* why = nullptr);

/// At most a short prefix of `text`, quoted, with its length when cut: for log lines that must
/// stay one line whatever a file holds.
std::string QuoteShort(std::string_view text, std::size_t maxChars = 40);

/// `a + b` saturated at the ends of 32 bits.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);

/// When a change is made: the integer under `key` as play reads it (absent or unreadable:
/// `def`) lies within [lo, hi] before its transaction begins.
struct StoreCondition {
    std::string key;
    std::int32_t lo = INT32_MIN;
    std::int32_t hi = INT32_MAX;
    std::int32_t def = 0;
    /// Yes: when it does not hold, the whole transaction is left undone (a price that is
    /// not there buys nothing). No: only this change is left out.
    bool required = false;
};

/// One change the store makes to one key. Several made together form one transaction.
struct StoreOp {
    enum class Kind { Set, Delete, DeleteAll, Add, AtLeast };
    Kind kind = Kind::Set;
    std::string key;
    StoredValue value;            // Set
    std::int64_t amount = 0;      // Add: the difference; AtLeast: the floor
    std::int32_t def = 0;         // Add, AtLeast: what an absent (or unreadable) key counts as
    std::int32_t lo = INT32_MIN;  // Add: the value before and after is kept within [lo, hi]
    std::int32_t hi = INT32_MAX;
    /// Made only when this holds; checked and made under the same write lock.
    std::optional<StoreCondition> onlyIf;

    /// The value after this change, given the value before it (for DeleteAll: any key).
    StoredValue Apply(const StoredValue& before) const;
    /// Whether it changes `k`.
    bool Touches(const std::string& k) const { return kind == Kind::DeleteAll || key == k; }
};
using StoreTransaction = std::vector<StoreOp>;

/// Which ops of `t` are made, given `before`, which reads a key as it is before the
/// transaction: one flag per op, or nothing when a required condition fails (then no op is).
std::optional<std::vector<bool>> ConditionsOf(
    const StoreTransaction& t, const std::function<StoredValue(const std::string&)>& before);

}  // namespace eng
