#pragma once
#include <string>

namespace eng {

/// A library the program loads by its file name instead of linking it, and the functions
/// looked up in it by name. The first fault (the library missing, a function missing) is kept
/// in the caller's `error` as one line naming the library and the package to install; once
/// there is one, nothing more is opened or looked up, so the first stays the one told. The
/// library is never closed: what was found stays usable to the program's end.
class NamedLibrary {
public:
    /// Opens `file`; `what` names it for a player ("font renderer"), `package` is the
    /// package (and least version) that installs it. Opens nothing when `error` already
    /// holds a fault.
    NamedLibrary(const char* what, std::string file, const char* package, std::string& error);

    /// Looks `name` up into `into` (left empty, with the fault kept, when it is missing).
    template <typename F>
    void Find(const char* name, F& into) {
        into = reinterpret_cast<F>(Symbol(name));
    }

private:
    void* Symbol(const char* name);

    const char* what_;
    std::string file_;
    const char* package_;
    std::string& error_;
    void* handle_ = nullptr;
};

}  // namespace eng
