/*
 * Keeps a process-wide table of live listener lists, keyed by address, with function pointers that
 * let lists of different listener types be described or emptied alike. DelegateManager's
 * constructors and destructor add and remove the entries. One mutex guards the table, but the
 * lists change their own contents without it.
 */
#include "BroloFramework/DelegateManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace delegatelists {
namespace {

struct List {
    void* self;
    Describe describe;
    Clear clear;
};

struct Lists {
    std::mutex mutex;
    std::map<const void*, List> lists;
};

Lists& lists() {
    // Never destroyed: managers that die at exit still untrack their lists.
    static auto* instance = new Lists();
    return *instance;
}

}  // namespace

void track(void* list, Describe describe, Clear clear) {
    std::lock_guard<std::mutex> lock(lists().mutex);
    lists().lists[list] = List{list, describe, clear};
}

void untrack(const void* list) {
    std::lock_guard<std::mutex> lock(lists().mutex);
    lists().lists.erase(list);
}

std::vector<std::string> leftovers() {
    std::lock_guard<std::mutex> lock(lists().mutex);
    std::vector<std::string> lines;
    for (const auto& [list, entry] : lists().lists) {
        for (std::string& line : entry.describe(list)) lines.push_back(std::move(line));
    }
    return lines;
}

void clearAll() {
    std::lock_guard<std::mutex> lock(lists().mutex);
    // Runs under the lock, so a clear function must not call track or untrack: the mutex is not
    // recursive.
    for (const auto& [list, entry] : lists().lists) entry.clear(entry.self);
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free; a failed call falls back to the raw
    // name.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : type.name();
}

}  // namespace delegatelists
