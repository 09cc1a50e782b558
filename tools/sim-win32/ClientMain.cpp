// dorvane-simclient: one client program of the simulated room with real windows. Installed
// as the room's program files (Mansion.exe, Casino.exe, other.exe), each copy shows the
// windows of one of the room's processes until the room closes.
//   dorvane-simclient --pipe \\.\pipe\name --process 3412
#include "sim/win32/RealWindowMirror.h"
#include "sim/win32/RoomPipe.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// How often the windows are brought in step with the room.
constexpr int kPollMs = 20;

// The MSHTML type library held loaded: marshalling the document's interfaces builds proxies
// and stubs from it, and parsing it again for every read is slow under Wine.
void keepMarshallingTypeLibraryLoaded() {
    constexpr GUID kMshtmlLibrary = {
        0x3050F1C5, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
    ITypeLib* library = nullptr;
    (void)LoadRegTypeLib(kMshtmlLibrary, 4, 0, LOCALE_NEUTRAL, &library);
}

} // namespace

int main(int argc, char** argv) {
    std::string pipe;
    unsigned long process = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--pipe") {
            pipe = argv[i + 1];
        } else if (option == "--process") {
            process = std::strtoul(argv[i + 1], nullptr, 10);
        }
    }
    if (pipe.empty() || process == 0) {
        std::fprintf(stderr, "usage: dorvane-simclient --pipe NAME --process ID\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::fprintf(stderr, "dorvane-simclient: COM cannot be initialised\n");
        return 1;
    }
    keepMarshallingTypeLibraryLoaded();
    int code = 0;
    try {
        RoomPipeClient room(pipe, 30000);
        RealWindowMirror mirror(room, static_cast<std::uint32_t>(process));
        mirror.Run(kPollMs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dorvane-simclient: %s\n", error.what());
        code = 1;
    }
    CoUninitialize();
    return code;
}
