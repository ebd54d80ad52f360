/*
 * Runs an HTTP/1.0 server on a loopback port that the system picks. The constructor binds and
 * listens, then one thread polls the listener and answers connections one at a time from the route
 * table. Silent routes keep their connection open until destruction, and endless routes stream
 * blocks until the client hangs up or the server stops. The destructor sets the stop flag and
 * joins the thread before it closes held connections and the listener, so the thread never uses a
 * closed descriptor.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {

constexpr auto kLifetime = std::chrono::seconds(30);
// Serving wakes at least this often to check the stop flag and the deadline.
constexpr int kPollMilliseconds = 50;

// Binding to port 0 lets the system choose a free port, which getsockname then reads back into
// port.
int boundSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool readable(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, milliseconds) > 0;
}

std::string reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LoopbackServer::LoopbackServer(std::map<std::string, Response> routes) : m_routes(std::move(routes)) {
    m_listener = boundSocket(m_port);
    if (::listen(m_listener, 8) != 0) {
        ::close(m_listener);
        throw std::runtime_error("listen");
    }
    m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    m_stop = true;
    m_thread.join();
    for (int fd : m_held)
        ::close(fd);
    ::close(m_listener);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int LoopbackServer::closedPort() {
    int port = 0;
    ::close(boundSocket(port)); // bound, never listened on, released again
    return port;
}

void LoopbackServer::serve() {
    auto deadline = std::chrono::steady_clock::now() + kLifetime;
    // The deadline ends serving even if m_stop is never set.
    while (!m_stop && std::chrono::steady_clock::now() < deadline) {
        if (!readable(m_listener, kPollMilliseconds))
            continue;
        int client = ::accept(m_listener, nullptr, nullptr);
        if (client >= 0)
            answer(client);
    }
}

void LoopbackServer::answer(int client) {
    std::string request;
    char buffer[1024];
    // Reads until the blank line that ends the headers, an error or end of stream, or 200 ms
    // without data; any body after the headers is not read.
    while (request.find("\r\n\r\n") == std::string::npos && readable(client, 200)) {
        auto n = ::read(client, buffer, sizeof buffer);
        if (n <= 0)
            break;
        request.append(buffer, std::size_t(n));
    }
    // The path is the text between the first two spaces, so "GET /a HTTP/1.0" gives "/a". A
    // request with fewer spaces gives an empty path, which is looked up like any other.
    auto start = request.find(' ');
    auto end = start == std::string::npos ? start : request.find(' ', start + 1);
    auto path = end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
    auto it = m_routes.find(path);
    Response response = it == m_routes.end() ? Response{.status = 404, .body = "no such path"} : it->second;
    if (response.silent) {
        m_held.push_back(client);
        return;
    }
    std::string text = "HTTP/1.0 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
    // An endless body has no Content-Length, so the client can only read until the connection
    // ends.
    if (!response.endless)
        text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (!response.location.empty())
        text += "Location: " + response.location + "\r\n";
    text += "Connection: close\r\n\r\n" + response.body;
    bool open = true;
    // Loops because send may take only part of the text; MSG_NOSIGNAL turns a closed peer into an
    // error instead of a SIGPIPE.
    for (std::size_t sent = 0; open && sent < text.size();) {
        auto n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        open = n > 0;
        sent += open ? std::size_t(n) : 0;
    }
    const std::string block(64 * 1024, 'x');
    // The loop also exits on m_stop, so the destructor's join does not wait on a client that keeps
    // reading.
    while (response.endless && open && !m_stop) { // until the client hangs up
        auto n = ::send(client, block.data(), block.size(), MSG_NOSIGNAL);
        open = n > 0;
        m_endlessBytes += open ? std::size_t(n) : 0;
    }
    ::close(client);
}

} // namespace testing_support
