// A shell whose folder paths the test sets.
#pragma once

#include "platform/Shell.h"

#include <map>
#include <mutex>
#include <string>

class FakeShell : public IShell {
public:
    void setFolder(int folderId, std::string path) {
        std::lock_guard lock(m_mutex);
        m_folders[folderId] = std::move(path);
    }
    // The set path, or the empty text for a folder the shell does not know.
    std::string shellFolderPath(int folderId) override {
        std::lock_guard lock(m_mutex);
        const auto it = m_folders.find(folderId);
        return it == m_folders.end() ? std::string() : it->second;
    }

private:
    std::mutex m_mutex;
    std::map<int, std::string> m_folders; // guarded by m_mutex
};
