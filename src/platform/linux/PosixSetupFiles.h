// The downloaded setup on a POSIX system: a new folder made by mkdtemp (mode 0700) in the
// temporary folder, the file created in it exclusively without following links, read back
// and started (fexecve) through a descriptor of that very file.
#pragma once

#include "platform/SetupFiles.h"

#include <filesystem>

class PosixSetupFiles : public ISetupFiles {
public:
    explicit PosixSetupFiles(std::filesystem::path temporaryFolder)
        : m_temporaryFolder(std::move(temporaryFolder)) {}

    std::unique_ptr<ISetupFile> create(const std::string& fileName) override;
    void removeLeftovers(std::chrono::seconds olderThan) override;

private:
    std::filesystem::path m_temporaryFolder;
};
