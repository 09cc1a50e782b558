/*
 * Reads the program's web addresses from the settings, each falling back to its built-in default.
 */
#include "app/WebAddresses.h"

namespace {

// An empty value counts as absent: an empty address opens nothing.
std::string readAddress(const IniFile& file, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
    std::string value = file.readString(section, key, defaultValue);
    return value.empty() ? std::string(defaultValue) : value;
}

} // namespace

WebAddresses readWebAddresses(const IniFile& settingsFile) {
    // The order must follow the fields of WebAddresses; all are strings, so a swapped pair would
    // still compile.
    return {readAddress(settingsFile, "Setup", "SignUpPage", kDefaultSignUpPage),
            readAddress(settingsFile, "Update", "WebSite", kDefaultWebSite),
            readAddress(settingsFile, "Update", "DownloadServer", kDefaultDownloadServer)};
}
