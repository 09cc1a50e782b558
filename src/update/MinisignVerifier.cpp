#include "update/MinisignVerifier.h"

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
constexpr std::size_t kPublicKeyBytes = 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES;
constexpr std::size_t kSignatureBytes = 2 + kKeyIdBytes + crypto_sign_BYTES;
constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";
// Signature files are a few hundred bytes; anything much larger is not one.
constexpr std::streamsize kMaxSignatureFileBytes = 16 * 1024;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                             text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// The decoded bytes, only when the text is exactly base64 of that many bytes.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::size_t decoded = 0;
    const char* end = nullptr;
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
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// What is signed: the file's BLAKE2b-512 hash for "ED", the file itself for "Ed".
std::optional<std::vector<std::uint8_t>> signedMessage(const MinisignVerifier::Reader& read,
                                                       bool prehashed) {
    std::vector<std::uint8_t> message;
    crypto_generichash_state state{};
    if (prehashed) {
        crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    }
    std::vector<char> buffer(64 * 1024);
    for (std::int64_t offset = 0;;) {
        const std::int64_t got = read(offset, buffer.data(), buffer.size());
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        offset += got;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
        if (prehashed) {
            crypto_generichash_update(&state, bytes, static_cast<std::size_t>(got));
        } else {
            message.insert(message.end(), bytes, bytes + got);
        }
    }
    if (prehashed) {
        message.resize(crypto_generichash_BYTES_MAX);
        crypto_generichash_final(&state, message.data(), message.size());
    }
    return message;
}

} // namespace

MinisignVerifier::MinisignVerifier(std::string_view publicKey) {
    if (!sodiumReady()) {
        return;
    }
    const auto bytes = decodeBase64(trimmed(publicKey), kPublicKeyBytes);
    if (!bytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
        return;
    }
    std::copy_n(bytes->begin() + 2, kKeyIdBytes, m_keyId.begin());
    std::copy_n(bytes->begin() + 2 + kKeyIdBytes, m_key.size(), m_key.begin());
    m_keyValid = true;
}

bool MinisignVerifier::VerifyFile(const std::filesystem::path& file,
                                  const std::filesystem::path& signatureFile) const {
    const auto signatureText = readSmallFile(signatureFile);
    std::ifstream in(file, std::ios::binary);
    if (!signatureText || !in) {
        return false;
    }
    // Read in order from the start: the offset is where the stream stands.
    const Reader read = [&in](std::int64_t, char* buffer, std::size_t size) -> std::int64_t {
        in.read(buffer, static_cast<std::streamsize>(size));
        return in.bad() ? -1 : static_cast<std::int64_t>(in.gcount());
    };
    return Verify(read, *signatureText).has_value();
}

std::optional<std::string> MinisignVerifier::Verify(const Reader& read,
                                                    std::string_view signatureText) const {
    if (!m_keyValid || signatureText.size() > static_cast<std::size_t>(kMaxSignatureFileBytes)) {
        return std::nullopt;
    }
    const std::vector<std::string> lines = linesOf(signatureText);
    if (lines.size() < 4 || !lines[0].starts_with(kUntrustedPrefix) ||
        !lines[2].starts_with(kTrustedPrefix)) {
        return std::nullopt;
    }
    const auto signature = decodeBase64(trimmed(lines[1]), kSignatureBytes);
    const auto globalSignature = decodeBase64(trimmed(lines[3]), crypto_sign_BYTES);
    if (!signature || !globalSignature) {
        return std::nullopt;
    }
    const std::uint8_t algorithm0 = (*signature)[0];
    const std::uint8_t algorithm1 = (*signature)[1];
    if (algorithm0 != 'E' || (algorithm1 != 'd' && algorithm1 != 'D')) {
        return std::nullopt;
    }
    if (!std::equal(m_keyId.begin(), m_keyId.end(), signature->begin() + 2)) {
        return std::nullopt;
    }
    const std::uint8_t* fileSignature = signature->data() + 2 + kKeyIdBytes;

    const auto message = signedMessage(read, algorithm1 == 'D');
    if (!message || crypto_sign_verify_detached(fileSignature, message->data(), message->size(),
                                                m_key.data()) != 0) {
        return std::nullopt;
    }

    // The trusted comment is bound to the file's signature by the global signature.
    const std::string comment = lines[2].substr(kTrustedPrefix.size());
    std::vector<std::uint8_t> global(fileSignature, fileSignature + crypto_sign_BYTES);
    global.insert(global.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(globalSignature->data(), global.data(), global.size(),
                                    m_key.data()) != 0) {
        return std::nullopt;
    }
    return comment;
}
