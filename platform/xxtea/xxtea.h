#pragma once
// The corrected block TEA over little-endian words; the result is malloc'd and owned by the caller.
#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned int xxtea_long;

// Appends a length word; the key is padded with zeros to 16 bytes. Null on failure.
unsigned char* xxtea_encrypt(const unsigned char* data, xxtea_long data_len, const unsigned char* key,
                             xxtea_long key_len, xxtea_long* ret_length);
// Null when the data is not a whole encrypted block or its length word is wrong.
unsigned char* xxtea_decrypt(const unsigned char* data, xxtea_long data_len, const unsigned char* key,
                             xxtea_long key_len, xxtea_long* ret_length);

#ifdef __cplusplus
}
#endif
