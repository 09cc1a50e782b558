// The maker's version file, "update.ini", as the update check reads it. Input: the file's
// bytes. The version read from the text in memory is the one the settings file reader finds
// in the same bytes on disk; written back into the file, a version reads back as written; and
// the check run over it by a version-6 program, with a setup validly signed for version 7
// served, starts that setup exactly when the file announces 7, asks for a setup only when it
// announces more than 6, and says "You got the latest version!" otherwise.
#include "FuzzSupport.h"
#include "UpdateFuzzSupport.h"

#include "common/IniFile.h"
#include "update/VersionNumber.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& workFolder() {
    static const fs::path folder = [] {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path path = base / ("dorvane-fuzz-update-ini-" + std::to_string(::getpid()));
        fs::create_directories(path);
        std::atexit([] { fs::remove_all(workFolder()); });
        return path;
    }();
    return folder;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& signedSetup() {
    static const std::string setup = "#!/bin/sh\necho version 7\n";
    return setup;
}

const std::string& setupSignature() {
    static const std::string signature = fuzzupdate::fuzzKey().Sign(
        signedSetup(), "timestamp:1700000000\tfile:dorvanesetup.exe\tversion:7");
    return signature;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzzInputText(data, size));
    const int announced = readProgramVersion(text);

    // The same bytes through the settings file's reader.
    const fs::path file = workFolder() / "update.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        FUZZ_CHECK(out.good());
    }
    IniFile ini(file);
    FUZZ_CHECK(parseVersionNumber(ini.readString("Program", "Version", "")) == announced);

    // A version written into the file reads back, in memory and from the file alike.
    const int written = announced == 0 ? 7 : announced;
    bool refused = false;
    try {
        ini.writeString("Program", "Version", std::to_string(written));
    } catch (const IniWriteError&) {
        refused = true;
    }
    FUZZ_CHECK(!refused);
    const std::string after = readFile(file);
    FUZZ_CHECK(readProgramVersion(after) == written);
    FUZZ_CHECK(parseVersionNumber(ini.readString("Program", "Version", "")) == written);

    // The check over the file as served.
    const fuzzupdate::UpdateRun run =
        fuzzupdate::runUpdate(text, signedSetup(), setupSignature(), true, 0);
    const bool newer = announced > fuzzupdate::kProgramVersion;
    FUZZ_CHECK(run.Started == (announced == 7));
    FUZZ_CHECK(run.startedBytes.size() == (announced == 7 ? 1u : 0u));
    const bool setupAsked =
        std::any_of(run.requests.begin(), run.requests.end(), [](const std::string& address) {
            return address == fuzzupdate::kSetupAddress;
        });
    FUZZ_CHECK(setupAsked == newer);
    const bool latest = std::find(run.Calls.begin(), run.Calls.end(),
                                  "message You got the latest version!") != run.Calls.end();
    FUZZ_CHECK(latest == !newer);
    return 0;
}
