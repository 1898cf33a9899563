#pragma once
// A list of listeners that a notifying manager inherits. Listeners are not owned.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace delegatelists {

// Every list alive in the process, so tests can find a listener that was never removed.
using Describe = std::vector<std::string> (*)(const void* list);
using Clear = void (*)(void* list);
void track(void* list, Describe describe, Clear clear);
void untrack(const void* list);
// One line per listener still registered anywhere: "<listener type> at <address> in a <list type> list".
std::vector<std::string> leftovers();
// Empties every list (tests, between cases).
void clearAll();
// The readable name of a type.
std::string typeName(const std::type_info& type);

}  // namespace delegatelists

template <class T>
class DelegateManager {
public:
    DelegateManager() { delegatelists::track(this, &describe, &clear); }
    DelegateManager(const DelegateManager& other) : delegates_(other.delegates_) {
        delegatelists::track(this, &describe, &clear);
    }
    DelegateManager& operator=(const DelegateManager& other) = default;
    ~DelegateManager() { delegatelists::untrack(this); }

    void addDelegate(T* listener) { delegates_.emplace(keyOf(listener), Entry{listener, typeOf(listener)}); }
    void removeDelegate(T* listener) { delegates_.erase(keyOf(listener)); }

    // A copy in key order; later changes of the list do not reach it.
    std::vector<T*> getStoredDelegates() const {
        std::vector<T*> out;
        out.reserve(delegates_.size());
        for (const auto& entry : delegates_) out.push_back(entry.second.listener);
        return out;
    }
    void clearDelegates() { delegates_.clear(); }
    void addDelegates(std::vector<T*> listeners) {
        for (T* listener : listeners) addDelegate(listener);
    }

    bool hasDelegate(const T* listener) const {
        auto it = delegates_.find(keyOf(listener));
        return it != delegates_.end() && it->second.listener == listener;
    }
    size_t delegateCount() const { return delegates_.size(); }

    // Every call is bound, with its own copy of the arguments, before the first listener runs, so
    // listeners added meanwhile wait for the next dispatch. A listener removed by an earlier handler
    // may already be gone, so its call is skipped.
    template <class Member, class... Args>
    void dispatchDelegateEvent(const Member& member, Args&&... args) {
        std::vector<std::pair<T*, std::function<void()>>> calls;
        calls.reserve(delegates_.size());
        for (const auto& entry : delegates_) {
            T* listener = entry.second.listener;
            calls.emplace_back(listener, [listener, member, args...]() mutable { (listener->*member)(args...); });
        }
        for (auto& call : calls) {
            if (!hasDelegate(call.first)) continue;
            call.second();
        }
    }

private:
    // The type is read when the listener is added: by the time a forgotten listener is reported it
    // may be long destroyed.
    struct Entry {
        T* listener;
        const std::type_info* type;
    };

    static intptr_t keyOf(const T* listener) { return reinterpret_cast<intptr_t>(listener); }
    static const std::type_info* typeOf(T* listener) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (listener) return &typeid(*listener);
        }
        return &typeid(T);
    }
    static std::vector<std::string> describe(const void* list) {
        std::vector<std::string> lines;
        for (const auto& entry : static_cast<const DelegateManager*>(list)->delegates_) {
            char address[32];
            std::snprintf(address, sizeof address, "%p", static_cast<const void*>(entry.second.listener));
            lines.push_back(delegatelists::typeName(*entry.second.type) + " at " + address + " in a " +
                            delegatelists::typeName(typeid(T)) + " list");
        }
        return lines;
    }

    static void clear(void* list) { static_cast<DelegateManager*>(list)->delegates_.clear(); }

    std::map<intptr_t, Entry> delegates_;
};
