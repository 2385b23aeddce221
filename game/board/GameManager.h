#pragma once
#include "game/board/GameManagerCounters.h"
#include "game/board/LoadGameData.h"

namespace Korvane {

/// Scene switching and level starts. For now this holds the process-wide hand-over of the
/// chosen level to the game scene; loading scenes and starting levels join it with the game
/// flow.
class GameManager : public GameManagerCounters {
public:
    /// A copy of the level the next game scene plays. Not stored on the device.
    static ::LoadGameData LoadGameData() { return slot_; }
    static void SetLoadGameData(::LoadGameData data) { slot_ = std::move(data); }

private:
    static inline ::LoadGameData slot_;
};

}  // namespace Korvane
