#pragma once
// Named notifications delivered synchronously in registration order.
#include <memory>
#include <functional>
#include <string>
#include <vector>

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
    // Drops every observer (tests, between cases).
    void removeAllObserversOfAllTargets();
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const;
    // "<notification name> observed by <target address>", one line per observer, for tests.
    std::vector<std::string> describeObservers() const;

private:
    NotificationCenter();
    ~NotificationCenter();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
