// The shell port over the simulated room: the folders, files, programs and web pages of the
// simulated Windows desktop.
#pragma once

#include "platform/Shell.h"
#include "sim/PokerRoom.h"

class SimShell : public IShell {
public:
    explicit SimShell(PokerRoom& room) : m_room(room) {}

    std::string ShellFolderPath(int folderId) override { return m_room.ShellFolderPath(folderId); }
    bool FileExists(const std::string& path) override { return m_room.FileExists(path); }
    void StartProgram(const std::string& path) override { m_room.StartProgram(path); }
    // The simulated desktop always has a browser, so opening a page never fails.
    std::string OpenWebPage(const std::string& address) override {
        m_room.OpenWebPage(address);
        return "";
    }

private:
    PokerRoom& m_room;
};
