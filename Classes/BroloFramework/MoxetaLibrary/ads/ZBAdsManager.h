#pragma once
// The ads facade that screens call on the engine's thread; its listeners hear the host's ad events there.
#include <functional>
#include <string>
#include <vector>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/MoxetaLibrary/ads/MXAdsDelegate.h"

// Handed to the host as an integer; nothing in the game sets a layout.
enum LAYOUT_TYPE {
    kLayoutTop = 0,
    kLayoutBottom = 1,
};

class ZBAdsManager : public DelegateManager<MXAdsDelegate> {
public:
    static ZBAdsManager* getInstance();

    // Listeners come and go through these, so that a listener that leaves is also struck from the
    // sets that exclusive holders keep to give back.
    void addDelegate(MXAdsDelegate* listener) { DelegateManager::addDelegate(listener); }
    void removeDelegate(MXAdsDelegate* listener);
    void clearDelegates();

    // A popup that must hear the outcome of its own video takes the events for itself alone: the
    // listeners registered now are set aside until it releases them. Holders stack; each release
    // gives back only the listeners still alive, whatever order the holders leave in.
    void takeExclusiveListening(MXAdsDelegate* holder);
    void releaseExclusiveListening(MXAdsDelegate* holder);
    bool isHoldingExclusive(const MXAdsDelegate* holder) const;

    void preload();
    void showBannerAds(const char* placement);
    void showFullAds(const char* placement);
    void showCrosspromoAds();
    bool showRewardAds(const char* placement);
    void showExit(std::function<void(bool)> callback);
    void setBannerVisibility(bool visible);
    void setLayout(LAYOUT_TYPE layout);
    void setAdsActive(bool active);
    void removeBannerAds();
    bool isRewardAvailable(const char* placement);
    void setDebugMode(bool debug);
    void showNativeAds(int first, int second, const char* placement);
    void hideNativeAds();
    // Ad events reach the listeners only once this is true.
    void setBroloPrepared(bool prepared);
    bool needShowAdsTips();
    static bool isAdsVersionPack();

    // Called on the engine's thread after the listeners; nothing in the game sets them.
    std::function<void(int)> onAdsLoadedCallback;
    std::function<void(int, std::string)> onAdsLoadFailedCallback;
    std::function<void(int)> onAdsClickedCallback;
    std::function<void(int)> onAdsExpandedCallback;
    std::function<void(int)> onAdsCollapsedCallback;
    std::function<void(std::string, int, bool)> onAdsRewardedCallback;
    bool adsEnabled = true;

private:
    ZBAdsManager() = default;

    struct Hold {
        MXAdsDelegate* holder;
        std::vector<MXAdsDelegate*> setAside;
    };
    void strikeFromHolds(const MXAdsDelegate* listener);

    // Oldest first; the newest holder is the one registered.
    std::vector<Hold> holds_;
};
