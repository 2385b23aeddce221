// The dialogs that the ads manager opens: the rate-us request and the general dialog.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/DialogBox.h"

::DialogBox* AdsManager::CreateDialog() {
    // Inside the class `DialogBox` names the template member, which hides the class of that name;
    // hence `::DialogBox` for the type. Both settings are tested before anything is made, so this
    // failure leaves no object behind.
    if (!DialogBox || !CanvasObj) {
        eng::Log::Error("AdsManager: no ", !DialogBox ? "dialog template" : "canvas",
                        " to show a dialog with");
        return nullptr;
    }
    eng::GameObject* root = eng::Instantiate(DialogBox, nullptr);
    ::DialogBox* dialog = root ? root->GetComponent<::DialogBox>() : nullptr;
    if (!dialog) {
        eng::Log::Error("AdsManager: the dialog template makes no DialogBox");
        // The copy has no DialogBox to return, so no caller could remove it later; it goes at
        // once.
        if (root) eng::DestroyImmediate(root);
        return nullptr;
    }
    root->transform().SetLocalPosition({0, 0, 0});
    return dialog;
}

void AdsManager::PlaceDialog(::DialogBox* dialog) {
    // False keeps the local position, so the zero set in CreateDialog puts the dialog at the
    // canvas's origin. Callers fill the dialog first, so it is not placed under the canvas empty.
    dialog->gameObject()->SetParent(CanvasObj.Get(), false);
}

::DialogBox* AdsManager::ShowRateUsPopUp() {
    if (PrefManager::Get(keys::RateUsClicked)) {
        eng::Log::Info("User has rated this app, No need to show this pop up any more");
        return nullptr;
    }
    ::DialogBox* dialog = CreateDialog();
    if (!dialog) return nullptr;
    dialog->SetPopUpDetails(::DialogBox::kRateUsName, "RATE US?", "YES", "NO",
                            "You might have liked our game, tap on YES and give us a review.",
                            nullptr, "");
    PlaceDialog(dialog);
    return dialog;
}

::DialogBox* AdsManager::ShowPopUp(const std::string& popUpName, const std::string& heading,
                                   const std::string& positiveButtonText,
                                   const std::string& negativeButtonText,
                                   const std::string& instruction, eng::SpritePtr image) {
    ::DialogBox* dialog = CreateDialog();
    if (!dialog) return nullptr;
    // The order decides: no negative text with a body takes the first form, and an empty body
    // takes the second, so "NO" with an empty body loses its negative button. "NO" with a body
    // reaches the last form.
    if (negativeButtonText.empty() && !instruction.empty())
        dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, instruction,
                                std::move(image));
    else if (instruction.empty())
        dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, std::move(image));
    else
        dialog->SetPopUpDetails(popUpName, heading, positiveButtonText, negativeButtonText,
                                instruction, std::move(image), "");
    PlaceDialog(dialog);
    return dialog;
}
