/*
 * Lists the stored boards as rows whose buttons play, share or delete a board by its code. Refresh
 * is where rows are made: it drops the old ones, loads the shelf and builds new rows, on each
 * opening and after a delete. The handlers take a code rather than an index, so they do not depend
 * on a row's position.
 */
#include "game/menus/MadeBoardsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "game/flow/GameManager.h"
#include "game/panels/CodeCompletePanel.h"
#include "game/rules/ShareLine.h"
#include "game/ui/SharedUIManager.h"

namespace MainMenu {

void MadeBoardsPanel::OnEnable() {
    ShowHidable::OnEnable();
    if (noteText) noteText->SetText({});
    Refresh();
}

void MadeBoardsPanel::Refresh() {
    // A row's own DELETE may be what asked: its objects go at the frame's end, out of the
    // list at once.
    for (Row& row : rows_)
        if (eng::GameObject* root = row.root.Get()) {
            root->SetActive(false);
            eng::Destroy(root);
        }
    rows_.clear();
    shelf_ = madeboards::Load();
    if (emptyText)
        emptyText->SetText(shelf_.boards.empty() ? "No boards yet: make one and SAVE it." : "");
    if (problemText) {
        std::string problems;
        // The line break goes before each problem but the first, so the text has no blank line at
        // either end.
        for (const std::string& p : shelf_.problems) problems += (problems.empty() ? "" : "\n") + p;
        problemText->SetText(problems);
    }
    if (!makeRow || !content) return;
    // Walks the shelf backwards, so its last entry becomes the top row.
    for (auto it = shelf_.boards.rbegin(); it != shelf_.boards.rend(); ++it) {
        Row row = makeRow(content.Get());
        // The listeners capture their own copy of the code, because the next Refresh replaces
        // shelf_ and would leave a reference into it dangling.
        const std::string code = it->code;
        if (row.codeText) row.codeText->SetText(CodeCompletePanel::Grouped(code));
        if (row.infoText)
            row.infoText->SetText(std::to_string(it->colours) + " COLOURS, " +
                                  std::to_string(it->tubes) + " TUBES");
        if (row.play) row.play->onClick.AddPersistentListener([this, code] { OnClickPlay(code); });
        if (row.share)
            row.share->onClick.AddPersistentListener([this, code] { OnClickShare(code); });
        if (row.remove)
            row.remove->onClick.AddPersistentListener([this, code] { OnClickDelete(code); });
        rows_.push_back(row);
    }
}

void MadeBoardsPanel::OnClickPlay(const std::string& code) {
    if (Closing()) return;
    SharedUIManager::OnClickSound();
    if (const auto problem = Korvane::GameManager::LoadBoardCode(code); problem && noteText)
        noteText->SetText(*problem);
}

void MadeBoardsPanel::OnClickShare(const std::string& code) {
    SharedUIManager::OnClickSound();
    // Looks the entry up again for its colour count and shortest solution, which the button does
    // not carry; a code no longer on the shelf shares nothing.
    for (const madeboards::Entry& entry : shelf_.boards) {
        if (entry.code != code) continue;
        eng::PlatformServices& device = eng::Platform::Services();
        const std::string line =
            share::MadeLine(entry.colours, entry.shortest, code, device.BoardLinkBase());
        const bool shared = device.Share(line);
        if (noteText)
            noteText->SetText(shared ? "Copied: paste it to a friend."
                                     : "This device has no clipboard to copy to.");
        return;
    }
}

void MadeBoardsPanel::OnClickDelete(const std::string& code) {
    SharedUIManager::OnClickSound();
    // Removal comes before Refresh, which reads the list back from the store.
    madeboards::Remove(code);
    Refresh();
}

}  // namespace MainMenu
