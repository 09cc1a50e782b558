/*
 * Checks a file against a minisign signature using libsodium's Ed25519 and BLAKE2b. The
 * constructor decodes the public key, parseMinisignSignature splits the four-line signature text
 * into its parts, and verify compares key ids, checks the global signature and then hashes the
 * file to check its own signature. Each step that fails ends the check with an empty answer, and
 * the trusted comment is returned only after both signatures hold. formatMinisignSignature writes
 * the parts back as text.
 */
#include "update/MinisignVerifier.h"

#include "common/text/AsciiText.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kKeyIdBytes = 8;
// Two algorithm letters, the key id and the Ed25519 key: 2 + 8 + 32 = 42 bytes. A signature has
// the same head before its 64 bytes, 74 in all.
constexpr std::size_t kPublicKeyBytes = 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES;
constexpr std::size_t kSignatureBytes = 2 + kKeyIdBytes + crypto_sign_BYTES;
constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
// Signature files are a few hundred bytes; anything much larger is not one.
constexpr std::streamsize kMaxSignatureFileBytes = 16 * 1024;

bool sodiumReady() {
    // sodium_init gives 0 the first time, 1 when the library is already set up and -1 on failure,
    // so 1 is a success too. The static runs it once.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A line's end and the blanks at its end go, only spaces and tabs at its start.
std::string_view trimmed(std::string_view text) {
    return TrimBlanks(trimTrailingBlanks(text, " \t\r\n"), " \t");
}

// The decoded bytes, only when the text is exactly base64 of that many bytes.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::size_t decoded = 0;
    const char* end = nullptr;
    // No characters are skipped, so a blank inside the text fails. Because an end pointer is
    // passed, sodium does not itself refuse characters left over after the base64; the comparison
    // of `end` does. Shorter data is caught by the comparison of `decoded`, longer data by the
    // buffer's size.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &decoded,
                          &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        decoded != size || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(kMaxSignatureFileBytes) + 1, '\0');
    // Asks for one byte more than allowed: getting 16385 bytes shows that the file is too large
    // without reading the rest. Reaching the end early sets the stream's fail state but not bad(),
    // so a small file passes.
    in.read(content.data(), kMaxSignatureFileBytes + 1);
    const std::streamsize got = in.gcount();
    if (got > kMaxSignatureFileBytes || in.bad()) {
        return std::nullopt;
    }
    content.resize(static_cast<std::size_t>(got));
    return content;
}

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) {
        // Files with Windows line ends give the same lines as those without.
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The file's BLAKE2b-512 hash, read in pieces.
std::optional<std::array<std::uint8_t, crypto_generichash_BYTES_MAX>>
fileHash(const MinisignVerifier::Reader& read) {
    crypto_generichash_state state{};
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> buffer(64 * 1024);
    // A negative count is a read error and 0 is the end; a count below the buffer's size is simply
    // a shorter piece. A file of 70000 bytes read in full pieces gives 65536, 4464 and then 0. The
    // hash depends on the bytes alone, not on how they were cut.
    for (std::int64_t offset = 0;;) {
        const std::int64_t got = read(offset, buffer.data(), buffer.size());
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        offset += got;
        crypto_generichash_update(&state, reinterpret_cast<const std::uint8_t*>(buffer.data()),
                                  static_cast<std::size_t>(got));
    }
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash_final(&state, hash.data(), hash.size());
    return hash;
}

std::string encodeBase64(const std::uint8_t* bytes, std::size_t size) {
    // The length sodium reports includes the terminating NUL, which bin2base64 writes too, so the
    // buffer needs room for it.
    std::string text(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1); // the terminating NUL
    return text;
}

} // namespace

MinisignVerifier::MinisignVerifier(std::string_view publicKey) {
    if (!sodiumReady()) {
        return;
    }
    const auto bytes = decodeBase64(trimmed(publicKey), kPublicKeyBytes);
    // "Ed" marks the key's algorithm; signatures carry "ED" instead, as checked in
    // parseMinisignSignature.
    if (!bytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
        return;
    }
    std::copy_n(bytes->begin() + 2, kKeyIdBytes, m_keyId.begin());
    std::copy_n(bytes->begin() + 2 + kKeyIdBytes, m_key.size(), m_key.begin());
    // Set last, once key id and key are both filled; verify refuses everything without it.
    m_keyValid = true;
}

bool MinisignVerifier::verifyFile(const std::filesystem::path& file,
                                  const std::filesystem::path& signatureFile) const {
    const auto signatureText = readSmallFile(signatureFile);
    std::ifstream in(file, std::ios::binary);
    if (!signatureText || !in) {
        return false;
    }
    // Read in order from the start: the offset is where the stream stands.
    const Reader read = [&in](std::int64_t, char* buffer, std::size_t size) -> std::int64_t {
        in.read(buffer, static_cast<std::streamsize>(size));
        // At the end of the file gcount() is short and then 0, which fileHash takes as the end.
        // Only bad() is an error, since the fail state is also set by an ordinary last piece.
        return in.bad() ? -1 : static_cast<std::int64_t>(in.gcount());
    };
    return verify(read, *signatureText).has_value();
}

std::optional<MinisignSignature> parseMinisignSignature(std::string_view signatureText) {
    if (!sodiumReady() || signatureText.size() > static_cast<std::size_t>(kMaxSignatureFileBytes)) {
        return std::nullopt;
    }
    const std::vector<std::string> lines = linesOf(signatureText);
    // The lines are the untrusted comment, the signature, the trusted comment and the global
    // signature, in this order.
    if (lines.size() < 4 || !lines[0].starts_with(kUntrustedPrefix) ||
        !lines[2].starts_with(kTrustedPrefix)) {
        return std::nullopt;
    }
    // Nothing may follow but blank lines: a second signature would be a second meaning.
    for (std::size_t i = 4; i < lines.size(); ++i) {
        if (!trimmed(lines[i]).empty()) {
            return std::nullopt;
        }
    }
    const auto signature = decodeBase64(trimmed(lines[1]), kSignatureBytes);
    const auto globalSignature = decodeBase64(trimmed(lines[3]), crypto_sign_BYTES);
    // Only the prehashed form: the legacy one is refused before anything is read for it.
    if (!signature || !globalSignature || (*signature)[0] != 'E' || (*signature)[1] != 'D') {
        return std::nullopt;
    }
    MinisignSignature parts;
    // The untrusted prefix has no blank at its end, so the blank after the colon stays in the
    // comment, and formatMinisignSignature puts the line together again unchanged. The trusted
    // prefix includes its blank.
    parts.UntrustedComment = lines[0].substr(kUntrustedPrefix.size());
    std::copy_n(signature->begin(), 2, parts.Algorithm.begin());
    std::copy_n(signature->begin() + 2, kKeyIdBytes, parts.keyId.begin());
    std::copy_n(signature->begin() + 2 + kKeyIdBytes, crypto_sign_BYTES, parts.Signature.begin());
    parts.TrustedComment = lines[2].substr(kTrustedPrefix.size());
    std::copy(globalSignature->begin(), globalSignature->end(), parts.GlobalSignature.begin());
    return parts;
}

// The reverse of parseMinisignSignature. The comments must not contain a line break, because the
// parser finds the parts by their line number.
std::string formatMinisignSignature(const MinisignSignature& signature) {
    std::vector<std::uint8_t> line(signature.Algorithm.begin(), signature.Algorithm.end());
    line.insert(line.end(), signature.keyId.begin(), signature.keyId.end());
    line.insert(line.end(), signature.Signature.begin(), signature.Signature.end());
    return std::string(kUntrustedPrefix) + signature.UntrustedComment + "\n" +
           encodeBase64(line.data(), line.size()) + "\n" + std::string(kTrustedPrefix) +
           signature.TrustedComment + "\n" +
           encodeBase64(signature.GlobalSignature.data(), signature.GlobalSignature.size()) + "\n";
}

std::optional<std::string> MinisignVerifier::verify(const Reader& read,
                                                    std::string_view signatureText) const {
    if (!m_keyValid) {
        return std::nullopt;
    }
    const auto parts = parseMinisignSignature(signatureText);
    // A signature made with another key is refused by its id, before any signature is computed.
    if (!parts || parts->keyId != m_keyId) {
        return std::nullopt;
    }
    // The trusted comment is bound to the file's signature by the global signature; checked
    // first, so that a forged signature file costs no read of the file.
    std::vector<std::uint8_t> global(parts->Signature.begin(), parts->Signature.end());
    // The signed message is the 64 signature bytes followed directly by the comment's text. The
    // comment is therefore left untrimmed by the parser: a blank lost at its end would make the
    // check fail.
    global.insert(global.end(), parts->TrustedComment.begin(), parts->TrustedComment.end());
    if (crypto_sign_verify_detached(parts->GlobalSignature.data(), global.data(), global.size(),
                                    m_key.data()) != 0) {
        return std::nullopt;
    }
    // The signature covers the 64-byte hash, not the file itself, so a large file is not held in
    // memory.
    const auto hash = fileHash(read);
    if (!hash || crypto_sign_verify_detached(parts->Signature.data(), hash->data(), hash->size(),
                                             m_key.data()) != 0) {
        return std::nullopt;
    }
    // Only this comment is handed out; the untrusted one is covered by neither signature.
    return parts->TrustedComment;
}
