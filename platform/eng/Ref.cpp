#include "eng/Ref.h"

#include <atomic>

#include "eng/Log.h"

namespace eng {
namespace {
std::atomic<long> g_live{0};
}

Ref::Ref() { ++g_live; }

Ref::~Ref() { --g_live; }

void Ref::releaseLast() {
    ENG_ASSERT(refCount_ > 0, "release of a dead object");
    if (refCount_ == 0) return;
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveCount() { return g_live.load(); }

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects still pending at exit stay reachable instead of being released after
    // the engine they belong to has gone.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> pending;
    pending.swap(objects_);
    for (Ref* object : pending) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
