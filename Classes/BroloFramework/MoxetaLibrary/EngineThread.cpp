/*
 * Moves the work into the scheduler of the engine's Director without copying it here.
 */
#include "BroloFramework/MoxetaLibrary/EngineThread.h"

#include "eng/Director.h"
#include "eng/Scheduler.h"

void runInEngineThread(std::function<void()> work) {
    eng::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(work));
}
