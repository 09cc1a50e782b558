// The running processes and the full paths of their program files, over the tool-help
// snapshot.
#pragma once

#include "platform/WindowSystem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Win32Processes {
public:
    // Opens a process with the given access rights; gives the process handle (a Win32
    // HANDLE) or nullptr when the rights are refused. The default is OpenProcess.
    using Opener = std::function<void*(std::uint32_t access, std::uint32_t processId)>;

    Win32Processes();
    explicit Win32Processes(Opener opener);

    // Every process of the snapshot, with its full image path where either way of reading
    // it is allowed, else the bare file name the snapshot gives; nullopt when no snapshot
    // could be taken.
    std::optional<std::vector<ProcessEntry>> list() const;

    // The full image path of one process: through the module file name when the process can
    // be opened for reading, else through the limited query right (a process of another
    // user or an elevated one); nullopt when neither is allowed.
    std::optional<std::string> ImagePath(std::uint32_t processId) const;

private:
    Opener m_open;
};
