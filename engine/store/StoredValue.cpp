/*
 * Reads loosely typed stored values as 32-bit integers and works out what changes make of them.
 * ConditionsOf settles which ops of a transaction are made, and StoreOp::Apply turns the value
 * before one op into the value after it. Both read numbers through IntFromStored, so a number held
 * as text counts the same in a condition as in an addition. Nothing here writes to a store: values
 * come in as arguments or through the `before` callback, and results are returned.
 */
#include "engine/store/StoredValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace eng {

std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    // Held in 64 bits so that lo - hi and hi - lo do not overflow. A b beyond that span saturates
    // whatever a is, so clamping it to the span changes no result.
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Clamp b first: a 64-bit b near its own end would overflow the sum below.
    b = std::clamp(b, lo - hi, hi - lo);
    return std::int32_t(std::clamp(std::int64_t(a) + b, lo, hi));
}

std::optional<std::int32_t> IntFromStored(const StoredValue& s, std::string* why) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    auto no = [&](std::string reason) -> std::optional<std::int32_t> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (auto* i = std::get_if<std::int64_t>(&s.v)) {
        // `why` is filled here although a value is returned, so a filled text alone does not mean
        // failure.
        if ((*i < lo || *i > hi) && why)
            *why = "the integer " + std::to_string(*i) + ", beyond 32 bits; read as " +
                   std::to_string(std::clamp(*i, lo, hi));
        return std::int32_t(std::clamp(*i, lo, hi));
    }
    if (auto* d = std::get_if<double>(&s.v)) {
        // Both bounds are exact in a double, so the cast is made only in range, where it is
        // defined. 300.0 passes; 300.5 fails the trunc test.
        if (std::isfinite(*d) && *d == std::trunc(*d) && *d >= double(lo) && *d <= double(hi))
            return std::int32_t(*d);
        return no("the real " + std::to_string(*d) + ", which is no 32-bit whole number");
    }
    if (auto* t = std::get_if<std::string>(&s.v)) {
        std::int32_t n = 0;
        auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), n);
        // The whole text must be consumed: "300x" parses as 300 but stops early and is refused.
        // Text beyond 32 bits is refused too, not saturated as a stored integer is.
        if (!t->empty() && ec == std::errc() && end == t->data() + t->size()) return n;
        return no("the text " + QuoteShort(*t) + ", which is no 32-bit whole number");
    }
    if (auto* b = std::get_if<StoredValue::Blob>(&s.v))
        return no("a blob of " + std::to_string(b->bytes.size()) + " bytes");
    // Absent: `why` is left untouched.
    return std::nullopt;
}

std::string QuoteShort(std::string_view text, std::size_t maxChars) {
    std::string out = "'";
    for (char c : text.substr(0, maxChars)) {
        // Control bytes (a newline above all) would split the log line.
        unsigned char u = static_cast<unsigned char>(c);
        // Without the unsigned cast, bytes from 0x80 up could be negative, pass as control bytes
        // and turn UTF-8 text into question marks.
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    out += "'";
    if (text.size() > maxChars) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

StoredValue StoreOp::Apply(const StoredValue& before) const {
    switch (kind) {
        case Kind::Set:
            return value;
        case Kind::Delete:
        case Kind::DeleteAll:
            return {};
        // Needs lo <= hi, as std::clamp requires. The result is an integer whatever kind was
        // stored: with the default limits, text "3" plus 1 becomes the integer 4.
        case Kind::Add: {
            // From the value as play sees it: -5 hearts plus one is one heart.
            std::int32_t cur = std::clamp(IntFromStored(before).value_or(def), lo, hi);
            return {std::int64_t(std::clamp(SaturatingAdd(cur, amount), lo, hi))};
        }
        case Kind::AtLeast: {
            // A value already at or above the floor stays exactly as stored (even one wider
            // than 32 bits): raising progress never rewrites it.
            if (auto* i = std::get_if<std::int64_t>(&before.v); i && *i >= amount) return before;
            std::int32_t cur = IntFromStored(before).value_or(def);
            // With a floor of 3, text "7" stays text, an absent key with def 5 is written as 5,
            // and an absent key with def 0 goes on to become 3.
            if (cur >= amount) return before.Present() ? before : StoredValue{std::int64_t(cur)};
            return {amount};
        }
    }
    return before;
}

std::optional<std::vector<bool>> ConditionsOf(
    const StoreTransaction& t, const std::function<StoredValue(const std::string&)>& before) {
    std::vector<bool> made(t.size(), true);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto& c = t[i].onlyIf;
        if (!c) continue;
        // Each condition sees the key as it was before the transaction, not as earlier ops would
        // leave it: with 1 stored, an Add of -1 does not spoil a later op that needs at least 1.
        const std::int32_t v = IntFromStored(before(c->key)).value_or(c->def);
        if (v >= c->lo && v <= c->hi) continue;
        if (c->required) return std::nullopt;
        made[i] = false;
    }
    return made;
}

}  // namespace eng
