// The board-code reader on any text: it never crashes, and whatever board it gives is one the
// rules allow whose code reads back as the same board.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/rules/BoardCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const boardcode::ReadResult read = boardcode::Read(text);
    if (!read.board) {
        if (read.error.empty()) std::abort();
        return 0;
    }
    if (boardcode::RuleBroken(read.board->level, read.board->capacity)) std::abort();
    const std::string code = boardcode::Write(read.board->level, read.board->capacity);
    const boardcode::ReadResult again = boardcode::Read(code);
    if (!again.board || *again.board != *read.board) std::abort();
    return 0;
}
