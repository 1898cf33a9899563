#include "eng/DurableSteps.h"

#include <unistd.h>

#include <atomic>

namespace eng::durableSteps {
namespace {

std::atomic<size_t> steps{0};
std::atomic<size_t> stopAt{0};
std::atomic<size_t> refuseAt{0};

}  // namespace

void record() {
    const size_t n = ++steps;
    const size_t stop = stopAt.load();
    // _exit, not exit: a killed process runs no destructors and flushes nothing more.
    if (stop != 0 && n >= stop) ::_exit(kStoppedExitCode);
}

size_t count() { return steps.load(); }

bool refused() {
    const size_t from = refuseAt.load();
    return from != 0 && steps.load() + 1 >= from;
}

void stopAfterForTests(size_t n) { stopAt = n == 0 ? 0 : steps.load() + n; }

void refuseFromForTests(size_t n) { refuseAt = n == 0 ? 0 : steps.load() + n; }

}  // namespace eng::durableSteps
