/* XXTEA (Corrected Block TEA, Wheeler and Needham 1998) over little-endian 32-bit words. */
#include "xxtea/xxtea.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#define XXTEA_DELTA 0x9E3779B9u

static uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const uint32_t* k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

static void btea_encrypt(uint32_t* v, uint32_t n, const uint32_t* k) {
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    do {
        sum += XXTEA_DELTA;
        uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        for (p = 0; p < n - 1; p++) {
            uint32_t y = v[p + 1];
            z = v[p] += mx(sum, y, z, p, e, k);
        }
        z = v[n - 1] += mx(sum, v[0], z, p, e, k);
    } while (--rounds);
}

static void btea_decrypt(uint32_t* v, uint32_t n, const uint32_t* k) {
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = rounds * XXTEA_DELTA;
    uint32_t y = v[0];
    do {
        uint32_t e = (sum >> 2) & 3;
        uint32_t p;
        for (p = n - 1; p > 0; p--) {
            uint32_t z = v[p - 1];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        y = v[0] -= mx(sum, y, v[n - 1], p, e, k);
        sum -= XXTEA_DELTA;
    } while (--rounds);
}

/* Packs len bytes into words (the last one zero-filled); reads nothing past the input. */
static uint32_t* to_words(const unsigned char* data, size_t len, size_t words) {
    uint32_t* v = (uint32_t*)calloc(words, sizeof(uint32_t));
    if (!v) return NULL;
    for (size_t i = 0; i < len; i++) v[i >> 2] |= (uint32_t)data[i] << ((i & 3) * 8);
    return v;
}

static void to_bytes(const uint32_t* v, size_t len, unsigned char* out) {
    for (size_t i = 0; i < len; i++) out[i] = (unsigned char)(v[i >> 2] >> ((i & 3) * 8));
}

/* The key as four words, padded with zero bytes (longer keys use their first 16 bytes). */
static void key_words(const unsigned char* key, xxtea_long key_len, uint32_t k[4]) {
    unsigned char padded[16] = {0};
    if (key) memcpy(padded, key, key_len < 16 ? key_len : 16);
    for (int i = 0; i < 4; i++)
        k[i] = (uint32_t)padded[4 * i] | (uint32_t)padded[4 * i + 1] << 8 | (uint32_t)padded[4 * i + 2] << 16 |
               (uint32_t)padded[4 * i + 3] << 24;
}

unsigned char* xxtea_encrypt(const unsigned char* data, xxtea_long data_len, const unsigned char* key,
                             xxtea_long key_len, xxtea_long* ret_length) {
    if (ret_length) *ret_length = 0;
    /* An empty input would give a single word, which the cipher cannot mix, so it would go out in the clear. */
    if (!data || data_len == 0 || !ret_length) return NULL;
    size_t words = ((size_t)data_len + 3) / 4 + 1;
    if (words * 4 > 0xFFFFFFFFu) return NULL;
    uint32_t* v = to_words(data, data_len, words);
    if (!v) return NULL;
    v[words - 1] = data_len;
    uint32_t k[4];
    key_words(key, key_len, k);
    btea_encrypt(v, (uint32_t)words, k);
    unsigned char* out = (unsigned char*)malloc(words * 4);
    if (out) {
        to_bytes(v, words * 4, out);
        *ret_length = (xxtea_long)(words * 4);
    }
    free(v);
    return out;
}

unsigned char* xxtea_decrypt(const unsigned char* data, xxtea_long data_len, const unsigned char* key,
                             xxtea_long key_len, xxtea_long* ret_length) {
    if (ret_length) *ret_length = 0;
    if (!data || !ret_length) return NULL;
    size_t words = ((size_t)data_len + 3) / 4;
    if (words < 2) return NULL;
    uint32_t* v = to_words(data, data_len, words);
    if (!v) return NULL;
    uint32_t k[4];
    key_words(key, key_len, k);
    btea_decrypt(v, (uint32_t)words, k);
    /* The stored length must fit the words before it, else the key or the data is wrong. */
    size_t plain = v[words - 1];
    if (plain + 7 < words * 4 || plain > words * 4 - 4) {
        free(v);
        return NULL;
    }
    unsigned char* out = (unsigned char*)malloc(plain + 1);
    if (out) {
        to_bytes(v, plain, out);
        out[plain] = 0; /* so text can be read as a C string */
        *ret_length = (xxtea_long)plain;
    }
    free(v);
    return out;
}
