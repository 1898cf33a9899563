/*
 * Supplies the layout for the behaviour shared in RewardTipPopup and plays the entry on entering
 * the stage, after the base class has set whether the double button shows.
 */
#include "Progression/MultRewardTipNode.h"

namespace {
const char* const kLayout = "acquire_1.csb";
}  // namespace

void MultRewardTipNode::show(const Callback& callback) {
    if (MultRewardTipNode* popup = create(callback)) popup->showOnRunningScene();
}

MultRewardTipNode* MultRewardTipNode::create(const Callback& callback) {
    return eng::createWith<MultRewardTipNode>([&callback](MultRewardTipNode& popup) { return popup.init(callback); });
}

bool MultRewardTipNode::init(const Callback& callback) { return initWithLayout(kLayout, callback); }

void MultRewardTipNode::onEnter() {
    RewardTipPopup::onEnter();
    playEntry();
}
