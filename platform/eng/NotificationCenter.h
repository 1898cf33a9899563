#pragma once
// Named notifications delivered synchronously in registration order.
#include <functional>
#include <string>

namespace eng {

class Ref;

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;
    static NotificationCenter* getInstance();
    // senderFilter non-null: only posts with that object reach the handler.
    void addObserver(void* target, const Handler& handler, const std::string& name, Ref* senderFilter = nullptr);
    void removeObserver(void* target, const std::string& name);
    void removeAllObservers(void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const;

private:
    NotificationCenter();
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
