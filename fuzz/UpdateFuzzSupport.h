// What the two update targets share: a signing key of the fuzzer's own (the same every run,
// so that the corpus' signatures stay valid), signature files made with it, and one run of
// the update check over served texts that records whether a setup was started.
#pragma once

#include "FuzzSupport.h"
#include "MemorySetupFiles.h"
#include "RecordingUpdateView.h"
#include "ServedFiles.h"
#include "platform/Shell.h"
#include "update/UpdateCheck.h"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzupdate {

constexpr const char* kWebSite = "http://web.test/";
constexpr const char* kSetupAddress = "http://dl.test/dorvanesetup.exe";
constexpr int kProgramVersion = 6;

inline std::string base64(const std::uint8_t* bytes, std::size_t size) {
    std::string text(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);
    return text;
}

class FuzzKey {
public:
    FuzzKey() {
        FUZZ_CHECK(sodium_init() >= 0);
        std::array<std::uint8_t, crypto_sign_SEEDBYTES> seed{};
        for (std::size_t i = 0; i < seed.size(); ++i) {
            seed[i] = static_cast<std::uint8_t>(i * 7 + 1);
        }
        crypto_sign_seed_keypair(m_public.data(), m_secret.data(), seed.data());
    }

    std::string publicKeyLine() const {
        std::vector<std::uint8_t> bytes{'E', 'd'};
        bytes.insert(bytes.end(), m_keyId.begin(), m_keyId.end());
        bytes.insert(bytes.end(), m_public.begin(), m_public.end());
        return base64(bytes.data(), bytes.size());
    }

    // A signature file over content as minisign writes it: prehashed "ED", or legacy "Ed".
    std::string Sign(std::string_view content, std::string_view trustedComment,
                     bool prehashed = true) const {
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
        return "untrusted comment: fuzz key\n" + base64(line.data(), line.size()) +
               "\ntrusted comment: " + std::string(trustedComment) + "\n" +
               base64(globalSignature.data(), globalSignature.size()) + "\n";
    }

    const std::array<std::uint8_t, 8>& keyId() const { return m_keyId; }

private:
    std::array<std::uint8_t, 8> m_keyId{'f', 'u', 'z', 'z', 'k', 'e', 'y', '1'};
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> m_public{};
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> m_secret{};
};

inline const FuzzKey& fuzzKey() {
    static const FuzzKey key;
    return key;
}

class NoShell : public IShell {
public:
    std::string shellFolderPath(int) override { return {}; }
};

struct UpdateRun {
    bool Started = false;
    std::vector<std::string> startedBytes;
    std::vector<std::string> requests;
    std::vector<std::string> Calls;
};

// The check as a version-6 program runs it, the user answering Yes; fullCheck: from the
// version file on, else the setup download for announcedVersion alone.
inline UpdateRun runUpdate(const std::string& versionFile, const std::string& setup,
                           const std::string& signature, bool fullCheck, int announcedVersion) {
    ServedFiles served;
    served.PieceSize = 4096;
    served.serve(std::string(kWebSite) + "update.ini", versionFile);
    served.serve(kSetupAddress, setup);
    served.serve(std::string(kSetupAddress) + ".minisig", signature);
    MemorySetupFiles files;
    NoShell shell;
    RecordingUpdateView view;
    // No settings file: the program's own version is the only floor.
    const IniFile settings("/nonexistent/dorvane-fuzz/dorvane.ini");
    UpdateLocations locations{.WebSite = kWebSite,
                              .DownloadServer = "http://dl.test/",
                              .DataFolder = "/nonexistent/dorvane-fuzz",
                              .PublicKey = fuzzKey().publicKeyLine(),
                              .BuiltInVersion = kProgramVersion};
    UpdateCheck check(locations, settings, served, files, shell, view);
    if (fullCheck) {
        check.runCheck();
    } else {
        check.downloadAndUpdate(announcedVersion);
    }
    return {check.setupStarted(), files.startedBytes(), served.requests, view.Calls};
}

} // namespace fuzzupdate
