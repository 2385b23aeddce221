#include "engine/net/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/net/RequestRules.h"
#include "engine/net/TransferLibrary.h"

namespace eng {

struct WebRequest::Shared {
    std::string method, url, body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t maxBodyBytes = WebRequest::kMaxBodyBytes;
    std::chrono::milliseconds timeout = WebRequest::kTotalTimeout;
    bool sent = false;                   // main thread only
    bool waitingForLibrary = false;      // main thread only: sent, not started until it loads
    std::atomic<bool> cancelled{false};  // set by the main thread, read by the worker
    std::atomic<bool> done{false};       // set once `response` is final
    WebResponse response;                // the worker's until `done`, then the main thread's

    std::mutex wakeMutex;
    CURLM* transfer = nullptr;  // the worker's, while it waits on the network

    /// Asks the worker to give up; it wakes from its wait at once.
    void Cancel() {
        // Flag and wake-up share one lock. If the worker has published its handle it is woken; if
        // not, it takes this lock later and finds the flag set before its first wait. A handle
        // exists only once the library is loaded, so Get() does not wait here.
        std::lock_guard lock(wakeMutex);
        cancelled = true;
        if (transfer) net::TransferLibrary::Get()->multi_wakeup(transfer);
    }
};

namespace {

/// The workers in flight. Never destroyed, so a worker that outlives the app (and static
/// destruction) still has somewhere to report that it ended.
struct Workers {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::vector<std::weak_ptr<WebRequest::Shared>> live;
};
Workers& TheWorkers() {
    static auto* workers = new Workers;
    return *workers;
}

/// What is wrong with the request before anything is sent, or empty.
std::string CheckBeforeSending(const WebRequest::Shared& s) {
    std::string why;
    if (!WebRequest::IsAllowedAddress(s.url, &why)) return why;
    return net::CheckMethodAndHeaders(s.method, s.headers);
}

struct Transfer {
    std::string body;
    std::size_t limit = WebRequest::kMaxBodyBytes;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n > t->limit - t->body.size()) {
        t->tooLarge = true;
        return 0;  // makes the transfer fail
    }
    t->body.append(data, n);
    return n;
}

/// Runs the transfer of `c` to its end, or until the request is cancelled (then
/// CURLE_ABORTED_BY_CALLBACK). A cancel wakes the wait, so the worker ends at once.
CURLcode RunTransfer(const net::TransferLibrary& curl, WebRequest::Shared& s, CURL* c) {
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl.multi_init(), curl.multi_cleanup);
    if (!multi || curl.multi_add_handle(multi.get(), c) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    {
        // From here a cancel can wake the wait; an earlier one is caught by the loop's first test
        // of `cancelled`.
        std::lock_guard lock(s.wakeMutex);
        s.transfer = multi.get();
    }
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (!s.cancelled) {
        if (curl.multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Only one transfer was added, so zero running means it has ended, well or badly, and its
        // own result waits in the message queue.
        if (!running) {
            int left = 0;
            CURLMsg* msg = curl.multi_info_read(multi.get(), &left);
            result = msg && msg->msg == CURLMSG_DONE ? msg->data.result : CURLE_FAILED_INIT;
            break;
        }
        // Sleeps at most a second. A wake-up sent just before this call is not lost: it makes the
        // poll return at once.
        curl.multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    {
        // Withdrawn under the lock before the handle is destroyed on return, so Cancel cannot wake
        // a handle that is gone.
        std::lock_guard lock(s.wakeMutex);
        s.transfer = nullptr;
    }
    curl.multi_remove_handle(multi.get(), c);
    return result;
}

std::string TooLargeText(std::size_t limit) {
    return "the reply body is larger than " + std::to_string(limit) + " bytes";
}

WebResponse Perform(WebRequest::Shared& s) {
    WebResponse r;
    const net::TransferLibrary* lib = net::TransferLibrary::Get(&r.error);
    if (!lib) return r;
    const net::TransferLibrary& curl = *lib;
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl.easy_init(), curl.easy_cleanup);
    if (!easy) {
        r.error = "could not prepare a web request";
        return r;
    }
    CURL* c = easy.get();
    curl_slist* list = nullptr;
    for (auto& [name, value] : s.headers)
        list = curl.slist_append(list, (name + ": " + value).c_str());
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(list, curl.slist_free_all);

    Transfer t;
    t.limit = s.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    curl.easy_setopt(c, CURLOPT_URL, s.url.c_str());
    if (s.method == "GET")
        curl.easy_setopt(c, CURLOPT_HTTPGET, 1L);
    else
        curl.easy_setopt(c, CURLOPT_CUSTOMREQUEST, s.method.c_str());
    if (!s.body.empty()) {
        curl.easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(s.body.size()));
        curl.easy_setopt(c, CURLOPT_POSTFIELDS, s.body.data());
    }
    curl.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(c, CURLOPT_MAXREDIRS, WebRequest::kMaxRedirects);
    curl.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     long(std::chrono::milliseconds(WebRequest::kConnectTimeout).count()));
    curl.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(WebRequest::kStallTimeout.count()));
    curl.easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(s.maxBodyBytes));
    // However slowly a reply drips in, the whole request ends by its time limit.
    curl.easy_setopt(c, CURLOPT_TIMEOUT_MS, long(s.timeout.count()));
    curl.easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl.easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl.easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = RunTransfer(curl, s, c);
    curl.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    r.text = std::move(t.body);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = TooLargeText(s.maxBodyBytes);
        r.text.clear();
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.error = "the web request was cancelled";
    } else if (code != CURLE_OK) {
        r.error = errorText[0] ? errorText : curl.easy_strerror(code);
    } else if (r.status < 200) {
        // The transfer library takes some replies without a status line it can read (a
        // version it does not know) as a finished transfer with status 0.
        r.error = r.status == 0 ? "the reply carries no HTTP status"
                                : "HTTP error " + std::to_string(r.status);
    } else if (r.status >= 400) {
        r.error = "HTTP error " + std::to_string(r.status);
    } else {
        r.success = true;
    }
    return r;
}

void RunWorker(std::shared_ptr<WebRequest::Shared> s) {
    WebResponse r = Perform(*s);
    // The response must be complete before the release store. The acquire load in IsDone pairs
    // with it, so a main thread that sees `done` also sees the whole response.
    s->response = std::move(r);
    s->done.store(true, std::memory_order_release);
    s.reset();  // the request's memory goes with whichever side lets go last
    Workers& w = TheWorkers();
    std::lock_guard lock(w.mutex);
    // Lowered after the request was let go, so when CancelAllAndWait sees zero no worker holds one
    // any more.
    --w.running;
    w.ended.notify_all();
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : shared_(std::make_shared<Shared>()) {
    shared_->method = std::move(method);
    shared_->url = std::move(url);
}
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    if (this != &o) {
        // The old request's worker would otherwise run on for a reply this object can no longer
        // give. The test above keeps a self-move from cancelling itself.
        if (shared_ && shared_->sent && !IsDone()) shared_->Cancel();
        shared_ = std::move(o.shared_);
    }
    return *this;
}
WebRequest::~WebRequest() {
    if (shared_ && shared_->sent && !IsDone()) shared_->Cancel();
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

void WebRequest::SetMaxBodyBytes(std::size_t bytes) {
    if (!shared_->sent) shared_->maxBodyBytes = std::min(bytes, kMaxBodyBytes);
}

void WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    if (!shared_->sent)
        shared_->timeout = std::clamp(timeout, std::chrono::milliseconds(1),
                                      std::chrono::milliseconds(kTotalTimeout));
}

bool WebRequest::IsDone() const {
    return shared_->done.load(std::memory_order_acquire);
}
const WebResponse& WebRequest::Response() const {
    return shared_->response;
}

namespace {

/// Checks the request and hands it to a worker, or finishes it at once with why not.
void StartSending(const std::shared_ptr<WebRequest::Shared>& shared) {
    WebRequest::Shared& s = *shared;
    std::string refused = CheckBeforeSending(s);
    if (refused.empty()) {
        Workers& w = TheWorkers();
        {
            std::lock_guard lock(w.mutex);
            std::erase_if(w.live, [](auto& weak) { return weak.expired(); });
            w.live.push_back(shared);
            // Counted before the thread exists: a quick worker could otherwise lower the count
            // first, and CancelAllAndWait could miss one just starting.
            ++w.running;
        }
        try {
            std::thread(RunWorker, shared).detach();
        } catch (const std::system_error& e) {
            // No worker will lower the count, so it is taken back here, and the error leaves by
            // the same way as a refusal.
            std::lock_guard lock(w.mutex);
            --w.running;
            refused = std::string("could not start a web request: ") + e.what();
        }
    }
    if (!refused.empty()) {
        s.response.error = std::move(refused);
        s.done.store(true, std::memory_order_release);
    }
}

}  // namespace

WebRequest::SendAwaiter WebRequest::SendWebRequest() {
    Shared& s = *shared_;
    if (s.sent) return SendAwaiter{this};
    s.sent = true;
    // The address check needs the library too: rather than load it here, on the main thread,
    // the request waits for it frame by frame (see the awaiter).
    if (net::TransferLibrary::LoadsOnFirstRequest() && !net::TransferLibrary::Settled()) {
        GlobalInit();
        s.waitingForLibrary = true;
    } else {
        StartSending(shared_);
    }
    return SendAwaiter{this};
}

// Never ready at once: even a request refused on the spot is reported in a later frame, never
// inside the call that sent it.
bool WebRequest::SendAwaiter::await_ready() const noexcept {
    return false;
}

void WebRequest::SendAwaiter::await_suspend(Routine::Handle h) const {
    // The predicate holds the shared state, not the request, so it stays valid if the request is
    // moved or destroyed during the wait. The first check after the load settles sends the
    // request; a refusal sets `done` in that same call, otherwise later checks watch for the
    // worker.
    WaitUntil wait{[s = request->shared_] {
        if (s->waitingForLibrary) {
            if (!net::TransferLibrary::Settled()) return false;
            s->waitingForLibrary = false;
            if (!s->cancelled) {
                StartSending(s);
            } else {
                s->response.error = "the web request was cancelled";
                s->done.store(true, std::memory_order_release);
            }
        }
        return s->done.load(std::memory_order_acquire);
    }};
    wait.await_suspend(h);
}

bool WebRequest::IsAllowedAddress(const std::string& url, std::string* whyNot) {
    auto refuse = [&](const std::string& why) {
        if (whyNot) *whyNot = "web request refused: \"" + url + "\" " + why;
        return false;
    };
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return refuse("contains spaces or control characters");
    std::string noLibrary;
    const net::TransferLibrary* curl = net::TransferLibrary::Get(&noLibrary);
    if (!curl) return refuse("cannot be checked: " + noLibrary);
    std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl->url(), curl->url_cleanup);
    if (!u || curl->url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return refuse("is not a web address");
    char* scheme = nullptr;
    char* host = nullptr;
    curl->url_get(u.get(), CURLUPART_SCHEME, &scheme, 0);
    curl->url_get(u.get(), CURLUPART_HOST, &host, 0);
    const std::string schemeText = scheme ? net::LowerAscii(scheme) : "";
    const bool hasHost = host && *host;
    curl->free(scheme);
    curl->free(host);
    if (schemeText != "http" && schemeText != "https")
        return refuse("is not an http or https address");
    if (!hasHost) return refuse("names no host");
    return true;
}

void WebRequest::GlobalInit() {
    net::TransferLibrary::StartLoading();
}

void WebRequest::LoadLibraryOnFirstRequest() {
    net::TransferLibrary::SetLoadOnFirstRequest(true);
}

int WebRequest::RunningWorkers() {
    Workers& w = TheWorkers();
    std::lock_guard lock(w.mutex);
    return w.running;
}

bool WebRequest::CancelAllAndWait(std::chrono::milliseconds grace) {
    Workers& w = TheWorkers();
    // This lock is taken first and each request's wakeMutex inside it; no worker holds both, so
    // the two cannot deadlock.
    std::unique_lock lock(w.mutex);
    for (auto& weak : w.live)
        if (auto s = weak.lock()) s->Cancel();
    w.live.clear();
    // The wait gives up the lock while it sleeps, since the workers need it to lower the count.
    // When `grace` runs out it returns whether the count is zero by then.
    return w.ended.wait_for(lock, grace, [&] { return w.running == 0; });
}

}  // namespace eng
