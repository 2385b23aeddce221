#pragma once
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/net/DateTimeParser.h"

/// The internet time service: asked for the time with a purpose tag, it fetches the current
/// date and time from the web time service and raises the event that belongs to the tag.
/// Nothing in the game asks it yet; it lives in the game scene, ready for the features that
/// will (double-earning periods, offline earnings).
///
/// One per scene: a second one removes its own object. It ends with its scene, together with
/// its requests still in flight (which are cancelled).
class InternetTime : public eng::Component {
public:
    using TimeEvent = eng::Event<DateTime>;

    /// The live time service of the current scene, or nullptr.
    static InternetTime* Instance() { return instance_.Get(); }

    /// Where the time service is asked, unless the scene says otherwise.
    static constexpr const char* kDefaultRequestURI =
        "https://time.example.com/api/Time/current/zone?timeZone=Greenwich";

    /// A request still unanswered this long after it was sent is given up (and logged as a
    /// failed one); a reply over RealTime::kMaxReplyBytes fails too.
    static constexpr std::chrono::seconds kRequestTimeout{30};

    /// The date and time of the latest successful reply (zero before the first one).
    DateTime now{};

    /// The address of the time service; a setting of the scene.
    const std::string& RequestURI() const { return requestURI_; }
    void SetRequestURI(std::string uri) { requestURI_ = std::move(uri); }

    // One event per purpose; each holds one empty handler from the start.
    static TimeEvent OnUpdateDoubleEarningFinishTime;
    static TimeEvent OnLoadDoubleEarningFinishTime;
    static TimeEvent OnCheckOfflineEarning;
    static TimeEvent OnGetPassedTime;
    static TimeEvent OnSaveDateTime;

    /// Asks for the time on behalf of `caller`, one of the five purpose tags; a reply raises
    /// that purpose's event (any other tag only updates `now`).
    void GetInternetTime(std::string caller);
    /// Asks for the time for no purpose: a reply only updates `now`.
    void Test();

    /// One request: GET `URI`, read the reply, set `now`, raise the event of `caller`. A
    /// failed request writes "Error While Sending: " and the reason to the log.
    eng::Routine APIRequest(std::string URI, std::string method, std::string caller);

protected:
    void Awake() override;

private:
    void RaiseFor(const std::string& caller);

    static inline eng::Handle<InternetTime> instance_;
    std::string requestURI_ = kDefaultRequestURI;
};
