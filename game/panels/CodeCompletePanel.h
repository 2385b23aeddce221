#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/panels/WinShow.h"
#include "game/ui/ShowHidable.h"

/// The panel of a won board that a player brought as a code: its move stars against the
/// board's shortest solution, the moves made, the code to pass on and a SHARE button. It pays
/// nothing and its one way on is back to the menu. One per game scene.
class CodeCompletePanel : public ShowHidable {
public:
    static constexpr float kMenuCoverSpeed = 5;
    static constexpr const char* kShared = "Copied: paste it to a friend.";
    static constexpr const char* kNotShared = "This device has no clipboard to copy to.";

    // Set where the panel is placed.
    std::vector<eng::Handle<eng::ui::Image>> stars;
    /// The stars' pop as the panel opens.
    eng::Handle<WinShow> winShow;
    /// "23 MOVES"
    eng::Handle<eng::ui::Text> movesText;
    /// "SHORTEST 21", or nothing when the shortest is not known
    eng::Handle<eng::ui::Text> shortestText;
    /// The board's code, in groups of four
    eng::Handle<eng::ui::Text> codeText;
    /// What SHARE did
    eng::Handle<eng::ui::Text> noteText;

    /// "ABCD EFGH IJ": the code grouped for reading out.
    static std::string Grouped(const std::string& code);

    void OnClickShare();
    void OnClickMenu();

protected:
    void Awake() override;
};
