/*
 * Loads one store's layout by its number, lays it out at the full page size, starts its timeline
 * and keeps the root for getPageRootNode.
 */
#include "Care/PageItem.h"

#include <string>

#include "BroloFramework/ScreenGlobals.h"
#include "eng/Log.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Timeline.h"

PageItem* PageItem::create(int storeIndex) { return eng::createWithInit<PageItem>(storeIndex); }

bool PageItem::init(int storeIndex) {
    if (!eng::ui::Layout::init()) return false;
    storeIndex_ = storeIndex;
    setClippingEnabled(true);
    const eng::Size size(kPageWidth, broloFramework::SCREEN_SIZE.height);
    setContentSize(size);
    const std::string file = "store_bg" + std::to_string(storeIndex) + ".csb";
    eng::Node* root = eng::ui::loadLayout(file);
    // The page still counts as created, but pageRoot_ stays null, so users of getPageRootNode must
    // check it.
    if (!root) return true;
    root->setContentSize(size);
    eng::ui::doLayout(root);
    if (eng::ui::Timeline* timeline = eng::ui::loadTimeline(file)) root->runAction(timeline);
    addChild(root);
    pageRoot_ = root;
    return true;
}
