#include "eng/ByteRelease.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace eng {
namespace {

// One thread frees what the engine lets go of, in order. Never destroyed: a buffer may be released while
// the process exits.
class Releaser {
public:
    void release(std::vector<uint8_t>&& bytes) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.push_back(std::move(bytes));
            if (!started_) {
                started_ = true;
                std::thread([this] { run(); }).detach();
            }
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !pending_.empty(); });
            std::vector<uint8_t> bytes = std::move(pending_.front());
            pending_.pop_front();
            lock.unlock();
            bytes = {};
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::vector<uint8_t>> pending_;
    bool started_ = false;
};

}  // namespace

void releaseBytes(std::vector<uint8_t>&& bytes) {
    std::vector<uint8_t> taken = std::move(bytes);
    if (taken.capacity() < kReleaseOffThreadFrom) return;
    static Releaser* releaser = new Releaser();
    releaser->release(std::move(taken));
}

}  // namespace eng
