// PNG and JPEG decoding over any bytes.
#include "FuzzSupport.h"
#include "eng/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    eng::RefPtr<eng::Image> image(new eng::Image());
    image->release();
    // Accepted images must hold four bytes per pixel: 2 x 3 needs 24. The cast makes the product
    // size_t, not int.
    if (image->initWithImageData(data, size) && image->getDataLen() != size_t(image->getWidth()) * image->getHeight() * 4)
        __builtin_trap();
    fuzzsupport::afterInput();
    return 0;
}
