#include "Progression/MultRewardTipNode.h"

#include "Common/PopupSupport.h"

namespace {
const char* const kLayout = "acquire_1.csb";
}  // namespace

void MultRewardTipNode::show(const Callback& callback) { popup::addToRunningScene(create(callback)); }

MultRewardTipNode* MultRewardTipNode::create(const Callback& callback) {
    auto* popup = new MultRewardTipNode();
    if (!popup->init(callback)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool MultRewardTipNode::init(const Callback& callback) { return initWithLayout(kLayout, callback); }

void MultRewardTipNode::onEnter() {
    RewardTipPopup::onEnter();
    playEntry();
}
