// Atlas text: pages and regions, whatever the numbers.
#include "FuzzSupport.h"
#include "eng/spine/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    if (eng::spine::Atlas* atlas = eng::spine::Atlas::createFromText(fuzzsupport::bytes(data, size), "")) {
        // The result is ignored: looking each region up by its own name just has to finish without
        // a crash.
        for (const auto& region : atlas->getRegions()) atlas->findRegion(region->name);
        atlas->release();
    }
    fuzzsupport::afterInput();
    return 0;
}
