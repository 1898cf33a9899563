#pragma once
// Reference counting: Ref, the autorelease pool, RefPtr and RefVector.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: the action pass retains and releases for every step.
    void retain() { ++refCount_; }
    // Deletes the object when the count reaches 0.
    void release() {
        if (refCount_ > 1) {
            --refCount_;
            return;
        }
        releaseLast();
    }
    // Releases at the end of the current tick.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return refCount_; }

    // Objects alive in the whole process; tests compare it with a baseline.
    static long liveCount();

protected:
    Ref();

private:
    void releaseLast();

    unsigned int refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases every pending object; objects autoreleased while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

inline void drainPool() { AutoreleasePool::getInstance()->clear(); }

// Two-phase creation: new, then init(args...); autoreleased on success, deleted on failure.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with an init step of another name: createWith<T>([&](T& t) { return t.initWithX(...); }).
template <class T, class Init>
T* createWith(Init init) {
    T* object = new T();
    if (init(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Keeps its target alive, e.g. across a callback that may remove the node.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : ptr_(p) { if (ptr_) ptr_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.ptr_) {}
    RefPtr(RefPtr&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
    ~RefPtr() { if (ptr_) ptr_->release(); }
    RefPtr& operator=(const RefPtr& o) { reset(o.ptr_); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept { if (this != &o) { T* old = ptr_; ptr_ = o.ptr_; o.ptr_ = nullptr; if (old) old->release(); } return *this; }
    RefPtr& operator=(T* p) { reset(p); return *this; }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = ptr_;
        ptr_ = p;
        if (old) old->release();
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const T* p) const { return ptr_ == p; }
    bool operator!=(const T* p) const { return ptr_ != p; }

private:
    T* ptr_ = nullptr;
};

// A vector that retains what it holds.
template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : items_(o.items_) { for (T* t : items_) t->retain(); }
    RefVector& operator=(const RefVector& o) {
        if (this == &o) return *this;
        for (T* t : o.items_) t->retain();
        clear();
        items_ = o.items_;
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* object) { if (!object) return; object->retain(); items_.push_back(object); }
    void insert(size_t index, T* object) {
        if (!object) return;
        object->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), object);
    }
    void eraseObject(T* object) {
        auto it = std::find(items_.begin(), items_.end(), object);
        if (it == items_.end()) return;
        items_.erase(it);
        object->release();
    }
    void erase(size_t index) {
        if (index >= items_.size()) return;
        T* object = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* t : old) t->release();
    }
    T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* object) const { return std::find(items_.begin(), items_.end(), object) != items_.end(); }
    // -1 when absent.
    long getIndex(const T* object) const {
        auto it = std::find(items_.begin(), items_.end(), object);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    // A retained copy to iterate over while the vector itself may change.
    RefVector snapshot() const { return *this; }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }
    const std::vector<T*>& raw() const { return items_; }
    // Moves an element without touching its count (used for stable sorting).
    std::vector<T*>& rawMutable() { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace eng
