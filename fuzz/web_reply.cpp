// A web server's reply of any bytes (status line, headers, body, redirects, chunks), read by
// the real transfer library through the game's request code from a server on the loopback
// address in this process: the request ends within its time limit with an outcome that keeps
// the request's promises (a cap on the body, success only for a status below 400), never a
// crash.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"

namespace {

constexpr std::size_t kCap = 4096;

/// The listening socket on the loopback address, made once.
struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(fd, 16) != 0)
            __builtin_trap();
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
};

const Listener& Server() {
    static const Listener listener;
    return listener;
}

/// Takes one connection waiting on the listener (if one comes within `ms`), reads its request
/// head and answers it with `reply`, then closes it.
void ServeOne(std::string_view reply, int ms) {
    pollfd p{Server().fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return;
    const int c = ::accept4(Server().fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    std::string head;
    char buf[2048];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 200) <= 0) break;
        const ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0) break;
        head.append(buf, std::size_t(n));
    }
    for (std::size_t sent = 0; sent < reply.size();) {
        const ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += std::size_t(n);
    }
    ::shutdown(c, SHUT_RDWR);
    ::close(c);
}

}  // namespace

// The target waits for the request itself, without routines: the frame loop that resumes a
// routine's wait (and the whole world it needs) stays out of the link. Never called here.
void eng::WaitUntil::await_suspend(Routine::Handle) const {
    __builtin_trap();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    eng::WebRequest request("GET", "http://127.0.0.1:" + std::to_string(Server().port) + "/t");
    request.SetMaxBodyBytes(kCap);
    request.SetTimeout(std::chrono::milliseconds(1500));
    request.SendWebRequest();
    // Every connection the request makes (a redirect back here makes another) gets the same
    // reply, until the request has its outcome.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request.IsDone()) {
        if (std::chrono::steady_clock::now() > until) __builtin_trap();  // past its time limit
        ServeOne(reply, 1);
    }
    const eng::WebResponse& r = request.Response();
    if (r.text.size() > kCap) __builtin_trap();
    if (r.success != r.error.empty()) __builtin_trap();
    if (r.success && (r.status < 100 || r.status >= 400)) __builtin_trap();
    return 0;
}
