#pragma once
// A kill at a chosen instant: the action runs in a child process that ends right after its nth durable step
// (a committed store transaction or a file replaced whole), as a process killed there would.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "GameData/DurableStep.h"
#include "eng/DurableSteps.h"
#include "eng/UserDefault.h"

namespace testsupport {

enum class Stopped { kAfterStep, kFinished, kCrashed };

// The store is closed first, so no open database crosses the fork; flush what must be on disk before.
inline Stopped runStoppedAfter(size_t n, const std::function<void()>& action) {
    eng::UserDefault::resetForTests();
    const pid_t child = ::fork();
    if (child == 0) {
        eng::durableSteps::stopAfterForTests(n);
        action();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Stopped::kCrashed;
    if (WEXITSTATUS(status) == eng::durableSteps::kStoppedExitCode) return Stopped::kAfterStep;
    return WEXITSTATUS(status) == 0 ? Stopped::kFinished : Stopped::kCrashed;
}

// What the next start does before any manager reads the save: the store opened again from its file and
// every recorded delivery written.
inline void restartFromDisk() {
    eng::UserDefault::resetForTests();
    DurableStep::replayPendingDeliveries();
}

}  // namespace testsupport
