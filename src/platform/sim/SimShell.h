// The shell port over the simulated room: the folders of the simulated Windows desktop.
#pragma once

#include "platform/Shell.h"
#include "sim/PokerRoom.h"

class SimShell : public IShell {
public:
    explicit SimShell(const PokerRoom& room) : m_room(room) {}

    std::string ShellFolderPath(int folderId) override { return m_room.ShellFolderPath(folderId); }

private:
    const PokerRoom& m_room;
};
