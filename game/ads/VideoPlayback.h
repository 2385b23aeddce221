#pragma once
#include <algorithm>
#include <cmath>
#include <string>

/// The clock of one local "video": how long it runs, how much has been watched, and how it
/// ended. Kept apart from the overlay's widgets so that the rules run without any UI.
class VideoPlayback {
public:
    enum class Outcome { NotStarted, Playing, WatchedToEnd, ClosedEarly };

    void Begin(double lengthSeconds) {
        length_ = std::max(0.0, lengthSeconds);
        watched_ = 0;
        outcome_ = Outcome::Playing;
    }
    /// Adds watched real seconds; true on the call that reaches the end.
    bool Advance(double seconds) {
        if (outcome_ != Outcome::Playing) return false;
        watched_ = std::min(length_, watched_ + std::max(0.0, seconds));
        if (watched_ < length_) return false;
        outcome_ = Outcome::WatchedToEnd;
        return true;
    }
    /// The player closes the video; true if it was still playing (an early close).
    bool Close() {
        if (outcome_ != Outcome::Playing) return false;
        outcome_ = Outcome::ClosedEarly;
        return true;
    }

    Outcome GetOutcome() const { return outcome_; }
    bool Playing() const { return outcome_ == Outcome::Playing; }
    double Length() const { return length_; }
    double Remaining() const { return length_ - watched_; }
    /// Whole seconds still to watch, rounded up, as the countdown shows them.
    int SecondsLeft() const { return int(std::ceil(Remaining() - 1e-9)); }
    float Progress() const { return length_ > 0 ? float(watched_ / length_) : 1.f; }
    /// The countdown line of the overlay.
    std::string CountdownText() const {
        if (outcome_ == Outcome::WatchedToEnd) return "Reward earned!";
        return "Reward in " + std::to_string(SecondsLeft());
    }

private:
    double length_ = 0;
    double watched_ = 0;
    Outcome outcome_ = Outcome::NotStarted;
};
