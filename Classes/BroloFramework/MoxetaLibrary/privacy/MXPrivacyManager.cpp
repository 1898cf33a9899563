#include "BroloFramework/MoxetaLibrary/privacy/MXPrivacyManager.h"

#include "BroloFramework/MoxetaLibrary/privacy/MXPrivacyManagerJNI.h"

MXPrivacyManager* MXPrivacyManager::getInstance() {
    static MXPrivacyManager* instance = new MXPrivacyManager();
    return instance;
}

bool MXPrivacyManager::showLoginPrivacyDialog(std::function<void()> onAccept) {
    if (onAccept) MXPrivacyManagerJNI::getInstance()->setOnAcceptCallback(std::move(onAccept));
    return MXPrivacyManagerJNI::getInstance()->showLoginPrivacyDialog();
}

void MXPrivacyManager::showPrivacyDetail() { MXPrivacyManagerJNI::getInstance()->showPrivacyDetail(); }

void MXPrivacyManager::showUserProtocolDetail() { MXPrivacyManagerJNI::getInstance()->showUserProtocolDetail(); }

void MXPrivacyManager::showKidsPrivacyDetail() { MXPrivacyManagerJNI::getInstance()->showKidsPrivacyDetail(); }

void MXPrivacyManager::showKidsUserProtocolDetail() {
    MXPrivacyManagerJNI::getInstance()->showKidsUserProtocolDetail();
}
