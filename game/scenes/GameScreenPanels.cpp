#include "game/scenes/GameScreenPanels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Icons.h"
#include "game/art/Palette.h"
#include "game/board/LevelManager.h"
#include "game/flow/UIManager.h"
#include "game/panels/CodeCompletePanel.h"
#include "game/panels/DailyCompletePanel.h"
#include "game/panels/GamePlayPanel.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/panels/WayShowPanel.h"
#include "game/panels/WinShow.h"
#include "game/scenes/CodePanels.h"
#include "game/scenes/DailyPanels.h"
#include "game/scenes/PopUpWiring.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WayShowBar.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/ShapeLayout.h"

namespace GameScreenPanels {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;
using namespace UiKit;

constexpr Vec2 kBoosterSize{236, 222};
constexpr float kBoosterStep = 250;
constexpr float kBoosterRowY = 150;
constexpr float kHeaderY = -310;
constexpr float kHeaderHeight = 136;  // the level badge and the pause button
constexpr float kHintY = kBoosterRowY + 210;
constexpr Vec2 kHintSize{940, 120};
constexpr Vec2 kCompleteFrame{900, 1380};
/// In a wide screen: the boosters' column on the right (its width with its margins), and
/// the how-to-play line and the dead-end notice at the foot of the board's room.
constexpr float kSideColumn = kBoosterSize.x + 100;
constexpr float kWideHintY = 110;
/// Above the balls and their glass on the board.
constexpr int kPointerOrder = 60;

const eng::Color kWhite = eng::Color::White();

/// A booster: a square button with its offer icon and its name under it.
eng::ui::Button* Booster(eng::GameObject* row, const std::string& name, art::IconKind icon,
                         const std::string& caption, float x) {
    auto* face = Picture(
        name, row, ButtonSprite(art::ButtonColor::Blue, int(kBoosterSize.x), int(kBoosterSize.y)),
        {0.5f, 0.5f}, {x, 0}, kBoosterSize);
    auto* button = face->gameObject()->AddComponent<eng::ui::Button>();
    // Raycasts are off on the icon, so a tap on it reaches the button's face below.
    Picture("Icon", face->gameObject(), IconSprite(int(icon), 140), {0.5f, 0.5f}, {0, 26},
            {140, 140})
        ->SetRaycastTarget(false);
    LabelAt("Label", face->gameObject(), caption, 44, kWhite, {0.5f, 0}, {0, 52}, {220, 60}, 4);
    return button;
}

/// A round badge on a booster's corner with a label the panel may rewrite.
eng::ui::Text* Badge(eng::ui::Button* booster, art::ButtonColor color, const std::string& text) {
    auto* badge = Picture("Badge", booster->gameObject(), RoundSprite(color, 96), {1, 1},
                          {-24, -20}, {96, 96});
    badge->SetRaycastTarget(false);
    auto* label = Label(badge->gameObject(), text, 46, kWhite, 3);
    label->gameObject()->GetComponent<RectTransform>()->Stretch(0, 0, 0, 10);
    return label;
}

eng::GameObject* CanvasFor(const std::string& name, int order) {
    auto* go = eng::GameObject::Create(name);
    auto* canvas = go->AddComponent<eng::ui::Canvas>();
    canvas->SetSortingOrder(order);
    canvas->SetFitReference(true);
    return go;
}

/// The pointer's picture: the play glyph turned to point down, in gold.
eng::Image DownArrow(int size) {
    // A quarter turn clockwise: source column x becomes row x, so the tip in the rightmost column
    // ends in the bottom row. With a 96 pixel glyph, column 95 lands on row 95.
    const eng::Image right = art::Glyph(art::GlyphKind::Play, size);
    eng::Image down(right.height, right.width);
    for (int y = 0; y < down.height; ++y)
        for (int x = 0; x < down.width; ++x) down.At(x, y) = right.At(y, down.width - 1 - x);
    return down;
}

}  // namespace

float HeaderDepth() {
    // 310 down to the badge's centre plus half its height of 136: 378 units from the top edge to
    // the lower edge of the header.
    return -kHeaderY + kHeaderHeight / 2;
}
// Reaches from the bottom edge to the top of the hint: 200 + 210 + 60 = 470 units.
float BoosterHeight() {
    // The how-to-play line over the boosters counts too: the first level shows it.
    return kHintY + kHintSize.y / 2;
}

HolderLayout::Room BoardRoom(int width, int height) {
    const float k = eng::ui::Canvas::FitScale(width, height);
    const float h = float(std::max(1, height));
    if (!HolderLayout::IsWide(width, height))
        return {0, float(width), HeaderDepth() * k / h, BoosterHeight() * k / h};
    const float side = kSideColumn * k;
    return {0, float(width) - side, HeaderDepth() * k / h, (kWideHintY + kHintSize.y / 2) * k / h};
}

namespace {

/// The boosters in a row along the bottom edge, or in a column on the right of a wide
/// screen; the how-to-play line and the notice over the row, or at the foot of the board.
/// `along` holds each of the row's children's place along the row, as built; `lines` are
/// what stands over the row (the how-to line, the move counter, the notice).
void PlaceBoosters(eng::GameObject* row, const std::vector<float>& along,
                   const std::vector<eng::GameObject*>& lines, bool wide) {
    auto* rt = row->GetComponent<RectTransform>();
    const float span = 3 * kBoosterStep + kBoosterSize.y;
    const Vec2 middle{0.5f, 0.5f};  // the row's and the column's position is their middle
    if (wide)
        rt->Place({1, 0.5f}, {-kSideColumn / 2, -HeaderDepth() / 2}, {kBoosterSize.x, span},
                  middle);
    else
        rt->Place({0.5f, 0}, {0, kBoosterRowY}, {1000, kBoosterSize.y}, middle);
    // UNDO first: left in the row, on top in the column.
    for (std::size_t i = 0; i < row->ChildCount() && i < along.size(); ++i)
        row->Child(i)->GetComponent<RectTransform>()->SetAnchoredPosition(wide ? Vec2{0, -along[i]}
                                                                               : Vec2{along[i], 0});
    const Vec2 at = wide ? Vec2{-kSideColumn / 2, kWideHintY} : Vec2{0, kHintY};
    for (eng::GameObject* line : lines)
        line->GetComponent<RectTransform>()->SetAnchoredPosition(at);
}

/// The move counter in the how-to line's place: "MOVES n", then three stars and the most
/// moves that earn them, two stars and theirs.
void BuildMoveCounter(eng::GameObject* root, GamePlayPanel* panel) {
    auto* counter = Node("MoveCounter", root, {0.5f, 0}, {0, kHintY}, kHintSize);
    panel->moveCounter = counter;
    panel->movesTxt = LabelAt("Moves", counter, GamePlayPanel::MovesText(0), 50, kWhite,
                              {0.5f, 0.5f}, {-250, 0}, {400, 80}, 4);
    panel->movesTxt->SetWrap(false);
    auto* goals = Node("Goals", counter, {0.5f, 0.5f}, {210, 0}, {480, 80});
    panel->starGoals = goals;
    auto stars = [goals](int count, float x) {
        for (int i = 0; i < count; ++i)
            Picture("Star", goals, GlyphSprite(art::GlyphKind::Star, 52), {0.5f, 0.5f},
                    {x + float(i) * 34, 0}, {44, 44})
                ->SetRaycastTarget(false);
    };
    stars(3, -220);
    panel->threeStarsTxt = LabelAt("ThreeStars", goals, "", 46, ToUi(art::ui::kGold), {0.5f, 0.5f},
                                   {-70, 0}, {110, 70}, 4);
    stars(2, 30);
    panel->twoStarsTxt = LabelAt("TwoStars", goals, "", 46, ToUi(art::ui::kGold), {0.5f, 0.5f},
                                 {160, 0}, {110, 70}, 4);
    goals->SetActive(false);
    // On a level already won or skipped, SHOW plays it from its start; the counter makes room.
    auto* show = PillButton("ShowButton", counter, art::ButtonColor::Orange, "SHOW", {1, 0.5f},
                            {-90, 4}, {176, 96});
    show->onClick.AddPersistentListener([] {
        if (WayShowPanel* way = WayShowPanel::Instance()) way->OnClickShowFromStartInPlay();
    });
    show->gameObject()->SetActive(false);
    panel->replayShow = show->gameObject();
}

}  // namespace

GamePlayPanel* BuildGamePlayPanel(eng::GameObject* canvas) {
    auto* root = Fill("GamePlayPanel", canvas);
    auto* panel = root->AddComponent<GamePlayPanel>();

    // The level badge under the top bar, the menu on its left and skip on its right.
    // Wide enough for a four-digit level after the caption.
    auto* badge =
        Picture("LevelBadge", root, ButtonSprite(art::ButtonColor::Purple, 460, kHeaderHeight),
                {0.5f, 1}, {0, kHeaderY}, {460, kHeaderHeight});
    // Room for the widest caption, "TUBES" (in a box of 200 it broke in two on a small phone).
    panel->_lvlCaption = LabelAt("Caption", badge->gameObject(), "LEVEL", 54, kWhite, {0.5f, 0.5f},
                                 {-112, 10}, {232, 100}, 4);
    panel->_lvlCaption->SetWrap(false);
    // Level numbers keep growing past the catalogue, so the number never wraps onto two lines.
    panel->_lvlTxt = LabelAt("LevelText", badge->gameObject(), "01", 68, ToUi(art::ui::kGold),
                             {0.5f, 0.5f}, {110, 10}, {210, 110}, 5);
    panel->_lvlTxt->SetWrap(false);

    RoundButton("MenuButton", root, art::ButtonColor::Orange,
                GlyphSprite(art::GlyphKind::Pause, 110), {0.5f, 1}, {-420, kHeaderY}, kHeaderHeight)
        ->onClick.AddPersistentListener([panel] { panel->OnClickMenu(); });
    auto* skip = PillButton("SkipButton", root, art::ButtonColor::Green, "SKIP", {0.5f, 1},
                            {400, kHeaderY}, {220, 124});
    skip->onClick.AddPersistentListener([panel] { PopUpWiring::AskBeforeSkip(panel); });
    panel->_skipButton = skip->gameObject();

    auto* hint = LabelAt("TutorialHint", root,
                         "Tap a tube to lift its top ball, then tap the tube it should go to.", 46,
                         kWhite, {0.5f, 0}, {0, kHintY}, kHintSize, 4);
    panel->_lvlTutorial = hint->gameObject();
    hint->gameObject()->SetActive(false);

    // The calm notice of a board that cannot be sorted sits where the first level's how-to
    // line does (that line gives way to it).
    auto* notice = Picture("DeadEndNotice", root,
                           ButtonSprite(art::ButtonColor::Purple, int(kHintSize.x), 124), {0.5f, 0},
                           {0, kHintY}, {kHintSize.x, 124});
    notice->SetColor({1, 1, 1, 0.9f});
    notice->SetRaycastTarget(false);
    panel->deadEndText = LabelAt("Text", notice->gameObject(), GamePlayPanel::kDeadEndText, 42,
                                 kWhite, {0.5f, 0.5f}, {0, 6}, {kHintSize.x - 60, 110}, 3);
    panel->noticeTextWidth = kHintSize.x - 60;
    panel->noticeTextWidthBesideShow = kHintSize.x - 250;
    panel->deadEndNotice = notice->gameObject();
    notice->gameObject()->SetActive(false);

    BuildMoveCounter(root, panel);

    auto* row = Node("Boosters", root, {0.5f, 0}, {0, kBoosterRowY}, {1000, kBoosterSize.y});
    auto x = [](int k) { return (float(k) - 1.5f) * kBoosterStep; };
    // A soft glow behind a booster, which the notice makes breathe.
    auto glow = [&](float at) {
        auto* g = Picture("Glow", row, RoundSprite(art::ButtonColor::Orange, 200), {0.5f, 0.5f},
                          {at, 0}, kBoosterSize + Vec2{70, 70});
        g->SetRaycastTarget(false);
        g->SetAlpha(0);
        panel->deadEndGlows.emplace_back(g);
    };
    glow(x(0));
    glow(x(2));
    auto* undo = Booster(row, "UndoButton", art::IconKind::Undo, "UNDO", x(0));
    undo->onClick.AddPersistentListener([panel] { panel->OnClickUndo(); });
    panel->_undoBtn = undo;
    panel->_undoTxt = Badge(undo, art::ButtonColor::Red, "02");
    // REDO rides on UNDO's other corner while there is a move to make again, so it follows
    // UNDO in the row and in the column: UNDO's own arrow turned the other way.
    auto* redoFace =
        Picture("RedoButton", undo->gameObject(), RoundSprite(art::ButtonColor::Blue, 150), {0, 1},
                {34, -24}, {150, 150});
    static const eng::SpritePtr redoIcon =
        ScalableSprite("icon/redo/110", 110, 110,
                       [](int w, int) { return Mirror(art::Icon(art::IconKind::Undo, w)); });
    Picture("Icon", redoFace->gameObject(), redoIcon, {0.5f, 0.5f}, {0, 4}, {110, 110})
        ->SetRaycastTarget(false);
    auto* redo = redoFace->gameObject()->AddComponent<eng::ui::Button>();
    redo->onClick.AddPersistentListener([panel] { panel->OnClickRedo(); });
    panel->_redoBtn = redo;
    redo->gameObject()->SetActive(false);
    auto* reset = Booster(row, "ResetButton", art::IconKind::Reset, "RESET", x(1));
    reset->onClick.AddPersistentListener([panel] { panel->OnClickRestart(); });
    Badge(reset, art::ButtonColor::Green, "+");
    auto* tube = Booster(row, "AddTubeButton", art::IconKind::ExtraTube, "TUBE", x(2));
    tube->onClick.AddPersistentListener([panel] { panel->OnClickAddHolder(); });
    Badge(tube, art::ButtonColor::Green, "+");
    // The help's glow behind HINT, made apart from the notice's.
    auto* helpGlow = Picture("HelpGlow", row, RoundSprite(art::ButtonColor::Green, 200),
                             {0.5f, 0.5f}, {x(3), 0}, kBoosterSize + Vec2{70, 70});
    helpGlow->SetRaycastTarget(false);
    helpGlow->SetAlpha(0);
    panel->hintGlow = helpGlow;
    auto* hintButton = Booster(row, "HintButton", art::IconKind::Hint, "HINT", x(3));
    hintButton->onClick.AddPersistentListener([panel] { panel->OnClickHint(); });
    Badge(hintButton, art::ButtonColor::Green, "+");

    // SHOW's controls take the boosters' place while a way plays.
    const WayShowBar::Built way = WayShowBar::Build(root, notice->gameObject(), {kHintSize.x, 124},
                                                    {260, 150}, {row, panel->_skipButton.Get()});
    panel->deadEndShow = notice->gameObject()->Find("ShowButton");

    auto* shape = root->AddComponent<ShapeLayout>();
    std::vector<float> along;
    for (std::size_t i = 0; i < row->ChildCount(); ++i)
        along.push_back(row->Child(i)->GetComponent<RectTransform>()->AnchoredPosition().x);
    const std::vector<eng::GameObject*> lines = {hint->gameObject()->Parent(), notice->gameObject(),
                                                 panel->moveCounter.Get(), way.line};
    shape->apply = [row, along, lines, way](int w, int h) {
        const bool wide = HolderLayout::IsWide(w, h);
        PlaceBoosters(row, along, lines, wide);
        PlaceBoosters(way.row, way.along, {}, wide);
    };

    eng::GameObject* pointer = BuildHelpPointer();
    panel->helpPointer = pointer;
    panel->helpAnimator = pointer->Find("Arrow")->GetComponent<eng::Animator>();
    eng::GameObject* hintArrow =
        BuildHelpPointer("HintArrow", ToUi(art::ui::kGreen.Lighter(0.35f)));
    // Larger than the help pointer: it answers a question the player paid for.
    hintArrow->transform().SetLocalScale({1.5f, 1.5f, 1});
    panel->hintArrow = hintArrow;
    panel->hintAnimator = hintArrow->Find("Arrow")->GetComponent<eng::Animator>();
    return panel;
}

// Stars come out left to right at x = -190, 0 and 190, so a panel can light the first few by
// index. The middle one is 40 larger and sits 30 higher.
std::vector<eng::Handle<eng::ui::Image>> WinStars(eng::GameObject* frame) {
    std::vector<eng::Handle<eng::ui::Image>> stars;
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 190.f : 150.f;
        stars.emplace_back(Picture("Star" + std::to_string(i), frame,
                                   GlyphSprite(art::GlyphKind::Star, 190), {0.5f, 1},
                                   {float(i - 1) * 190, i == 1 ? -250.f : -280.f}, {size, size}));
    }
    return stars;
}

void MenuAndShare(eng::GameObject* frame, std::function<void()> menu, std::function<void()> share) {
    PillButton("ShareButton", frame, art::ButtonColor::Orange, "SHARE", {0.5f, 0}, {280, 110},
               {260, 150})
        ->onClick.AddPersistentListener(std::move(share));
    WayShowBar::ShowButton(frame, 0, 110, {260, 150});
    PillButton("ContinueButton", frame, art::ButtonColor::Green, "MENU", {0.5f, 0}, {-280, 110},
               {260, 150})
        ->onClick.AddPersistentListener(std::move(menu));
}

std::vector<eng::Handle<eng::Animator>> FlyingCoins(eng::GameObject* frame, Vec2 target) {
    using P = eng::TweenTrack::Property;
    std::vector<eng::Handle<eng::Animator>> coins;
    constexpr int kCoins = 6;
    for (int i = 0; i < kCoins; ++i) {
        auto* coin = Picture("FlyingCoin" + std::to_string(i), frame,
                             GlyphSprite(art::GlyphKind::Coin, 110), {0.5f, 1}, target, {90, 90});
        coin->SetRaycastTarget(false);
        // From over the stars, in turn, each a little apart; sideways first, then down, so
        // that the way bends.
        const Vec2 from{float(i % 3 - 1) * 190 + float(i / 3) * 40 - 20, -250 + float(i % 2) * 30};
        const Vec2 d = from - target;
        const float t = WinShow::kCoinFlight;
        auto* anim = coin->gameObject()->AddComponent<eng::Animator>();
        anim->AddState({"Fly",
                        t,
                        false,
                        {{P::OffsetX, d.x, 0, 0, t, eng::Ease::OutQuad},
                         {P::OffsetY, d.y, 0, 0, t, eng::Ease::InQuad},
                         {P::Scale, 1.15f, 0.8f, 0, t, eng::Ease::Linear}}});
        coin->gameObject()->SetActive(false);
        coins.emplace_back(anim);
    }
    return coins;
}

eng::ui::Text* RewardBand(eng::GameObject* frame, float y) {
    auto* band = Picture("RewardBand", frame, ButtonSprite(art::ButtonColor::Grey, 560, 130),
                         {0.5f, 1}, {0, y}, {560, 130});
    band->SetColor({1, 1, 1, 0.45f});
    Picture("Coin", band->gameObject(), GlyphSprite(art::GlyphKind::Coin, 110), {0.5f, 0.5f},
            {-150, 0}, {110, 110});
    // Four digits on one line (six doubled rewards are 1280); more are shortened.
    auto* reward = LabelAt("Reward", band->gameObject(), "", 86, ToUi(art::ui::kGoldDark),
                           {0.5f, 0.5f}, {60, 6}, {300, 120}, 0);
    reward->SetWrap(false);
    return reward;
}

eng::GameObject* BuildHelpPointer() {
    return BuildHelpPointer("HelpPointer", ToUi(art::ui::kGold));
}

// The root carries position and activation and starts inactive; the Arrow child carries the
// picture and the animation, so the motion does not disturb where the root was placed.
eng::GameObject* BuildHelpPointer(const std::string& name, eng::Color color) {
    auto* pointer = eng::GameObject::Create(name);
    pointer->SetActive(false);
    auto* arrow = eng::GameObject::Create("Arrow", pointer);
    auto* renderer = arrow->AddComponent<eng::SpriteRenderer>();
    // The pivot is the arrow's tip, so the panel places the tip itself.
    // One picture for every pointer; each tints it.
    static const eng::SpritePtr sprite =
        eng::Sprite::Create(std::make_shared<const eng::Image>(DownArrow(96)),
                            {.pixelsPerUnit = 120, .pivot = {0.5f, 0}});
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(kPointerOrder);
    renderer->SetColor(color);

    // Hidden at rest; with "Help" on it breathes and nods towards the holder below it.
    using P = eng::TweenTrack::Property;
    auto* anim = arrow->AddComponent<eng::Animator>();
    // A scale track from 0 to 0 is what hides the arrow while its object stays active.
    anim->AddState({"Idle", 0.1f, false, {{P::Scale, 0, 0, 0, 0.1f, eng::Ease::Linear}}});
    anim->AddState({"Help",
                    0.9f,
                    true,
                    {{P::Scale, 1, 1.18f, 0, 0.9f, eng::Ease::Pulse},
                     {P::OffsetY, 0, -0.35f, 0, 0.9f, eng::Ease::Pulse}}});
    anim->SetDefaultState("Idle");
    // Each transition names the state it leaves, the flag, the value waited for and the target:
    // setting Help starts the loop and clearing it goes back to Idle.
    anim->AddTransition("Idle", "Help", true, "Help");
    anim->AddTransition("Help", "Help", false, "Idle");
    return pointer;
}

LevelCompletePanel* BuildLevelCompletePanel(eng::GameObject* canvas) {
    eng::GameObject* veil = Dimmer(canvas);
    veil->SetActive(false);
    eng::ui::Text* title = nullptr;
    auto* frame = Frame("LevelCompletePanel", canvas, kCompleteFrame, "Level 01", &title);
    frame->SetActive(false);
    auto* panel = frame->AddComponent<LevelCompletePanel>();
    panel->anim = PanelAnimation::AddTo(frame);
    panel->dependObjects.push_back(veil);
    panel->_txtLevel = title;
    // Three lines per grade, so that the cheer fits the stars over it.
    panel->_toasts = {"AMAZING!", "BRILLIANT!", "PERFECT!"};
    panel->_toastsTwoStars = {"GREAT JOB!", "WELL DONE!", "NICE ONE!"};
    panel->_toastsOneStar = {"SOLVED!", "YOU DID IT!", "ALL SORTED!"};

    // Three stars over the cheer, lit up to the win's move stars.
    panel->stars = WinStars(frame);
    auto* toast = LabelAt("Toast", frame, "", 84, ToUi(art::ui::kOrange), {0.5f, 1}, {0, -420},
                          {800, 120}, 6);
    toast->gameObject()->SetActive(false);
    panel->_toastTxt = toast;

    panel->_rewardText = RewardBand(frame, -550);
    panel->_rewardText->SetText("20");
    auto* show = frame->AddComponent<WinShow>();
    panel->winShow = show;
    show->stars = panel->stars;
    show->unlit = LevelCompletePanel::kUnlitStar;
    show->reward = panel->_rewardText;
    show->rewardText = &LevelCompletePanel::RewardText;
    show->coins = FlyingCoins(frame, {-100, -550});

    // The chapter gift: a bar that fills towards the next chapter's end, with the coins at
    // its end.
    LabelAt("GiftCaption", frame, "CHAPTER GIFT", 42, ToUi(art::ui::kGreyDark), {0.5f, 1},
            {-40, -670}, {600, 60});
    auto* track = Picture("GiftBar", frame, ButtonSprite(art::ButtonColor::Grey, 600, 84),
                          {0.5f, 1}, {-40, -745}, {600, 84});
    auto* filler =
        Picture("GiftFiller", track->gameObject(), ButtonSprite(art::ButtonColor::Green, 600, 84),
                {0.5f, 0.5f}, {0, 0}, {600, 84});
    filler->SetType(eng::ui::ImageType::Filled);
    filler->SetFillAmount(0);
    panel->giftFiller = filler;
    show->bar = filler;
    panel->giftLevel = LabelAt("GiftLevel", track->gameObject(), "0/20", 46, kWhite, {0.5f, 0.5f},
                               {0, 6}, {400, 70}, 4);
    auto* gift = Picture("Gift", frame, IconSprite(int(art::IconKind::Coins), 150), {0.5f, 1},
                         {320, -741}, {150, 150});
    // The chapter's own coins, told apart from the level's reward above.
    panel->giftReward = LabelAt("GiftReward", gift->gameObject(), "+100", 44, ToUi(art::ui::kGold),
                                {0.5f, 0}, {0, -10}, {180, 60}, 4);
    panel->giftReward->SetWrap(false);

    auto* doubled = PillButton("DoubleButton", frame, art::ButtonColor::Orange, "x2 REWARD",
                               {0.5f, 0}, {0, 440}, {560, 140});
    Picture("Video", doubled->gameObject(), IconSprite(int(art::IconKind::Video), 100), {0, 0.5f},
            {70, 8}, {100, 100})
        ->SetRaycastTarget(false);
    doubled->gameObject()->Find("Label")->GetComponent<RectTransform>()->Stretch(110, 0, 20, 17);
    doubled->onClick.AddPersistentListener([panel] { panel->OnDoubleReward(); });
    PillButton("ContinueButton", frame, art::ButtonColor::Green, "CONTINUE", {0.5f, 0}, {0, 270},
               {560, 150})
        ->onClick.AddPersistentListener([panel] { panel->OnClickContinue(); });
    PillButton("MenuButton", frame, art::ButtonColor::Blue, "MENU", {0.5f, 0}, {-280, 110},
               {260, 120})
        ->onClick.AddPersistentListener([panel] { panel->OnClickMainMenu(); });
    WayShowBar::ShowButton(frame, 0, 110, {260, 120});
    PillButton("ShareButton", frame, art::ButtonColor::Orange, "SHARE", {0.5f, 0}, {280, 110},
               {260, 120})
        ->onClick.AddPersistentListener([panel] { panel->OnClickShare(); });
    return panel;
}

void Build(Game::UIManager* screen) {
    eng::GameObject* canvas = CanvasFor("GameScreenCanvas", kCanvasOrder);
    BuildGamePlayPanel(canvas);
    // The daily puzzle ends on a panel of its own and asks for no rating.
    if (const LevelManager* board = LevelManager::Instance(); board && board->Daily()) {
        screen->_levelCompletePanel = DailyPanels::BuildCompletePanel(canvas);
        return;
    }
    if (const LevelManager* board = LevelManager::Instance();
        board && !board->BoardCode().empty()) {
        screen->_levelCompletePanel = CodePanels::BuildCompletePanel(canvas);
        return;
    }
    screen->_levelCompletePanel = BuildLevelCompletePanel(canvas);
    canvas->AddComponent<PopUpWiring::RatingPrompt>()->levelComplete = screen->_levelCompletePanel;
}

}  // namespace GameScreenPanels
