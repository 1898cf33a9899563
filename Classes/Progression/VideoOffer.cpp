#include "Progression/VideoOffer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"

namespace progression {

const char* const kDoublePlacement = "double";

namespace {
const char* const kVideoSwitch = "incentive_ad_2";
}  // namespace

bool canOfferVideo(const char* placement) {
    ZBAdsManager* ads = ZBAdsManager::getInstance();
    return ads->isRewardAvailable(placement) && ads->needShowAdsTips() &&
           PartnerSdkBridge::getInstance()->getSwitchState(kVideoSwitch);
}

bool canOfferDoubleVideo() { return canOfferVideo(kDoublePlacement); }

bool canOfferDoubleVideoInAdsEdition() {
    return ZBAdsManager::getInstance()->isRewardAvailable(kDoublePlacement) && ZBAdsManager::isAdsVersionPack() &&
           PartnerSdkBridge::getInstance()->getSwitchState(kVideoSwitch);
}

}  // namespace progression
