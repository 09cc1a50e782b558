// The setup's signature check: minisign's signature files made with test keys.
#include "update/MinisignVerifier.h"

#include "MinisignTestKey.h"
#include "support/MonitorTestEnvironment.h"
#include "update/MakerPublicKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Replaces one base64 character of a line (counted from 0) to break its bytes.
std::string withLineChanged(const std::string& signature, int line, std::size_t at) {
    std::string text = signature;
    std::size_t start = 0;
    for (int i = 0; i < line; ++i) {
        start = text.find('\n', start) + 1;
    }
    char& c = text[start + at];
    c = c == 'A' ? 'B' : 'A';
    return text;
}

// The signature with its trusted comment replaced.
std::string withTrustedComment(const std::string& signature, const std::string& comment) {
    const std::size_t start = signature.find("\ntrusted comment: ") + 18;
    return signature.substr(0, start) + comment + signature.substr(signature.find('\n', start));
}

class MinisignVerifierTest : public ::testing::Test {
protected:
    bool verify(const std::string& content, const std::string& signature, const std::string& key) {
        writeFile(m_folder.Path() / "setup", content);
        writeFile(m_folder.Path() / "setup.minisig", signature);
        return MinisignVerifier(key).verifyFile(m_folder.Path() / "setup",
                                                m_folder.Path() / "setup.minisig");
    }

    TemporaryFolder m_folder;
    MinisignTestKey m_key;
};

TEST_F(MinisignVerifierTest, AcceptsPrehashedSignaturesOfTheKey) {
    const std::string content(100000, 'z');
    EXPECT_TRUE(verify(content, m_key.Sign(content, true), m_key.publicKeyLine()));
    EXPECT_TRUE(verify("", m_key.Sign(""), m_key.publicKeyLine()));
    // Windows line ends and a key line with blanks around it are read alike.
    std::string crlf;
    for (const char c : m_key.Sign("abc")) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    std::string keyLine = " ";
    keyLine += m_key.publicKeyLine();
    keyLine += "\n";
    EXPECT_TRUE(verify("abc", crlf, keyLine));
}

TEST_F(MinisignVerifierTest, RefusesEverythingElse) {
    const std::string content = "setup program";
    const std::string good = m_key.Sign(content);
    MinisignTestKey other;
    const std::string key = m_key.publicKeyLine();
    const struct {
        const char* Name;
        std::string Content;
        std::string Signature;
        std::string Key;
    } cases[] = {
        {"file changed after signing", content + "!", good, key},
        {"another key's signature", content, other.Sign(content), key},
        {"the right signature, another key", content, good, other.publicKeyLine()},
        {"key id changed", content, withLineChanged(good, 1, 4), key},
        {"signature bytes changed", content, withLineChanged(good, 1, 40), key},
        {"trusted comment changed", content,
         withTrustedComment(m_key.Sign(content, true, "signed"), "forged"), key},
        {"global signature changed", content, withLineChanged(good, 3, 10), key},
        {"truncated", content, good.substr(0, good.size() / 2), key},
        {"empty", content, "", key},
        {"no untrusted comment", content, good.substr(good.find('\n') + 1), key},
        {"not base64", content, "untrusted comment: x\n!!!!\ntrusted comment: x\n!!!!\n", key},
        {"malformed key", content, good, "RWQ"},
        {"empty key", content, good, ""},
        {"a signature line as key", content, good, good.substr(good.find('\n') + 1, 100)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(verify(c.Content, c.Signature, c.Key)) << c.Name;
    }
}

TEST_F(MinisignVerifierTest, AMissingFileOrSignatureIsRefused) {
    writeFile(m_folder.Path() / "setup", "x");
    writeFile(m_folder.Path() / "setup.minisig", m_key.Sign("x"));
    const MinisignVerifier verifier(m_key.publicKeyLine());
    EXPECT_TRUE(verifier.verifyFile(m_folder.Path() / "setup", m_folder.Path() / "setup.minisig"));
    EXPECT_FALSE(verifier.verifyFile(m_folder.Path() / "none", m_folder.Path() / "setup.minisig"));
    EXPECT_FALSE(verifier.verifyFile(m_folder.Path() / "setup", m_folder.Path() / "none"));
}

// Files written by the minisign tool itself (scripts/sign-setup.sh, and minisign -l for the
// legacy format) with a key pair made for this and thrown away.
TEST_F(MinisignVerifierTest, ReadsWhatTheMinisignToolWrites) {
    const fs::path data = fs::path(DORVANE_TEST_DATA) / "update";
    std::ifstream keyFile(data / "minisign.pub");
    std::string key;
    std::getline(keyFile, key);
    const MinisignVerifier verifier(key);
    EXPECT_TRUE(verifier.verifyFile(data / "setup.bin", data / "setup.bin.minisig"));
    // The legacy form (minisign -l), validly signed, is refused all the same.
    EXPECT_FALSE(verifier.verifyFile(data / "setup.bin", data / "legacy.minisig"));
    EXPECT_FALSE(verifier.verifyFile(data / "minisign.pub", data / "setup.bin.minisig"));
    EXPECT_FALSE(MinisignVerifier(m_key.publicKeyLine())
                     .verifyFile(data / "setup.bin", data / "setup.bin.minisig"));
}

// The legacy "Ed" form would need the whole file in memory; it is refused, valid or forged,
// before a single byte of the file is read. So is a forged prehashed one.
TEST_F(MinisignVerifierTest, LegacyOrForgedSignaturesAreRefusedBeforeTheFileIsRead) {
    const std::string content(300000, 'q');
    MinisignTestKey other;
    const struct {
        const char* Name;
        std::string Signature;
    } cases[] = {
        {"a valid legacy signature", m_key.Sign(content, false)},
        {"a legacy signature with a forged body",
         withLineChanged(m_key.Sign(content, false), 1, 40)},
        {"a prehashed one with another key's id", other.Sign(content)},
        {"a prehashed one with a forged global signature",
         withLineChanged(m_key.Sign(content), 3, 10)},
        {"a prehashed one with a changed trusted comment",
         withTrustedComment(m_key.Sign(content), "version:99")},
        {"a second signature after the first", m_key.Sign(content) + m_key.Sign(content)},
    };
    const MinisignVerifier verifier(m_key.publicKeyLine());
    for (const auto& c : cases) {
        std::int64_t bytesRead = 0;
        const auto comment = verifier.verify(
            [&](std::int64_t offset, char* buffer, std::size_t size) -> std::int64_t {
                const auto n =
                    std::min<std::int64_t>(static_cast<std::int64_t>(size),
                                           static_cast<std::int64_t>(content.size()) - offset);
                std::copy_n(content.data() + offset, n, buffer);
                bytesRead += n;
                return n;
            },
            c.Signature);
        EXPECT_FALSE(comment) << c.Name;
        EXPECT_EQ(bytesRead, 0) << c.Name;
    }
    EXPECT_FALSE(parseMinisignSignature(m_key.Sign(content, false)));
}

// The parts read from a signature file give the same file back, and read again alike.
TEST_F(MinisignVerifierTest, ASignatureFileRoundTripsThroughItsParts) {
    const std::string text =
        m_key.Sign("abc", true, "timestamp:1\tfile:dorvanesetup.exe\tversion:7");
    const auto parts = parseMinisignSignature(text);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->TrustedComment, "timestamp:1\tfile:dorvanesetup.exe\tversion:7");
    EXPECT_EQ(parts->UntrustedComment, " signature from a test key");
    EXPECT_EQ(formatMinisignSignature(*parts), text);
    EXPECT_EQ(parseMinisignSignature(formatMinisignSignature(*parts)), parts);
}

TEST_F(MinisignVerifierTest, TheMakersDefaultKeyIsAWellFormedKey) {
    EXPECT_TRUE(MinisignVerifier(makerPublicKey()).isKeyValid());
    EXPECT_FALSE(MinisignVerifier("RWQ").isKeyValid());
}

} // namespace
