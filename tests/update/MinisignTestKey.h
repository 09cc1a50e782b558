// A key pair made for a test, and minisign signature files written with it, so that the
// tests never need the maker's secret key.
#pragma once

#include <sodium.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

class MinisignTestKey {
public:
    MinisignTestKey() {
        if (sodium_init() < 0) {
            throw std::runtime_error("libsodium cannot start");
        }
        crypto_sign_keypair(m_public.data(), m_secret.data());
        randombytes_buf(m_keyId.data(), m_keyId.size());
    }

    // The base64 line of the public key file.
    std::string publicKeyLine() const {
        std::vector<std::uint8_t> bytes{'E', 'd'};
        bytes.insert(bytes.end(), m_keyId.begin(), m_keyId.end());
        bytes.insert(bytes.end(), m_public.begin(), m_public.end());
        return base64(bytes);
    }

    // The text of a signature file over these bytes. prehashed: "ED" (over the BLAKE2b-512
    // hash, minisign's default); else the legacy "Ed" (over the bytes themselves).
    std::string Sign(const std::string& content, bool prehashed = true,
                     const std::string& trustedComment = "timestamp:1700000000\tfile:setup") const {
        std::vector<std::uint8_t> message(content.begin(), content.end());
        if (prehashed) {
            message.resize(crypto_generichash_BYTES_MAX);
            crypto_generichash(message.data(), message.size(),
                               reinterpret_cast<const std::uint8_t*>(content.data()),
                               content.size(), nullptr, 0);
        }
        std::array<std::uint8_t, crypto_sign_BYTES> signature{};
        crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(),
                             m_secret.data());
        std::vector<std::uint8_t> line{'E', static_cast<std::uint8_t>(prehashed ? 'D' : 'd')};
        line.insert(line.end(), m_keyId.begin(), m_keyId.end());
        line.insert(line.end(), signature.begin(), signature.end());

        std::vector<std::uint8_t> global(signature.begin(), signature.end());
        global.insert(global.end(), trustedComment.begin(), trustedComment.end());
        std::array<std::uint8_t, crypto_sign_BYTES> globalSignature{};
        crypto_sign_detached(globalSignature.data(), nullptr, global.data(), global.size(),
                             m_secret.data());
        return "untrusted comment: signature from a test key\n" + base64(line) +
               "\ntrusted comment: " + trustedComment + "\n" +
               base64({globalSignature.begin(), globalSignature.end()}) + "\n";
    }

    static std::string base64(const std::vector<std::uint8_t>& bytes) {
        std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL),
                         '\0');
        sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                          sodium_base64_VARIANT_ORIGINAL);
        text.resize(text.size() - 1); // the terminating NUL
        return text;
    }

private:
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> m_public{};
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> m_secret{};
    std::array<std::uint8_t, 8> m_keyId{};
};
