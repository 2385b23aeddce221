/*
 * Carries a request from its purpose tag to an event. GetInternetTime starts a coroutine that
 * waits for the reply, decodes it into a record, parses the record's dateTime, stores the result
 * in `now` and raises the event of the tag. A failure at any of these steps is logged and ends the
 * coroutine, with `now` unchanged and no event raised. The events are static, so they belong to no
 * single instance.
 */
#include "game/net/InternetTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/store/StoredValue.h"
#include "game/net/RealTime.h"

namespace {

InternetTime::TimeEvent WithEmptyHandler() {
    InternetTime::TimeEvent e;
    e.Subscribe([](DateTime) {});
    return e;
}

}  // namespace

InternetTime::TimeEvent InternetTime::OnUpdateDoubleEarningFinishTime = WithEmptyHandler();
InternetTime::TimeEvent InternetTime::OnLoadDoubleEarningFinishTime = WithEmptyHandler();
InternetTime::TimeEvent InternetTime::OnCheckOfflineEarning = WithEmptyHandler();
InternetTime::TimeEvent InternetTime::OnGetPassedTime = WithEmptyHandler();
InternetTime::TimeEvent InternetTime::OnSaveDateTime = WithEmptyHandler();

void InternetTime::Awake() {
    // An instance already being destroyed does not count as the holder, so a new one can take its
    // place before the old one is gone.
    InternetTime* current = instance_.Get();
    if (current && current != this && !current->IsDestroying()) {
        eng::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void InternetTime::GetInternetTime(std::string caller) {
    StartCoroutine(APIRequest(requestURI_, "GET", std::move(caller)));
}

void InternetTime::Test() {
    StartCoroutine(APIRequest(requestURI_, "GET", ""));
}

// The strings are taken by value because the coroutine outlives the call that starts it;
// references could dangle once it resumes after the co_await.
eng::Routine InternetTime::APIRequest(std::string URI, std::string method, std::string caller) {
    eng::WebRequest request(std::move(method), std::move(URI));
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetMaxBodyBytes(RealTime::kMaxReplyBytes);
    request.SetTimeout(kRequestTimeout);
    co_await request.SendWebRequest();

    const eng::WebResponse& reply = request.Response();
    if (!reply.success) {
        eng::Log::Info("Error While Sending: ", reply.error);
        co_return;
    }
    const auto record = RealTime::FromJson(reply.text);
    if (!record) {
        eng::Log::Warning("the time service's reply is not a JSON object: ",
                          eng::QuoteShort(reply.text));
        co_return;
    }
    const auto parsed = DateTimeParser::Parse(record->dateTime);
    if (!parsed) {
        eng::Log::Warning("the time service's dateTime is not a date and time: ",
                          eng::QuoteShort(record->dateTime));
        co_return;
    }
    // Set before the event is raised, so a handler that reads `now` sees the new time. When
    // requests overlap, the reply handled last decides the value.
    now = *parsed;
    RaiseFor(caller);
}

void InternetTime::RaiseFor(const std::string& caller) {
    // The first tag that matches wins, compared exactly.
    if (caller == "UpdateDoubleEarningFinishTime")
        OnUpdateDoubleEarningFinishTime.Raise(now);
    else if (caller == "LoadDoubleEarningFinishTime")
        OnLoadDoubleEarningFinishTime.Raise(now);
    else if (caller == "CheckOfflineEarning")
        OnCheckOfflineEarning.Raise(now);
    else if (caller == "GetPassedTime")
        OnGetPassedTime.Raise(now);
    else if (caller == "SaveDateTime")
        OnSaveDateTime.Raise(now);
}
