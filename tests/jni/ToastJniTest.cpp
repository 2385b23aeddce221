#include <jni.h>

#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/jni/JniBridge.h"
#include "game/devtools/ToastMessage.h"
#include "support/EngineFixture.h"

namespace {

/// The process's one JVM (a process can make only one), on the class path of the bridge's
/// NativeRunnable and the stand-ins of the phone's classes.
JavaVM* Vm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + TUBESORT_JNI_CLASSPATH;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            throw eng::EngineError("the test could not start a JVM");
        return made;
    }();
    return vm;
}

JNIEnv* Env() {
    JNIEnv* env = nullptr;
    Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    return env;
}

/// Calls a static method of a stand-in and fails the test on a Java exception.
void CallStatic(const char* cls, const char* name, const char* sig, jvalue arg = {}) {
    JNIEnv* env = Env();
    jclass c = env->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID m = env->GetStaticMethodID(c, name, sig);
    ASSERT_NE(m, nullptr) << name;
    env->CallStaticVoidMethodA(c, m, &arg);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        FAIL() << "exception in " << name;
    }
    env->DeleteLocalRef(c);
}

/// The stand-ins' record of calls since the last look, one "call @thread" a line.
std::string TakeCalls() {
    JNIEnv* env = Env();
    jclass c = env->FindClass("com/tubesort/test/Calls");
    jmethodID m = env->GetStaticMethodID(c, "take", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
    // Read as UTF-16 and turned into UTF-8 here, so that the check does not lean on JNI's
    // own (modified) UTF-8.
    const jchar* chars = env->GetStringChars(s, nullptr);
    std::u16string text(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(s));
    env->ReleaseStringChars(s, chars);
    env->DeleteLocalRef(s);
    env->DeleteLocalRef(c);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < text.size())
            cp = 0x10000 + ((cp - 0xd800) << 10) + (text[++i] - 0xdc00);
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xc0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += char(0xe0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        } else {
            out += char(0xf0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3f));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        }
    }
    return out;
}

/// Lets the stand-in activity's UI thread run what was posted, and waits for it.
void RunPosted() {
    JNIEnv* env = Env();
    jclass c = env->FindClass("com/tubesort/game/TubeSortActivity");
    jfieldID f = env->GetStaticFieldID(c, "currentActivity", "Landroid/app/Activity;");
    jobject activity = env->GetStaticObjectField(c, f);
    ASSERT_NE(activity, nullptr);
    jclass a = env->FindClass("android/app/Activity");
    env->CallVoidMethod(activity, env->GetMethodID(a, "runPosted", "()V"));
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(a);
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(c);
}

void Launch(bool running) {
    jvalue v{};
    v.z = running ? JNI_TRUE : JNI_FALSE;
    CallStatic("com/tubesort/game/TubeSortActivity", "launch", "(Z)V", v);
}

/// A game run on a phone as far as Java goes: the bridge over the test's JVM, the stand-in
/// activity running, and the toast's one instance.
class ToastJniTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Launch(true);
        eng::Platform::SetJava(
            std::make_unique<eng::jni::JniBridge>(Vm(), "com.tubesort.game.TubeSortActivity"));
        TakeCalls();
    }
    void TearDown() override {
        eng::Platform::SetJava(nullptr);
        EngineTest::TearDown();
    }
    void MakeToastMessage() {
        eng::GameObject::Create("ToastMessage")->AddComponent<ToastMessage>();
        Step();  // the first frame finds the activity
    }
};

TEST_F(ToastJniTest, AToastIsMadeAndShownOnTheUiThreadWithTheWholeText) {
    MakeToastMessage();
    EXPECT_EQ(TakeCalls(), "getApplicationContext @main");
    const std::string text = "Level 7 won! \xF0\x9F\x8E\x89 caf\xC3\xA9";  // emoji and accent
    ToastMessage::ShowToastOnUiThread(text);
    EXPECT_EQ(TakeCalls(), "runOnUiThread @main");
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "Running on UI thread"), 0);  // not yet run
    RunPosted();
    EXPECT_EQ(TakeCalls(), "makeText application [" + text + "] 2000 @ui\nshow [" + text + "] @ui");
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "ToastMessage: Running on UI thread"), 1);
}

TEST_F(ToastJniTest, TwoQuickToastsBothShowTheTextStoredLast) {
    MakeToastMessage();
    TakeCalls();
    ToastMessage::ShowToastOnUiThread("first");
    ToastMessage::ShowToastOnUiThread("second");
    RunPosted();
    EXPECT_EQ(TakeCalls(),
              "runOnUiThread @main\nrunOnUiThread @main\n"
              "makeText application [second] 2000 @ui\nshow [second] @ui\n"
              "makeText application [second] 2000 @ui\nshow [second] @ui");
    ToastMessage::ShowToastOnUiThread("third");
    RunPosted();
    EXPECT_EQ(TakeCalls(),
              "runOnUiThread @main\nmakeText application [third] 2000 @ui\nshow [third] @ui");
}

TEST_F(ToastJniTest, AToastAskedBeforeTheFirstFrameStillFindsTheActivity) {
    eng::GameObject::Create("ToastMessage")->AddComponent<ToastMessage>();
    ToastMessage::ShowToastOnUiThread("early");
    RunPosted();
    EXPECT_EQ(TakeCalls(),
              "getApplicationContext @main\nrunOnUiThread @main\n"
              "makeText application [early] 2000 @ui\nshow [early] @ui");
}

TEST_F(ToastJniTest, WithoutARunningActivityNothingIsPostedAndTheErrorIsLogged) {
    Launch(false);
    MakeToastMessage();
    ToastMessage::ShowToastOnUiThread("lost");
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "no activity is running"), 2);
}

TEST_F(ToastJniTest, AJavaFailureOnTheUiThreadIsLoggedThereAndTheGameGoesOn) {
    MakeToastMessage();
    TakeCalls();
    // The stand-in Toast has no such field: reading it fails inside the posted work.
    eng::Platform::SetJava(nullptr);
    struct NoDuration : eng::jni::JniBridge {
        using JniBridge::JniBridge;
        std::int32_t GetStaticIntField(const eng::JavaObject& cls, const std::string&) override {
            return JniBridge::GetStaticIntField(cls, "LENGTH_NEVER");
        }
    };
    eng::Platform::SetJava(
        std::make_unique<NoDuration>(Vm(), "com.tubesort.game.TubeSortActivity"));
    ToastMessage::ShowToastOnUiThread("boom");
    RunPosted();
    EXPECT_EQ(TakeCalls(), "runOnUiThread @main");
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "LENGTH_NEVER"), 1);
    ToastMessage::ShowToastOnUiThread("after");  // the bridge still works
    RunPosted();
    EXPECT_EQ(TakeCalls(), "runOnUiThread @main");
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "LENGTH_NEVER"), 2);
}

struct Utf16Case {
    const char* utf8;
    std::u16string want;
};

TEST(JniUtf16Test, TextBecomesJavaUtf16AndBrokenBytesBecomeReplacementCharacters) {
    const Utf16Case cases[] = {
        {"", u""},
        {"Tube", u"Tube"},
        {"caf\xC3\xA9", u"caf\u00e9"},
        {"\xE2\x9C\x93", u"\u2713"},
        {"\xF0\x9F\x8E\x89", u"\U0001F389"},                // a surrogate pair
        {"a\xFFz", u"a\ufffdz"},                            // not UTF-8 at all
        {"\xC3", u"\ufffd"},                                // cut short
        {"\xC0\xAF", u"\ufffd\ufffd"},                      // overlong '/'
        {"\xED\xA0\x80", u"\ufffd\ufffd\ufffd"},            // a lone surrogate
        {"\xF4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // past U+10FFFF
    };
    for (const Utf16Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(eng::jni::Utf16(c.utf8), c.want);
    }
}

}  // namespace
