#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>

namespace eng {

/// A Java object (or class) the native side holds on to; empty stands for Java's null. Copies
/// share one reference, which is released when the last copy goes, on whatever thread.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<void> ref) : ref_(std::move(ref)) {}
    /// The bridge's own reference (a JNI global reference for the JNI bridge).
    void* Ref() const { return ref_.get(); }
    explicit operator bool() const { return bool(ref_); }

private:
    std::shared_ptr<void> ref_;
};

/// An argument of a Java call: an object (or null) or a Java int.
using JavaArg = std::variant<JavaObject, std::int32_t>;

/// The way to Java classes and objects on a phone, and to its UI thread. Method and field
/// signatures are Java's type descriptors, e.g. "()Landroid/content/Context;". Every call
/// throws EngineError naming the class, field or method when Java cannot do it (no such
/// member, an exception thrown in Java). Calls are allowed on the game's thread and on the
/// phone's UI thread.
///
/// Only a build for a phone installs one (Platform::SetJava); the desktop has none.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    /// The activity class of the running app, whose static "currentActivity" holds the
    /// activity on screen (dotted name).
    virtual std::string PlayerClassName() const = 0;

    /// The class of a dotted name such as "android.widget.Toast".
    virtual JavaObject FindClass(const std::string& name) = 0;
    virtual JavaObject GetStaticObjectField(const JavaObject& cls, const std::string& name,
                                            const std::string& signature) = 0;
    virtual std::int32_t GetStaticIntField(const JavaObject& cls, const std::string& name) = 0;
    /// A new java.lang.String holding `utf8` (any Unicode text, emoji included).
    virtual JavaObject NewString(const std::string& utf8) = 0;
    virtual JavaObject CallObjectMethod(const JavaObject& object, const std::string& name,
                                        const std::string& signature,
                                        std::initializer_list<JavaArg> args = {}) = 0;
    virtual JavaObject CallStaticObjectMethod(const JavaObject& cls, const std::string& name,
                                              const std::string& signature,
                                              std::initializer_list<JavaArg> args = {}) = 0;
    virtual void CallVoidMethod(const JavaObject& object, const std::string& name,
                                const std::string& signature,
                                std::initializer_list<JavaArg> args = {}) = 0;
    /// Posts `task` to the phone's UI thread through `activity`'s runOnUiThread; it runs
    /// there later, once. What it throws is logged there as an error.
    virtual void RunOnUiThread(const JavaObject& activity, std::function<void()> task) = 0;
};

}  // namespace eng
