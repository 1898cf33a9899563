/*
 * Delivers named notifications by calling the matching handlers inside the post call itself, from
 * one process-wide list. A post copies the matching entries into a snapshot before it runs a
 * handler, so handlers may add or remove observers meanwhile. Removal both erases an entry and
 * marks it, which is how a post already under way knows to skip it.
 */
#include "eng/NotificationCenter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace eng {
namespace {

struct Observer {
    // Compared and printed, never dereferenced, so nothing here keeps the target alive.
    void* target = nullptr;
    NotificationCenter::Handler handler;
    std::string name;
    Ref* sender = nullptr;
    bool removed = false;
};

}  // namespace

struct NotificationCenter::Impl {
    // In registration order; shared so a post's snapshot keeps a handler alive while it runs.
    std::vector<std::shared_ptr<Observer>> observers;

    template <class Pred>
    void removeIf(Pred pred) {
        observers.erase(std::remove_if(observers.begin(), observers.end(),
                                       [&](const std::shared_ptr<Observer>& o) {
                                           if (!pred(*o)) return false;
                                           // Marked inside the predicate because remove_if moves
                                           // later pointers over this one, after which the list no
                                           // longer leads to the entry.
                                           o->removed = true;
                                           return true;
                                       }),
                        observers.end());
    }
};

NotificationCenter::NotificationCenter() : impl_(std::make_unique<Impl>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* center = new NotificationCenter();  // never destroyed: observers may outlive main
    return center;
}

// The first registration wins: repeating target, name and sender with another handler leaves the
// old handler in place.
void NotificationCenter::addObserver(void* target, const Handler& handler, const std::string& name, Ref* senderFilter) {
    // Calling an empty std::function would throw in the middle of a post.
    if (!handler) return;
    // A second registration of the same observer would deliver every post twice.
    for (const auto& o : impl_->observers)
        if (o->target == target && o->name == name && o->sender == senderFilter) return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->handler = handler;
    observer->name = name;
    observer->sender = senderFilter;
    impl_->observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    // Ignores the sender filter, so one call drops the target's registrations for this name under
    // every sender.
    impl_->removeIf([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(void* target) {
    impl_->removeIf([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::removeAllObserversOfAllTargets() {
    impl_->removeIf([](const Observer&) { return true; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : impl_->observers)
        if (o->name == name && (!o->sender || o->sender == object)) snapshot.push_back(o);
    // If one handler removes a later observer, that observer is skipped in this same post; one
    // added by a handler waits for the next post.
    for (const auto& o : snapshot)
        if (!o->removed) o->handler(object);
}

size_t NotificationCenter::observerCount() const { return impl_->observers.size(); }

std::vector<std::string> NotificationCenter::describeObservers() const {
    std::vector<std::string> lines;
    for (const auto& o : impl_->observers) {
        char target[32];
        std::snprintf(target, sizeof target, "%p", o->target);
        lines.push_back("\"" + o->name + "\" observed by " + target);
    }
    return lines;
}

}  // namespace eng
