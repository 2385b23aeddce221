/*
 * Shows a short Android toast by calling Java through the bridge. Start looks up the running
 * activity and application context early; ShowToastOnUiThread repeats the lookup if there is no
 * activity yet, stores the text in the shared slot and posts ShowToast to the UI thread. The
 * slot's lock guards the data both threads touch, while the activity stays with the component.
 */
#include "game/devtools/ToastMessage.h"

#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace {

// JNI type descriptors: a field type, a method without arguments returning a Context, and
// makeText's (Context, CharSequence, int) returning a Toast. They must match the Java declarations
// exactly or the lookup fails.
constexpr const char* kActivitySignature = "Landroid/app/Activity;";
constexpr const char* kContextSignature = "()Landroid/content/Context;";
constexpr const char* kMakeTextSignature =
    "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;";

}  // namespace

void ToastMessage::Start() {
    if (eng::JavaBridge* java = eng::Platform::Java()) FindActivity(*java);
}

bool ToastMessage::FindActivity(eng::JavaBridge& java) {
    try {
        eng::JavaObject player = java.FindClass(java.PlayerClassName());
        _currentActivity = java.GetStaticObjectField(player, "currentActivity", kActivitySignature);
        if (!_currentActivity) throw eng::EngineError("no activity is running");
        eng::JavaObject context =
            java.CallObjectMethod(_currentActivity, "getApplicationContext", kContextSignature);
        // Locked only after the Java calls have succeeded, so a failed lookup leaves the slot as
        // it was.
        std::lock_guard hold(slot_->lock);
        slot_->_context = std::move(context);
        slot_->name = gameObject()->Name();
        return true;
    } catch (const std::exception& e) {
        // The activity may already be set when the context call throws; clearing it makes the next
        // toast request search again.
        _currentActivity = {};
        eng::Log::Error("ToastMessage: ", e.what());
        return false;
    }
}

void ToastMessage::ShowToastOnUiThread(std::string toastString) {
    eng::JavaBridge* java = eng::Platform::Java();
    ToastMessage* self = Instance();
    if (!java || !self) return;
    // Asked before the first frame: find the activity now rather than lose the toast.
    if (!self->_currentActivity && !self->FindActivity(*java)) return;
    {
        std::lock_guard hold(self->slot_->lock);
        self->slot_->_toastString = std::move(toastString);
    }
    try {
        // The slot is captured by value, sharing its ownership, and neither `self` nor `java` is
        // captured; the bridge is fetched anew when the work runs.
        java->RunOnUiThread(self->_currentActivity, [slot = self->slot_] {
            if (eng::JavaBridge* bridge = eng::Platform::Java()) ShowToast(*bridge, *slot);
        });
    } catch (const std::exception& e) {
        eng::Log::Error("ToastMessage: ", e.what());
    }
}

void ToastMessage::ShowToast(eng::JavaBridge& java, UiThreadSlot& slot) {
    // Copied under the lock and used after it is released, so the Java calls below never hold up a
    // thread that is storing the next text.
    std::string text, name;
    eng::JavaObject context;
    {
        std::lock_guard hold(slot.lock);
        text = slot._toastString;
        context = slot._context;
        name = slot.name;
    }
    eng::Log::Info(name, ": Running on UI thread");
    eng::JavaObject toastClass = java.FindClass("android.widget.Toast");
    eng::JavaObject message = java.NewString(text);
    const std::int32_t duration = java.GetStaticIntField(toastClass, "LENGTH_SHORT");
    eng::JavaObject toast = java.CallStaticObjectMethod(toastClass, "makeText", kMakeTextSignature,
                                                        {context, message, duration});
    java.CallVoidMethod(toast, "show", "()V");
}
