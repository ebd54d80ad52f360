#pragma once

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A small HTTP/1.0 server on 127.0.0.1 (a free port) for tests of URL loading. It answers each
// request from a table of paths on a thread of its own, and stops when destroyed or, at the
// latest, after half a minute, so a test can never leave it running.
class LoopbackServer {
public:
    struct Response {
        int status{200};
        std::string body{};
        std::string location{}; // sent as Location when not empty
        bool silent{false};     // accept the request and never answer
        bool endless{false};    // answer with a body that never ends, as fast as it is taken
    };

    explicit LoopbackServer(std::map<std::string, Response> routes);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return m_port; }
    // Bytes of endless bodies sent so far.
    std::size_t endlessBytesSent() const { return m_endlessBytes; }
    std::string url(const std::string& path) const;

    // A loopback port on which nothing listens.
    static int closedPort();

private:
    void serve();
    void answer(int client);

    std::map<std::string, Response> m_routes;
    int m_listener{-1};
    int m_port{0};
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_endlessBytes{0};
    std::vector<int> m_held; // connections of silent routes, closed at the end
    std::thread m_thread;
};

} // namespace testing_support
