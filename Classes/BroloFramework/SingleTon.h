#pragma once
// One process-wide instance per manager, built on first use and destroyed at exit.

template <class T>
class SingleTon {
public:
    virtual ~SingleTon() = default;

    // A function-local static: construction is thread-safe and the instances die in reverse
    // order of completed construction, so a manager built inside another outlives it.
    static T* getInstance() {
        static T instance;
        return &instance;
    }

protected:
    SingleTon() = default;
};
