/*
 * Checks option values and turns them into numbers, pairs or paths. Args walks argv and passes
 * each value to the free functions, which report bad input through the usage callback. That
 * callback must not return: the code after it goes on as if the input were good.
 */
#include "cli/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace cli {

// Both bounds are allowed. The whole text must be consumed, so "12x", " 12", "+12", an empty text
// and a number too big for int are all refused.
int WholeNumber(UsageFn usage, const std::string& option, const std::string& text, int lo, int hi) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        usage(option + " wants a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi) + ", not '" + text + "'");
    return v;
}

const std::string& NonEmpty(UsageFn usage, const std::string& option, const std::string& text) {
    if (text.empty()) usage(option + " wants a value, not ''");
    return text;
}

// A bare name such as "out.txt" has no parent folder and passes. A failed folder lookup counts as
// no folder instead of throwing.
const std::string& FileInExistingFolder(UsageFn usage, const std::string& option,
                                        const std::string& text) {
    NonEmpty(usage, option, text);
    std::filesystem::path folder = std::filesystem::path(text).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        usage(option + " wants a file in a folder that exists; '" + folder.string() +
              "' is no folder");
    return text;
}

// Cuts at the first separator only, so "a=b=c" at '=' gives "a" and "b=c".
std::pair<std::string, std::string> SplitOnce(UsageFn usage, const std::string& option,
                                              const std::string& text, char sep,
                                              const std::string& example) {
    auto at = text.find(sep);
    if (at == std::string::npos) usage(option + " wants " + example + ", not '" + text + "'");
    return {text.substr(0, at), text.substr(at + 1)};
}

// Moves the index onto the value, so the value is not read again as an option.
std::string Args::Value() {
    if (i_ + 1 >= argc_) usage_(option_ + " needs a value");
    return argv_[++i_];
}

std::pair<int, int> Args::Size() {
    auto [w, h] = SplitOnce(usage_, option_, Value(), 'x', "WxH, for example 540x960");
    return {WholeNumber(usage_, option_, w, 1, 16384), WholeNumber(usage_, option_, h, 1, 16384)};
}

void Args::Unknown() const {
    usage_("unknown option '" + option_ + "'");
}

}  // namespace cli
