#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

/// What a finished web request brought back.
struct WebResponse {
    /// A reply arrived with a status from 200 to 399 and was read whole.
    bool success = false;
    /// The HTTP status of the last reply, or 0 when none arrived.
    long status = 0;
    /// The reply body as text (also kept for an error status).
    std::string text;
    /// Why the request failed; empty on success.
    std::string error;
};

/// One HTTP request run on a worker thread of its own. A routine starts it with
/// SendWebRequest and awaits it; the routine resumes on the main thread in the first frame
/// after the reply is in, and reads the outcome from Response().
///
/// Safe by construction: only http and https addresses are accepted (for the first request
/// and for every redirect), certificates are verified against the system's store, at most
/// kMaxRedirects redirects are followed, a body over kMaxBodyBytes (or the request's own
/// smaller limit) fails, and header names or values with line breaks are refused. The engine
/// gives up on a connection that cannot be made in kConnectTimeout, a reply that stalls (less
/// than one byte a second) for kStallTimeout, and any request still running after its time
/// limit (kTotalTimeout, or the request's own shorter one), however slowly its reply drips.
///
/// Destroying a request that is still running (its routine stopped with its component)
/// cancels it: the worker notices within a fraction of a second and ends; nothing is
/// delivered.
class WebRequest {
public:
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;
    static constexpr long kMaxRedirects = 5;
    static constexpr std::chrono::seconds kConnectTimeout{30};
    static constexpr std::chrono::seconds kStallTimeout{60};
    static constexpr std::chrono::seconds kTotalTimeout{120};

    WebRequest(std::string method, std::string url);
    static WebRequest Get(std::string url) { return WebRequest("GET", std::move(url)); }
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& Method() const;
    const std::string& Url() const;
    /// Adds a request header (replacing one of the same name); before sending only.
    void SetRequestHeader(std::string name, std::string value);
    /// The body sent with the request (none by default); before sending only.
    void SetBody(std::string body);
    /// A reply body over `bytes` (at most kMaxBodyBytes) fails the request; before sending.
    void SetMaxBodyBytes(std::size_t bytes);
    /// The request fails once it has run this long (1 ms to kTotalTimeout); before sending.
    void SetTimeout(std::chrono::milliseconds timeout);

    struct SendAwaiter {
        WebRequest* request;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    /// Starts the request (once) and gives what a routine awaits: `co_await r.SendWebRequest()`.
    /// A request that cannot start (a refused address) is finished at once, with its error.
    SendAwaiter SendWebRequest();

    /// Whether the request has been sent and its outcome is in.
    bool IsDone() const;
    /// The outcome; meaningful once IsDone().
    const WebResponse& Response() const;

    /// Checks that `url` is an http or https address a request may go to; on failure the
    /// message names the address.
    static bool IsAllowedAddress(const std::string& url, std::string* whyNot = nullptr);

    /// Starts loading the transfer library on a thread of its own, so that the first request
    /// finds it ready; later calls do nothing. Without it the first request (or address
    /// check) loads the library itself. The program calls it once its backend is made; see
    /// TransferLibrary::StartLoading for what the program may not do meanwhile.
    static void GlobalInit();
    /// The game's way: nothing is loaded at start; the first request starts the load on a
    /// thread of its own and waits for it frame by frame, so the main thread never waits on
    /// it. Call it once the backend is made (see TransferLibrary::StartLoading).
    static void LoadLibraryOnFirstRequest();
    /// Workers still running, cancelled ones included.
    static int RunningWorkers();
    /// Cancels every request in flight and waits up to `grace` for their workers to end;
    /// true when none is left. Workers that outlive it end on their own (they touch nothing
    /// outside their request), so a closing program never hangs on the network.
    static bool CancelAllAndWait(std::chrono::milliseconds grace);

    struct Shared;  // the state the worker and the request share

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace eng
