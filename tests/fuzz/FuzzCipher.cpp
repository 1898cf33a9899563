// The file cipher: any bytes encrypt and decrypt back to themselves, and deciphering junk is safe.
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "xxtea/xxtea.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const unsigned char kKey[] = "fuzz-key";
    xxtea_long length = 0;
    if (unsigned char* junk = xxtea_decrypt(data, static_cast<xxtea_long>(size), kKey, 8, &length)) std::free(junk);
    unsigned char* sealed = xxtea_encrypt(data, static_cast<xxtea_long>(size), kKey, 8, &length);
    if (!sealed) {
        if (size != 0) std::abort();
        return 0;
    }
    xxtea_long openedLength = 0;
    unsigned char* opened = xxtea_decrypt(sealed, length, kKey, 8, &openedLength);
    if (!opened || openedLength != size || std::memcmp(opened, data, size) != 0) std::abort();
    std::free(opened);
    std::free(sealed);
    return 0;
}
