#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class LevelManager;

/// The keyboard of a desktop, on the shared UI: every key stands for a button the player could
/// tap, so the same rules, charges and sounds apply. Esc closes the panel on top, or goes back
/// (the level grid to the menu; in a level it opens the pause panel). Space or Enter presses
/// the main button of the panel on top (GOT IT!, RESUME, CONTINUE); panels that spend coins or
/// ask a question wait for the pointer, except an open dialog (Esc its "no" or close, Space or
/// Enter its main button). In a level, Ctrl+Z and Backspace are the UNDO button;
/// keys 1 to 9 and 0 tap the first ten tubes; the arrow keys move a marker from tube to tube
/// and Space or Enter taps the tube under it.
class DesktopKeys : public eng::Component {
protected:
    void Update() override;

private:
    /// Esc, Space or Enter for the panel on top; false when no panel is open.
    bool PanelKeys(bool back, bool confirm);
    /// The level's own keys, with nothing over the board.
    void BoardKeys(LevelManager& board, bool back, bool confirm);
    void MoveCursor(LevelManager& board, int dx, int dy);
    void PlaceMarker(LevelManager& board);

    eng::Handle<LevelManager> board_;  // the board the cursor belongs to
    int cursor_ = -1;                  // the tube under the marker, -1 with no marker
    eng::Handle<eng::GameObject> marker_;
};
