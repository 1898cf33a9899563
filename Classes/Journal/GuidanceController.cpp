#include "Journal/GuidanceController.h"

#include "eng/UserDefault.h"

namespace {
const char* const kGuidanceDonePrefix = "key_init_guidance_";
}

GuidanceController* GuidanceController::m_pInstance = nullptr;

GuidanceController* GuidanceController::getInstance() {
    // Never destroyed: screens may still ask during process exit.
    if (!m_pInstance) m_pInstance = new GuidanceController();
    return m_pInstance;
}

bool GuidanceController::isGuidanceEnd(const std::string& file) const {
    const std::string key = kGuidanceDonePrefix + file;
    return eng::UserDefault::getInstance()->getBoolForKey(key.c_str(), false);
}
