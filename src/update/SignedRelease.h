// What the maker's signature vouches for besides the bytes: the trusted comment of a setup's
// signature names its version and file, as tab-separated "key:value" fields
// ("timestamp:1700000000\tfile:dorvanesetup.exe\tversion:7"), so that a validly signed
// older setup cannot be served as a new one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SignedRelease {
    std::string File;
    int Version = 0;
};

// Both fields present, each once, the version a whole number other than 0; else nothing.
std::optional<SignedRelease> parseSignedRelease(std::string_view trustedComment);
