#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"
#include "eng/Log.h"

ZBAdsManager* ZBAdsManager::getInstance() {
    static ZBAdsManager* instance = new ZBAdsManager();
    return instance;
}

void ZBAdsManager::preload() {
    eng::log(" ZBAdsManager --------------------> preload");
    ZBAdsManagerJNI::getInstance()->preload();
}

void ZBAdsManager::showBannerAds(const char* placement) {
    if (adsEnabled) ZBAdsManagerJNI::getInstance()->showBannerAds(placement);
}

void ZBAdsManager::showFullAds(const char* placement) {
    if (adsEnabled) ZBAdsManagerJNI::getInstance()->showInterstitialAds(placement);
}

void ZBAdsManager::showCrosspromoAds() {
    if (adsEnabled) ZBAdsManagerJNI::getInstance()->showCrosspromoAds();
}

bool ZBAdsManager::showRewardAds(const char* placement) {
    if (!adsEnabled) return false;
    return ZBAdsManagerJNI::getInstance()->showRewardedAds(placement);
}

void ZBAdsManager::showExit(std::function<void(bool)> callback) {
    ZBAdsManagerJNI::getInstance()->showExit(std::move(callback));
}

void ZBAdsManager::setBannerVisibility(bool visible) {
    ZBAdsManagerJNI::getInstance()->setVisible(adsEnabled && visible);
}

void ZBAdsManager::setLayout(LAYOUT_TYPE layout) { ZBAdsManagerJNI::getInstance()->setLayout(layout); }

void ZBAdsManager::setAdsActive(bool active) { ZBAdsManagerJNI::getInstance()->setAdsActive(active); }

void ZBAdsManager::removeBannerAds() { ZBAdsManagerJNI::getInstance()->removeBannerAds(); }

bool ZBAdsManager::isRewardAvailable(const char* placement) {
    return ZBAdsManagerJNI::getInstance()->isRewardAvailable(placement);
}

void ZBAdsManager::setDebugMode(bool debug) { ZBAdsManagerJNI::getInstance()->setDebugMode(debug); }

void ZBAdsManager::showNativeAds(int first, int second, const char* placement) {
    if (adsEnabled) ZBAdsManagerJNI::getInstance()->showNativeAds(first, second, 600, 640, placement);
}

void ZBAdsManager::hideNativeAds() { ZBAdsManagerJNI::getInstance()->hideNativeAds(); }

void ZBAdsManager::setBroloPrepared(bool prepared) { ZBAdsManagerJNI::getInstance()->setEngineReady(prepared); }

bool ZBAdsManager::needShowAdsTips() { return ZBAdsManagerJNI::getInstance()->needShowAdsTips(); }

bool ZBAdsManager::isAdsVersionPack() { return ZBAdsManagerJNI::getInstance()->isAdsVersionPack(); }
