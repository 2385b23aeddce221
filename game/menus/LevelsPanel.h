#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/menus/LevelTileUI.h"
#include "game/rules/GameMode.h"
#include "game/ui/ShowHidable.h"

/// The level grid: one tile per entry of the level catalogue, completed, open or locked, in a
/// scrolling area. Tiles are made the first time the grid is filled and reused by every later
/// fill. An open or completed tile starts its level, spending a heart; with no heart left the
/// heart offer opens instead.
class LevelsPanel : public ShowHidable {
public:
    /// Builds one tile (with its LevelTileUI) under the given parent.
    eng::Template _levelTileUIPrefab;
    /// The scrolling container the tiles are placed in, in catalogue order.
    eng::Handle<eng::ui::GridLayoutGroup> _content;

    ::GameMode GameMode() const { return _gameMode; }
    /// Remembers the mode and refreshes every tile from the current progress. The grid lists
    /// the whole catalogue, or with `onlyThisMode` the mode's own levels: numbered within the
    /// mode, each with its global number under it (MODES opens it so).
    void SetGameMode(::GameMode value, bool onlyThisMode = false);
    /// The grid lists one mode's levels only.
    bool OnlyThisMode() const { return onlyThisMode_; }

    /// The tiles made so far; index i shows catalogue entry i.
    const std::vector<eng::Handle<LevelTileUI>>& Tiles() const { return _tiles; }

    /// A tile's tap: a locked tile shakes and knocks softly; without hearts the heart offer
    /// opens; otherwise the level starts.
    void LevelTileUIOnClicked(LevelTileUI* tile);

protected:
    /// On the first opening in a scene the grid is scrolled so that the row of the last
    /// completed level is at the top.
    void Awake() override;

private:
    void ScrollToLastCompleted();

    std::vector<eng::Handle<LevelTileUI>> _tiles;
    ::GameMode _gameMode = ::GameMode::Easy;
    bool onlyThisMode_ = false;
};
