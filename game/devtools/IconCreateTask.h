#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

/// Work that ends with an icon picture or an error: a routine can `co_await` it and resumes in
/// the first frame after Complete (at once if it has completed already). The task must outlive
/// the routines waiting on it.
class IconCreateTask {
public:
    bool Completed() const { return completed_; }
    /// Why the work failed; empty when it did not.
    const std::string& Error() const { return error_; }
    /// The picture, once completed without error.
    const eng::SpritePtr& Texture() const { return texture_; }
    /// The file the picture belongs to.
    const std::string& Path() const { return path_; }
    /// A routine waiting on the task stays parked while this holds.
    bool keepWaiting() const { return !completed_; }

    void Complete(eng::SpritePtr texture, std::string path) {
        texture_ = std::move(texture);
        path_ = std::move(path);
        completed_ = true;
    }
    void Complete(std::string error) {
        error_ = std::move(error);
        completed_ = true;
    }

    bool await_ready() const noexcept { return completed_; }
    void await_suspend(eng::Routine::Handle h) const {
        eng::WaitUntil{[this] { return completed_; }}.await_suspend(h);
    }
    void await_resume() const noexcept {}

private:
    bool completed_ = false;
    std::string error_;
    eng::SpritePtr texture_;
    std::string path_;
};
