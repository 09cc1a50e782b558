// The simulated room offered to client programs in other processes over a named pipe: the
// server runs beside the room, each client program holds one connection.
//
// Every request and answer is a list of byte strings (sim/RoomMessage.h).
#pragma once

#include "sim/PokerRoom.h"
#include "sim/win32/RoomLink.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The room's windows of one process, in the order RoomLink promises.
std::vector<MirroredWindow> roomWindowsOf(PokerRoom& room, std::uint32_t roomProcessId);

class RoomPipeServer {
public:
    // Starts serving at once; pipeName as "\\.\pipe\...".
    RoomPipeServer(PokerRoom& room, std::string pipeName);
    // Answers every further window request with "closed", so that the clients end, and
    // stops serving.
    ~RoomPipeServer();

    RoomPipeServer(const RoomPipeServer&) = delete;
    RoomPipeServer& operator=(const RoomPipeServer&) = delete;

    // How many window lists a process's client has fetched (its windows are up to date
    // from the second one on).
    int windowRequests(std::uint32_t roomProcessId) const;
    // From now on the clients are told the room has closed.
    void Close() { m_closed = true; }

private:
    void accept();
    void serve(void* pipe);
    std::vector<std::string> answer(const std::vector<std::string>& request);

    PokerRoom& m_room;
    const std::string m_name;
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, int> m_requests; // guarded by m_mutex
    std::vector<std::thread> m_clients;      // guarded by m_mutex
    std::thread m_acceptor;
};

class RoomPipeClient : public IRoomLink {
public:
    // Connects, waiting up to timeoutMs for the server; throws std::runtime_error on failure.
    RoomPipeClient(const std::string& pipeName, int timeoutMs);
    ~RoomPipeClient() override;

    RoomPipeClient(const RoomPipeClient&) = delete;
    RoomPipeClient& operator=(const RoomPipeClient&) = delete;

    std::optional<std::vector<MirroredWindow>> Windows(std::uint32_t roomProcessId) override;
    void Click(WindowHandle control) override;
    void bringToFront(WindowHandle window) override;
    std::string readBodyProperty(WindowHandle browserWindow, std::string_view property) override;
    std::chrono::milliseconds frozenFor(std::uint32_t roomProcessId) override;
    std::chrono::milliseconds pressComes(WindowHandle control) override;
    std::optional<TableScene> scene(WindowHandle tableWindow) override;

private:
    // One request and its answer; empty when the connection is gone.
    std::vector<std::string> call(const std::vector<std::string>& request);

    void* m_pipe = nullptr;
    std::mutex m_mutex; // one request at a time on the connection
};
