#include "BroloFramework/SingleTon.h"

#include <vector>

namespace singletons {
namespace {

// Destroys what is left when the process exits, as function-local statics would.
struct Registry {
    std::vector<void (*)()> destroyers;
    ~Registry() { destroyAll(); }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

std::recursive_mutex& buildMutex() {
    // Never destroyed: a manager may be asked for while the exit handlers run.
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

void registerInstance(void (*destroy)()) { registry().destroyers.push_back(destroy); }

void destroyAll() {
    std::lock_guard<std::recursive_mutex> lock(buildMutex());
    // A destructor may ask for a manager again; that one is built anew and destroyed in turn.
    auto& destroyers = registry().destroyers;
    while (!destroyers.empty()) {
        void (*destroy)() = destroyers.back();
        destroyers.pop_back();
        destroy();
    }
}

}  // namespace singletons
