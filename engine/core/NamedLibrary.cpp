/*
 * Loads a shared library at run time and resolves its functions by name; the constructor and each
 * lookup check the caller's error string first, so one fault stops the rest.
 */
#include "engine/core/NamedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace eng {

NamedLibrary::NamedLibrary(const char* what, std::string file, const char* package,
                           std::string& error)
    : what_(what), file_(std::move(file)), package_(package), error_(error) {
    if (!error_.empty()) return;
    handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // dlerror clears its message once read, so it is called a single time and kept.
        const char* why = dlerror();
        error_ = std::string("the ") + what_ + " could not be loaded (" +
                 (why ? std::string(why) : file_) + "); install the " + package_ + " package";
    }
}

void* NamedLibrary::Symbol(const char* name) {
    if (!handle_ || !error_.empty()) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found)
        error_ = std::string("the ") + what_ + " " + file_ + " has no " + name +
                 " (not the library, or older than the " + package_ + " package the game needs)";
    return found;
}

}  // namespace eng
