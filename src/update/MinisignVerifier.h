// Checks that a file carries the maker's signature, in minisign's format: an Ed25519 key,
// signatures over the file's BLAKE2b-512 hash ("ED", what minisign writes by default) or over
// the file itself (the legacy "Ed", minisign -l), and a global signature over the signature
// and its trusted comment.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class MinisignVerifier {
public:
    // publicKey: the base64 line of a minisign public key file (the line after the
    // "untrusted comment:"). A malformed key verifies nothing.
    explicit MinisignVerifier(std::string_view publicKey);

    bool IsKeyValid() const { return m_keyValid; }

    // True only when the signature file is well formed, names this key, and both the file's
    // signature and the global signature over the trusted comment are valid. Any read error
    // gives false.
    bool VerifyFile(const std::filesystem::path& file,
                    const std::filesystem::path& signatureFile) const;

    // Reads up to size bytes at offset: the count read, 0 at the end, -1 on an error.
    using Reader = std::function<std::int64_t(std::int64_t offset, char* buffer, std::size_t size)>;
    // The same check over bytes given by a reader and a signature file's text; the trusted
    // comment, which the signature vouches for, when everything is valid.
    std::optional<std::string> Verify(const Reader& read, std::string_view signatureText) const;

private:
    bool m_keyValid = false;
    std::array<std::uint8_t, 8> m_keyId{};
    std::array<std::uint8_t, 32> m_key{};
};
