// The game screen in windows of every shape: the holders fill the room between the header and
// the boosters without touching anything, a resize in the middle of play lays the board out
// again without losing the selection, the undo stack or a glide, and a tap anywhere in a
// holder's column selects it.
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/frame/SceneDraw.h"
#include "game/panels/GameScreenFixture.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SharedPanels.h"
#include "game/scenes/GameScreenPanels.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/SharedUIManager.h"
#include "support/WindowShapes.h"

namespace {

using eng::RectF;

using test::kShapes;
using test::Name;
using test::Shape;

/// A board of `n` holders, all but the last two full of four different colours.
std::vector<std::vector<int>> Columns(int n) {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < n; ++i) {
        if (i >= n - 2) {
            out.push_back({});
            continue;
        }
        std::vector<int> c;
        for (int k = 0; k < 4; ++k) c.push_back((i * 4 + k) % 14);
        out.push_back(c);
    }
    return out;
}

bool Overlap(RectF a, RectF b) {
    const RectF i = RectF::Intersect(a, b);
    return i.w > 0.5f && i.h > 0.5f;
}

bool Inside(RectF r, float w, float h) {
    return r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= w + 0.5f && r.YMax() <= h + 0.5f;
}

class BoardWindowShapesTest : public GameScreenTest {
protected:
    void TearDown() override {
        eng::Screen::SetSafeArea({});
        eng::Screen::SetSize(1080, 1920);
        GameScreenTest::TearDown();
    }
    static RectF ToScreen(eng::Vec2 centre, eng::Vec2 size) {
        const auto* cam = eng::Camera::Main();
        const auto a = cam->WorldToScreenPoint({centre.x - size.x / 2, centre.y + size.y / 2, 0});
        const auto b = cam->WorldToScreenPoint({centre.x + size.x / 2, centre.y - size.y / 2, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    /// What a holder takes on the screen: its glass, and up to the top of a lifted ball.
    static RectF HolderRect(const Holder& h) {
        RectF glass{};
        for (auto& look : h.holders)
            if (look->ActiveSelf()) {
                eng::Vec2 c, s;
                look->GetComponent<eng::SpriteRenderer>()->WorldBounds(c, s);
                glass = ToScreen(c, s);
            }
        const float ball = 2 * h.BallRadius() * h.transform().LossyScale().y;
        const eng::Vec2 hover = h.PendingPoint() + eng::Vec2{0, Holder::kDropRaise + ball / 2};
        const float top = eng::Camera::Main()->WorldToScreenPoint({hover.x, hover.y, 0}).y;
        return {glass.x, top, glass.w, glass.YMax() - top};
    }
    static RectF RectOf(const std::string& path) {
        const auto slash = path.find('/');
        eng::GameObject* root = eng::App::Current().GetWorld().Find(path.substr(0, slash));
        eng::GameObject* go = root ? root->Find(path.substr(slash + 1)) : nullptr;
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<eng::ui::RectTransform>()->ScreenRect() : RectF{};
    }
    /// The panels the board must keep clear of.
    static std::vector<std::pair<std::string, RectF>> Panels() {
        const char* paths[] = {"GameScreenCanvas/GamePlayPanel/LevelBadge",
                               "GameScreenCanvas/GamePlayPanel/MenuButton",
                               "GameScreenCanvas/GamePlayPanel/SkipButton",
                               "GameScreenCanvas/GamePlayPanel/Boosters",
                               "SharedUI/TopBarCanvas/TopBar"};
        std::vector<std::pair<std::string, RectF>> out;
        for (const char* p : paths) out.emplace_back(p, RectOf(p));
        return out;
    }
    void ExpectBoardFits(const std::string& where) {
        const float w = float(eng::Screen::Width()), h = float(eng::Screen::Height());
        const auto& holders = Board().Holders();
        const auto panels = Panels();
        for (std::size_t i = 0; i < holders.size(); ++i) {
            const RectF r = HolderRect(*holders[i]);
            EXPECT_TRUE(Inside(r, w, h)) << where << " holder " << i << " leaves the game area";
            for (std::size_t j = i + 1; j < holders.size(); ++j)
                EXPECT_FALSE(Overlap(r, HolderRect(*holders[j])))
                    << where << " holders " << i << " and " << j << " touch";
            for (auto& [name, rect] : panels)
                EXPECT_FALSE(Overlap(r, rect)) << where << " holder " << i << " under " << name;
        }
    }
};

TEST_F(BoardWindowShapesTest, HoldersStayInsideTheGameAreaApartAndClearOfThePanels) {
    for (Shape s : kShapes)
        for (int n : {5, 12, 16}) {
            eng::Screen::SetSize(s.w, s.h);
            PlayBoard(Columns(n), 7);
            ExpectBoardFits(Name(s) + ", " + std::to_string(n) + " holders");
        }
}

TEST_F(BoardWindowShapesTest, EveryBoardSizeUsesTheRoomTheLayoutLeaves) {
    eng::Screen::SetSize(540, 960);
    for (int n = 1; n <= 16; ++n) {
        PlayBoard(Columns(std::max(n, 2)), 7);
        const std::string where = std::to_string(n) + " holders";
        ExpectBoardFits(where);
        const auto& holders = Board().Holders();
        const RectF first = HolderRect(*holders.front());
        // A tube takes at least 70 % of the distance between holder origins, unless the room
        // is used up: the top row's lifted ball comes close to the level badge, or the lower
        // row's to the upper row.
        const float d = eng::Camera::Main()->WorldToScreenPoint({2.1f, 0, 0}).x -
                        eng::Camera::Main()->WorldToScreenPoint({0, 0, 0}).x;
        const float headerGap =
            first.y - RectOf("GameScreenCanvas/GamePlayPanel/LevelBadge").YMax();
        const float rowGap =
            n > 4 ? HolderRect(*holders[std::size_t((n + 1) / 2)]).y - first.YMax() : 1e9f;
        const float glass = first.w, near = 0.03f * float(eng::Screen::Height());
        EXPECT_TRUE(glass >= 0.7f * d || headerGap < near || rowGap < near)
            << where << ": the tube is " << glass / d << " of the distance, " << headerGap
            << " px under the header, " << rowGap << " px between the rows";
        EXPECT_GE(Board().HolderScale(), 1.f) << where;
    }
}

TEST_F(BoardWindowShapesTest, BallsOfASixteenHolderBoardAreAtLeast1_7TimesTheTemplatesSize) {
    eng::Screen::SetSize(540, 960);
    PlayBoard(Columns(16), 7);
    const Ball* ball = Board().Holders().front()->TopBall();
    ASSERT_NE(ball, nullptr);
    eng::Vec2 c, size;
    ball->Renderer()->WorldBounds(c, size);
    const float ppu = float(eng::Screen::Height()) / (2 * eng::Camera::Main()->OrthographicSize());
    const float drawn = size.x * ppu, template_ = drawn / ball->transform().LossyScale().x;
    std::cout << "16-holder board at 540 x 960: balls " << template_ << " px at the template's "
              << "size, " << drawn << " px drawn\n";
    EXPECT_GE(drawn, 1.7f * template_);
    EXPECT_GE(drawn, 34.f);
}

/// The drawn diameter in screen pixels of the first holder's top ball.
float BallDiameter(const LevelManager& board) {
    const Ball* ball = board.Holders().front()->TopBall();
    if (!ball) return 0;
    eng::Vec2 c, size;
    ball->Renderer()->WorldBounds(c, size);
    return size.x * float(eng::Screen::Height()) / (2 * eng::Camera::Main()->OrthographicSize());
}

TEST_F(BoardWindowShapesTest, TheBarsKeepToTheEdgesAndAWideScreenStandsTheBoostersBesideTheBoard) {
    for (Shape s : kShapes) {
        SCOPED_TRACE(Name(s));
        eng::Screen::SetSize(s.w, s.h);
        PlayBoard(Columns(16), 7);
        const float w = float(s.w), h = float(s.h);
        const RectF bar = RectOf("SharedUI/TopBarCanvas/TopBar");
        const RectF boosters = RectOf("GameScreenCanvas/GamePlayPanel/Boosters");
        EXPECT_NEAR(bar.y, 0, 0.5f) << "the top bar's band leaves a strip over it";
        EXPECT_NEAR(bar.w, w, 0.5f) << "the top bar's band spans the width";
        float right = 0;  // of the board
        for (auto& holder : Board().Holders()) right = std::max(right, HolderRect(*holder).XMax());
        // The how-to-play line and the dead-end notice keep clear of the boosters and the board.
        for (const char* line : {"GameScreenCanvas/GamePlayPanel/TutorialHint",
                                 "GameScreenCanvas/GamePlayPanel/DeadEndNotice",
                                 "GameScreenCanvas/GamePlayPanel/MoveCounter"}) {
            const RectF r = RectOf(line);
            EXPECT_FALSE(Overlap(r, boosters)) << line;
            for (auto& holder : Board().Holders())
                EXPECT_FALSE(Overlap(r, HolderRect(*holder))) << line;
        }
        if (3 * s.w > 4 * s.h) {
            EXPECT_GT(boosters.h, boosters.w) << "a column";
            EXPECT_GE(boosters.x, right) << "beside the board";
            EXPECT_GT(boosters.XMax(), 0.9f * w) << "at the right edge";
        } else {
            EXPECT_GT(boosters.w, boosters.h) << "a row";
            EXPECT_LT(h - boosters.YMax(), 0.07f * h) << "at the bottom edge";
        }
    }
}

TEST_F(BoardWindowShapesTest, ASixteenHolderBoardsBallsGrowWithTheRoom) {
    // The diameters of the largest board, shape by shape, for the notes.
    float at1920 = 0;
    for (Shape s : kShapes) {
        eng::Screen::SetSize(s.w, s.h);
        PlayBoard(Columns(16), 7);
        const float d = BallDiameter(Board());
        std::cout << "16 holders at " << Name(s) << ": balls " << d << " px\n";
        if (s.w == 1920 && s.h == 1080) at1920 = d;
        // Never smaller than in a 9 : 16 column of the window's height (or its width).
        const int columnW = std::min(s.w, s.h * 9 / 16), columnH = columnW * 16 / 9;
        eng::Screen::SetSize(columnW, columnH);
        Step();
        EXPECT_GE(d, BallDiameter(Board()) - 0.5f) << Name(s);
    }
    // A landscape desktop window: at least twice the 22 px of a 9 : 16 column.
    EXPECT_GE(at1920, 44.f);
}

TEST_F(BoardWindowShapesTest, AResizeInPlayKeepsTheSelectionTheUndoStackAndAGlide) {
    eng::Screen::SetSize(540, 960);
    // Holder 0 [0, 1] lifts its 1; holder 4 takes it (empty). Holder 2 is then selected.
    PlayBoard({{0, 1}, {2}, {3, 0}, {2, 3}, {}, {}}, 7);
    Move(0, 4);
    ASSERT_EQ(Board().UndoStack().size(), 1u);
    Ball* gliding = Board().Holders()[4]->TopBall();
    TapHolder(2);
    ASSERT_TRUE(Board().Holders()[2]->IsPending());
    ASSERT_TRUE(gliding->IsGliding()) << "the drop should still be under way";

    bool first = true;
    for (Shape s : {Shape{1200, 700}, Shape{400, 1000}, Shape{2160, 3840}}) {
        eng::Screen::SetSize(s.w, s.h);
        Step();
        ExpectBoardFits("after the resize to " + Name(s));
        EXPECT_TRUE(Board().Holders()[2]->IsPending()) << Name(s);
        EXPECT_EQ(Board().UndoStack().size(), 1u) << Name(s);
        if (first) {
            // The drop goes on to the slot where the receiving holder now stands.
            EXPECT_TRUE(gliding->IsGliding());
            ASSERT_TRUE(StepUntil([&] { return !gliding->IsGliding(); }, 60));
            EXPECT_LT(eng::Vec2::Distance(gliding->transform().Position().XY(),
                                          Board().Holders()[4]->GetBallPosition(0)),
                      1e-3f);
            first = false;
        }
        const Ball* lifted = Board().Holders()[2]->PendingBall();
        ASSERT_NE(lifted, nullptr) << Name(s);
        ASSERT_TRUE(StepUntil([&] { return !lifted->IsGliding(); }, 60));
        EXPECT_LT(eng::Vec2::Distance(lifted->transform().Position().XY(),
                                      Board().Holders()[2]->PendingPoint()),
                  1e-3f)
            << Name(s) << ": the lifted ball hovers over its holder";
    }
    // And the board plays on where it now stands: undo brings the ball home.
    TapHolder(2);  // lowers the selection
    Panel().OnClickUndo();
    Step(60);
    EXPECT_EQ(Board().Holders()[0]->TopBall(), gliding);
}

TEST_F(BoardWindowShapesTest, ATapAnywhereInAHoldersColumnSelectsIt) {
    eng::Screen::SetSize(600, 960);
    eng::Screen::SetSafeArea(
        {.top = 0, .right = 0, .bottom = 0, .left = 60});  // a band on the left
    PlayBoard(Columns(12), 7);
    const auto* cam = eng::Camera::Main();
    const float d = 2.1f;
    const Holder& h = *Board().Holders()[2];  // in the upper row, with neighbours both sides
    const eng::Vec3 foot = h.transform().Position();
    const float top = h.PendingPoint().y;
    struct Case {
        const char* where;
        eng::Vec2 world;
        int selects;  // holder index, or -1 for none
    };
    const Case cases[] = {
        {"centre of the glass", {foot.x, foot.y + 2}, 2},
        {"just right of the glass", {foot.x + 0.6f * h.transform().LossyScale().x, foot.y + 1}, 2},
        {"45 % of the way to the right neighbour", {foot.x + 0.45f * d, foot.y + 0.5f}, 2},
        {"45 % of the way to the left neighbour", {foot.x - 0.45f * d, foot.y + 3}, 2},
        {"55 % of the way to the right neighbour", {foot.x + 0.55f * d, foot.y + 2}, 3},
        {"where a lifted ball hovers", {foot.x, top}, 2},
        {"the foot of the tube", {foot.x, foot.y - 0.1f}, 2},
        {"between the rows, under the foot", {foot.x, foot.y - 1.1f}, -1},
    };
    for (const Case& c : cases) {
        const auto s = cam->WorldToScreenPoint({c.world.x, c.world.y, 0});
        TapScreen({s.x, s.y});
        int selected = -1;
        for (std::size_t i = 0; i < Board().Holders().size(); ++i)
            if (Board().Holders()[i]->IsPending()) selected = int(i);
        EXPECT_EQ(selected, c.selects) << c.where;
        if (selected >= 0) TapScreen({s.x, s.y});  // the same tap lowers it again
    }
    // The band beside the game area is not part of the board.
    TapScreen(eng::Screen::WindowToGame({20, 350}));
    for (auto& holder : Board().Holders()) EXPECT_FALSE(holder->IsPending());
    eng::Screen::SetSafeArea({});
}

/// The window as drawn this frame: the game area inside it, the bands around it.
eng::DrawList DrawWindow() {
    const eng::Screen::Area a = eng::Screen::GameArea();
    eng::DrawList list;
    eng::SceneDraw::Build(list, eng::Screen::WindowWidth(), eng::Screen::WindowHeight(),
                          RectF{float(a.x), float(a.y), float(a.width), float(a.height)},
                          eng::Camera::Main());
    return list;
}

TEST_F(BoardWindowShapesTest, APanelsVeilDimsTheWholeWindowAndItsContentStaysInTheGameArea) {
    struct Case {
        const char* opens;  // the game screen's button that opens a panel over a veil
        ShowHidable* (*panel)();
    };
    const Case cases[] = {
        {"GamePlayPanel/MenuButton", []() -> ShowHidable* { return SharedPanels::PausePanel(); }},
        {"GamePlayPanel/SkipButton",
         []() -> ShowHidable* { return SharedUIManager::PopUpPanel(); }},
    };
    // A phone's notch and rounded corners: the game keeps inside the safe area, the veil
    // reaches the window's edges.
    const eng::Screen::Insets insets[] = {{.top = 0, .right = 80, .bottom = 0, .left = 80},
                                          {.top = 90, .right = 0, .bottom = 40, .left = 0}};
    for (Shape s : {Shape{1200, 700}, Shape{400, 1000}})
        for (const Case& c : cases) {
            SCOPED_TRACE(Name(s) + " " + c.opens);
            eng::Screen::SetSafeArea(insets[s.w > s.h ? 0 : 1]);
            eng::Screen::SetSize(s.w, s.h);
            PlayBoard(Columns(5), 7);
            TapScreenButton(c.opens);
            ShowHidable& panel = *c.panel();
            ASSERT_TRUE(StepUntil([&] { return panel.CurrentShowState() == ShowState::Show; }));
            const eng::DrawList list = DrawWindow();
            const RectF window{0, 0, float(s.w), float(s.h)};
            std::size_t veil = list.commands.size();
            for (std::size_t i = 0; i < list.commands.size(); ++i) {
                const eng::DrawCommand& d = list.commands[i];
                if (d.kind == eng::DrawCommand::Kind::Fill && d.clip == -1 && d.dst == window &&
                    d.color.a > 0.3f && d.color.a < 0.9f &&
                    d.color.r + d.color.g + d.color.b < 0.6f)
                    veil = i;
            }
            ASSERT_LT(veil, list.commands.size()) << "no veil over the whole window";
            // What the panel shows is drawn over the veil, cut to the game area.
            ASSERT_LT(veil + 1, list.commands.size());
            for (std::size_t i = veil + 1; i < list.commands.size(); ++i)
                EXPECT_EQ(list.commands[i].clip, 0) << "command " << i << " leaves the game area";
            panel.Hide(false);
        }
}

}  // namespace
