// Setup files kept in memory, each one's life recorded: what was written, whether it was
// sealed, read, started and thrown away. A test can make the creation, the writing or the
// start fail.
#pragma once

#include "platform/SetupFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class MemorySetupFiles : public ISetupFiles {
public:
    struct Record {
        std::filesystem::path Path;
        std::string Bytes;
        bool Sealed = false;
        bool Started = false;
        bool Discarded = false;
    };

    bool CreateFails = false;
    bool WriteFails = false;
    bool StartFails = false;
    std::vector<std::shared_ptr<Record>> Files;

    std::unique_ptr<ISetupFile> create(const std::string& fileName) override {
        if (CreateFails) {
            return nullptr;
        }
        auto record = std::make_shared<Record>();
        record->Path = std::filesystem::path("private-" + std::to_string(Files.size())) / fileName;
        Files.push_back(record);
        return std::make_unique<File>(*this, record);
    }

    // The ages given to removeLeftovers, one per call.
    std::vector<std::chrono::seconds> LeftoverRemovals;
    void removeLeftovers(std::chrono::seconds olderThan) override {
        LeftoverRemovals.push_back(olderThan);
    }

    std::vector<std::string> startedBytes() const {
        std::vector<std::string> started;
        for (const auto& file : Files) {
            if (file->Started) {
                started.push_back(file->Bytes);
            }
        }
        return started;
    }
    bool allDiscardedButStarted() const {
        return std::all_of(Files.begin(), Files.end(),
                           [](const auto& file) { return file->Started != file->Discarded; });
    }

private:
    class File : public ISetupFile {
    public:
        File(MemorySetupFiles& owner, std::shared_ptr<Record> record)
            : m_owner(owner), m_record(std::move(record)) {}
        ~File() override { m_record->Discarded = !m_record->Started; }
        const std::filesystem::path& Path() const override { return m_record->Path; }
        bool Write(const char* data, std::size_t size) override {
            if (m_owner.WriteFails || m_record->Sealed) {
                return false;
            }
            m_record->Bytes.append(data, size);
            return true;
        }
        bool seal() override {
            m_record->Sealed = true;
            return true;
        }
        std::int64_t Read(std::int64_t offset, char* buffer, std::size_t size) override {
            if (!m_record->Sealed) {
                return -1;
            }
            const std::string& bytes = m_record->Bytes;
            const auto at = std::min(static_cast<std::size_t>(offset), bytes.size());
            const std::size_t count = std::min(size, bytes.size() - at);
            std::memcpy(buffer, bytes.data() + at, count);
            return static_cast<std::int64_t>(count);
        }
        bool Start() override {
            if (!m_record->Sealed || m_owner.StartFails) {
                return false;
            }
            m_record->Started = true;
            return true;
        }

    private:
        MemorySetupFiles& m_owner;
        std::shared_ptr<Record> m_record;
    };
};
