// Web requests in the browser: the page's own fetch (emscripten's), run on the main thread
// and delivered to the awaiting routine in a later frame, as on the desktop. The same rules
// hold: http and https only (checked here; the browser follows only such redirects), header
// names and values HTTP allows, and a reply body over kMaxBodyBytes fails (the transfer is
// cut off as soon as the announced size or the bytes received pass it).
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/net/RequestRules.h"
#include "engine/net/WebRequest.h"

namespace eng {

struct WebRequest::Shared {
    std::string method, url, body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<const char*> headerPointers;  // what fetch reads while the request runs
    bool sent = false;
    bool done = false;
    bool tooLarge = false;
    emscripten_fetch_t* fetch = nullptr;  // while it runs
    WebResponse response;
};

namespace {

// Requests in flight, kept alive here until their fetch ends whoever lets go of them.
std::vector<std::shared_ptr<WebRequest::Shared>>& InFlight() {
    static auto* list = new std::vector<std::shared_ptr<WebRequest::Shared>>;
    return *list;
}

std::string TooLargeText() {
    return "the reply body is larger than " + std::to_string(WebRequest::kMaxBodyBytes) + " bytes";
}

void Finish(WebRequest::Shared& s, emscripten_fetch_t* f) {
    s.fetch = nullptr;
    s.done = true;
    emscripten_fetch_close(f);
    auto& list = InFlight();
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &s; }),
               list.end());  // may free `s`: nothing touches it after this
}

void Delivered(emscripten_fetch_t* f, bool ok) {
    auto& s = *static_cast<WebRequest::Shared*>(f->userData);
    WebResponse& r = s.response;
    r.status = f->status;
    if (f->data && f->numBytes > 0 && !s.tooLarge) r.text.assign(f->data, std::size_t(f->numBytes));
    if (s.tooLarge || r.text.size() > WebRequest::kMaxBodyBytes) {
        r.error = TooLargeText();
        r.text.clear();
    } else if (r.status >= 400) {
        r.error = "HTTP error " + std::to_string(r.status);
    } else if (!ok || r.status == 0) {
        r.error = std::string("the web request failed") +
                  (f->statusText[0] ? std::string(" (") + f->statusText + ")" : std::string());
    } else {
        r.success = true;
    }
    Finish(s, f);
}

void OnSuccess(emscripten_fetch_t* f) {
    Delivered(f, true);
}
void OnError(emscripten_fetch_t* f) {
    Delivered(f, false);
}
void OnProgress(emscripten_fetch_t* f) {
    auto& s = *static_cast<WebRequest::Shared*>(f->userData);
    if (f->totalBytes > WebRequest::kMaxBodyBytes ||
        f->dataOffset + f->numBytes > WebRequest::kMaxBodyBytes) {
        s.tooLarge = true;
        s.response.status = f->status;
        s.response.error = TooLargeText();
        Finish(s, f);  // closing aborts the transfer; no other callback comes
    }
}

void Cancel(WebRequest::Shared& s) {
    if (!s.fetch) return;
    s.response.error = "the web request was cancelled";
    Finish(s, s.fetch);
}

/// What is wrong with the request before anything is sent, or empty.
std::string CheckBeforeSending(const WebRequest::Shared& s) {
    std::string why;
    if (!WebRequest::IsAllowedAddress(s.url, &why)) return why;
    if (s.method.size() >= sizeof(emscripten_fetch_attr_t{}.requestMethod))
        return "web request refused: \"" + s.method + "\" is not an HTTP method";
    return net::CheckMethodAndHeaders(s.method, s.headers);
}

void StartSending(const std::shared_ptr<WebRequest::Shared>& shared) {
    WebRequest::Shared& s = *shared;
    std::string refused = CheckBeforeSending(s);
    if (!refused.empty()) {
        s.response.error = std::move(refused);
        s.done = true;
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, s.method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    for (auto& [name, value] : s.headers) {
        s.headerPointers.push_back(name.c_str());
        s.headerPointers.push_back(value.c_str());
    }
    s.headerPointers.push_back(nullptr);
    attr.requestHeaders = s.headerPointers.data();
    if (!s.body.empty()) {
        attr.requestData = s.body.data();
        attr.requestDataSize = s.body.size();
    }
    attr.userData = &s;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    InFlight().push_back(shared);
    s.fetch = emscripten_fetch(&attr, s.url.c_str());
    if (!s.fetch) {
        s.response.error = "could not start a web request";
        s.done = true;
        InFlight().pop_back();
    }
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : shared_(std::make_shared<Shared>()) {
    shared_->method = std::move(method);
    shared_->url = std::move(url);
}
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    if (this != &o) {
        if (shared_) Cancel(*shared_);
        shared_ = std::move(o.shared_);
    }
    return *this;
}
WebRequest::~WebRequest() {
    if (shared_) Cancel(*shared_);
}

const std::string& WebRequest::Method() const {
    return shared_->method;
}
const std::string& WebRequest::Url() const {
    return shared_->url;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (shared_->sent) return;
    auto& h = shared_->headers;
    const std::string key = net::LowerAscii(name);
    h.erase(std::remove_if(h.begin(), h.end(),
                           [&](auto& e) { return net::LowerAscii(e.first) == key; }),
            h.end());
    h.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetBody(std::string body) {
    if (!shared_->sent) shared_->body = std::move(body);
}

bool WebRequest::IsDone() const {
    return shared_->done;
}
const WebResponse& WebRequest::Response() const {
    return shared_->response;
}

WebRequest::SendAwaiter WebRequest::SendWebRequest() {
    if (!shared_->sent) {
        shared_->sent = true;
        StartSending(shared_);
    }
    return SendAwaiter{this};
}

// Never ready at once: even a request refused on the spot is reported in a later frame.
bool WebRequest::SendAwaiter::await_ready() const noexcept {
    return false;
}

void WebRequest::SendAwaiter::await_suspend(Routine::Handle h) const {
    WaitUntil wait{[s = request->shared_] { return s->done; }};
    wait.await_suspend(h);
}

bool WebRequest::IsAllowedAddress(const std::string& url, std::string* whyNot) {
    std::string why = net::CheckWebAddressText(url);
    if (why.empty()) return true;
    if (whyNot) *whyNot = std::move(why);
    return false;
}

// The browser's fetch is always there: nothing to load.
void WebRequest::GlobalInit() {}
void WebRequest::LoadLibraryOnFirstRequest() {}

int WebRequest::RunningWorkers() {
    return int(InFlight().size());
}

bool WebRequest::CancelAllAndWait(std::chrono::milliseconds) {
    // Cancelling a fetch ends it at once; there is nothing to wait for.
    auto list = InFlight();
    for (auto& s : list) Cancel(*s);
    return InFlight().empty();
}

}  // namespace eng
