#pragma once
// Listener of ad events; every operation has an empty default, so a screen overrides what it needs.
#include <string>

// The kind of ad the host sends with every event.
enum ADS_TYPE {
    kAdsTypeBanner = 3568,
    kAdsTypeVideo = 3569,
    // Every reward event carries this kind.
    kAdsTypeRewarded = 3571,
};

class MXAdsDelegate {
public:
    // Unregisters the listener from the ads facade, so no event or release reaches a dead one.
    virtual ~MXAdsDelegate();

    virtual void onAdsLoaded(int adsType) {}
    virtual void onAdsLoadFailed(int adsType, std::string error) {}
    virtual void onAdsClicked(int adsType) {}
    virtual void onAdsExpanded(int adsType) {}
    virtual void onAdsCollapsed(int adsType) {}
    // skipped is true when the video did not earn its reward.
    virtual void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) {}
};
