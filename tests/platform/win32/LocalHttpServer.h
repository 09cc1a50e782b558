// A small web server on 127.0.0.1 for the download tests: each path answers the way it was
// told (status, body, announced length or none, pieces sent slowly); other paths get 404.
// One thread per connection; every connection ends after its answer.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    struct Reply {
        int Status = 200;
        std::string Body;
        // The Content-Length sent: the body's size when not given; none when false.
        bool AnnounceLength = true;
        std::int64_t AnnouncedLength = -1;
        // The body goes in pieces of this size, with this pause before each.
        std::size_t PieceSize = 16 * 1024;
        std::chrono::milliseconds PieceDelay{0};
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void serve(const std::string& path, Reply reply);
    // "http://127.0.0.1:PORT" followed by the path.
    std::string Address(const std::string& path) const;
    int requests(const std::string& path) const;
    // Bytes of bodies the server managed to send on this path.
    std::int64_t bytesSent(const std::string& path) const;

    // An address on this machine where no server listens.
    static std::string unusedAddress(const std::string& path);

private:
    void acceptLoop();
    void answer(std::uintptr_t connection);

    int m_port = 0; // set by the listener's creation, which follows
    std::uintptr_t m_listener;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;     // guarded by m_mutex
    std::map<std::string, int> m_requests;      // guarded by m_mutex
    std::map<std::string, std::int64_t> m_sent; // guarded by m_mutex
    std::vector<std::thread> m_connections;     // guarded by m_mutex
    std::set<std::uintptr_t> m_open;            // guarded by m_mutex
    std::thread m_acceptor;
};

// A body of the given size whose bytes differ from piece to piece.
std::string patternBody(std::size_t size);
