/*
 * Formats floats, flags and a node's runtime type as short texts.
 */
#include "StateReport.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "eng/Node.h"

namespace state {

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string flag(bool value) { return value ? "1" : "0"; }

std::string className(const eng::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangler allocates its result with malloc, so free has to release it; on failure the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

}  // namespace state
