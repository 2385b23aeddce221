#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the web-request tests: it listens on a free port,
// answers each connection on a thread of its own through a handler the test gives, and can
// hold a reply back until the test releases it, so that tests choose the order in which
// replies arrive. It never talks to anything but the loopback address.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    struct Request {
        std::string method, target, body;
        std::map<std::string, std::string> headers;  // names in lower case
        int headerCount = 0;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        /// Send no Content-Length and end the body by closing the connection.
        bool closeDelimited = false;
        /// Hold the reply until Release(holdUntil) (or the server stops).
        std::string holdUntil;
        /// Hold the reply until the server stops, never sending it.
        bool never = false;
        /// Send the body one byte at a time, this long apart (until the server stops).
        std::chrono::milliseconds dripEvery{0};
        /// Bytes sent as they are instead of a reply made of the fields above.
        std::string raw;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("test server: no socket");
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener_, 16) != 0)
            throw std::runtime_error("test server: cannot listen on the loopback address");
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~LoopbackHttpServer() { Stop(); }

    int Port() const { return port_; }
    /// An address on this server, `path` starting with '/'.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    /// Lets replies held under `key` go out.
    void Release(const std::string& key) {
        std::lock_guard lock(mutex_);
        released_.insert(key);
        changed_.notify_all();
    }
    /// Requests received so far (whole ones).
    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    /// Waits (up to about 5 s) until `n` requests have come in; false if they did not.
    bool WaitForRequests(std::size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5),
                                 [&] { return requests_.size() >= n; });
    }
    /// Connections whose reply is over and whose socket is closed.
    int ClosedConnections() const { return closed_.load(); }

    void Stop() {
        if (stopping_.exchange(true)) return;
        {
            std::lock_guard lock(mutex_);
            changed_.notify_all();
        }
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (auto& t : workers) t.join();
        ::close(listener_);
    }

private:
    void AcceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    /// False when the client went away.
    static bool SendAll(int fd, const std::string& s) {
        std::size_t sent = 0;
        while (sent < s.size()) {
            ssize_t n = ::send(fd, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += std::size_t(n);
        }
        return true;
    }

    bool ReadRequest(int fd, Request& r) {
        std::string in;
        char buf[4096];
        std::size_t headerEnd;
        while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos) {
            if (!WaitReadable(fd)) return false;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            in.append(buf, std::size_t(n));
        }
        std::size_t lineEnd = in.find("\r\n");
        std::string first = in.substr(0, lineEnd);
        std::size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
        r.method = first.substr(0, sp1);
        r.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        std::size_t pos = lineEnd + 2;
        while (pos < headerEnd) {
            std::size_t e = in.find("\r\n", pos);
            std::string line = in.substr(pos, e - pos);
            pos = e + 2;
            std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            std::size_t v = line.find_first_not_of(' ', colon + 1);
            r.headers[name] = v == std::string::npos ? "" : line.substr(v);
            ++r.headerCount;
        }
        std::size_t length =
            r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
        r.body = in.substr(headerEnd + 4);
        while (r.body.size() < length) {
            if (!WaitReadable(fd)) return false;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            r.body.append(buf, std::size_t(n));
        }
        return true;
    }

    bool WaitReadable(int fd) {
        while (!stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void Serve(int fd) {
        Request request;
        if (ReadRequest(fd, request)) {
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
                changed_.notify_all();
            }
            Reply reply = handler_(request);
            if (reply.never || !reply.holdUntil.empty()) {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] {
                    return stopping_ || (!reply.never && released_.count(reply.holdUntil));
                });
            }
            if (!stopping_ && !reply.raw.empty()) {
                SendAll(fd, reply.raw);
            } else if (!stopping_) {
                std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\n";
                for (auto& [k, v] : reply.headers) head += k + ": " + v + "\r\n";
                if (!reply.closeDelimited)
                    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
                head += "Connection: close\r\n\r\n";
                if (reply.dripEvery.count() == 0) {
                    SendAll(fd, head + reply.body);
                } else {
                    SendAll(fd, head);
                    for (char c : reply.body) {
                        std::unique_lock lock(mutex_);
                        if (changed_.wait_for(lock, reply.dripEvery,
                                              [&] { return bool(stopping_); }))
                            break;
                        lock.unlock();
                        if (!SendAll(fd, std::string(1, c))) break;
                    }
                }
            }
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        ++closed_;
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> closed_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
    std::vector<Request> requests_;
    std::set<std::string> released_;
};

/// A loopback address on which nothing listens: a connection to it is refused. The port is
/// held by a socket that is bound but never listens (the kernel refuses connections to it), and
/// kept for the whole test program, so no other server can take it meanwhile.
inline std::string RefusedLoopbackUrl(const std::string& path = "/") {
    static const int port = [] {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("test server: cannot hold a loopback port");
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        return int(ntohs(a.sin_port));
    }();
    return "http://127.0.0.1:" + std::to_string(port) + path;
}
