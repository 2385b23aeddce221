/*
 * Lays out holders and balls as game objects, then turns clicks into lifts and drops. A tap
 * changes the balls and groups lists at once and only queues a glide; Update then carries the ball
 * to its target, so the rules never wait for the movement. Between taps, selected_ holds the index
 * of the holder whose top ball is lifted, or -1.
 */
#include "app/DemoBoard.h"

#include <algorithm>
#include <future>

#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/art/Ball.h"
#include "game/art/Glyphs.h"
#include "game/art/Palette.h"

namespace demo {
namespace {
constexpr int kBallPx = 112;
constexpr float kPpu = 100;  // the camera shows 19.2 units on the 1920-pixel reference screen
constexpr float kSpacingX = 2.0f;
}  // namespace

void DemoBoard::Build(const std::vector<std::vector<int>>& columns, int look) {
    art::TubeSize ts = art::TubeSizeForBall(kBallPx);
    // Set before the holders are made, because SlotPosition reads layout_ and tubePx_ in the loop
    // below.
    layout_ = art::TubeLayoutFor(ts.width, ts.height);
    tubePx_ = {float(ts.width), float(ts.height)};
    auto tube = eng::Sprite::Create(art::Tube(look, ts.width, ts.height), {.pixelsPerUnit = kPpu});
    auto gloss =
        eng::Sprite::Create(art::TubeGloss(look, ts.width, ts.height), {.pixelsPerUnit = kPpu});
    std::vector<std::future<eng::Image>> drawing;
    // Each colour is painted on its own thread; collecting the futures in the same order makes the
    // index in ballSprites the group id.
    for (int g = 0; g < art::BallColorCount(); ++g)
        drawing.push_back(std::async(std::launch::async, [g] { return art::Ball(g, kBallPx); }));
    std::vector<eng::SpritePtr> ballSprites;
    for (auto& f : drawing)
        ballSprites.push_back(eng::Sprite::Create(f.get(), {.pixelsPerUnit = kPpu}));

    // The upper row takes the odd holder and each row is centred on x = 0. Seven holders give
    // perRow 4: x = -3, -1, 1, 3 above and -2, 0, 2 below. With no columns perRow is 0, but the
    // loop that divides by it does not run.
    const int n = int(columns.size()), perRow = (n + 1) / 2;
    const float rowY[2] = {2.45f, -3.85f};
    for (int i = 0; i < n; ++i) {
        int row = i / perRow, col = i % perRow;
        int inRow = row == 0 ? perRow : n - perRow;
        Holder h;
        h.center = {(float(col) - float(inRow - 1) * 0.5f) * kSpacingX, rowY[row]};
        h.size = tubePx_ / kPpu;
        h.object = eng::GameObject::Create("Holder " + std::to_string(i + 1), gameObject());
        h.object->transform().SetPosition({h.center.x, h.center.y, 0});
        auto* body = h.object->AddComponent<eng::SpriteRenderer>();
        body->SetSprite(tube);
        auto* front =
            eng::GameObject::Create("Gloss", h.object)->AddComponent<eng::SpriteRenderer>();
        front->SetSprite(gloss);
        // Above the balls' order 10, so the shine covers them.
        front->SetSortingOrder(20);
        for (int g : columns[std::size_t(i)]) {
            auto* ball = eng::GameObject::Create("Ball", gameObject());
            auto* r = ball->AddComponent<eng::SpriteRenderer>();
            r->SetSprite(ballSprites[std::size_t(g) % ballSprites.size()]);
            r->SetSortingOrder(10);
            // The size before the push is the new ball's slot, counted from the bottom.
            ball->transform().SetPosition(SlotPosition(h, int(h.balls.size())));
            h.balls.push_back(ball);
            h.groups.push_back(g);
        }
        holders_.push_back(std::move(h));
    }
    auto* fx = eng::GameObject::Create("Sparkle", gameObject());
    sparkle_ = fx->AddComponent<eng::ParticleBurst>();
    sparkle_->settings.sprite =
        eng::Sprite::Create(art::Glyph(art::GlyphKind::Sparkle, 64), {.pixelsPerUnit = kPpu});
    sparkle_->settings.count = 18;
    sparkle_->settings.sizeMin = 0.3f;
    sparkle_->settings.sizeMax = 0.55f;
    sparkle_->settings.speedMin = 1.5f;
    sparkle_->settings.speedMax = 3.5f;
    sparkle_->settings.gravity = -2;
    sparkle_->settings.colors = {eng::Color::FromBytes(255, 232, 120), eng::Color::White(),
                                 eng::Color::FromBytes(255, 190, 90)};
}

eng::Vec3 DemoBoard::SlotPosition(const Holder& h, int slot) const {
    // Holder pictures are drawn about their centre; slots are measured from the picture's top.
    float yPx = art::TubeSlotY(layout_, slot);
    // Picture y runs down from the top edge and world y runs up from the centre, hence half the
    // height minus the slot's distance.
    return {h.center.x, h.center.y + (tubePx_.y * 0.5f - yPx) / kPpu, 0};
}

eng::Vec3 DemoBoard::LiftPosition(const Holder& h) const {
    return {h.center.x, h.center.y + (tubePx_.y * 0.5f - layout_.mouthY) / kPpu + 0.62f, 0};
}

// The hit area reaches 0.6 of the holder's size to each side of its centre, 1.2 times the holder
// in all. A miss gives -1.
int DemoBoard::HolderAt(eng::Vec2 w) const {
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        const Holder& h = holders_[i];
        if (std::abs(w.x - h.center.x) <= h.size.x * 0.6f &&
            std::abs(w.y - h.center.y) <= h.size.y * 0.6f)
            return int(i);
    }
    return -1;
}

void DemoBoard::MoveTo(eng::GameObject* ball, eng::Vec3 to) {
    // Dropping the ball's earlier glide keeps one target per ball; two would pull it both ways.
    std::erase_if(glides_, [ball](const Glide& g) { return g.ball == ball; });
    glides_.push_back({ball, to});
}

bool DemoBoard::Sorted(const Holder& h) const {
    return h.groups.size() == 4 &&
           std::all_of(h.groups.begin(), h.groups.end(), [&](int g) { return g == h.groups[0]; });
}

void DemoBoard::Tap(int i) {
    Holder& h = holders_[std::size_t(i)];
    if (selected_ < 0) {
        if (h.balls.empty()) return;
        selected_ = i;
        MoveTo(h.balls.back(), LiftPosition(h));
        eng::Audio::PlayClipAtPoint(sounds_.pop, h.balls.back()->transform().Position(), 0.8f);
        return;
    }
    // Never empty: only a holder with a ball gets selected, and a lifted ball stays in its lists
    // until it is dropped.
    Holder& from = holders_[std::size_t(selected_)];
    int group = from.groups.back();
    bool fits =
        i != selected_ && h.balls.size() < 4 && (h.groups.empty() || h.groups.back() == group);
    if (i == selected_ || !fits) {
        bool other = i != selected_;
        MoveTo(from.balls.back(), SlotPosition(from, int(from.balls.size()) - 1));
        selected_ = -1;
        // selected_ is already -1, so this call takes the pick-up branch and goes no deeper.
        if (other && !h.balls.empty()) Tap(i);  // the selection moves to the tapped holder
        return;
    }
    eng::GameObject* ball = from.balls.back();
    from.balls.pop_back();
    from.groups.pop_back();
    h.balls.push_back(ball);
    h.groups.push_back(group);
    MoveTo(ball, SlotPosition(h, int(h.balls.size()) - 1));
    selected_ = -1;
    eng::Audio::PlayClipAtPoint(sounds_.put, ball->transform().Position(), 0.8f);
    if (Sorted(h)) {
        sparkle_->transform().SetPosition(LiftPosition(h));
        sparkle_->Play();
        eng::Audio::PlayClipAtPoint(sounds_.complete, ball->transform().Position(), 0.9f);
    }
    // Empty holders count as done. Taking a solved board apart and sorting it again calls onSolved
    // again.
    bool solved = std::all_of(holders_.begin(), holders_.end(),
                              [&](const Holder& x) { return x.groups.empty() || Sorted(x); });
    if (solved && onSolved) onSolved();
}

void DemoBoard::Update() {
    if (eng::Input::GetMouseButtonDown(0) &&
        !eng::ui::EventSystem::Current().PointerTakenThisFrame())
        if (auto* cam = eng::Camera::Main()) {
            eng::Vec2 m = eng::Input::MousePosition();
            int i = HolderAt(cam->ScreenToWorldPoint({m.x, m.y, 0}).XY());
            if (i >= 0) Tap(i);
        }
    // 24 units a second, or 0.4 a frame at 60 frames a second: a ball 1 unit away moves 0.4, 0.4,
    // then snaps over the last 0.2. The snap also spares Normalized a zero vector.
    float step = 24.f * eng::Time::DeltaTime();
    std::erase_if(glides_, [step](Glide& g) {
        eng::Vec3 p = g.ball->transform().Position();
        eng::Vec3 d = g.to - p;
        if (d.Length() <= step) {
            g.ball->transform().SetPosition(g.to);
            return true;
        }
        g.ball->transform().SetPosition(p + d.Normalized() * step);
        return false;
    });
}

}  // namespace demo
