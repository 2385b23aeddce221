#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// The character that starts at byte `i` of `text`, moving `i` past it. A byte that does not
/// start a well-formed UTF-8 character (a stray continuation byte, a cut-off sequence, an
/// overlong form, a surrogate, a value past U+10FFFF) reads as U+FFFD and moves `i` by one.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

/// `text` with every byte that is not part of a well-formed character replaced by U+FFFD
/// (the text itself when it is well-formed).
std::string ValidUtf8(std::string_view text);

}  // namespace eng
