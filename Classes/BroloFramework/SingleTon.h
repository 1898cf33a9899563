#pragma once
// One process-wide instance per manager, built on first use and destroyed at exit, newest first.
#include <atomic>
#include <mutex>

namespace singletons {

// Held while an instance is built, so two threads asking at once get one instance; recursive because
// a manager's constructor may ask for another manager.
std::recursive_mutex& buildMutex();
// Records how to destroy an instance whose construction has just completed.
void registerInstance(void (*destroy)());
// Destroys every instance built so far, newest first, so a manager built inside another's constructor
// outlives it; the next getInstance builds a fresh one. For tests and process exit.
void destroyAll();

}  // namespace singletons

template <class T>
class SingleTon {
public:
    virtual ~SingleTon() = default;

    static T* getInstance() {
        if (T* instance = slot().load(std::memory_order_acquire)) return instance;
        return build();
    }

protected:
    SingleTon() = default;

private:
    static std::atomic<T*>& slot() {
        static std::atomic<T*> instance{nullptr};
        return instance;
    }
    static T* build() {
        std::lock_guard<std::recursive_mutex> lock(singletons::buildMutex());
        if (T* instance = slot().load(std::memory_order_acquire)) return instance;
        T* instance = new T();
        slot().store(instance, std::memory_order_release);
        singletons::registerInstance(&destroy);
        return instance;
    }
    // Deleted through the base, whose destructor is virtual, so a manager may keep its own private.
    static void destroy() { delete static_cast<SingleTon*>(slot().exchange(nullptr, std::memory_order_acq_rel)); }
};
