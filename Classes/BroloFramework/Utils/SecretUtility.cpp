/*
 * Files are read whole, transformed in memory and returned as byte strings; the file functions are
 * thin wrappers over the in-memory ones. The key and the scramble table are process-wide settings
 * read at each call, so they must be set before the first transform that depends on them. The
 * XXTEA pair reports failure by an empty string and a log line.
 */
#include "BroloFramework/Utils/SecretUtility.h"

#include <cstdlib>
#include <memory>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "xxtea/xxtea.h"

// Six lower-case letters and four digits, padded with zeros to 16 bytes by the cipher.
const char* const SecretUtility::kDefaultCipherKey = "brolof2018";
const std::array<uint32_t, 5> SecretUtility::kDefaultScrambleTable = {0x5a, 0x3c, 0xa7, 0x19, 0xe2};

namespace {

// The setting is built from the default on first use, so it does not depend on the order in which
// other files initialise their globals. Setters assign through the returned reference.
std::string& cipherKey() {
    static std::string key = SecretUtility::kDefaultCipherKey;
    return key;
}

std::array<uint32_t, 5>& scrambleTable() {
    static std::array<uint32_t, 5> table = SecretUtility::kDefaultScrambleTable;
    return table;
}

std::string readWhole(const std::string& path) { return eng::FileUtils::getInstance()->getDataFromFile(path); }

// The cipher library allocates its results with malloc, so they must go to free rather than
// delete.
struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};

}  // namespace

void SecretUtility::setCipherKey(const std::string& key) { cipherKey() = key; }
const std::string& SecretUtility::getCipherKey() { return cipherKey(); }
void SecretUtility::setScrambleTable(const std::array<uint32_t, 5>& table) { scrambleTable() = table; }
const std::array<uint32_t, 5>& SecretUtility::getScrambleTable() { return scrambleTable(); }

std::string SecretUtility::scramble(const std::string& bytes) {
    std::string out = bytes;
    const auto& table = scrambleTable();
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ (table[i % table.size()] & 0xffu));
    }
    return out;
}

// Both directions run the same XOR pass, so a round trip holds only while the table is unchanged
// between the two calls.
std::string SecretUtility::encryptFile(const std::string& path) { return scramble(readWhole(path)); }
std::string SecretUtility::decryptFile(const std::string& path) { return scramble(readWhole(path)); }

// The signature stays readable in front of the ciphertext. Ten plain bytes are padded to 12, gain
// a 4-byte length word and come out as 21 bytes with the signature. A success is therefore never
// empty.
std::string SecretUtility::xxteaEncrypt(const std::string& plain) {
    const std::string& key = cipherKey();
    xxtea_long outLength = 0;
    std::unique_ptr<unsigned char, FreeDeleter> cipher(
        xxtea_encrypt(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<xxtea_long>(plain.size()),
                      reinterpret_cast<const unsigned char*>(key.data()), static_cast<xxtea_long>(key.size()),
                      &outLength));
    if (!cipher) {
        eng::log("SecretUtility: could not encipher %zu bytes", plain.size());
        return {};
    }
    std::string out(kSignature, kSignatureLength);
    // The length is passed explicitly because ciphertext can contain zero bytes.
    out.append(reinterpret_cast<const char*>(cipher.get()), outLength);
    return out;
}

// The size test comes first, so the unsigned subtraction after it cannot wrap. The shortest
// accepted input is 13 bytes; 15 is refused because 10 is not a multiple of 4. The name is used in
// log messages only.
std::string SecretUtility::xxteaDecrypt(const std::string& enciphered, const std::string& nameForLog) {
    // The signature is skipped unchecked; what follows must be whole words, at least a block of two.
    if (enciphered.size() < kSignatureLength + 8 || (enciphered.size() - kSignatureLength) % 4 != 0) {
        eng::log("SecretUtility: %s is no enciphered file (%zu bytes)", nameForLog.c_str(), enciphered.size());
        return {};
    }
    const std::string& key = cipherKey();
    xxtea_long outLength = 0;
    std::unique_ptr<unsigned char, FreeDeleter> plain(
        xxtea_decrypt(reinterpret_cast<const unsigned char*>(enciphered.data()) + kSignatureLength,
                      static_cast<xxtea_long>(enciphered.size() - kSignatureLength),
                      reinterpret_cast<const unsigned char*>(key.data()), static_cast<xxtea_long>(key.size()),
                      &outLength));
    if (!plain) {
        eng::log("SecretUtility: %s does not decipher with the configured key", nameForLog.c_str());
        return {};
    }
    return std::string(reinterpret_cast<const char*>(plain.get()), outLength);
}

std::string SecretUtility::xxtea_encryptFile(const std::string& path) {
    std::string plain = readWhole(path);
    // An existing empty file is still enciphered; only a missing one ends here.
    if (plain.empty() && !eng::FileUtils::getInstance()->isFileExist(path)) return {};
    return xxteaEncrypt(plain);
}

std::string SecretUtility::xxtea_decryptFile(const std::string& path) {
    return xxteaDecrypt(readWhole(path), path);
}
