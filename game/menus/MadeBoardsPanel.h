#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/MadeBoards.h"
#include "game/ui/ShowHidable.h"

namespace MainMenu {

/// MY BOARDS: the boards kept from the maker, newest first, each with PLAY, SHARE and DELETE.
/// A stored line that holds no board is not listed but named under the list, and kept.
class MadeBoardsPanel : public ShowHidable {
public:
    /// One row of the list, as the scene builds it.
    struct Row {
        eng::Handle<eng::GameObject> root;
        eng::Handle<eng::ui::Text> codeText, infoText;
        eng::Handle<eng::ui::Button> play, share, remove;
    };

    // Set where the panel is built.
    /// Makes a row in the list's content (the scene's look).
    std::function<Row(eng::GameObject* content)> makeRow;
    eng::Handle<eng::GameObject> content;
    eng::Handle<eng::ui::Text> emptyText, problemText, noteText;

    /// Reads the list again and rebuilds the rows.
    void Refresh();
    const madeboards::Shelf& Shelf() const { return shelf_; }
    const std::vector<Row>& Rows() const { return rows_; }

    void OnClickPlay(const std::string& code);
    void OnClickShare(const std::string& code);
    void OnClickDelete(const std::string& code);

protected:
    void OnEnable() override;

private:
    madeboards::Shelf shelf_;
    std::vector<Row> rows_;
};

}  // namespace MainMenu
