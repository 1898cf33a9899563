#pragma once
// The corrected block TEA over little-endian words; the result is malloc'd and owned by the caller.
#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned int xxtea_long;

// Appends a length word; the key is padded with zeros to 16 bytes. Null on failure.
unsigned char* xxtea_encrypt(const unsigned char* data, xxtea_long data_len, const unsigned char* key,
                             xxtea_long key_len, xxtea_long* ret_length);
// A partial last word is zero-filled. Null when the data is shorter than two words or its length word is wrong;
// the result has a zero byte after its ret_length bytes.
unsigned char* xxtea_decrypt(const unsigned char* data, xxtea_long data_len, const unsigned char* key,
                             xxtea_long key_len, xxtea_long* ret_length);

#ifdef __cplusplus
}
#endif
