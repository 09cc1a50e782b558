// The check of a downloaded setup: writing it into its private file in pieces as a download
// hands them over, sealing it, and verifying its minisign signature over the bytes read back
// through the file's descriptor. Bytes per second for setups of 16 and 64 MB.
#include "platform/linux/PosixSetupFiles.h"
#include "update/MinisignVerifier.h"

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string base64(const std::vector<unsigned char>& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);
    return text;
}

// A key pair and the prehashed signature of the content, in minisign's formats.
struct Signed {
    std::string PublicKey;
    std::string Signature;

    explicit Signed(const std::string& content) {
        if (sodium_init() < 0) {
            throw std::runtime_error("libsodium cannot start");
        }
        std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pub{};
        std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sec{};
        crypto_sign_keypair(pub.data(), sec.data());
        const std::array<unsigned char, 8> id{1, 2, 3, 4, 5, 6, 7, 8};
        std::vector<unsigned char> key{'E', 'd'};
        key.insert(key.end(), id.begin(), id.end());
        key.insert(key.end(), pub.begin(), pub.end());
        PublicKey = base64(key);

        std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
        crypto_generichash(hash.data(), hash.size(),
                           reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                           nullptr, 0);
        std::array<unsigned char, crypto_sign_BYTES> signature{};
        crypto_sign_detached(signature.data(), nullptr, hash.data(), hash.size(), sec.data());
        std::vector<unsigned char> line{'E', 'D'};
        line.insert(line.end(), id.begin(), id.end());
        line.insert(line.end(), signature.begin(), signature.end());
        const std::string comment = "file:dorvanesetup.exe\tversion:7";
        std::vector<unsigned char> global(signature.begin(), signature.end());
        global.insert(global.end(), comment.begin(), comment.end());
        std::array<unsigned char, crypto_sign_BYTES> globalSignature{};
        crypto_sign_detached(globalSignature.data(), nullptr, global.data(), global.size(),
                             sec.data());
        Signature = "untrusted comment: bench\n" + base64(line) + "\ntrusted comment: " + comment +
                    "\n" + base64({globalSignature.begin(), globalSignature.end()}) + "\n";
    }
};

void BM_WriteSealAndVerifySetup(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        content[i] = static_cast<char>(i * 2654435761u >> 24);
    }
    const Signed signedSetup(content);
    const MinisignVerifier verifier(signedSetup.PublicKey);
    const fs::path folder = fs::temp_directory_path();
    PosixSetupFiles files(folder);
    constexpr std::size_t kPiece = 64 * 1024; // what the downloads hand over at a time
    for (auto _ : state) {
        auto file = files.create("dorvanesetup.exe");
        for (std::size_t done = 0; done < size; done += kPiece) {
            file->Write(content.data() + done, std::min(kPiece, size - done));
        }
        file->seal();
        const auto comment = verifier.verify(
            [&file](std::int64_t offset, char* buffer, std::size_t count) {
                return file->Read(offset, buffer, count);
            },
            signedSetup.Signature);
        if (!comment) {
            state.SkipWithError("the signature did not verify");
            break;
        }
        benchmark::DoNotOptimize(comment);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}
BENCHMARK(BM_WriteSealAndVerifySetup)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
