/*
 * Combines the ad manager's readiness with a consent or edition check and one remote switch;
 * nothing is kept between calls.
 */
#include "Progression/VideoOffer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"

namespace progression {

const char* const kDoublePlacement = "double";

namespace {
const char* const kVideoSwitch = "incentive_ad_2";
}  // namespace

bool canOfferVideo(const char* placement) {
    // Every answer is asked for each time, whatever the first one says.
    ZBAdsManager* ads = ZBAdsManager::getInstance();
    const bool ready = ads->isRewardAvailable(placement);
    const bool tips = ads->needShowAdsTips();
    const bool on = PartnerSdkBridge::getInstance()->getSwitchState(kVideoSwitch);
    return ready && tips && on;
}

bool canOfferDoubleVideo() { return canOfferVideo(kDoublePlacement); }

bool canOfferDoubleVideoInAdsEdition() {
    // The order matters here: without a ready video neither the edition nor the switch is asked,
    // unlike in canOfferVideo, which asks for all three answers before combining them.
    return ZBAdsManager::getInstance()->isRewardAvailable(kDoublePlacement) && ZBAdsManager::isAdsVersionPack() &&
           PartnerSdkBridge::getInstance()->getSwitchState(kVideoSwitch);
}

}  // namespace progression
