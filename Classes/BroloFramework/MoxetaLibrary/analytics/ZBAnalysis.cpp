/*
 * Passes analytics calls straight to AnalyticsJNI and adds a simple timer on top: beginEvent notes
 * the clock in a static field, and endEvent sends the difference as an ordinary text event.
 */
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"

#include "BroloFramework/MoxetaLibrary/analytics/AnalyticsJNI.h"
#include "eng/Clock.h"

int64_t ZBAnalysis::beginSeconds_ = 0;

ZBAnalysis* ZBAnalysis::getInstance() {
    static ZBAnalysis* instance = new ZBAnalysis();
    return instance;
}

void ZBAnalysis::sendEvent(std::string name, std::string value) { AnalyticsJNI::getInstance()->sendEvent(name, value); }

void ZBAnalysis::sendEvent(std::string name, std::string value, std::map<std::string, std::string> parameters) {
    AnalyticsJNI::getInstance()->sendEvent(name, value, parameters);
}

void ZBAnalysis::sendAdjustEvent(std::string token) { AnalyticsJNI::getInstance()->sendAdjustEvent(token); }

void ZBAnalysis::setDebugMode(bool debug) { AnalyticsJNI::getInstance()->setDebugMode(debug); }

bool ZBAnalysis::getDebugMode() { return AnalyticsJNI::getInstance()->getDebugMode(); }

void ZBAnalysis::endSession() { AnalyticsJNI::getInstance()->endSession(); }

// The name is not stored, so a second beginEvent restarts the time for whichever event ends next.
void ZBAnalysis::beginEvent(std::string name) { beginSeconds_ = currentTimeMillis() / 1000; }

void ZBAnalysis::endEvent(std::string name) {
    // Both times are cut to seconds before subtracting: 10900 ms to 12100 ms gives 12 - 10 = 2.
    int64_t elapsed = currentTimeMillis() / 1000 - beginSeconds_;
    sendEvent(name, std::to_string(elapsed));
}

int64_t ZBAnalysis::currentTimeMillis() { return plat::Clock::nowMillis(); }
