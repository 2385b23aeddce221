/*
 * Reaches Java classes, fields and methods through JNI and turns Java exceptions into EngineError.
 * A typical call gets the thread's environment from Env, looks up an id, runs Check, makes the
 * call, turns a returned object into a global reference with Keep, and runs Check again.
 * RunOnUiThread sends a heap-allocated function through Java as a number, and RunTask turns it
 * back, runs it and frees it. The constructor has to register RunTask with the Java class before
 * work can be posted.
 */
#include "engine/platform/jni/JniBridge.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace eng::jni {
namespace {

// The Java class that carries a posted task: its constructor takes the task's address as a long,
// and its static native run hands that address to RunTask.
constexpr const char* kRunnableClass = "com/tubesort/engine/NativeRunnable";

// The UI thread's end of RunOnUiThread: runs the work once and frees it. Nothing may leave
// here as a C++ exception: it would unwind through the Java frames.
void JNICALL RunTask(JNIEnv*, jclass, jlong task) {
    // Ownership is taken before the call, so the task is freed even when it throws. The same
    // address must therefore never arrive twice.
    std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(task));
    try {
        (*work)();
    } catch (const std::exception& e) {
        Log::Error("ui thread: ", e.what());
    } catch (...) {
        Log::Error("ui thread: the posted work failed");
    }
}

// JNI looks classes up by slashes: "android.widget.Toast" becomes "android/widget/Toast".
std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

jobject Obj(const JavaObject& o) {
    return static_cast<jobject>(o.Ref());
}

// Packs the arguments in order for the JNI calls that take a jvalue array. The objects are
// borrowed, not given new references, so `args` must outlive the Java call. Nothing here compares
// the types with the signature; the caller has to make them match.
std::vector<jvalue> Values(std::initializer_list<JavaArg> args) {
    std::vector<jvalue> out;
    for (const JavaArg& a : args) {
        jvalue v{};
        if (const auto* o = std::get_if<JavaObject>(&a))
            v.l = Obj(*o);
        else
            v.i = std::get<std::int32_t>(a);
        out.push_back(v);
    }
    return out;
}

/// The instance method `name` of `o`'s class: null, with Java's exception pending, when the
/// class has none.
jmethodID MethodOf(JNIEnv* env, jobject o, const std::string& name, const std::string& signature) {
    if (!o) throw EngineError("java: " + name + " called on null");
    jclass cls = env->GetObjectClass(o);
    jmethodID method = env->GetMethodID(cls, name.c_str(), signature.c_str());
    // Deleting a local reference is among the few JNI calls allowed while an exception is pending,
    // so a failed lookup can still clean up here and leave the exception for the caller's Check.
    env->DeleteLocalRef(cls);
    return method;
}

}  // namespace

// Java strings are UTF-16, and JNI's own UTF-8 functions use a modified form that does not take
// four-byte sequences, so the text is converted here. Code points from 0x10000 up become a
// surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
std::u16string Utf16(const std::string& utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xd800 + (cp >> 10)));
            out.push_back(char16_t(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

JniBridge::JniBridge(JavaVM* vm, std::string playerClass)
    : vm_(vm), playerClass_(std::move(playerClass)) {
    JNIEnv* env = Env();
    // The class is held by a global reference for the bridge's whole life, which also keeps
    // runnableInit_ valid: a method id lasts only as long as its class stays loaded.
    runnableClass_ = Keep(env, env->FindClass(kRunnableClass));
    Check(env, std::string("class ") + kRunnableClass);
    if (!runnableClass_) throw EngineError(std::string("java: no class ") + kRunnableClass);
    auto cls = static_cast<jclass>(Obj(runnableClass_));
    const JNINativeMethod run{const_cast<char*>("run"), const_cast<char*>("(J)V"),
                              reinterpret_cast<void*>(&RunTask)};
    env->RegisterNatives(cls, &run, 1);
    Check(env, std::string("registering ") + kRunnableClass + ".run");
    runnableInit_ = env->GetMethodID(cls, "<init>", "(J)V");
    Check(env, std::string("constructor of ") + kRunnableClass);
}

JniBridge::~JniBridge() = default;

// A JNIEnv belongs to one thread, so it is asked for on each call instead of being stored. A
// thread the VM does not know gets an error; it is not attached here.
JNIEnv* JniBridge::Env() const {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env)
        throw EngineError("java: this thread is not attached to the Java VM");
    return env;
}

// Trades a local reference for a shared global one. The local one is used up and must not be
// touched afterwards; the global one outlives the current native call and may be used on other
// threads.
JavaObject JniBridge::Keep(JNIEnv* env, jobject local) const {
    // A failed JNI call returns null with its exception still pending. Leaving before any further
    // JNI call lets callers pass a result straight in and run Check afterwards.
    if (!local) return {};
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    JavaVM* vm = vm_;
    // The last copy may go on a thread Java does not know; it is attached just for this.
    return JavaObject(std::shared_ptr<void>(global, [vm](void* ref) {
        JNIEnv* e = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) == JNI_OK && e) {
            e->DeleteGlobalRef(static_cast<jobject>(ref));
        } else if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) == JNI_OK) {
            e->DeleteGlobalRef(static_cast<jobject>(ref));
            vm->DetachCurrentThread();
        }
    }));
}

// Throws if the JNI call just made left an exception pending, and does nothing otherwise. `what`
// names the operation in the message, as in "java: class a.b: " followed by the exception's
// toString.
void JniBridge::Check(JNIEnv* env, const std::string& what) const {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // Has to come before the calls below, since most JNI functions may not be used while an
    // exception is pending.
    env->ExceptionClear();
    std::string message = "an exception";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // toString may itself throw; that second exception is dropped and the message stays "an
    // exception".
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (text) {
        if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            message = chars;
            env->ReleaseStringUTFChars(text, chars);
        }
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
    throw EngineError("java: " + what + ": " + message);
}

JavaObject JniBridge::FindClass(const std::string& name) {
    JNIEnv* env = Env();
    JavaObject cls = Keep(env, env->FindClass(Slashed(name).c_str()));
    Check(env, "class " + name);
    if (!cls) throw EngineError("java: no class " + name);
    return cls;
}

JavaObject JniBridge::GetStaticObjectField(const JavaObject& cls, const std::string& name,
                                           const std::string& signature) {
    JNIEnv* env = Env();
    auto c = static_cast<jclass>(Obj(cls));
    if (!c) throw EngineError("java: static field " + name + " of a null class");
    jfieldID field = env->GetStaticFieldID(c, name.c_str(), signature.c_str());
    // A failed lookup gives a null id, which must not reach the read below, so Check throws first.
    Check(env, "static field " + name + " " + signature);
    JavaObject value = Keep(env, env->GetStaticObjectField(c, field));
    Check(env, "static field " + name);
    return value;
}

std::int32_t JniBridge::GetStaticIntField(const JavaObject& cls, const std::string& name) {
    JNIEnv* env = Env();
    auto c = static_cast<jclass>(Obj(cls));
    if (!c) throw EngineError("java: static field " + name + " of a null class");
    jfieldID field = env->GetStaticFieldID(c, name.c_str(), "I");
    Check(env, "static int field " + name);
    // After a failure this value means nothing; Check throws before it can be returned.
    const jint value = env->GetStaticIntField(c, field);
    Check(env, "static int field " + name);
    return value;
}

JavaObject JniBridge::NewString(const std::string& utf8) {
    JNIEnv* env = Env();
    const std::u16string text = Utf16(utf8);
    JavaObject s =
        Keep(env, env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size())));
    Check(env, "new string");
    return s;
}

JavaObject JniBridge::CallObjectMethod(const JavaObject& object, const std::string& name,
                                       const std::string& signature,
                                       std::initializer_list<JavaArg> args) {
    JNIEnv* env = Env();
    jobject o = Obj(object);
    jmethodID method = MethodOf(env, o, name, signature);
    Check(env, "method " + name + signature);
    const std::vector<jvalue> values = Values(args);
    JavaObject result = Keep(env, env->CallObjectMethodA(o, method, values.data()));
    // Here Check reports what the Java method itself threw; the one before the call reports a
    // method that was not found.
    Check(env, name);
    return result;
}

JavaObject JniBridge::CallStaticObjectMethod(const JavaObject& cls, const std::string& name,
                                             const std::string& signature,
                                             std::initializer_list<JavaArg> args) {
    JNIEnv* env = Env();
    auto c = static_cast<jclass>(Obj(cls));
    if (!c) throw EngineError("java: static " + name + " of a null class");
    jmethodID method = env->GetStaticMethodID(c, name.c_str(), signature.c_str());
    Check(env, "static method " + name + signature);
    const std::vector<jvalue> values = Values(args);
    JavaObject result = Keep(env, env->CallStaticObjectMethodA(c, method, values.data()));
    Check(env, name);
    return result;
}

void JniBridge::CallVoidMethod(const JavaObject& object, const std::string& name,
                               const std::string& signature, std::initializer_list<JavaArg> args) {
    JNIEnv* env = Env();
    jobject o = Obj(object);
    jmethodID method = MethodOf(env, o, name, signature);
    Check(env, "method " + name + signature);
    const std::vector<jvalue> values = Values(args);
    env->CallVoidMethodA(o, method, values.data());
    Check(env, name);
}

void JniBridge::RunOnUiThread(const JavaObject& activity, std::function<void()> task) {
    JNIEnv* env = Env();
    // The function needs an address that survives this call, because the UI thread runs it later.
    // Once the runnable is made, the task is freed by RunTask or by the catch block below.
    auto* work = new std::function<void()>(std::move(task));
    JavaObject runnable =
        Keep(env, env->NewObject(static_cast<jclass>(Obj(runnableClass_)), runnableInit_,
                                 static_cast<jlong>(reinterpret_cast<std::intptr_t>(work))));
    // No runnable holds the address yet, so the task is freed here. Check throws with Java's
    // message if there is one; the throw after it covers a null without an exception.
    if (env->ExceptionCheck() || !runnable) {
        delete work;
        Check(env, "new NativeRunnable");
        throw EngineError("java: could not make a NativeRunnable");
    }
    try {
        CallVoidMethod(activity, "runOnUiThread", "(Ljava/lang/Runnable;)V", {runnable});
    } catch (...) {
        // Not posted: take the work back unless the UI thread has already taken it.
        jclass cls = static_cast<jclass>(Obj(runnableClass_));
        jmethodID take = env->GetMethodID(cls, "take", "()J");
        // A result of 0 means there is nothing to take back, and deleting the null pointer it
        // becomes does nothing.
        const jlong back = take ? env->CallLongMethod(Obj(runnable), take) : 0;
        if (env->ExceptionCheck()) env->ExceptionClear();
        delete reinterpret_cast<std::function<void()>*>(static_cast<std::intptr_t>(back));
        // The caller still gets the error from the failed post, not one from the clean-up.
        throw;
    }
}

}  // namespace eng::jni
