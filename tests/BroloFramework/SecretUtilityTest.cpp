/*
 * Runs files through SecretUtility's two transforms, the keyed XXTEA one and the self-inverse
 * scramble, and compares what comes back. Inputs and intermediate results are placed in the
 * FileUtils overlay, because the utility takes paths rather than bytes. The overlay and the cipher
 * key are shared by the whole process, so the fixture restores both after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "BroloFramework/Utils/SecretUtility.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace {

class SecretUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { eng::FileUtils::getInstance()->clearOverlay(); }
    void TearDown() override {
        eng::FileUtils::getInstance()->clearOverlay();
        SecretUtility::setCipherKey(SecretUtility::kDefaultCipherKey);
    }
    static void put(const std::string& path, const std::string& bytes) {
        eng::FileUtils::getInstance()->addOverlayFile(path, bytes);
    }
    static std::string text(size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
        return s;
    }
};

TEST_F(SecretUtilityTest, XxteaRoundTripsAndHasTheDocumentedLength) {
    for (size_t n : {1u, 3u, 4u, 5u, 1000u}) {
        put("plain.txt", text(n));
        std::string enciphered = SecretUtility::xxtea_encryptFile("plain.txt");
        // Five signature bytes, then the text rounded up to whole 4-byte words plus one extra
        // word. For n = 5 that is 5 + 4 * (2 + 1) = 17. The padding must not show up in the
        // deciphered text.
        EXPECT_EQ(enciphered.size(), 5 + 4 * ((n + 3) / 4 + 1)) << n;
        EXPECT_EQ(enciphered.substr(0, 5), "XXTEA");
        put("cipher.bin", enciphered);
        EXPECT_EQ(SecretUtility::xxtea_decryptFile("cipher.bin"), text(n)) << n;
        // The signature is not checked.
        put("cipher.bin", "ABCDE" + enciphered.substr(5));
        EXPECT_EQ(SecretUtility::xxtea_decryptFile("cipher.bin"), text(n)) << n;
    }
}

TEST_F(SecretUtilityTest, TheKeyIsASetting) {
    EXPECT_EQ(SecretUtility::getCipherKey(), SecretUtility::kDefaultCipherKey);
    put("plain.txt", "hello table");
    put("cipher.bin", SecretUtility::xxtea_encryptFile("plain.txt"));
    SecretUtility::setCipherKey("otherk1234");
    // A wrong key gives an empty string, not garbled text.
    EXPECT_EQ(SecretUtility::xxtea_decryptFile("cipher.bin"), "");
    put("cipher2.bin", SecretUtility::xxtea_encryptFile("plain.txt"));
    EXPECT_EQ(SecretUtility::xxtea_decryptFile("cipher2.bin"), "hello table");
}

TEST_F(SecretUtilityTest, ShortMisalignedOrMissingInputDeciphersToNothing) {
    // After the signature these hold 0, 4, 9, 10 or 8 bytes, or the signature itself is cut short.
    // The last one has whole words and still deciphers to nothing, so size alone does not decide.
    const std::string cases[] = {"", "XXT", "XXTEA", "XXTEA1234", "XXTEA123456789", "XXTEA1234567890", "XXTEA12345678"};
    for (const auto& bytes : cases) {
        // Every case reuses the same path, so an old log entry would satisfy the check below.
        eng::clearLog();
        put("bad.bin", bytes);
        EXPECT_EQ(SecretUtility::xxtea_decryptFile("bad.bin"), "") << bytes;
        EXPECT_TRUE(eng::logContains("bad.bin")) << bytes;
    }
    EXPECT_EQ(SecretUtility::xxtea_decryptFile("missing.bin"), "");
    EXPECT_EQ(SecretUtility::xxtea_encryptFile("missing.bin"), "");
}

TEST_F(SecretUtilityTest, ScrambleIsItsOwnInverse) {
    // The explicit length keeps the zero byte, where a plain C string would end.
    std::string original = text(17) + std::string("\0\xff", 2);
    put("plain.txt", original);
    std::string scrambled = SecretUtility::encryptFile("plain.txt");
    EXPECT_NE(scrambled, original);
    put("scrambled.bin", scrambled);
    EXPECT_EQ(SecretUtility::decryptFile("scrambled.bin"), original);
}

}  // namespace
