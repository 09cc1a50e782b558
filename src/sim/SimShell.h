// The shell port over the simulated room: the folders, files, programs and web pages of the
// simulated Windows desktop.
#pragma once

#include "platform/Shell.h"
#include "sim/PokerRoom.h"

class SimShell : public IShell {
public:
    explicit SimShell(PokerRoom& room) : m_room(room) {}

    std::string shellFolderPath(int folderId) override { return m_room.shellFolderPath(folderId); }
    bool fileExists(const std::string& path) override { return m_room.fileExists(path); }
    void startProgram(const std::string& path) override { m_room.startProgram(path); }
    // The simulated desktop always has a browser, so opening a page never fails.
    std::string openWebPage(const std::string& address) override {
        m_room.openWebPage(address);
        return "";
    }

private:
    PokerRoom& m_room;
};
