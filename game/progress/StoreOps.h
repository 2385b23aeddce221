#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/store/StoredValue.h"
#include "game/progress/Keys.h"

/// The changes the game's economy makes to the stored settings, as store operations that go
/// into one transaction together.
namespace storeops {

/// Adds `amount` (negative: takes) to `k`, kept within [lo, hi].
inline eng::StoreOp Add(keys::IntKey k, int amount, int lo, int hi) {
    eng::StoreOp op;
    op.kind = eng::StoreOp::Kind::Add;
    op.key = k.name;
    op.amount = amount;
    op.def = k.def;
    op.lo = lo;
    op.hi = hi;
    return op;
}

/// Raises `key` to `floor` unless it holds as much already.
inline eng::StoreOp AtLeast(std::string key, int floor, int def) {
    eng::StoreOp op;
    op.kind = eng::StoreOp::Kind::AtLeast;
    op.key = std::move(key);
    op.amount = floor;
    op.def = def;
    return op;
}

/// Stores `value` under `key`.
inline eng::StoreOp SetInt(std::string key, int value) {
    eng::StoreOp op;
    op.key = std::move(key);
    op.value.v = std::int64_t{value};
    return op;
}

/// `op`, made only while `k` holds a value within [lo, hi] before the transaction; a
/// required condition leaves the whole transaction undone when it fails.
inline eng::StoreOp OnlyIf(eng::StoreOp op, keys::IntKey k, int lo, int hi, bool required) {
    op.onlyIf = eng::StoreCondition{k.name, lo, hi, k.def, required};
    return op;
}

}  // namespace storeops
