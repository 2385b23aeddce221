#include <vector>

#include "BoardFixture.h"

namespace {

class BoardLayoutTest : public BoardTest {
protected:
    /// Reference placements whose scale encodes their entry: entry k has scale k + 1.
    void GiveBackground(LevelManager* board) {
        auto* bg = eng::GameObject::Create("Background");
        board->background = bg;
        for (int k = 0; k < 16; ++k) {
            auto* ref = eng::GameObject::Create("Fit" + std::to_string(k));
            ref->transform().SetLocalScale({float(k + 1), float(k + 1), 1});
            board->positonList.emplace_back(ref);
        }
    }
    static std::vector<eng::Vec2> Places(const LevelManager* board) {
        std::vector<eng::Vec2> out;
        for (auto& h : board->Holders()) out.push_back(h->transform().Position().XY());
        return out;
    }
};

TEST_F(BoardLayoutTest, LevelIsLaidOutInRowsWithTheCameraSizedToFit) {
    auto* board = MakeBoard({{1}, {2}, {1}, {2}, {1}, {2}, {}});
    const auto places = Places(board);
    ASSERT_EQ(places.size(), 7u);
    const float xs[] = {-3, -1, 1, 3, -2, 0, 2};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(places[i].x, xs[i], 1e-4) << i;
        EXPECT_NEAR(places[i].y, i < 4 ? 1.963f : -3.963f, 5e-4) << i;
    }
    EXPECT_NEAR(camera_->OrthographicSize(), 10.889f, 5e-4);
    EXPECT_EQ(Columns(board)[4], (std::vector<int>{1}));
}

TEST_F(BoardLayoutTest, FifthHolderSplitsTheBoardIntoTwoRows) {
    auto* board = MakeBoard({{1, 2}, {2, 1}, {1, 2}, {2, 1}});
    GiveBackground(board);
    Tap(board, 0);  // a lifted ball and a move on the stack must survive the re-layout
    Tap(board, 2);
    Tap(board, 1);
    Step(3);  // its lift is still under way
    const auto before = board->Holders();
    board->AddEmptyHolder();

    ASSERT_EQ(board->Holders().size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(board->Holders()[i], before[i]);
    const auto places = Places(board);
    const eng::Vec2 want[] = {{-2, 1.370f}, {0, 1.370f}, {2, 1.370f}, {-1, -3.370f}, {1, -3.370f}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(places[i].x, want[i].x, 1e-4) << i;
        EXPECT_NEAR(places[i].y, want[i].y, 5e-4) << i;
    }
    const Holder& added = *board->Holders()[4];
    EXPECT_TRUE(added.Balls().empty());
    EXPECT_TRUE(added.Initialized());
    EXPECT_EQ(board->emptyHolderCount(), 1);
    EXPECT_EQ(board->UndoStack().size(), 1u);
    EXPECT_NEAR(camera_->OrthographicSize(), 9.111f, 5e-4);
    EXPECT_EQ(board->background->transform().LocalScale(), eng::Vec3(5, 5, 1));

    // The added holder sparkles a unit above its base, and every ball sits in its new slot:
    // the dropped one and the lifted one too, however far their glides had come.
    ASSERT_EQ(Roots("HolderEffect"), 1);
    EXPECT_NEAR(World().Find("HolderEffect")->transform().Position().y, -2.370f, 5e-4);
    Step(30);
    EXPECT_EQ(Pending(board), 1);
    for (auto& h : board->Holders())
        for (std::size_t k = 0; k < h->Balls().size(); ++k)
            EXPECT_EQ(h->Balls()[k]->transform().Position().XY(), h->GetBallPosition(int(k)));

    // The new holder takes part in play like any other.
    Tap(board, 4);
    EXPECT_EQ(Columns(board)[4], (std::vector<int>{1}));
}

TEST_F(BoardLayoutTest, BackgroundTakesTheScaleOfTheEntryForTheBoardSize) {
    struct Case {
        int holders;
        float scale;
    };
    for (auto c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{16, 16}, Case{20, 16}}) {
        auto* board = MakeBoard(std::vector<std::vector<int>>(std::size_t(c.holders)), 7,
                                [this](LevelManager* b) { GiveBackground(b); });
        EXPECT_EQ(board->background->transform().LocalScale().x, c.scale)
            << c.holders << " holders";
        eng::DestroyImmediate(board->gameObject());
    }
}

}  // namespace
