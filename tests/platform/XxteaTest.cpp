/*
 * Checks the XXTEA encrypt and decrypt functions through two wrappers that turn their malloc'ed
 * results into vectors. The cases cover round trips, fixed vectors, the handling of key lengths,
 * and input that has to be refused. Decryption tells a wrong key or damage only by the length word
 * stored with the text, so the refusal cases all lean on that check or on the input being too
 * short.
 */
#include "xxtea/xxtea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The results come from malloc, so they have to go back through free and not delete.
struct Freer {
    void operator()(unsigned char* p) const { std::free(p); }
};
using Owned = std::unique_ptr<unsigned char, Freer>;

const std::string kKey = "abcdef1234";

Bytes fromHex(const std::string& hex) {
    Bytes out;
    // Takes two digits at a time; an odd last digit is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Inputs live in exactly sized heap buffers, so a read past the end shows up under the address sanitizer.
Bytes encrypt(const Bytes& plain, const std::string& key) {
    xxtea_long len = 0;
    Owned out(xxtea_encrypt(plain.data(), static_cast<xxtea_long>(plain.size()), bytesOf(key),
                            static_cast<xxtea_long>(key.size()), &len));
    // A null result becomes an empty vector, so a refused encryption looks like an empty one.
    return out ? Bytes(out.get(), out.get() + len) : Bytes();
}

bool decrypt(const Bytes& cipher, const std::string& key, Bytes* plain) {
    xxtea_long len = 0;
    Owned out(xxtea_decrypt(cipher.data(), static_cast<xxtea_long>(cipher.size()), bytesOf(key),
                            static_cast<xxtea_long>(key.size()), &len));
    if (!out) return false;
    // The result carries a zero byte just past its counted length, so text can be used as a C
    // string.
    EXPECT_EQ(out.get()[len], 0);
    *plain = Bytes(out.get(), out.get() + len);
    return true;
}

TEST(XxteaTest, RoundTripsEveryLengthWithTheLengthWordAppended) {
    for (size_t n : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 13u, 1000u}) {
        Bytes plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<unsigned char>(i * 37 + 11);
        Bytes cipher = encrypt(plain, kKey);
        // The text is rounded up to 4-byte words and one word is added for the length: 5 bytes
        // make 2 + 1 words, so 12 bytes.
        EXPECT_EQ(cipher.size(), 4 * ((n + 3) / 4 + 1)) << n;
        Bytes back;
        ASSERT_TRUE(decrypt(cipher, kKey, &back)) << n;
        EXPECT_EQ(back, plain) << n;
    }
}

TEST(XxteaTest, MatchesVectorsWorkedOutFromTheAlgorithm) {
    struct Case { std::string plain, key, cipherHex; };
    const Case kCases[] = {
        {"abc", "key", "1299d05423328302"},
        {"hello, cat", kKey, "fb514ed2233e4b1d923e5cbb6408d87a"},
    };
    for (const auto& c : kCases) {
        Bytes plain(c.plain.begin(), c.plain.end());
        EXPECT_EQ(encrypt(plain, c.key), fromHex(c.cipherHex)) << c.plain;
        Bytes back;
        ASSERT_TRUE(decrypt(fromHex(c.cipherHex), c.key, &back));
        EXPECT_EQ(back, plain);
    }
}

TEST(XxteaTest, KeysArePaddedWithZerosToSixteenBytes) {
    Bytes plain = {'m', 'e', 'o', 'w'};
    EXPECT_EQ(encrypt(plain, "key"), encrypt(plain, std::string("key\0\0\0\0\0\0\0\0\0\0\0\0\0", 16)));
    // Bytes after the sixteenth have no effect on the key.
    EXPECT_EQ(encrypt(plain, "0123456789abcdefIGNORED"), encrypt(plain, "0123456789abcdef"));
    EXPECT_NE(encrypt(plain, "key"), encrypt(plain, "kez"));
}

TEST(XxteaTest, RejectsWrongKeysDamageAndShortInput) {
    Bytes plain(21, 'x');
    Bytes cipher = encrypt(plain, kKey);
    Bytes out;
    EXPECT_FALSE(decrypt(cipher, "abcdef1235", &out));
    Bytes damaged = cipher;
    // One flipped bit changes other words on decryption too, so the length word no longer fits.
    damaged.back() ^= 0x40;
    EXPECT_FALSE(decrypt(damaged, kKey, &out));
    for (size_t n : {0u, 1u, 4u, 5u}) EXPECT_FALSE(decrypt(Bytes(cipher.begin(), cipher.begin() + n), kKey, &out)) << n;
    // A cut-off last word is zero-filled rather than read past the end; the length check then fails.
    EXPECT_FALSE(decrypt(Bytes(cipher.begin(), cipher.end() - 1), kKey, &out));
    EXPECT_TRUE(encrypt(Bytes(), kKey).empty());
    xxtea_long len = 99;
    EXPECT_EQ(xxtea_decrypt(nullptr, 8, bytesOf(kKey), 10, &len), nullptr);
    // The length is set to 0 on failure as well, so the 99 from before does not remain.
    EXPECT_EQ(len, 0u);
}

}  // namespace
