#pragma once
// A list of listeners that a notifying manager inherits. Listeners are not owned.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

template <class T>
class DelegateManager {
public:
    void addDelegate(T* listener) { delegates_.emplace(keyOf(listener), listener); }
    void removeDelegate(T* listener) { delegates_.erase(keyOf(listener)); }

    // A copy in key order; later changes of the list do not reach it.
    std::vector<T*> getStoredDelegates() const {
        std::vector<T*> out;
        out.reserve(delegates_.size());
        for (const auto& entry : delegates_) out.push_back(entry.second);
        return out;
    }
    void clearDelegates() { delegates_.clear(); }
    void addDelegates(std::vector<T*> listeners) {
        for (T* listener : listeners) addDelegate(listener);
    }

    bool hasDelegate(const T* listener) const {
        auto it = delegates_.find(keyOf(listener));
        return it != delegates_.end() && it->second == listener;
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
            T* listener = entry.second;
            calls.emplace_back(listener, [listener, member, args...]() mutable { (listener->*member)(args...); });
        }
        for (auto& call : calls) {
            if (!hasDelegate(call.first)) continue;
            call.second();
        }
    }

private:
    static intptr_t keyOf(const T* listener) { return reinterpret_cast<intptr_t>(listener); }

    std::map<intptr_t, T*> delegates_;
};
