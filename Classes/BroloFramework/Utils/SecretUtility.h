#pragma once
// Whole-file transforms for shipped tables: a short XOR scramble and XXTEA under a configured key.
// Nothing here writes a file; the bytes come back for the caller to use.
#include <array>
#include <cstdint>
#include <string>

class SecretUtility {
public:
    // Byte i is XORed with the low byte of entry i mod 5; the scramble is its own inverse.
    static std::string encryptFile(const std::string& path);
    static std::string decryptFile(const std::string& path);

    // "XXTEA" followed by the little-endian ciphertext of the bytes and their length word.
    static std::string xxtea_encryptFile(const std::string& path);
    // The plain bytes, or empty when the file is missing, too short, misaligned or fails the length check.
    static std::string xxtea_decryptFile(const std::string& path);

    // The same transforms over bytes already in memory.
    static std::string scramble(const std::string& bytes);
    static std::string xxteaEncrypt(const std::string& plain);
    static std::string xxteaDecrypt(const std::string& enciphered, const std::string& nameForLog);

    // Settings: whoever produces enciphered tables must use the same values.
    static const char* const kDefaultCipherKey;
    static const std::array<uint32_t, 5> kDefaultScrambleTable;
    static void setCipherKey(const std::string& key);
    static const std::string& getCipherKey();
    static void setScrambleTable(const std::array<uint32_t, 5>& table);
    static const std::array<uint32_t, 5>& getScrambleTable();

    static constexpr const char* kSignature = "XXTEA";
    static constexpr size_t kSignatureLength = 5;
};
