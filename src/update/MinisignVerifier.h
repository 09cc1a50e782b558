// Checks that a file carries the maker's signature, in minisign's format: an Ed25519 key, a
// signature over the file's BLAKE2b-512 hash ("ED", what minisign and the maker's signing
// script write) and a global signature over that signature and its trusted comment. The
// legacy form over the file itself ("Ed", minisign -l) is refused: checking it would take the
// whole file into memory on the word of anyone who knows the key's id.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A signature file's parts, as read: nothing in them is checked against a key yet.
struct MinisignSignature {
    std::string UntrustedComment; // after "untrusted comment:"
    std::array<std::uint8_t, 2> Algorithm{};
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 64> Signature{};
    std::string TrustedComment; // after "trusted comment: "
    std::array<std::uint8_t, 64> GlobalSignature{};

    bool operator==(const MinisignSignature&) const = default;
};

// The parts of a signature file of the prehashed form; nullopt for anything else (another
// layout, bad base64, the legacy "Ed" form, a file past 16 KB).
std::optional<MinisignSignature> parseMinisignSignature(std::string_view signatureText);
// The file's text as minisign writes it.
std::string formatMinisignSignature(const MinisignSignature& signature);

class MinisignVerifier {
public:
    // publicKey: the base64 line of a minisign public key file (the line after the
    // "untrusted comment:"). A malformed key verifies nothing.
    explicit MinisignVerifier(std::string_view publicKey);

    bool isKeyValid() const { return m_keyValid; }

    // True only when the signature file is well formed, names this key, and both the file's
    // signature and the global signature over the trusted comment are valid. Any read error
    // gives false.
    bool verifyFile(const std::filesystem::path& file,
                    const std::filesystem::path& signatureFile) const;

    // Reads up to size bytes at offset: the count read, 0 at the end, -1 on an error.
    using Reader = std::function<std::int64_t(std::int64_t offset, char* buffer, std::size_t size)>;
    // The same check over bytes given by a reader and a signature file's text; the trusted
    // comment, which the signature vouches for, when everything is valid. The file is read
    // only once the signature file is well formed, names this key and its global signature
    // holds; it is then read in pieces, never held whole.
    std::optional<std::string> verify(const Reader& read, std::string_view signatureText) const;

private:
    bool m_keyValid = false;
    std::array<std::uint8_t, 8> m_keyId{};
    std::array<std::uint8_t, 32> m_key{};
};
