#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/JavaBridge.h"
#include "game/base/Singleton.h"

/// A short native message on a phone ("toast"). The start scene carries the one instance. On
/// the desktop there is no Java side and nothing happens, not even a log line.
///
/// The toast is made on the phone's UI thread. The text travels there through a slot under a
/// lock, read when the toast is made: two quick calls may both show the second text, but a
/// toast always shows one whole text.
class ToastMessage : public Singleton<ToastMessage> {
public:
    /// Shows `toastString` as a short toast; does nothing without a Java side or an instance.
    static void ShowToastOnUiThread(std::string toastString);

protected:
    void Start() override;

private:
    /// What the UI thread reads: shared with the posted work, so that a toast still on its
    /// way when the game closes does not reach into a destroyed component.
    struct UiThreadSlot {
        std::mutex lock;
        std::string _toastString;
        eng::JavaObject _context;
        std::string name;  // the component's, for the log line
    };

    /// Finds the running activity and the application context; false (logged) when Java
    /// could not tell.
    bool FindActivity(eng::JavaBridge& java);
    /// Makes and shows the toast; runs on the UI thread.
    static void ShowToast(eng::JavaBridge& java, UiThreadSlot& slot);

    eng::JavaObject _currentActivity;
    std::shared_ptr<UiThreadSlot> slot_ = std::make_shared<UiThreadSlot>();
};
