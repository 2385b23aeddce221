#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/Physics2D.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "support/EngineFixture.h"

/// A board in a bare scene: a camera, a holder template of capacity 4 and radius 0.4 with a
/// collider over its tube and three tube looks, a ball template of 14 looks, named sounds,
/// and the game screen's controller with a holder effect. Taps go through the real path:
/// a pointer down at the holder's screen point, then frames.
class BoardTest : public EngineTest {
protected:
    static constexpr float kRadius = 0.4f;

    void SetUp() override {
        EngineTest::SetUp();
        eng::Audio::SetBackend(nullptr);  // a fresh recording of what is played
        auto* cam = eng::GameObject::Create("Main Camera");
        camera_ = cam->AddComponent<eng::Camera>();
        pop_ = eng::AudioClip::Create("pop", {});
        put_ = eng::AudioClip::Create("put", {});
        win_ = eng::AudioClip::Create("win", {});
        for (int i = 0; i < 14; ++i)
            looks_.push_back(eng::Sprite::Create(eng::Image(2, 2, {255, 255, 255, 255})));
    }
    void TearDown() override {
        eng::Audio::SetBackend(nullptr);
        EngineTest::TearDown();
    }

    eng::Template HolderTemplate() {
        return [pop = pop_, put = put_](eng::GameObject* parent) {
            auto* go = eng::GameObject::Create("Holder", parent);
            auto* h = go->AddComponent<Holder>();
            h->SetMaxBalls(4);
            h->SetBallRadius(kRadius);
            h->SetPopClip(pop);
            h->SetPutClip(put);
            for (int i = 0; i < 3; ++i)
                h->holders.emplace_back(eng::GameObject::Create("Look" + std::to_string(i), go));
            auto* box = go->AddComponent<eng::BoxCollider2D>();
            box->SetSize({1, 8 * kRadius});
            box->SetOffset({0, 4 * kRadius});
            return go;
        };
    }
    eng::Template BallTemplate() {
        return [looks = looks_](eng::GameObject* parent) {
            auto* go = eng::GameObject::Create("Ball", parent);
            auto* r = go->AddComponent<eng::SpriteRenderer>();
            auto* b = go->AddComponent<Ball>();
            b->SetRenderer(r);
            b->SetGroupSprites(looks);
            return go;
        };
    }

    /// Builds a board of these columns (bottom ball first) as level `levelNo`, d = 2.
    /// `configure` sets further settings before the board starts.
    LevelManager* MakeBoard(std::vector<std::vector<int>> columns, int levelNo = 7,
                            const std::function<void(LevelManager*)>& configure = {}) {
        ::LoadGameData data;
        data.GameMode = GameMode::Normal;
        data.No = levelNo;
        for (auto& c : columns) data.Level.map.push_back(LevelColumn{std::move(c)});
        if (!columns.empty()) data.Level.no = 3;
        Korvane::GameManager::SetLoadGameData(data);

        auto* screen = eng::GameObject::Create("GameScreen");
        ui_ = screen->AddComponent<Game::UIManager>();
        ui_->holderEffect = [](eng::GameObject* parent) {
            auto* fx = eng::GameObject::Create("HolderEffect", parent);
            fx->SetActive(false);
            return fx;
        };
        ui_->SetWinEffect([](eng::GameObject* parent) {
            auto* fx = eng::GameObject::Create("WinEffect", parent);
            fx->SetActive(false);
            return fx;
        });

        auto* go = eng::GameObject::Create("Board");
        go->SetActive(false);
        auto* board = go->AddComponent<LevelManager>();
        board->SetMinXDistanceBetweenHolders(2);
        board->SetCamera(camera_);
        board->SetHolderPrefab(HolderTemplate());
        board->SetBallPrefab(BallTemplate());
        board->SetWinClip(win_);
        board->SetLevel(data.GameMode, data.Level, data.No);
        if (configure) configure(board);
        go->SetActive(true);
        return board;
    }

    /// A full tap on the middle of a holder's tube, through the screen.
    void Tap(Holder* h) {
        const auto s = camera_->WorldToScreenPoint(h->transform().TransformPoint({0, 4 * kRadius}));
        TapScreen({s.x, s.y});
    }
    void Tap(LevelManager* board, int holder) {
        Tap(board->Holders().at(std::size_t(holder)).Get());
    }

    static std::vector<std::vector<int>> Columns(const LevelManager* board) {
        std::vector<std::vector<int>> out;
        for (auto& h : board->Holders()) {
            out.emplace_back();
            for (auto& b : h->Balls()) out.back().push_back(b->GroupId());
        }
        return out;
    }
    /// Index of the pending holder, -1 for none; fails the test when two are pending.
    static int Pending(const LevelManager* board) {
        int found = -1;
        for (std::size_t i = 0; i < board->Holders().size(); ++i)
            if (board->Holders()[i]->IsPending()) {
                EXPECT_EQ(found, -1) << "two holders pending";
                found = int(i);
            }
        return found;
    }
    static int Played(const std::string& clip) {
        int n = 0;
        for (auto& p : eng::Audio::Recording()->History())
            if (p.clip == clip) ++n;
        return n;
    }
    int Roots(const std::string& name) {
        int n = 0;
        for (auto& r : World().Roots())
            if (r->Name() == name && !r->IsDestroying()) ++n;
        return n;
    }

    eng::Camera* camera_ = nullptr;
    Game::UIManager* ui_ = nullptr;
    eng::AudioClipPtr pop_, put_, win_;
    std::vector<eng::SpritePtr> looks_;
};
