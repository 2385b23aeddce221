#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/ShowHidable.h"

/// The privacy page inside the game: the policy text the game ships with, the player's
/// answer to the data question, and a switch that changes it. Opened from the data question
/// and from the settings.
class PrivacyPanel : public ShowHidable {
public:
    // Set where the panel is built.
    eng::Handle<eng::ui::Text> _answerTxt;
    eng::Handle<eng::ui::Text> _switchTxt;

    /// The policy text the game ships with.
    static const char* PolicyText();
    /// Whether the player has said yes to anonymous play data (no until asked).
    static bool SharesPlayData();
    /// Records the player's answer; either answer counts as the question answered.
    static void SetSharesPlayData(bool share);
    /// The line that shows the answer, and the caption of the switch that turns it round.
    static std::string AnswerText(bool share);
    static std::string SwitchText(bool share);

    /// Turns the answer round and shows the new one.
    void OnClickSwitch();
    /// Shows the stored answer.
    void Refresh();

protected:
    void OnEnable() override;
};
