/*
 * Answers HTTP requests on a loopback port that the system picks. The constructor opens the
 * listener and starts the accepting thread, which hands each connection to a thread of its own;
 * that thread reads one request head, copies the reply registered for the path and sends it.
 * Replies, counters, connection threads and open sockets are shared under one mutex, which is not
 * held while a connection thread waits or sends. The destructor stops accepting first, then cuts
 * the connections still open and joins their threads.
 */
#include "LocalHttpServer.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <stdexcept>

namespace {

// Pairs WSAStartup with WSACleanup. When the start fails the constructor throws, so the destructor
// does not run and no cleanup is made for it.
struct WinsockStart {
    WinsockStart() {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
            throw std::runtime_error("Winsock does not start");
        }
    }
    ~WinsockStart() { WSACleanup(); }
};

// The static is built once, even with several threads calling, and cleans up at program exit.
void startWinsock() {
    static WinsockStart started;
}

// Binding to port 0 lets the system choose a free port, which getsockname then reads back into the
// address. The caller owns the returned socket.
SOCKET listenOnLoopback(int& port) {
    startWinsock();
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) {
        throw std::runtime_error("no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(listener);
        throw std::runtime_error("the test server cannot listen");
    }
    port = ntohs(address.sin_port);
    return listener;
}

// One send may take just a part: of 10 bytes it may accept 4, and the next round offers the other
// 6.
bool sendAll(SOCKET connection, const char* data, std::size_t size) {
    while (size > 0) {
        const int sent = send(connection, data, static_cast<int>(size), 0);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

const char* reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

// The i / 4096 term shifts the pattern by one per block, since i * 7 alone repeats after 256
// bytes: byte 1 is 7, byte 4097 is 8.
std::string patternBody(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
    }
    return body;
}

// The thread starts in the body, when the members it uses are all initialised.
LocalHttpServer::LocalHttpServer() : m_listener(listenOnLoopback(m_port)) {
    m_acceptor = std::thread([this] { acceptLoop(); });
}

// The flag is set before the listener closes, so that the accept this makes fail finds the loop
// ended. With the acceptor joined, no connection can be added after the swap. The joins happen
// outside the lock because each connection thread needs the mutex to finish.
LocalHttpServer::~LocalHttpServer() {
    m_stopping = true;
    closesocket(static_cast<SOCKET>(m_listener));
    m_acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_mutex);
        connections.swap(m_connections);
        // A client may hold a connection open without a request: it ends now.
        for (const std::uintptr_t connection : m_open) {
            shutdown(static_cast<SOCKET>(connection), SD_BOTH);
        }
    }
    for (std::thread& connection : connections) {
        connection.join();
    }
}

// A later call for the same path replaces the reply; an answer already under way keeps its copy.
void LocalHttpServer::serve(const std::string& path, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

std::string LocalHttpServer::Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

// Paths without a reply count too, as a 404 is still a request.
int LocalHttpServer::requests(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_requests.find(path);
    return found == m_requests.end() ? 0 : found->second;
}

std::int64_t LocalHttpServer::bytesSent(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_sent.find(path);
    return found == m_sent.end() ? 0 : found->second;
}

std::string LocalHttpServer::unusedAddress(const std::string& path) {
    int port = 0;
    // A port just released: nothing listens there.
    closesocket(listenOnLoopback(port));
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LocalHttpServer::acceptLoop() {
    while (!m_stopping) {
        const SOCKET connection = accept(static_cast<SOCKET>(m_listener), nullptr, nullptr);
        if (connection == INVALID_SOCKET) {
            continue;
        }
        std::lock_guard lock(m_mutex);
        m_open.insert(connection);
        m_connections.emplace_back([this, connection] {
            answer(connection);
            // Erasing and closing under one lock keeps the destructor from shutting down a handle
            // that is already closed.
            std::lock_guard closing(m_mutex);
            m_open.erase(connection);
            closesocket(connection);
        });
    }
}

void LocalHttpServer::answer(std::uintptr_t handle) {
    const auto connection = static_cast<SOCKET>(handle);
    std::string request;
    char buffer[4096];
    // A client that closes early, or the destructor's shutdown, ends the read without an answer or
    // a count.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const int got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // "GET /path HTTP/1.1"
    const std::size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives "/a".
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "not here"};
    {
        std::lock_guard lock(m_mutex);
        ++m_requests[path];
        if (const auto found = m_replies.find(path); found != m_replies.end()) {
            reply = found->second;
        }
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.Status) + " " + reason(reply.Status) +
                       "\r\nContent-Type: application/octet-stream\r\nCache-Control: no-store"
                       "\r\nConnection: close\r\n";
    if (reply.AnnounceLength) {
        // The announced length may differ from the body's, so a test can have a download end
        // short.
        const std::int64_t length = reply.AnnouncedLength >= 0
                                        ? reply.AnnouncedLength
                                        : static_cast<std::int64_t>(reply.Body.size());
        head += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    head += "\r\n";
    if (sendAll(connection, head.data(), head.size())) {
        // The flag is checked between pieces, so a slow answer does not hold up the destructor to
        // its end. A body of 40000 bytes in pieces of 16384 goes as 16384, 16384 and 7232.
        for (std::size_t at = 0; at < reply.Body.size() && !m_stopping;) {
            if (reply.PieceDelay.count() > 0) {
                std::this_thread::sleep_for(reply.PieceDelay);
            }
            const std::size_t size = std::min(reply.PieceSize, reply.Body.size() - at);
            if (!sendAll(connection, reply.Body.data() + at, size)) {
                break;
            }
            at += size;
            std::lock_guard lock(m_mutex);
            m_sent[path] += static_cast<std::int64_t>(size);
        }
    }
    // Tells the client that the answer is over; the connection's thread closes the socket
    // afterwards.
    shutdown(connection, SD_SEND);
}
