// Real Win32 windows that mirror one process's windows of the simulated room: the same
// classes, texts, places, styles, ids and check states, kept in step by polling the room.
// A press-and-release on any of them is the room's click on its window, a switch to one of
// its top-level windows from another thread is the room's bring-to-front, and its browser
// windows answer "WM_HTML_GETOBJECT" with a document that reads the room's chat page. While
// the room has the client frozen, the thread takes no message at all.
//
// Runs on the thread that calls Run, which must be in a single-threaded COM apartment.
#pragma once

#include "sim/win32/RoomLink.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class RealWindowMirror {
public:
    RealWindowMirror(IRoomLink& room, std::uint32_t roomProcessId);
    ~RealWindowMirror();

    RealWindowMirror(const RealWindowMirror&) = delete;
    RealWindowMirror& operator=(const RealWindowMirror&) = delete;

    // Mirrors until the room closes or WM_QUIT arrives; every pollMs the windows are
    // brought in step.
    void Run(int pollMs);
    // Brings the windows in step once; false once the room has closed.
    bool Sync();

    // The real window of a room window, or nullptr.
    HWND realWindow(WindowHandle roomWindow) const;

private:
    struct Mirrored {
        HWND Real = nullptr;
        MirroredWindow Shown;            // as last applied
        IUnknown* Document = nullptr;    // browser windows only
        bool Drawn = false;              // of a class of the room's own: the mirror paints it
        std::optional<TableScene> scene; // top-level table windows: as last painted
    };

    void refreshScenes();
    bool paint(HWND window, WindowHandle roomWindow);

    void create(const MirroredWindow& window);
    void update(Mirrored& mirrored, const MirroredWindow& window);
    void forget(WindowHandle roomWindow);
    // While the room has the client frozen, takes no message (see the freeze fault).
    void stopRespondingWhileFrozen();
    // A press this recent still waits for its release; an older one never got it.
    static constexpr DWORD kReleaseFollowsPressMs = 250;
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC next);

    IRoomLink& m_room;
    const std::uint32_t m_process;
    std::map<WindowHandle, Mirrored> m_windows; // by the room's handle
    std::map<HWND, WindowHandle> m_roomHandles; // by the real handle
    std::map<HWND, WNDPROC> m_classProcs;       // each window's procedure before the mirror's
    std::map<HWND, DWORD> m_pressed;            // a press not yet released, and its tick
    std::string m_imageFolderFrom;              // the room's picture folder address ...
    std::string m_imageFolderTo;                // ... and this machine's
    DWORD m_nextScenes = 0;                     // when the felts are next asked for
    HBRUSH m_feltBrush = nullptr;               // behind the controls that stand on the felt
};
