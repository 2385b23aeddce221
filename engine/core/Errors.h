#pragma once
#include <stdexcept>
#include <string>

namespace eng {

/// A broken engine precondition: an empty handle dereferenced, a missing scene, a bad argument.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Misuse of an object by its caller (opening an open panel, closing a closed one).
/// Carries no message on purpose: the rule is the message.
class InvalidOperationException : public std::exception {
public:
    const char* what() const noexcept override { return "invalid operation"; }
};

}  // namespace eng
