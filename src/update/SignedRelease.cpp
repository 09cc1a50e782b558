#include "update/SignedRelease.h"

#include "update/VersionNumber.h"

std::optional<SignedRelease> parseSignedRelease(std::string_view trustedComment) {
    std::optional<std::string> file;
    std::optional<int> version;
    while (!trustedComment.empty()) {
        const std::size_t tab = trustedComment.find('\t');
        const std::string_view field = trustedComment.substr(0, tab);
        trustedComment =
            tab == std::string_view::npos ? std::string_view() : trustedComment.substr(tab + 1);
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view key = field.substr(0, colon);
        const std::string_view value = field.substr(colon + 1);
        // A repeated field could say two things at once: neither is trusted.
        if (key == "file") {
            if (file) {
                return std::nullopt;
            }
            file = std::string(value);
        } else if (key == "version") {
            if (version) {
                return std::nullopt;
            }
            version = parseVersionNumber(value);
        }
    }
    if (!file || file->empty() || !version || *version == 0) {
        return std::nullopt;
    }
    return SignedRelease{*file, *version};
}
