#include "game/scenes/MainScene.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Physics2D.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"
#include "game/board/BoardAdvisor.h"
#include "game/board/HolderLayout.h"
#include "game/board/LevelManager.h"
#include "game/board/WayShow.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/Level.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/BurstOnEnable.h"
#include "game/scenes/GameScreenPanels.h"
#include "game/scenes/NetworkObjects.h"

namespace MainScene {
namespace {

// Drawing order on the board: backdrop, glass, balls, the glass's reflections, effects.
constexpr int kBackgroundOrder = -100;
constexpr int kGlowOrder = -1;
constexpr int kTubeOrder = 0;
constexpr int kBallOrder = 10;
constexpr int kGlossOrder = 20;
constexpr int kCapOrder = 30;
constexpr int kSparkleOrder = 100;
constexpr int kConfettiOrder = 110;

// The screen the background placements are fitted to; other aspects are covered by the
// margin.
constexpr int kReferenceWidth = 1080, kReferenceHeight = 1920;
constexpr float kBackgroundMargin = 1.12f;
// The board stands a unit below the camera's centre: the header over the board is deeper
// than the boosters under it, and the holders grow into the room that leaves.
constexpr eng::Vec2 kBoardPosition{0, -1};

eng::Color ToColor(eng::Rgba8 c) {
    return eng::Color::FromBytes(c.r, c.g, c.b, c.a);
}

std::vector<eng::Color> BallColors() {
    std::vector<eng::Color> out;
    for (int g = 0; g < art::BallColorCount(); ++g) out.push_back(ToColor(art::BallColor(g)));
    return out;
}

eng::SpriteRenderer* AddRenderer(eng::GameObject* go, const eng::SpritePtr& sprite, int order) {
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(order);
    return r;
}

/// The background scale for boards of 1 to kBackgroundFits holders: the backdrop grows with
/// the camera so that it always fills the view.
void AddBackgroundFits(LevelManager* board, eng::GameObject* background) {
    auto* fits = eng::GameObject::Create("BackgroundFits");
    fits->SetActive(false);
    float baseWidth = 0;
    HolderLayout::PositionsForHolders(6, BoardArt::kHolderDistance, {}, kReferenceWidth,
                                      kReferenceHeight, baseWidth);
    const float base = HolderLayout::CameraSizeFor(baseWidth, kReferenceWidth, kReferenceHeight);
    for (int n = 1; n <= kBackgroundFits; ++n) {
        float width = 0;
        HolderLayout::PositionsForHolders(n, BoardArt::kHolderDistance, {}, kReferenceWidth,
                                          kReferenceHeight, width);
        const float s = kBackgroundMargin *
                        HolderLayout::CameraSizeFor(width, kReferenceWidth, kReferenceHeight) /
                        base;
        auto* fit = eng::GameObject::Create("Fit" + std::to_string(n), fits);
        fit->transform().SetLocalScale({s, s, 1});
        board->positonList.emplace_back(fit);
    }
    board->background = background;
}

/// The holders are as large as the room between the game screen's header and boosters
/// allows, the tubes never touching.
void FitHolders(LevelManager* board) {
    const BoardArt::TubeFrame frame = BoardArt::HolderTubeFrame();
    HolderLayout::HolderFit fit;
    fit.width = frame.size.x;
    fit.below = frame.size.y / 2 - frame.centerY;
    // A lifted ball: its centre one slot above the highest, its top half a ball higher, and
    // a drop passes a little above that.
    fit.above = (2 * float(kHolderCapacity) + 1) * BoardArt::kBallRadius + BoardArt::kBallRadius;
    fit.aboveFixed = Holder::kHoverRaise + Holder::kDropRaise;
    board->holderFit = fit;
    board->roomFor = GameScreenPanels::BoardRoom;
}

}  // namespace

eng::GameObject* MakeHolder(eng::GameObject* parent) {
    auto* go = eng::GameObject::Create("Holder", parent);
    auto* holder = go->AddComponent<Holder>();
    holder->SetMaxBalls(kHolderCapacity);
    holder->SetBallRadius(BoardArt::kBallRadius);
    holder->SetPopClip(BoardArt::PopClip());
    holder->SetPutClip(BoardArt::PutClip());

    const BoardArt::TubeFrame frame = BoardArt::HolderTubeFrame();
    const auto& looks = BoardArt::TubeLooks();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        auto* look = eng::GameObject::Create(std::string("Tube_") + art::TubeLookName(int(i)), go);
        look->transform().SetLocalPosition({0, frame.centerY, 0});
        AddRenderer(look, looks[i].back, kTubeOrder);
        AddRenderer(eng::GameObject::Create("Gloss", look), looks[i].gloss, kGlossOrder);
        look->SetActive(false);
        holder->holders.emplace_back(look);
    }
    // The finish of a sorted tube: the halo behind the glass, the cap over the balls.
    auto* finish = eng::GameObject::Create("Finish", go);
    finish->transform().SetLocalPosition({0, frame.centerY, 0});
    AddRenderer(eng::GameObject::Create("Glow", finish), BoardArt::TubeGlowSprite(), kGlowOrder);
    AddRenderer(eng::GameObject::Create("Cap", finish), BoardArt::TubeCapSprite(), kCapOrder);
    finish->SetActive(false);
    holder->finish = finish;
    // From under the tube's foot to over a lifted ball; the board widens it to the holder's
    // column once it knows the distance between holders.
    auto* tapArea = go->AddComponent<eng::BoxCollider2D>();
    const float bottom = frame.centerY - frame.size.y / 2 - kTapMargin;
    const float top =
        (2 * float(kHolderCapacity) + 2) * BoardArt::kBallRadius + Holder::kHoverRaise;
    tapArea->SetSize({frame.size.x + kTapMargin, top - bottom});
    tapArea->SetOffset({0, (top + bottom) / 2});
    return go;
}

eng::GameObject* MakeBall(eng::GameObject* parent) {
    auto* go = eng::GameObject::Create("Ball", parent);
    const auto& sprites = BoardArt::BallSprites();
    auto* renderer = AddRenderer(go, sprites.front(), kBallOrder);
    auto* ball = go->AddComponent<Ball>();
    ball->SetRenderer(renderer);
    ball->SetGroupSprites(sprites);
    ball->SetGroupColors(BallColors());
    ball->SetUseSprites(true);
    return go;
}

eng::GameObject* MakeHolderEffect(eng::GameObject* parent) {
    auto* go = eng::GameObject::Create("HolderEffect", parent);
    go->SetActive(false);
    auto* burst = go->AddComponent<eng::ParticleBurst>();
    eng::ParticleSettings& s = burst->settings;
    s.count = 18;
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 1.2f;
    s.speedMax = 3.2f;
    s.gravity = -1.5f;
    s.drag = 0.3f;
    s.sizeMin = 0.18f;
    s.sizeMax = 0.4f;
    s.endSize = 0.2f;
    s.spinMax = 180;
    s.colors = {eng::Color::White(), eng::Color::FromBytes(255, 226, 120),
                eng::Color::FromBytes(255, 200, 61)};
    s.sprite = BoardArt::SparkleSprite();
    s.sortingOrder = kSparkleOrder;
    auto* start = go->AddComponent<BurstOnEnable>();
    start->clip = BoardArt::CompleteClip();
    start->volume = 0.5f;
    return go;
}

eng::GameObject* MakeWinEffect(eng::GameObject* parent) {
    auto* go = eng::GameObject::Create("WinEffect", parent);
    go->SetActive(false);
    auto* burst = go->AddComponent<eng::ParticleBurst>();
    eng::ParticleSettings& s = burst->settings;
    s.count = 140;
    s.lifetimeMin = 1.8f;
    s.lifetimeMax = 3;
    s.speedMin = 6;
    s.speedMax = 14;
    s.directionDegrees = 90;
    s.spreadDegrees = 110;
    s.gravity = -9;
    s.drag = 0.35f;
    s.sizeMin = 0.25f;
    s.sizeMax = 0.45f;
    s.endSize = 0.8f;
    s.aspect = 0.5f;
    s.spinMax = 540;
    s.fadeOut = true;
    s.colors = BallColors();
    s.sprite = BoardArt::ConfettiSprite();
    s.sortingOrder = kConfettiOrder;
    go->AddComponent<BurstOnEnable>();
    return go;
}

void Build() {
    auto* cameraObject = eng::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->SetBackgroundColor(eng::Color::FromBytes(30, 26, 56));

    auto* background = eng::GameObject::Create("Background");
    AddRenderer(background, BoardArt::BackgroundSprite(ResourceManager::BG()), kBackgroundOrder);

    auto* screen = eng::GameObject::Create("GameScreen");
    auto* ui = screen->AddComponent<Game::UIManager>();
    ui->holderEffect = MakeHolderEffect;
    ui->SetWinEffect(MakeWinEffect);

    // Start-up runs when the board first becomes active, so its settings go in first.
    auto* boardObject = eng::GameObject::Create("Board");
    boardObject->transform().SetPosition({kBoardPosition.x, kBoardPosition.y, 0});
    boardObject->SetActive(false);
    auto* board = boardObject->AddComponent<LevelManager>();
    boardObject->AddComponent<BoardAdvisor>();
    boardObject->AddComponent<WayShow>();
    board->SetMinXDistanceBetweenHolders(BoardArt::kHolderDistance);
    board->SetCamera(camera);
    board->SetHolderPrefab(MakeHolder);
    board->SetBallPrefab(MakeBall);
    board->SetWinClip(BoardArt::WinClip());
    const ::LoadGameData start = Korvane::GameManager::LoadGameData();
    board->SetLevel(start.GameMode, start.Level, start.No);
    board->SetDaily(start.Daily);
    board->SetBoardCode(start.BoardCode);
    AddBackgroundFits(board, background);
    FitHolders(board);
    boardObject->SetActive(true);

    // The panels read the board's level as they set up, so they come after it.
    GameScreenPanels::Build(ui);

    NetworkObjects::AddTimeService();
    NetworkObjects::AddGuardIfRequired();
}

}  // namespace MainScene
