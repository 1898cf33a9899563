// Property lists: whatever is accepted must write and read back equal.
#include <cstdlib>

#include "FuzzSupport.h"
#include "eng/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    eng::ValueMap map;
    std::string error;
    const bool accepted = eng::plist::parse(fuzzsupport::bytes(data, size), map, error);
    // What was kept, whole file or salvaged entries, survives a write and a read.
    eng::ValueMap again;
    if (!eng::plist::parse(eng::plist::serialise(map), again, error) || !(again == map)) {
        (void)accepted;
        std::abort();
    }
    fuzzsupport::afterInput();
    return 0;
}
