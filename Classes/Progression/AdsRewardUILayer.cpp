/*
 * Puts the free-reward button on a given node and opens the store when it is tapped. Each time it
 * enters the stage it asks the store whether a video may be watched and marks the button if so,
 * then plays its entry animation. Tapping removes the mark and opens the store on the running
 * scene, not on this entry's parent.
 */
#include "Progression/AdsRewardUILayer.h"

#include "BroloFramework/Utils/GameUtils.h"
#include "Progression/AdsRewardLayer.h"
#include "eng/Log.h"

namespace {
const char* const kLayout = "btn_freestore.csb";
const char* const kButton = "btn_freestore";
constexpr int kEntryZ = 100;
}  // namespace

AdsRewardUILayer* AdsRewardUILayer::showInNode(eng::Node* parent) {
    if (!parent) return nullptr;
    AdsRewardUILayer* entry = create(parent);
    if (entry) parent->addChild(entry, kEntryZ);
    return entry;
}

AdsRewardUILayer* AdsRewardUILayer::create(eng::Node* parent) {
    return eng::createWith<AdsRewardUILayer>([parent](AdsRewardUILayer& entry) { return entry.init(parent); });
}

bool AdsRewardUILayer::init(eng::Node*) {
    if (!initWithCSBFile(kLayout) || !root_) {
        eng::log("%s: free-reward entry layout missing", kLayout);
        return false;
    }
    return true;
}

void AdsRewardUILayer::onEnter() {
    PopupLayer::onEnter();
    auto* button = findViewByName<eng::Node*>(root_, kButton);
    if (button && AdsRewardLayer::isRewardAdsReady()) {
        // Removed before it is added, so that entering the stage again does not stack a second
        // marker.
        GameUtils::removeGuidance(button);
        GameUtils::addGuidanceToNode(button, true);
    }
    playEntry();
}

void AdsRewardUILayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button || button->getName() != kButton) return;
    GameUtils::removeGuidance(button);
    AdsRewardLayer::show(nullptr);
}
