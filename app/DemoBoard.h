#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Tube.h"

namespace demo {

/// A playable toy board for the demo: tap a holder to lift its top ball, tap another to drop
/// it there (empty holder or same colour). Balls glide; a holder sorted to one colour
/// sparkles. The real rules live in game/board; this only shows the engine at work.
class DemoBoard : public eng::Component {
public:
    struct Sounds {
        eng::AudioClipPtr pop, put, complete;
    };
    /// `columns` lists each holder's balls, bottom first, as group ids.
    void Build(const std::vector<std::vector<int>>& columns, int look);
    void SetSounds(Sounds sounds) { sounds_ = std::move(sounds); }
    /// Called with no arguments when every holder is sorted.
    std::function<void()> onSolved;

protected:
    void Update() override;

private:
    struct Holder {
        eng::GameObject* object = nullptr;
        eng::Vec2 center, size;
        std::vector<eng::GameObject*> balls;
        std::vector<int> groups;
    };
    struct Glide {
        eng::GameObject* ball;
        eng::Vec3 to;
    };
    eng::Vec3 SlotPosition(const Holder& h, int slot) const;
    eng::Vec3 LiftPosition(const Holder& h) const;
    int HolderAt(eng::Vec2 world) const;
    void Tap(int holder);
    void MoveTo(eng::GameObject* ball, eng::Vec3 to);
    bool Sorted(const Holder& h) const;

    std::vector<Holder> holders_;
    std::vector<Glide> glides_;
    art::TubeLayout layout_{};
    eng::Vec2 tubePx_{};
    int selected_ = -1;
    Sounds sounds_;
    eng::ParticleBurst* sparkle_ = nullptr;
};

}  // namespace demo
