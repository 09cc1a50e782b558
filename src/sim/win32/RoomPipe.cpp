// The named pipe between the simulated room and its client programs.
#include "sim/win32/RoomPipe.h"

#include <windows.h>

#include "sim/RoomMessage.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

// One ReadFile may deliver fewer bytes than asked, so the loop goes on until all have come: asked
// for 12 and given 5, it reads the other 7 behind them. A failed or empty read returns false with
// the buffer perhaps partly filled; size 0 succeeds without touching the pipe.
bool readExactly(HANDLE pipe, void* data, DWORD size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        DWORD read = 0;
        if (!ReadFile(pipe, at, size, &read, nullptr) || read == 0) {
            return false;
        }
        at += read;
        size -= read;
    }
    return true;
}

// False can leave part of a message in the pipe, after which the stream has no message boundary to
// go on from; serve therefore drops the connection.
bool writeExactly(HANDLE pipe, const void* data, DWORD size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(pipe, at, size, &written, nullptr) || written == 0) {
            return false;
        }
        at += written;
        size -= written;
    }
    return true;
}

bool sendMessage(HANDLE pipe, const std::vector<std::string>& parts) {
    const std::string buffer = encodeRoomMessage(parts);
    return writeExactly(pipe, buffer.data(), static_cast<DWORD>(buffer.size()));
}

// The decoder decides how many bytes it pulls through the callback; none means that no further
// message can be had from this pipe.
std::optional<std::vector<std::string>> receiveMessage(HANDLE pipe) {
    return decodeRoomMessage([pipe](char* data, std::size_t size) {
        return readExactly(pipe, data, static_cast<DWORD>(size));
    });
}

// Ten numbers, then class name and text. putWindow, getWindow and the splitting in
// RoomPipeClient::Windows all rely on this count and order, so a new field must be added to each
// of them together.
constexpr std::size_t kWindowFields = 12;
// The largest 32-bit id. answer compares with it before narrowing, as 4294967296 would otherwise
// turn into process 0.
constexpr std::int64_t kMaxProcessId = 0xFFFFFFFF;

void putWindow(std::vector<std::string>& out, const MirroredWindow& window) {
    for (const std::int64_t number :
         {window.Handle, window.Parent, static_cast<std::int64_t>(window.Visible),
          static_cast<std::int64_t>(window.Rect.Left), static_cast<std::int64_t>(window.Rect.Top),
          static_cast<std::int64_t>(window.Rect.Right),
          static_cast<std::int64_t>(window.Rect.Bottom), static_cast<std::int64_t>(window.Style),
          static_cast<std::int64_t>(window.ControlId), static_cast<std::int64_t>(window.Checked)}) {
        out.push_back(std::to_string(number));
    }
    out.push_back(window.ClassName);
    out.push_back(window.Text);
}

// None when a number field is no number: the whole list is then refused.
std::optional<MirroredWindow> getWindow(const std::vector<std::string>& in, std::size_t at) {
    // All ten are tested before any is used, because the lambda below dereferences its result
    // unchecked. The caller must see to it that twelve strings follow from this position.
    for (std::size_t field = 0; field < 10; ++field) {
        if (!parseRoomNumber(in[at + field])) {
            return std::nullopt;
        }
    }
    const auto number = [&in, at](std::size_t field) { return *parseRoomNumber(in[at + field]); };
    MirroredWindow window;
    window.Handle = number(0);
    window.Parent = number(1);
    window.Visible = number(2) != 0;
    window.Rect = {static_cast<std::int32_t>(number(3)), static_cast<std::int32_t>(number(4)),
                   static_cast<std::int32_t>(number(5)), static_cast<std::int32_t>(number(6))};
    window.Style = static_cast<std::uint32_t>(number(7));
    window.ControlId = static_cast<std::int32_t>(number(8));
    window.Checked = number(9) != 0;
    window.ClassName = in[at + 10];
    window.Text = in[at + 11];
    return window;
}

} // namespace

// The list is built of copies inside the callback, so nothing in it points into the registry once
// withWindows has returned.
std::vector<MirroredWindow> roomWindowsOf(PokerRoom& room, std::uint32_t roomProcessId) {
    return room.withWindows([roomProcessId](const WindowRegistry& windows) {
        std::vector<MirroredWindow> out;
        const auto add = [&out, &windows](WindowHandle handle) {
            const SimWindow* found = windows.Find(handle);
            MirroredWindow window;
            window.Handle = found->Handle;
            window.Parent = found->Parent;
            window.ClassName = found->ClassName;
            window.Text = found->Text;
            window.Visible = found->Visible;
            window.Rect = found->Rect;
            window.Style = found->Style;
            window.ControlId = found->ControlId;
            window.Checked = found->Checked;
            out.push_back(std::move(window));
        };
        const std::vector<WindowHandle>& topLevel = windows.topLevel();
        // Walked from the back to give the bottommost window first, as RoomLink promises: a
        // topLevel of A, B yields B, B's descendants, A, A's descendants.
        for (auto top = topLevel.rbegin(); top != topLevel.rend(); ++top) {
            // Only the top-level window's process is compared; its descendants are listed with it
            // whatever process they carry.
            if (windows.Find(*top)->ProcessId != roomProcessId) {
                continue;
            }
            add(*top);
            for (const WindowHandle descendant : windows.descendants(*top)) {
                add(descendant);
            }
        }
        return out;
    });
}

// ---- Server ----

RoomPipeServer::RoomPipeServer(PokerRoom& room, std::string pipeName)
    : m_room(room), m_name(std::move(pipeName)) {
    // Started in the body, when the mutex, the flags and the client list that accept uses are
    // already built.
    m_acceptor = std::thread([this] { accept(); });
}

RoomPipeServer::~RoomPipeServer() {
    // Both flags must stand before the wake-up connection is made: an acceptor that still saw
    // m_stopping false would serve that connection and then wait for another one.
    m_closed = true;
    m_stopping = true;
    // The acceptor waits in ConnectNamedPipe; a connection of our own wakes it.
    const HANDLE wake = CreateFileA(m_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (wake != INVALID_HANDLE_VALUE) {
        CloseHandle(wake);
    }
    // Only the acceptor adds client threads, so after this join the list can no longer grow.
    m_acceptor.join();
    std::vector<std::thread> clients;
    {
        // The threads are taken out under the lock but joined without it, since a client thread
        // locks the same mutex to count its request and the join would otherwise wait forever.
        std::lock_guard lock(m_mutex);
        clients.swap(m_clients);
    }
    // Each client ends its connection once told the room has closed.
    for (std::thread& client : clients) {
        client.join();
    }
}

// The count rises before the reply is sent, so 1 does not yet prove that the client has its list.
// A process that never asked gives 0.
int RoomPipeServer::windowRequests(std::uint32_t roomProcessId) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_requests.find(roomProcessId);
    return it == m_requests.end() ? 0 : it->second;
}

void RoomPipeServer::accept() {
    while (!m_stopping) {
        // Each instance carries a single client, so every turn creates a new one for the next.
        const HANDLE pipe =
            CreateNamedPipeA(m_name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                             PIPE_UNLIMITED_INSTANCES, 1 << 16, 1 << 16, 0, nullptr);
        if (pipe == INVALID_HANDLE_VALUE) {
            return;
        }
        // A client may connect between the creation of the pipe and this call, which then fails
        // with ERROR_PIPE_CONNECTED although the connection is good.
        const bool connected =
            ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
        if (!connected || m_stopping) {
            CloseHandle(pipe);
            continue;
        }
        std::lock_guard lock(m_mutex);
        // From here on the pipe handle belongs to serve, which closes it.
        m_clients.emplace_back([this, pipe] { serve(pipe); });
    }
}

void RoomPipeServer::serve(void* pipe) {
    while (const auto request = receiveMessage(pipe)) {
        std::vector<std::string> reply;
        // Nothing a client sends may end the room's process.
        try {
            reply = answer(*request);
        } catch (const std::exception&) {
            reply = {"error"};
        }
        if (!sendMessage(pipe, reply)) {
            break;
        }
    }
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
}

// Every operation needs a number as its second string and an exact count of strings, so "click",
// "7", "x" falls through to the error at the end.
std::vector<std::string> RoomPipeServer::answer(const std::vector<std::string>& request) {
    if (request.empty()) {
        return {"error"};
    }
    const std::string& op = request[0];
    const auto handle = request.size() >= 2 ? parseRoomNumber(request[1]) : std::nullopt;
    if (!handle) {
        return {"error"};
    }
    if (op == "windows" && request.size() == 2) {
        // Only this request reports the closing; the others are still answered as before.
        if (m_closed) {
            return {"closed"};
        }
        if (*handle < 0 || *handle > kMaxProcessId) {
            return {"error"};
        }
        const auto process = static_cast<std::uint32_t>(*handle);
        // The tag is sent even when the process has no windows, which lets the client tell an
        // empty list from a closed room.
        std::vector<std::string> out = {"windows"};
        for (const MirroredWindow& window : roomWindowsOf(m_room, process)) {
            putWindow(out, window);
        }
        std::lock_guard lock(m_mutex);
        ++m_requests[process];
        return out;
    }
    if (op == "click" && request.size() == 2) {
        // The answer leaves only after Click has returned, and the client waits for it, so clicks
        // and later requests on one connection stay in order.
        m_room.Click(*handle);
        return {"ok"};
    }
    if (op == "press" && request.size() == 2) {
        // Tagged like the answer to "frozen", so that the client reads both with frozenFromReply.
        return {"frozen", std::to_string(m_room.pressComes(*handle).count())};
    }
    if (op == "front" && request.size() == 2) {
        m_room.bringToFront(*handle);
        return {"ok"};
    }
    if (op == "frozen" && request.size() == 2) {
        if (*handle < 0 || *handle > kMaxProcessId) {
            return {"error"};
        }
        const auto left = m_room.clientFrozenFor(static_cast<std::uint32_t>(*handle));
        return {"frozen", std::to_string(left.count())};
    }
    if (op == "scene" && request.size() == 2) {
        const auto scene = sceneOfTable(m_room, *handle);
        return scene ? encodeTableScene(*scene) : std::vector<std::string>{"none"};
    }
    if (op == "read" && request.size() == 3) {
        return {"text", m_room.readBodyProperty(*handle, request[2])};
    }
    return {"error"};
}

// ---- Client ----

RoomPipeClient::RoomPipeClient(const std::string& pipeName, int timeoutMs) {
    const DWORD start = GetTickCount();
    while (true) {
        const HANDLE pipe = CreateFileA(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            m_pipe = pipe;
            return;
        }
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms. The test follows a failed attempt, so at least one is made whatever the
        // timeout.
        if (static_cast<int>(GetTickCount() - start) > timeoutMs) {
            throw std::runtime_error("the room's pipe " + pipeName + " cannot be opened");
        }
        // Busy means the server exists but has no free instance just now, which is worth waiting
        // for. While no such pipe exists, WaitNamedPipe returns at once, so a sleep keeps the loop
        // from spinning.
        if (GetLastError() == ERROR_PIPE_BUSY) {
            WaitNamedPipeA(pipeName.c_str(), 100);
        } else {
            Sleep(50);
        }
    }
}

RoomPipeClient::~RoomPipeClient() {
    // The server's pending read then fails, which ends its thread for this connection.
    CloseHandle(m_pipe);
}

std::vector<std::string> RoomPipeClient::call(const std::vector<std::string>& request) {
    // Held over both sending and receiving: messages carry no number to match them, so two threads
    // could otherwise take each other's answers.
    std::lock_guard lock(m_mutex);
    if (!sendMessage(m_pipe, request)) {
        return {};
    }
    return receiveMessage(m_pipe).value_or(std::vector<std::string>{});
}

std::optional<std::vector<MirroredWindow>> RoomPipeClient::Windows(std::uint32_t roomProcessId) {
    const auto reply = call({"windows", std::to_string(roomProcessId)});
    // A lost connection, "closed" and "error" all become nullopt, which callers take as the end of
    // the room. With the tag, two windows make 25 strings and none makes 1; the test for an empty
    // reply must come first.
    if (reply.empty() || reply[0] != "windows" || (reply.size() - 1) % kWindowFields != 0) {
        return std::nullopt;
    }
    std::vector<MirroredWindow> windows;
    for (std::size_t at = 1; at < reply.size(); at += kWindowFields) {
        auto window = getWindow(reply, at);
        if (!window) {
            return std::nullopt;
        }
        windows.push_back(std::move(*window));
    }
    return windows;
}

void RoomPipeClient::Click(WindowHandle control) {
    call({"click", std::to_string(control)});
}

void RoomPipeClient::bringToFront(WindowHandle window) {
    call({"front", std::to_string(window)});
}

std::optional<TableScene> RoomPipeClient::scene(WindowHandle tableWindow) {
    return decodeTableScene(call({"scene", std::to_string(tableWindow)}));
}

std::string RoomPipeClient::readBodyProperty(WindowHandle browserWindow,
                                             std::string_view property) {
    const auto reply = call({"read", std::to_string(browserWindow), std::string(property)});
    return reply.size() == 2 && reply[0] == "text" ? reply[1] : std::string();
}

namespace {

// A lost connection, another tag, a bad number or a negative one all count as not frozen:
// "frozen", "250" gives 250 ms, "frozen", "-5" gives zero.
std::chrono::milliseconds frozenFromReply(const std::vector<std::string>& reply) {
    const auto left =
        reply.size() == 2 && reply[0] == "frozen" ? parseRoomNumber(reply[1]) : std::nullopt;
    return std::chrono::milliseconds(left && *left > 0 ? *left : 0);
}

} // namespace

std::chrono::milliseconds RoomPipeClient::frozenFor(std::uint32_t roomProcessId) {
    return frozenFromReply(call({"frozen", std::to_string(roomProcessId)}));
}

std::chrono::milliseconds RoomPipeClient::pressComes(WindowHandle control) {
    return frozenFromReply(call({"press", std::to_string(control)}));
}
