// Where a downloaded setup is kept between its download and its start. The file is new,
// in a new folder only this user can enter, created without following links; once written
// it is read and started through the file as opened, never again by its path, so that
// nobody can swap it between the signature check and the start.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class ISetupFile {
public:
    // Removes the file and its folder, unless the file was started.
    virtual ~ISetupFile() = default;

    virtual const std::filesystem::path& Path() const = 0;
    // Appends bytes; false when they could not all be written.
    virtual bool Write(const char* data, std::size_t size) = 0;
    // Ends the writing. From here on Read and Start see exactly the bytes written.
    virtual bool seal() = 0;
    // Reads up to size bytes at offset of the sealed file: the count read, 0 at the end,
    // -1 on an error.
    virtual std::int64_t Read(std::int64_t offset, char* buffer, std::size_t size) = 0;
    // Starts the sealed file as a program without waiting for it; false when the system
    // could not start it.
    virtual bool Start() = 0;
};

class ISetupFiles {
public:
    virtual ~ISetupFiles() = default;

    // A new empty file of this name in a new private folder; nullptr, with nothing left
    // behind, when either cannot be made.
    virtual std::unique_ptr<ISetupFile> create(const std::string& fileName) = 0;

    // Removes what the setups started by earlier runs left: the private folders of this
    // user older than olderThan, with their files. Nothing else is touched: a folder of
    // another name, of another user, open to others, a link, or holding anything but plain
    // files of this user stays as it is. A file still in use (a setup still running) stays
    // for a later start. Call at start, before any download.
    virtual void removeLeftovers(std::chrono::seconds olderThan) = 0;
};
