#pragma once
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/rules/Level.h"
#include "game/rules/MoveStars.h"

/// One tile of the level grid: the level's number with its open, completed or locked look;
/// a completed tile shows its best move stars, or that it was skipped rather than won.
/// It raises Clicked on every tap, locked or not; the grid decides what a tap does.
class LevelTileUI : public eng::Component {
public:
    /// What a tile shows: the level, its state and where it sits in the level sequence.
    struct ViewModel {
        /// The resource store's own level, referred to rather than copied: a copy per tile
        /// made every refresh of the grid allocate thousands of times.
        const ::Level* Level = nullptr;
        bool Locked = false;
        bool Completed = false;
        /// A GameMode value.
        int Mode = 0;
        /// The global level number, from 1.
        int No = 0;
        /// Of a completed level: its best move stars (1 to 3), kStarsSkipped, or kStarsNone
        /// (won before stars were kept).
        int Stars = 0;
        /// The level's own number within its mode when the grid lists one mode; 0 in the
        /// grid of every level. The tile then shows it, with the global number under it.
        int ModeNo = 0;

        bool operator==(const ViewModel&) const = default;
    };

    /// Raised with this tile when it is tapped.
    eng::Event<LevelTileUI*> Clicked;

    // Set where the tile template is built.
    eng::Handle<eng::ui::Text> _txt;
    /// The small global number under the mode's own number.
    eng::Handle<eng::ui::Text> _globalTxt;
    eng::Handle<eng::GameObject> _completeMark;
    eng::Handle<eng::GameObject> _lockMark;
    /// The check on a won tile, its three stars (lit up to the grade) and the skipped mark.
    eng::Handle<eng::GameObject> _checkMark;
    std::vector<eng::Handle<eng::ui::Image>> _stars;
    eng::Handle<eng::GameObject> _skippedMark;
    /// The tint of a star not earned.
    static constexpr eng::Color kUnlitStar{0.3f, 0.3f, 0.42f, 0.55f};
    /// The tile's face: opaque when the level is open, see-through when it is locked.
    eng::Handle<eng::ui::Image> _fillImg;

    const ViewModel& MViewModel() const { return _mViewModel; }
    /// Shows `value` (number, face, marks) and keeps it.
    void SetMViewModel(ViewModel value);

    /// The tile's tap: the click sound, then Clicked.
    void OnPointerClick();

    /// The answer to a tap on a locked level: a short shake and the soft `_lockedClip` (while
    /// sound is on). A new tap starts the shake again; the tile always comes to rest where
    /// the grid placed it.
    void Refuse();
    /// Whether the refusal shake is under way.
    bool Shaking() const { return shaking_; }

    /// Played by Refuse; set where the tile template is built.
    eng::AudioClipPtr _lockedClip;
    /// Length, side-to-side swings and reach (canvas units) of the shake.
    static constexpr float kShakeSeconds = 0.32f;
    static constexpr float kShakeSwings = 3.5f;
    static constexpr float kShakeReach = 16;
    static constexpr float kLockedVolume = 0.6f;
    /// Where the number's box ends above the tile's foot (canvas units): over the stars, and
    /// higher still over the global number.
    static constexpr float kNumberBottom = 40;
    static constexpr float kRaisedBottom = 90;

protected:
    /// A tile hidden mid-shake (the grid closed) snaps back to rest.
    void OnDisable() override;

private:
    eng::Routine Shake();
    void StopShake();

    ViewModel _mViewModel;
    bool shaking_ = false;
};
