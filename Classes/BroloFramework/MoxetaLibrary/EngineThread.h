#pragma once
// Hands work from a host thread to the engine's thread through the engine's scheduler.
#include <functional>

void runInEngineThread(std::function<void()> work);
