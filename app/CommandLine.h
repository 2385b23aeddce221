// Command lines of the programs (tubesort, boardshot, uishots): options read one by one, and
// strict values: a number is all of its text and within its range, otherwise the program's usage
// function reports the option and the value it got.
#pragma once

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace cli {

/// Prints what was wrong and the usage, then ends the program; it never returns.
using UsageFn = void (*)(const std::string& bad);

/// A whole-number option value: all of `text`, within [lo, hi].
inline int WholeNumber(UsageFn usage, const std::string& option, const std::string& text, int lo,
                       int hi) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        usage(option + " wants a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi) + ", not '" + text + "'");
    return v;
}

/// A value that may not be empty (an empty folder name would quietly mean another folder).
inline const std::string& NonEmpty(UsageFn usage, const std::string& option,
                                   const std::string& text) {
    if (text.empty()) usage(option + " wants a value, not ''");
    return text;
}

/// A file to write whose folder exists already: a mistyped path fails here instead of
/// creating folders wherever it points.
inline const std::string& FileInExistingFolder(UsageFn usage, const std::string& option,
                                               const std::string& text) {
    NonEmpty(usage, option, text);
    std::filesystem::path folder = std::filesystem::path(text).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        usage(option + " wants a file in a folder that exists; '" + folder.string() +
              "' is no folder");
    return text;
}

/// Splits "A<sep>B" into its two parts.
inline std::pair<std::string, std::string> SplitOnce(UsageFn usage, const std::string& option,
                                                     const std::string& text, char sep,
                                                     const std::string& example) {
    auto at = text.find(sep);
    if (at == std::string::npos) usage(option + " wants " + example + ", not '" + text + "'");
    return {text.substr(0, at), text.substr(at + 1)};
}

/// Walks argv: `while (args.Next())`, then compare `args.Option()` and read its value.
class Args {
public:
    Args(int argc, char** argv, UsageFn usage) : argc_(argc), argv_(argv), usage_(usage) {}

    /// Moves to the next option; false after the last one.
    bool Next() {
        if (++i_ >= argc_) return false;
        option_ = argv_[i_];
        return true;
    }
    const std::string& Option() const { return option_; }

    /// The option's value, the next argument.
    std::string Value() {
        if (i_ + 1 >= argc_) usage_(option_ + " needs a value");
        return argv_[++i_];
    }
    int Whole(int lo, int hi) { return WholeNumber(usage_, option_, Value(), lo, hi); }

    /// "WxH" in pixels.
    std::pair<int, int> Size() {
        auto [w, h] = SplitOnce(usage_, option_, Value(), 'x', "WxH, for example 540x960");
        return {WholeNumber(usage_, option_, w, 1, 16384),
                WholeNumber(usage_, option_, h, 1, 16384)};
    }

    void Unknown() const { usage_("unknown option '" + option_ + "'"); }

private:
    int argc_;
    char** argv_;
    UsageFn usage_;
    int i_ = 0;
    std::string option_;
};

}  // namespace cli
