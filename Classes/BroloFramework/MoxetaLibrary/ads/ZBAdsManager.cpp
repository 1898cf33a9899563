/*
 * Keeps the list of ad listeners and forwards the screens' ad requests to the Java bridge.
 * Exclusive listening is a stack in holds_: each entry remembers a holder and the listeners it
 * displaced, and a release hands them back or passes them to the next newer entry. A listener that
 * leaves is removed from the registered list and from each stored set. adsEnabled gates the
 * requests that show ads, while the other requests go through regardless. Nothing here locks, so
 * the calls belong on one thread.
 */
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"
#include "eng/Log.h"

namespace {

// Removes every occurrence and keeps the order of the rest.
void strike(std::vector<MXAdsDelegate*>& listeners, const MXAdsDelegate* listener) {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [listener](const MXAdsDelegate* each) { return each == listener; }),
                    listeners.end());
}

}  // namespace

ZBAdsManager* ZBAdsManager::getInstance() {
    // Never freed, so a listener destroyed at exit can still unregister.
    static ZBAdsManager* instance = new ZBAdsManager();
    return instance;
}

// Destroying an exclusive holder therefore also gives back the listeners it had set aside.
MXAdsDelegate::~MXAdsDelegate() { ZBAdsManager::getInstance()->removeDelegate(this); }

void ZBAdsManager::removeDelegate(MXAdsDelegate* listener) {
    DelegateManager::removeDelegate(listener);
    strikeFromHolds(listener);
}

// Forgets the holds without giving anything back; a later release by a former holder only
// unregisters it.
void ZBAdsManager::clearDelegates() {
    DelegateManager::clearDelegates();
    holds_.clear();
}

void ZBAdsManager::takeExclusiveListening(MXAdsDelegate* holder) {
    if (!holder) return;
    // Taken twice, the first set aside stays; the holder never sets itself aside.
    if (isHoldingExclusive(holder)) {
        DelegateManager::clearDelegates();
        DelegateManager::addDelegate(holder);
        return;
    }
    // Copied before the registered list is emptied. With A and B registered, P taking over stores
    // {P, [A, B]}; Q taking over next stores {Q, [P]} and is the only one registered.
    std::vector<MXAdsDelegate*> setAside = getStoredDelegates();
    strike(setAside, holder);
    holds_.push_back({holder, std::move(setAside)});
    DelegateManager::clearDelegates();
    DelegateManager::addDelegate(holder);
}

void ZBAdsManager::releaseExclusiveListening(MXAdsDelegate* holder) {
    auto it = std::find_if(holds_.begin(), holds_.end(), [holder](const Hold& hold) { return hold.holder == holder; });
    // The base version is needed: this class's removeDelegate would find the hold again and call
    // back in here without end.
    DelegateManager::removeDelegate(holder);
    if (it == holds_.end()) return;
    // Moved out first, because erasing the hold destroys its set.
    std::vector<MXAdsDelegate*> setAside = std::move(it->setAside);
    const bool newest = std::next(it) == holds_.end();
    if (newest) {
        holds_.erase(it);
        addDelegates(setAside);
        return;
    }
    // An older holder leaves under a newer one: what it set aside waits in the newer one's set,
    // in its own place.
    Hold& above = *std::next(it);
    // If P leaves under Q, Q's set [P] becomes [A, B], so Q's own release brings back A and B. P
    // is already gone from that set when it arrives here through removeDelegate.
    auto mine = std::find(above.setAside.begin(), above.setAside.end(), holder);
    if (mine != above.setAside.end()) above.setAside.erase(mine);
    for (MXAdsDelegate* listener : setAside) {
        if (std::find(above.setAside.begin(), above.setAside.end(), listener) == above.setAside.end())
            above.setAside.push_back(listener);
    }
    holds_.erase(it);
}

bool ZBAdsManager::isHoldingExclusive(const MXAdsDelegate* holder) const {
    return std::any_of(holds_.begin(), holds_.end(), [holder](const Hold& hold) { return hold.holder == holder; });
}

void ZBAdsManager::strikeFromHolds(const MXAdsDelegate* listener) {
    for (Hold& hold : holds_) strike(hold.setAside, listener);
    // A holder that goes without releasing gives back what it set aside, as a release would.
    auto it = std::find_if(holds_.begin(), holds_.end(), [listener](const Hold& hold) { return hold.holder == listener; });
    // The pointer is passed by value, so it stays valid when the release erases this hold.
    if (it != holds_.end()) releaseExclusiveListening(it->holder);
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
    // False also covers a missing host and a Java exception.
    if (!adsEnabled) return false;
    return ZBAdsManagerJNI::getInstance()->showRewardedAds(placement);
}

void ZBAdsManager::showExit(std::function<void(bool)> callback) {
    ZBAdsManagerJNI::getInstance()->showExit(std::move(callback));
}

void ZBAdsManager::setBannerVisibility(bool visible) {
    // With ads disabled a request to show still reaches the host, as false, so the banner is told
    // to hide.
    ZBAdsManagerJNI::getInstance()->setVisible(adsEnabled && visible);
}

void ZBAdsManager::setLayout(LAYOUT_TYPE layout) { ZBAdsManagerJNI::getInstance()->setLayout(layout); }

void ZBAdsManager::setAdsActive(bool active) { ZBAdsManagerJNI::getInstance()->setAdsActive(active); }

void ZBAdsManager::removeBannerAds() { ZBAdsManagerJNI::getInstance()->removeBannerAds(); }

bool ZBAdsManager::isRewardAvailable(const char* placement) {
    // Asks the host whatever adsEnabled says, so true here doesn't promise that showRewardAds will
    // go ahead.
    return ZBAdsManagerJNI::getInstance()->isRewardAvailable(placement);
}

void ZBAdsManager::setDebugMode(bool debug) { ZBAdsManagerJNI::getInstance()->setDebugMode(debug); }

void ZBAdsManager::showNativeAds(int first, int second, const char* placement) {
    // 600 and 640 are the width and height handed to the host.
    if (adsEnabled) ZBAdsManagerJNI::getInstance()->showNativeAds(first, second, 600, 640, placement);
}

void ZBAdsManager::hideNativeAds() { ZBAdsManagerJNI::getInstance()->hideNativeAds(); }

void ZBAdsManager::setBroloPrepared(bool prepared) { ZBAdsManagerJNI::getInstance()->setEngineReady(prepared); }

bool ZBAdsManager::needShowAdsTips() { return ZBAdsManagerJNI::getInstance()->needShowAdsTips(); }

bool ZBAdsManager::isAdsVersionPack() { return ZBAdsManagerJNI::getInstance()->isAdsVersionPack(); }
