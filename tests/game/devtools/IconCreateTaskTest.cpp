/*
 * Covers a task object that a coroutine can wait on, and the icon maker's refusals. The task holds
 * its waiter until Complete is called with either a sprite and a path or an error text, and the
 * routine then resumes on a later frame, not inside the call. CreateIcon reports failure by an
 * empty path and a logged error.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/devtools/IconCreateTask.h"
#include "game/devtools/IconCreator.h"
#include "support/EngineFixture.h"

namespace {

// An empty component, there because a coroutine is started on one.
struct Host : eng::Component {};

class IconCreateTaskTest : public EngineTest {
protected:
    // Takes pointers, which the coroutine frame keeps across the wait. The task and the list must
    // therefore outlive the routine.
    static eng::Routine Await(IconCreateTask* task, std::vector<std::string>* seen) {
        seen->push_back("waiting");
        co_await *task;
        seen->push_back(task->Error().empty() ? "done " + task->Path() : "failed " + task->Error());
    }
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = eng::GameObject::Create("host")->AddComponent<Host>();
    }
};

TEST_F(IconCreateTaskTest, ARoutineWaitsUntilTheTaskCompletesThenResumesInTheNextFrame) {
    IconCreateTask task;
    std::vector<std::string> seen;
    host->StartCoroutine(Await(&task, &seen));
    Step(3);
    EXPECT_TRUE(task.keepWaiting());
    EXPECT_EQ(seen, std::vector<std::string>{"waiting"});
    task.Complete(eng::Sprite::Create(eng::Image(4, 4)), "icons/a.png");
    EXPECT_FALSE(task.keepWaiting());
    EXPECT_EQ(seen.size(), 1u);  // not inside Complete
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"waiting", "done icons/a.png"}));
    ASSERT_TRUE(task.Texture());
    EXPECT_EQ(task.Texture()->Width(), 4);
}

TEST_F(IconCreateTaskTest, AFailedOrFinishedTaskDoesNotHoldTheRoutine) {
    IconCreateTask failed;
    failed.Complete("no camera");
    std::vector<std::string> seen;
    host->StartCoroutine(Await(&failed, &seen));
    // No frame has been stepped: StartCoroutine runs the body at once up to its first real wait,
    // and a completed task is not one.
    EXPECT_EQ(seen, (std::vector<std::string>{"waiting", "failed no camera"}));
    EXPECT_TRUE(failed.Completed());
    EXPECT_FALSE(failed.Texture());
}

TEST_F(IconCreateTaskTest, WithoutARenderingBackendAnIconFailsCleanly) {
    // Headless tests have no renderer: the capture fails, says so, and leaves no copy behind.
    IconCreator::RegisterTemplate();
    auto* target = eng::GameObject::Create("target");
    EXPECT_EQ(IconCreator::CreateIcon(target, {2, 2}, ~0u, "icon.png"), "");
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "IconCreator: the camera could not render"), 1);
    // A failed capture must remove the copy of the template it made, or each attempt would add
    // another root object.
    for (const auto& r : World().Roots()) EXPECT_NE(r->Name(), IconCreator::kTemplateName);
    EXPECT_EQ(IconCreator::CreateIcon(nullptr, {2, 2}, ~0u, "icon.png"), "");
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "no object"), 1);
    int refused = 0;
    // NaN is tried because it compares false with everything, so a plain test for size <= 0 would
    // let it through.
    for (eng::Vec2 size : {eng::Vec2{0, 2}, eng::Vec2{2, -1}, eng::Vec2{NAN, 1}}) {
        EXPECT_EQ(IconCreator::CreateIcon(target, size, ~0u, "icon.png"), "");
        // The log is never cleared between rounds, so the expected count grows by one each time.
        EXPECT_EQ(LogCount(eng::LogLevel::Error, "world units shows nothing"), ++refused);
    }
    // A valid size in world units that would need too large an image, which is refused with a
    // message of its own.
    EXPECT_EQ(IconCreator::CreateIcon(target, {1e6f, 1}, ~0u, "icon.png"), "");
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "pixels cannot be made"), 1);
    for (const auto& r : World().Roots()) EXPECT_NE(r->Name(), IconCreator::kTemplateName);
}

}  // namespace
