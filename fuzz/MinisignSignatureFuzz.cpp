// The minisign signature file and its trusted comment, as the update check meets them.
// Input: a mode byte, then three fields separated by NUL bytes: a signature file's text (or,
// with mode bit 0, a trusted comment that the target signs with its own key, in the legacy
// form with bit 1, with one byte of the result changed with bit 2), the setup's bytes, and
// the version announced. A signature file that parses gives the same parts back once written
// out again; one that is accepted is exactly the key's own signature of that setup and
// comment; the legacy form never costs a read of the setup; and a setup is started only when
// the signature holds and its comment names "dorvanesetup.exe" and the announced, newer
// version, which a valid one always does.
#include "FuzzSupport.h"
#include "UpdateFuzzSupport.h"

#include "update/MinisignVerifier.h"
#include "update/SignedRelease.h"
#include "update/VersionNumber.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const auto fields = splitFuzzInput(fuzzInputText(data + 1, size - 1), '\0', 3);
    const std::string_view first = fields[0];
    const std::string setup(fields.size() > 1 ? fields[1] : std::string_view());
    const int announced = parseVersionNumber(fields.size() > 2 ? fields[2] : std::string_view());

    const fuzzupdate::FuzzKey& key = fuzzupdate::fuzzKey();
    const bool signedHere = (mode & 1) != 0;
    const bool legacy = signedHere && (mode & 2) != 0;
    const bool changed = signedHere && (mode & 4) != 0;
    std::string signature(first);
    if (signedHere) {
        signature = key.Sign(setup, first, !legacy);
        if (changed) {
            char& c = signature[(mode >> 3) * 13u % signature.size()];
            c = static_cast<char>(c ^ 0x01);
        }
    }

    // Written out again, the parts read back alike, and the text is then stable.
    const auto parts = parseMinisignSignature(signature);
    if (parts) {
        FUZZ_CHECK(parts->Algorithm[0] == 'E' && parts->Algorithm[1] == 'D');
        const std::string written = formatMinisignSignature(*parts);
        const auto again = parseMinisignSignature(written);
        FUZZ_CHECK(again && *again == *parts);
        FUZZ_CHECK(formatMinisignSignature(*again) == written);
    }

    const MinisignVerifier verifier(key.publicKeyLine());
    std::int64_t bytesRead = 0;
    const auto comment = verifier.verify(
        [&](std::int64_t offset, char* buffer, std::size_t wanted) -> std::int64_t {
            const auto at = std::min(static_cast<std::size_t>(offset), setup.size());
            const std::size_t n = std::min(wanted, setup.size() - at);
            std::copy_n(setup.data() + at, n, buffer);
            bytesRead += static_cast<std::int64_t>(n);
            return static_cast<std::int64_t>(n);
        },
        signature);
    if (bytesRead > 0) {
        // Only a well-formed signature file of this key gets the setup read.
        FUZZ_CHECK(parts && parts->keyId == key.keyId());
    }
    if (legacy && !changed) {
        FUZZ_CHECK(!comment);
        FUZZ_CHECK(bytesRead == 0);
    }
    if (comment) {
        // Ed25519 signatures are deterministic: what is accepted is the key's own signature.
        FUZZ_CHECK(parts && *comment == parts->TrustedComment);
        const auto own = parseMinisignSignature(key.Sign(setup, *comment));
        FUZZ_CHECK(own && own->Signature == parts->Signature &&
                   own->GlobalSignature == parts->GlobalSignature);
    }
    // The key's own prehashed signature holds, for any comment that fits on its line.
    if (signedHere && !legacy && !changed && first.find_first_of("\r\n") == std::string::npos) {
        FUZZ_CHECK(comment && *comment == first);
    }

    // The update check itself: a refused signature or a comment naming anything else never
    // starts the setup; a valid one for the announced newer version always does.
    const fuzzupdate::UpdateRun run = fuzzupdate::runUpdate("", setup, signature, false, announced);
    const auto release = comment ? parseSignedRelease(*comment) : std::nullopt;
    const bool valid = release && release->File == "dorvanesetup.exe" &&
                       release->Version == announced && announced > fuzzupdate::kProgramVersion;
    FUZZ_CHECK(run.Started == valid);
    FUZZ_CHECK(run.startedBytes.size() == (valid ? 1u : 0u));
    if (valid) {
        FUZZ_CHECK(run.startedBytes.front() == setup);
    }
    return 0;
}
