// The tests' second program.
//   instance [--key PATH]: a start under the single-instance guard of this program file (or
//             of PATH, so that tests run side by side need not share one guard); a later
//             start hands its command line over and ends with 0, a first start ends with 10.
//   no arguments: writes the file "<program file>.started" and ends (the shell's program
//             start, which passes no arguments).
#include "platform/win32/Win32SingleInstance.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kFirstInstance = 10;
constexpr int kHandOverFailed = 11;
constexpr int kUsage = 2;

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "instance") == 0) {
        const bool keyed = argc >= 4 && std::strcmp(argv[2], "--key") == 0;
        const Win32SingleInstance instance(keyed ? std::string(argv[3]) : currentProgramFilePath());
        if (!instance.anotherInstanceRuns()) {
            return kFirstInstance;
        }
        return instance.handOver(GetCommandLineA()) ? 0 : kHandOverFailed;
    }
    if (argc == 1) {
        std::ofstream(currentProgramFilePath() + ".started") << "started\n";
        return 0;
    }
    return kUsage;
}
