#pragma once
#include <jni.h>

#include <string>

#include "engine/platform/JavaBridge.h"

namespace eng::jni {

/// The Java bridge over JNI: a phone's Java VM, or a desktop JVM in the tests. Every object
/// handed out is a global reference (local ones are dropped at once, so long-running native
/// threads do not pile them up). Work for the UI thread travels in a
/// com.tubesort.engine.NativeRunnable, whose native method this bridge registers.
class JniBridge : public JavaBridge {
public:
    /// `playerClass`: the dotted name of the app's activity class with "currentActivity".
    /// Must be made on a thread attached to `vm` whose class loader sees NativeRunnable (the
    /// game's thread). Throws EngineError when NativeRunnable cannot be found or registered.
    JniBridge(JavaVM* vm, std::string playerClass);
    ~JniBridge() override;

    std::string PlayerClassName() const override { return playerClass_; }
    JavaObject FindClass(const std::string& name) override;
    JavaObject GetStaticObjectField(const JavaObject& cls, const std::string& name,
                                    const std::string& signature) override;
    std::int32_t GetStaticIntField(const JavaObject& cls, const std::string& name) override;
    JavaObject NewString(const std::string& utf8) override;
    JavaObject CallObjectMethod(const JavaObject& object, const std::string& name,
                                const std::string& signature,
                                std::initializer_list<JavaArg> args = {}) override;
    JavaObject CallStaticObjectMethod(const JavaObject& cls, const std::string& name,
                                      const std::string& signature,
                                      std::initializer_list<JavaArg> args = {}) override;
    void CallVoidMethod(const JavaObject& object, const std::string& name,
                        const std::string& signature,
                        std::initializer_list<JavaArg> args = {}) override;
    void RunOnUiThread(const JavaObject& activity, std::function<void()> task) override;

private:
    /// The calling thread's JNI environment; throws when the thread is not attached.
    JNIEnv* Env() const;
    /// A global reference owning `local`'s object (the local one is deleted); empty for null.
    JavaObject Keep(JNIEnv* env, jobject local) const;
    /// Throws EngineError about `what` when Java has an exception pending (and clears it).
    void Check(JNIEnv* env, const std::string& what) const;

    JavaVM* vm_;
    std::string playerClass_;
    JavaObject runnableClass_;
    jmethodID runnableInit_ = nullptr;
};

/// UTF-8 as Java's UTF-16; bytes that are not UTF-8 become U+FFFD.
std::u16string Utf16(const std::string& utf8);

}  // namespace eng::jni
