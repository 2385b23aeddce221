// Command lines of the programs (tubesort and the tools): options read one by one, and strict
// values: a number is all of its text and within its range, otherwise the program's usage
// function reports the option and the value it got.
#pragma once

#include <string>
#include <utility>

namespace cli {

/// Prints what was wrong and the usage, then ends the program; it never returns.
using UsageFn = void (*)(const std::string& bad);

/// A whole-number option value: all of `text`, within [lo, hi].
int WholeNumber(UsageFn usage, const std::string& option, const std::string& text, int lo, int hi);

/// A value that may not be empty (an empty folder name would quietly mean another folder).
const std::string& NonEmpty(UsageFn usage, const std::string& option, const std::string& text);

/// A file to write whose folder exists already: a mistyped path fails here instead of
/// creating folders wherever it points.
const std::string& FileInExistingFolder(UsageFn usage, const std::string& option,
                                        const std::string& text);

/// Splits "A<sep>B" into its two parts.
std::pair<std::string, std::string> SplitOnce(UsageFn usage, const std::string& option,
                                              const std::string& text, char sep,
                                              const std::string& example);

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
    std::string Value();
    int Whole(int lo, int hi) { return WholeNumber(usage_, option_, Value(), lo, hi); }

    /// "WxH" in pixels.
    std::pair<int, int> Size();

    void Unknown() const;

private:
    int argc_;
    char** argv_;
    UsageFn usage_;
    int i_ = 0;
    std::string option_;
};

}  // namespace cli
